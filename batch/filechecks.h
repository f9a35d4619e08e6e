#pragma once
// The file and the German reason of a failed read or write, found by looking at
// the path itself; and the check of an output file before any work is done.
#include <QString>

// "Datei: <path>\nGrund: <reason>" for a file that could not be read.
QString readFailureDetail(const QString &path);
// The same for a file that could not be written: a missing or read-only folder,
// a folder in the file's place.
QString writeFailureDetail(const QString &path);

// BatchOk when the folder of `path` exists and may be written; otherwise reports
// `message` with the file and the reason and returns BatchFailed.
int checkOutputFile(const QString &path, const QString &message);

// BatchOk when `path` is a file that may be read; otherwise reports the message
// of a design that could not be opened, with the file and the reason.
int checkDesignFile(const QString &path);

// The message of a file that could not be written.
QString saveFailedText();
