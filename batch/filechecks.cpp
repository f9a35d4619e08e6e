/*
 * Turns the result of probing a path into German failure text. A probe returns a nonzero error
 * code when the path itself explains the failure, and zero otherwise; a zero falls back to a
 * general reason. The check functions report through batchFailure and return its status, while the
 * detail functions only build the text for callers that report it themselves.
 */
#include "batch/filechecks.h"

#include "batch/batchcommand.h"
#include "imaging/fileerrors.h"

QString readFailureDetail(const QString &path)
{
    // Zero means the path looks readable, so the failure lies in the content and the general
    // reason is used.
    const int error = probeReadError(path);
    return error ? fileFailureDetail(path, error)
                 : fileFailureDetail(path, QStringLiteral("Der Inhalt der Datei konnte nicht gelesen werden"));
}

int checkDesignFile(const QString &path)
{
    const int error = probeReadError(path);
    return error ? batchFailure(QStringLiteral("Beim Öffnen der Datei ist ein Fehler aufgetreten!"),
                                fileFailureDetail(path, error))
                 : BatchOk;
}

QString writeFailureDetail(const QString &path)
{
    // As with reading: a path that looks writable gets the reason that the file was written
    // incompletely.
    const int error = probeWriteError(path);
    return error ? fileFailureDetail(path, error)
                 : fileFailureDetail(path, QStringLiteral("Die Datei konnte nicht vollständig geschrieben werden"));
}

int checkOutputFile(const QString &path, const QString &message)
{
    const int error = probeWriteError(path);
    return error ? batchFailure(message, fileFailureDetail(path, error)) : BatchOk;
}

QString saveFailedText()
{
    return QStringLiteral("Fehler: Datei konnte nicht gespeichert werden!");
}
