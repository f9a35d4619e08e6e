#include "batch/filechecks.h"

#include "batch/batchcommand.h"
#include "imaging/fileerrors.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

namespace {

// The system error that stops `access(path, mode)`, or 0.
int accessError(const QString &path, int mode)
{
    return ::access(QFile::encodeName(path).constData(), mode) == 0 ? 0 : errno;
}

// Why a file could not be written there, or 0 when nothing stands in the way.
int writeError(const QString &path)
{
    const QFileInfo file(path);
    if (file.isDir())
        return EISDIR;
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return ENOENT;
    if (!folder.isDir())
        return ENOTDIR;
    if (const int error = accessError(folder.absoluteFilePath(), W_OK | X_OK))
        return error;
    return file.exists() ? accessError(path, W_OK) : 0;
}

// Why a file cannot be read, or 0 when nothing stands in the way.
int readError(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return ENOENT;
    if (file.isDir())
        return EISDIR;
    return accessError(path, R_OK);
}

} // namespace

QString readFailureDetail(const QString &path)
{
    const int error = readError(path);
    return error ? fileFailureDetail(path, error)
                 : fileFailureDetail(path, QStringLiteral("Der Inhalt der Datei konnte nicht gelesen werden"));
}

int checkDesignFile(const QString &path)
{
    const int error = readError(path);
    return error ? batchFailure(QStringLiteral("Beim Öffnen der Datei ist ein Fehler aufgetreten!"),
                                fileFailureDetail(path, error))
                 : BatchOk;
}

QString writeFailureDetail(const QString &path)
{
    const int error = writeError(path);
    return error ? fileFailureDetail(path, error)
                 : fileFailureDetail(path, QStringLiteral("Die Datei konnte nicht vollständig geschrieben werden"));
}

int checkOutputFile(const QString &path, const QString &message)
{
    const int error = writeError(path);
    return error ? batchFailure(message, fileFailureDetail(path, error)) : BatchOk;
}

QString saveFailedText()
{
    return QStringLiteral("Fehler: Datei konnte nicht gespeichert werden!");
}
