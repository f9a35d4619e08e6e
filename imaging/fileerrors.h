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
