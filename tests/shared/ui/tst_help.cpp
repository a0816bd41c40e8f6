#include "Help.h"
#include "MessageRecorder.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QtTest>

// Help pages open in the desktop's browser; without one the user learns where the help is.
class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void opensTheTopicsPage_data();
    void opensTheTopicsPage();
};

void TestHelp::cleanup() {
    SetHelpOpener({});
}

void TestHelp::opensTheTopicsPage_data() {
    QTest::addColumn<int>("topic");
    QTest::addColumn<bool>("launcherWorks");
    QTest::addColumn<QString>("page"); // expected, inside the help folder

    QTest::newRow("index") << 0 << true << "index.html";
    QTest::newRow("topic with a page") << 7070 << true << "7070.html";
    QTest::newRow("topic without a page shows the index") << 7000 << true << "index.html";
    QTest::newRow("no launcher: the index") << 0 << false << "index.html";
    QTest::newRow("no launcher: the topic's page") << 7070 << false << "7070.html";
}

void TestHelp::opensTheTopicsPage() {
    QFETCH(int, topic);
    QFETCH(bool, launcherWorks);
    QFETCH(QString, page);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("help")));
    for (const QString &name : {QStringLiteral("index.html"), QStringLiteral("7070.html")}) {
        QFile file(folder.filePath(QStringLiteral("help/") + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QList<QUrl> asked;
    SetHelpOpener([&asked, launcherWorks](const QUrl &url) {
        asked << url;
        return launcherWorks;
    });
    MessageRecorder recorder;

    QCOMPARE(ShowHelp(folder.path(), topic), launcherWorks);

    const QString path = QDir::toNativeSeparators(folder.filePath(QStringLiteral("help/") + page));
    QCOMPARE(asked, QList<QUrl>{QUrl::fromLocalFile(folder.filePath(QStringLiteral("help/") + page))});
    if (launcherWorks) {
        QVERIFY(recorder.shown().isEmpty());
        return;
    }
    QCOMPARE(recorder.texts(),
             QStringList{QStringLiteral("The help could not be opened: no web browser is set up on this "
                                        "computer.\n\nThe help is the file %1; open it in a web browser.")
                             .arg(path)});
    QCOMPARE(recorder.last().icon, QMessageBox::Warning);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
