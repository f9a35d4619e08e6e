#include "ui/singleinstance.h"

#include "core/prompts.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

namespace {
constexpr char Accepted[] = "ok\n";

QString canonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir(folder).absolutePath() : canonical;
}
}

SingleInstance::SingleInstance(const QString &dataFolder, QObject *parent)
    : QObject(parent), folder_(dataFolder), lock_(lockFilePath(dataFolder))
{
    // A holder that is alive keeps its lock however old; a dead one's lock is
    // recognised by its process number and taken over at once.
    lock_.setStaleLockTime(0);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
            readRequest(socket);
        }
    });
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockFilePath(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral(".Pelladromika.lock"));
}

QString SingleInstance::serverName(const QString &dataFolder)
{
    const QByteArray key = canonicalFolder(dataFolder).toUtf8() + '\0' + QByteArray::number(::getuid());
    return QStringLiteral("pelladromika-")
           + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
}

bool SingleInstance::claim()
{
    if (!lock_.tryLock(0)) {
        // Only a living holder counts. A folder where no lock can be made at all
        // (no rights) must not keep the program from starting.
        return lock_.error() != QLockFile::LockFailedError;
    }
    // A socket left by a crashed holder would stop the new one from listening.
    QLocalServer::removeServer(serverName(folder_));
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock is what counts: without the socket a later start cannot
    // hand over its file, but it still does not open a second window.
    server_.listen(serverName(folder_));
    return true;
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    if (!socket->canReadLine())
        return;
    const QString file = QString::fromUtf8(socket->readLine()).chopped(1);
    socket->write(Accepted);
    socket->flush();
    socket->disconnectFromServer();
    // Opening may ask questions; the answer to the later start is already on its way.
    QTimer::singleShot(0, this, [this, file] { emit startRequested(file); });
}

bool SingleInstance::handOver(const QString &dataFolder, const QString &designFile, int timeoutMs)
{
    // One deadline for the whole exchange, so a later start always ends in time.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(serverName(dataFolder));
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(designFile.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return socket.readLine() == Accepted;
}

int handOverToRunningProgram(const QString &dataFolder, const QString &designFile)
{
    if (SingleInstance::handOver(dataFolder, designFile))
        return 0;
    showMessage(QStringLiteral("Programm läuft bereits"),
                QStringLiteral("Das Programm ist mit diesem Datenordner schon geöffnet, antwortet aber nicht. "
                               "Ein zweites Fenster würde die Daten des ersten überschreiben und wird deshalb "
                               "nicht geöffnet."),
                MsgIcon::Information, MsgOk, QStringLiteral("Datenordner: %1").arg(QDir::toNativeSeparators(dataFolder)));
    return 1;
}
