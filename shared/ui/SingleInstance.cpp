#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <unistd.h>

SingleInstance::SingleInstance(const QString &programName, const QString &programFolder, QObject *parent)
    : QObject(parent), m_name(serverName(programName, programFolder)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString &programName, const QString &programFolder) {
    QString folder = QFileInfo(programFolder).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(QDir(programFolder).absolutePath());
    const QByteArray hash =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("%1-%2-%3").arg(programName).arg(::getuid()).arg(QString::fromLatin1(hash));
}

bool SingleInstance::otherIsRunning() const {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    const bool running = socket.waitForConnected(1000);
    socket.abort();
    return running;
}

bool SingleInstance::listen() {
    if (isListening())
        return true;
    // Two copies started at the same moment must not both decide they are first.
    QLockFile guard(QDir(QDir::tempPath()).filePath(m_name + QStringLiteral(".lock")));
    guard.setStaleLockTime(5000);
    if (!guard.tryLock(5000))
        return false;
    if (otherIsRunning())
        return false;
    QLocalServer::removeServer(m_name); // a socket file left by a crashed copy
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_name))
        return false;
    connect(server.get(), &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    m_server = std::move(server);
    return true;
}

bool SingleInstance::isListening() const {
    return m_server && m_server->isListening();
}

bool SingleInstance::sendToRunning(const QString &request, int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(request.toUtf8() + '\n');
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::onNewConnection() {
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QString request = QString::fromUtf8(socket->readLine()).trimmed();
                if (!request.isEmpty())
                    emit requestReceived(request);
            }
        });
    }
}
