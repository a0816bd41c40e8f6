#include "MessageRecorder.h"
#include "ProgramStart.h"
#include "ProgramStarts.h"
#include "SingleInstance.h"
#include "TestPaths.h"
#include "TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QMainWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <csignal>
#include <unistd.h>

namespace {

// The small programs are sanitizer builds in the full test run: slow to start.
constexpr int kStartTimeoutMs = 20000;

// Process ids of everything running from this executable file.
QList<qint64> RunningFrom(const QString &executable) {
    const QByteArray wanted = QFileInfo(executable).canonicalFilePath().toLocal8Bit();
    QList<qint64> pids;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        char target[4096];
        const QByteArray link = "/proc/" + entry.toLatin1() + "/exe";
        const ssize_t n = ::readlink(link.constData(), target, sizeof target);
        if (n > 0 && QByteArray(target, int(n)) == wanted)
            pids << pid;
    }
    return pids;
}

// Copies the built programs into a test's program folder and, whatever the checks
// did, kills every process that runs from those copies when the test ends.
class ProgramCopies {
public:
    explicit ProgramCopies(const QString &folder) : m_folder(folder) {}
    ~ProgramCopies() {
        for (const QString &name : std::as_const(m_names)) {
            const QString path = QDir(m_folder).filePath(name);
            for (qint64 pid : RunningFrom(path))
                ::kill(pid_t(pid), SIGKILL);
            QDeadlineTimer deadline(5000);
            while (!RunningFrom(path).isEmpty() && !deadline.hasExpired())
                QThread::msleep(20);
            // A killed copy leaves its socket file behind.
            QLocalServer::removeServer(SingleInstance::serverName(name, m_folder));
        }
    }
    ProgramCopies(const ProgramCopies &) = delete;
    ProgramCopies &operator=(const ProgramCopies &) = delete;

    QString add(const QString &built, const QString &name) {
        m_names << name;
        const QString copy = QDir(m_folder).filePath(name);
        return QFile::copy(built, copy) && QFileInfo(copy).isExecutable() ? copy : QString();
    }

private:
    QString m_folder;
    QStringList m_names;
};

bool IsListening(const QString &program, const QString &folder) {
    return SingleInstance(program, folder).otherIsRunning();
}

ProgramStartOptions OptionsOf(const QString &program) {
    if (program == QLatin1String("Barcode"))
        return BarcodeStartOptions();
    if (program == QLatin1String("Vorlo"))
        return VorloStartOptions();
    if (program == QLatin1String("Cribhall"))
        return CribhallStartOptions();
    return {};
}

} // namespace

// Second starts of the small programs and the office program's starts of them.
class TestProgramStarts : public QObject {
    Q_OBJECT

private slots:
    void secondStartFollowsTheProgramsRule_data();
    void secondStartFollowsTheProgramsRule();
    void runningCopyAnswersOnlyItsFrontRequest_data();
    void runningCopyAnswersOnlyItsFrontRequest();
    void terminalStartedOnceThenActivated();
    void trayProgramSecondCopyEndsByItself();
    void toolCribAlwaysStartedFromTheFolder();
    void unusableExecutableFails_data();
    void unusableExecutableFails();
};

void TestProgramStarts::secondStartFollowsTheProgramsRule_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("otherRunning");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QString>("sentRequest");
    QTest::addColumn<QString>("message");

    const QString cribMessage =
        QStringLiteral("You are already running Cribhall Manager... Check your Task-Bar!");
    QTest::newRow("terminal asks the running copy forward")
        << "Barcode" << true << true << "activate" << QString();
    QTest::newRow("tray program ends quietly") << "Vorlo" << true << true << QString() << QString();
    QTest::newRow("tool crib refuses") << "Cribhall" << true << true << QString() << cribMessage;
    QTest::newRow("tool crib alone runs") << "Cribhall" << false << false << QString() << QString();
    QTest::newRow("program without the rule runs")
        << "TavexUpdater" << true << false << QString() << QString();
}

void TestProgramStarts::secondStartFollowsTheProgramsRule() {
    QFETCH(QString, program);
    QFETCH(bool, otherRunning);
    QFETCH(bool, ends);
    QFETCH(QString, sentRequest);
    QFETCH(QString, message);
    QTemporaryDir folder;
    SingleInstance running(program, folder.path());
    if (otherRunning)
        QVERIFY(running.listen());
    QSignalSpy asked(&running, &SingleInstance::requestReceived);
    MessageRecorder messages;

    SingleInstance second(program, folder.path());
    QCOMPARE(RefuseSecondStart(second, OptionsOf(program)), ends);

    if (sentRequest.isEmpty()) {
        QTest::qWait(200);
        QCOMPARE(asked.size(), 0);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 5000);
        QCOMPARE(asked.first().first().toString(), sentRequest);
    }
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(messages.last().title, QStringLiteral("System Message"));
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
    }
    // A copy that runs takes over as the one a later start finds.
    QCOMPARE(second.isListening(), !otherRunning && !ends);
}

void TestProgramStarts::runningCopyAnswersOnlyItsFrontRequest_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("request");
    QTest::addColumn<Qt::WindowStates>("state");

    QTest::newRow("terminal activated") << "Barcode"
                                        << "activate" << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("tool crib activated") << "Cribhall"
                                         << "activate" << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("tray program restored") << "Vorlo"
                                           << "restore" << Qt::WindowStates(Qt::WindowNoState);
    QTest::newRow("tray program ignores activate") << "Vorlo"
                                                   << "activate" << Qt::WindowStates(Qt::WindowMinimized);
}

void TestProgramStarts::runningCopyAnswersOnlyItsFrontRequest() {
    QFETCH(QString, program);
    QFETCH(QString, request);
    QFETCH(Qt::WindowStates, state);
    QTemporaryDir folder;
    SingleInstance running(program, folder.path());
    QVERIFY(running.listen());
    QMainWindow window;
    BringToFrontOnRequest(running, &window, OptionsOf(program));
    window.showMinimized();
    // Connected after the window's handler, so the window has answered when it fires.
    QSignalSpy asked(&running, &SingleInstance::requestReceived);

    QVERIFY(SingleInstance(program, folder.path()).sendToRunning(request));
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 5000);
    QCOMPARE(window.windowState(), state);
}

void TestProgramStarts::terminalStartedOnceThenActivated() {
    TestProgramFolder folder(false);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    ProgramCopies copies(folder.path());
    const QString barcode =
        copies.add(builtProgramPath(QStringLiteral("Barcode")), QStringLiteral("Barcode"));
    QVERIFY(!barcode.isEmpty());

    qint64 pid = 0;
    QCOMPARE(StartBarcode(folder.path(), &pid), StartOutcome::Started);
    QVERIFY(pid > 0);
    QTRY_VERIFY_WITH_TIMEOUT(IsListening(QStringLiteral("Barcode"), folder.path()), kStartTimeoutMs);

    qint64 secondPid = 0;
    QCOMPARE(StartBarcode(folder.path(), &secondPid), StartOutcome::Activated);
    QCOMPARE(secondPid, qint64(0));
    QCOMPARE(RunningFrom(barcode), QList<qint64>{pid});
}

void TestProgramStarts::trayProgramSecondCopyEndsByItself() {
    TestProgramFolder folder(false);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    ProgramCopies copies(folder.path());
    const QString vorlo = copies.add(builtProgramPath(QStringLiteral("Vorlo")), QStringLiteral("Vorlo"));
    QVERIFY(!vorlo.isEmpty());

    qint64 pid = 0;
    QCOMPARE(StartVorlo(folder.path(), &pid), StartOutcome::Started);
    QTRY_VERIFY_WITH_TIMEOUT(IsListening(QStringLiteral("Vorlo"), folder.path()), kStartTimeoutMs);

    QProcess second;
    second.setWorkingDirectory(folder.path());
    second.start(vorlo, {});
    QVERIFY(second.waitForFinished(kStartTimeoutMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(RunningFrom(vorlo), QList<qint64>{pid});
    QCOMPARE(StartVorlo(folder.path()), StartOutcome::Activated);
}

void TestProgramStarts::toolCribAlwaysStartedFromTheFolder() {
    TestProgramFolder folder(false);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    ProgramCopies copies(folder.path());
    const QString cribhall =
        copies.add(builtProgramPath(QStringLiteral("Cribhall")), QStringLiteral("Cribhall"));
    QVERIFY(!cribhall.isEmpty());
    // A listening copy is no reason not to start: the new copy refuses by itself.
    SingleInstance running(QStringLiteral("Cribhall"), folder.path());
    QVERIFY(running.listen());
    QSignalSpy asked(&running, &SingleInstance::requestReceived);

    qint64 pid = 0;
    QCOMPARE(StartCribhall(folder.path(), &pid), StartOutcome::Started);
    QTRY_COMPARE_WITH_TIMEOUT(RunningFrom(cribhall), QList<qint64>{pid}, kStartTimeoutMs);
    QCOMPARE(asked.size(), 0);
}

void TestProgramStarts::unusableExecutableFails_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("present"); // what lies in the folder under the program's name

    QTest::newRow("terminal missing") << "Barcode" << QString();
    QTest::newRow("tray program not executable") << "Vorlo"
                                                 << "file";
    QTest::newRow("tool crib is a folder") << "Cribhall"
                                           << "folder";
    QTest::newRow("tool crib missing") << "Cribhall" << QString();
}

void TestProgramStarts::unusableExecutableFails() {
    QFETCH(QString, program);
    QFETCH(QString, present);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(program);
    if (present == QLatin1String("folder")) {
        QVERIFY(QDir(folder.path()).mkdir(program));
    } else if (present == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    const auto start = program == QLatin1String("Barcode") ? StartBarcode
                       : program == QLatin1String("Vorlo") ? StartVorlo
                                                           : StartCribhall;
    qint64 pid = 0;
    QCOMPARE(start(folder.path(), &pid), StartOutcome::Failed);
    QCOMPARE(pid, qint64(0));
}

QTEST_MAIN(TestProgramStarts)
#include "tst_programstarts.moc"
