#include "SingleInstance.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// One running copy per program and folder, checked with a real second process:
// this test program started again as "probe <folder>" plays the second start.
class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void secondProcessSeesTheRunningCopy();
    void secondStartAsksTheRunningCopyToComeForward();
    void copyEndedFreesTheName();

private:
    static QString probe(const QString &folder, const QString &request = QString());
};

QString TestSingleInstance::probe(const QString &folder, const QString &request) {
    QProcess p;
    QStringList args{QStringLiteral("probe"), folder};
    if (!request.isEmpty())
        args << request;
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(20000))
        return QStringLiteral("timeout");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void TestSingleInstance::secondProcessSeesTheRunningCopy() {
    QTemporaryDir dir, other;
    QCOMPARE(probe(dir.path()), QStringLiteral("free"));
    SingleInstance running(QStringLiteral("Barcode"), dir.path());
    QVERIFY(running.listen());
    QCOMPARE(probe(dir.path()), QStringLiteral("running"));
    QCOMPARE(probe(other.path()), QStringLiteral("free"));
    SingleInstance second(QStringLiteral("Barcode"), dir.path());
    QVERIFY(!second.listen());
    QVERIFY(second.otherIsRunning());
}

void TestSingleInstance::secondStartAsksTheRunningCopyToComeForward() {
    QTemporaryDir dir;
    SingleInstance running(QStringLiteral("Barcode"), dir.path());
    QVERIFY(running.listen());
    QSignalSpy asked(&running, &SingleInstance::requestReceived);
    // The probe process blocks on its own; serve the connection while it runs.
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("probe"), dir.path(), QStringLiteral("restore")});
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 20000);
    QCOMPARE(asked.first().first().toString(), QStringLiteral("restore"));
    QTRY_COMPARE_WITH_TIMEOUT(p.state(), QProcess::NotRunning, 20000);
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("running"));
}

void TestSingleInstance::copyEndedFreesTheName() {
    QTemporaryDir dir;
    {
        SingleInstance first(QStringLiteral("Vorlo"), dir.path());
        QVERIFY(first.listen());
    }
    SingleInstance next(QStringLiteral("Vorlo"), dir.path());
    QVERIFY(!next.otherIsRunning());
    QVERIFY(next.listen());
}

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("probe")) {
        SingleInstance instance(QStringLiteral("Barcode"), args[2]);
        const bool running = instance.otherIsRunning();
        if (running && args.size() >= 4)
            instance.sendToRunning(args[3]);
        QTextStream(stdout) << (running ? "running" : "free") << Qt::endl;
        return 0;
    }
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
