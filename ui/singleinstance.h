#pragma once
// One program per data folder. The first program holds a lock file in the data
// folder (a stale lock of a crashed program is taken over) and listens on a
// local socket named after the folder; a second start hands its design file to
// it and ends.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &dataFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this program now holds the data folder and listens for later
    // starts (or when no lock can be made there at all); false while another
    // living program holds it.
    bool claim();

    // A later start: hands the design file (empty: none) to the program that
    // holds the data folder. True when that program took it.
    static bool handOver(const QString &dataFolder, const QString &designFile, int timeoutMs = 1500);

    // The socket name belonging to a data folder (the same for every spelling of its path).
    static QString serverName(const QString &dataFolder);
    static QString lockFilePath(const QString &dataFolder);

signals:
    // A later start handed over this file (empty: it only asks to be shown).
    void startRequested(const QString &designFile);

private:
    void readRequest(class QLocalSocket *socket);

    QString folder_;
    QLockFile lock_;
    QLocalServer server_;
};

// What a later start does instead of opening a window: hands its design file
// (empty: none) over and returns the program's exit status, 0 when the running
// program took it. When that program does not answer, the user is told.
int handOverToRunningProgram(const QString &dataFolder, const QString &designFile);
