/*
 * Writes the program's data files through the atomic file writer. A failure shows one message that
 * names the file and gives the reason; writeDataFile chains the write and that report.
 */
#include "core/datafilewrite.h"

#include "core/prompts.h"
#include "imaging/atomicfile.h"

#include <QDir>

QString dataFileWriteFailedText(const QString &path, const QString &reason)
{
    // An empty reason is shown as the word for unknown, and the path is shown with the platform's
    // separators.
    return QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\nGrund: %2\n"
                          "Eine schon vorhandene Fassung der Datei bleibt unverändert.")
        .arg(QDir::toNativeSeparators(path), reason.isEmpty() ? QStringLiteral("unbekannt") : reason);
}

bool writeDataFile(const QString &path, QByteArrayView bytes)
{
    const FileWriteResult result = writeFileAtomicallyReporting(path, bytes);
    if (result.ok())
        return true;
    reportDataFileWriteFailure(path, result);
    return false;
}

void reportDataFileWriteFailure(const QString &path, const FileWriteResult &result)
{
    showMessage(DataFileWriteFailedCaption, dataFileWriteFailedText(path, result.reason), MsgIcon::Information);
}
