#include "MessageRecorder.h"
#include "ProgramLock.h"
#include "ProgramStart.h"
#include "TestProgramFolder.h"
#include "TrayProgramHolder.h"

#include <QApplication>
#include <QFile>
#include <QtTest>

// The tray program runs on one workstation at a time: while another holds the lock a second start
// is told so and ends; a lock file nobody holds any more (left by a crash) keeps nobody out.
class TestTrayLock : public QObject {
    Q_OBJECT

private slots:
    void secondWorkstationIsRefused() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        std::unique_ptr<QProcess> holder = TrayProgramHolder::start(folder.path());
        QVERIFY(holder);
        {
            MessageRecorder messages;
            ProgramLock lock(folder.db());
            QVERIFY(!TakeTrayProgramLock(&lock, QStringLiteral("Vorlo")));
            QCOMPARE(messages.texts(), QStringList{QStringLiteral(
                                           "This application is already running on another workstation!")});
            QCOMPARE(messages.last().title, QStringLiteral("Vorlo"));
            QCOMPARE(messages.last().icon, QMessageBox::Critical);
            QVERIFY(!lock.isHeld());
        }
        QVERIFY(TrayProgramHolder::stop(*holder));
        MessageRecorder messages;
        ProgramLock lock(folder.db());
        QVERIFY(TakeTrayProgramLock(&lock, QStringLiteral("Vorlo")));
        QVERIFY(messages.texts().isEmpty());
    }

    void leftOverLockFileKeepsNobodyOut() {
        SKIP_UNLESS_SQLITE();
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        const QString file = folder.filePath(ProgramLock::fileName(ProgramLock::Kind::TrayProgram));
        QFile leftOver(file);
        QVERIFY(leftOver.open(QIODevice::WriteOnly));
        leftOver.close();
        MessageRecorder messages;
        ProgramLock lock(folder.db());
        QVERIFY(TakeTrayProgramLock(&lock, QStringLiteral("Vorlo")));
        QVERIFY(messages.texts().isEmpty());
        QVERIFY(QFile::exists(file));
    }
};

int main(int argc, char *argv[]) {
    if (const int code = TrayProgramHolder::runIfAsked(argc, argv); code >= 0)
        return code;
    QApplication app(argc, argv);
    TestTrayLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_traylock.moc"
