#pragma once
// German reasons for failed file operations. The system's own texts are English
// (or depend on installed C library translations), so the program maps the
// error numbers itself.
#include <QString>

// The reason for the system error number `error` ("Kein Speicherplatz mehr auf dem
// Datenträger" for ENOSPC); an unknown number gives "Systemfehler N".
QString fileErrorReason(int error);

// "Datei: <path>\nGrund: <reason>", the detail line of every file failure message.
QString fileFailureDetail(const QString &path, int error);
QString fileFailureDetail(const QString &path, const QString &reason);

// Looks for the reason why a file cannot be written when the writer (a PDF or
// print library) does not tell: a missing folder, a refused open, a full or
// read-only file system. 0 when nothing is found. Leaves no file behind that
// was not there before.
int probeWriteError(const QString &path);
// The error number of opening the file for reading (EISDIR for a folder), 0
// when it opens.
int probeReadError(const QString &path);
