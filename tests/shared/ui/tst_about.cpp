#include "MessageRecorder.h"
#include "frmAbout.h"

#include <QLabel>
#include <QtTest>

// The About box every program shows alike.
class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void showsProgramTitleAndVersion();
};

void TestAbout::showsProgramTitleAndVersion() {
    MessageRecorder recorder;
    frmAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About Tavex"));
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Tavex"));
    QVERIFY(about.findChild<QLabel *>(QStringLiteral("lblVersion"))
                ->text()
                .startsWith(QStringLiteral("Build version 2.5.")));
    about.StartSysInfo();
    QCOMPARE(recorder.texts(), QStringList{QStringLiteral("System Information Is Unavailable At This Time")});
    QCOMPARE(recorder.last().icon, QMessageBox::NoIcon);
    QCOMPARE(recorder.last().title, QStringLiteral("Tavex"));
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
