/*
 * Finds the folder that holds the data files and converts between full paths and names relative to
 * it. ProgramFolder returns a set override first, the current directory while no application
 * object exists, and otherwise a folder picked once by chooseProgramFolder. That choice keeps the
 * program directory when a probe file can be created there; otherwise it moves to the per-user
 * folder and copies the data files over. Every folder returned ends in a separator, so callers
 * join names by plain concatenation.
 */
#include "core/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}

QString withTrailingSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}
}

QString ProgramFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    // Nothing is cached on this path, so a call made after the application object exists still
    // makes the real choice.
    if (!QCoreApplication::instance())
        return withTrailingSeparator(QDir::currentPath());
    // Decided once: the probe writes a file, and the folder must not change mid-run.
    static const QString chosen = chooseProgramFolder(
        QCoreApplication::applicationDirPath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return chosen;
}

const QStringList &programDataFiles()
{
    static const QStringList names{QStringLiteral("AdrDB.dat"), QStringLiteral("karten.dat"),
                                   QStringLiteral("options.dat")};
    return names;
}

bool canCreateFilesIn(const QString &folder)
{
    // The XXXXXX becomes a unique suffix, and the temporary file is deleted when probe goes out of
    // scope, so the test leaves no file behind.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".schreibprobe-XXXXXX")));
    return probe.open();
}

QString chooseProgramFolder(const QString &programDir, const QString &userDir, const FolderWritableCheck &writable)
{
    if (writable(programDir) || userDir.isEmpty() || !QDir().mkpath(userDir))
        return withTrailingSeparator(programDir);
    const QDir from(programDir), to(userDir);
    // Only files present in the program folder and absent from the user folder are copied, so
    // earlier copies the user has changed are never overwritten.
    for (const QString &name : programDataFiles()) {
        const QString copy = to.filePath(name);
        // A copy keeps the original's mode bits; the user must be able to rewrite it.
        if (from.exists(name) && !to.exists(name) && QFile::copy(from.filePath(name), copy))
            QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner | QFile::ReadOwner);
    }
    return withTrailingSeparator(userDir);
}

// Qt derives the per-user data location from these names, so this must run before the first
// ProgramFolder call that has an application object; the choice is cached after that.
void setProgramIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("VELMORA"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorvantis-Pelladromika"));
}

void setProgramFolder(const QString &folder)
{
    overrideFolder() = folder.isEmpty() ? QString() : withTrailingSeparator(folder);
}

bool hasFolderPart(const QString &name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'));
}

QString fileNamePart(const QString &path)
{
    // lastIndexOf gives -1 for a missing separator, so with neither present the whole path is
    // returned; for "a/b\c.png" the cut is 3 and the result is "c.png".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString typedFileName(const QString &folder, const QString &typed)
{
    QString name = typed.trimmed();
    for (const QChar quote : {QLatin1Char('"'), QLatin1Char('\'')}) {
        if (name.size() >= 2 && name.startsWith(quote) && name.endsWith(quote))
            name = name.mid(1, name.size() - 2);
    }
    if (name.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(name);
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    if (QDir::isAbsolutePath(name))
        return name;
    return withTrailingSeparator(folder) + name;
}

QString SubProgPath(const QString &path)
{
    const QString folder = ProgramFolder();
    // The match ignores case: with folder "/opt/p/", "/OPT/P/bild.png" becomes "bild.png", while
    // "/opt/p/sub/x.png" is returned whole because its rest still has a folder part.
    const qsizetype at = path.toUpper().indexOf(folder.toUpper());
    if (at < 0)
        return path;
    // As many leading characters as the folder's path has are removed.
    const QString rest = path.mid(folder.size());
    return hasFolderPart(rest) ? path : rest;
}

QString resolveProgramPath(const QString &name)
{
    return hasFolderPart(name) ? name : ProgramFolder() + name;
}
