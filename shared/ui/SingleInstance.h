#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <memory>

// One running copy of a program per program folder. The running copy listens on a
// local server named after the program and its folder; a second start finds it by
// connecting, can ask it to come to the front, and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    SingleInstance(const QString &programName, const QString &programFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The server name both copies agree on.
    static QString serverName(const QString &programName, const QString &programFolder);

    // True when another copy is listening for this program and folder.
    bool otherIsRunning() const;

    // Starts listening as the running copy. False when another copy got there first.
    bool listen();
    bool isListening() const;

    // Sends a request ("activate", "restore") to the running copy; true when it was delivered.
    bool sendToRunning(const QString &request, int timeoutMs = 2000) const;

signals:
    // The running copy was asked by a second start to come to the front.
    void requestReceived(const QString &request);

private:
    void onNewConnection();

    QString m_name;
    std::unique_ptr<QLocalServer> m_server;
};
