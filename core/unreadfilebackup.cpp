/*
 * Keeps a copy of a data file that the program could not read completely before that file is first
 * overwritten, then writes the new contents atomically. replaceDataFile adds the failure report on
 * top of replaceDataFileQuietly.
 */
#include "core/unreadfilebackup.h"

#include "core/datafilewrite.h"
#include "core/prompts.h"
#include "imaging/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString keepBesideAsBackup(const QString &path)
{
    QString backup = path + QStringLiteral(".bak");
    // Names run .bak, .bak2, up to .bak999; when all of them are taken, an empty path means that
    // no backup was made.
    for (int n = 2; QFileInfo::exists(backup); ++n) {
        if (n > 999)
            return {};
        backup = path + QStringLiteral(".bak") + QString::number(n);
    }
    return QFile::copy(path, backup) ? backup : QString();
}

namespace {
// Not a system error: the old file could not be kept, so it was not replaced.
// The closing write stays silent about it, as it always was.
constexpr int NoBackupMade = -1;
}

bool replaceDataFile(const QString &path, QByteArrayView bytes, bool &keepOldFirst)
{
    const FileWriteResult result = replaceDataFileQuietly(path, bytes, keepOldFirst);
    if (!result.ok() && result.systemError != NoBackupMade)
        reportDataFileWriteFailure(path, result);
    return result.ok();
}

FileWriteResult replaceDataFileQuietly(const QString &path, QByteArrayView bytes, bool &keepOldFirst)
{
    if (keepOldFirst && QFileInfo::exists(path)) {
        const QString backup = keepBesideAsBackup(path);
        // The flag stays set on failure, so the next write tries the backup again before anything
        // is replaced.
        if (backup.isEmpty())
            return {FileWriteStatus::NotCreated, NoBackupMade, QStringLiteral("Die alte Datei konnte nicht aufbewahrt werden")};
        keepOldFirst = false;
        showMessage(QStringLiteral("Hinweis"),
                    QStringLiteral("Die Datei \"%1\" konnte nicht vollständig gelesen werden und wird jetzt "
                                   "ersetzt. Die alte Datei wurde als \"%2\" aufbewahrt.")
                        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(backup)),
                    MsgIcon::Information, MsgOk);
    }
    // The flag is also cleared when no file exists yet, since there is nothing to keep.
    keepOldFirst = false;
    return writeFileAtomicallyReporting(path, bytes);
}
