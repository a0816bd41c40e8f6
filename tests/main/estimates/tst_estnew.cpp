#include "CurrentUser.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "frmEstNew.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
const QStringList kBoxes{"chkCarryCus_0", "chkCarryCus_1", "chkCarryCus_2", "chkCarryCus_3", "chkNotes_0",
                         "chkNotes_1",    "chkDefault_0",  "chkDefault_1",  "chkDefault_2"};
} // namespace

// The new-estimate dialog, driven by its controls.
class TestEstNew : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensWithNothingChosen();
    void choiceEnablesItsOwnBoxes_data();
    void choiceEnablesItsOwnBoxes();
    void boxesSetTheirMembers();
    void ticksKeptPerChoice();
    void jobNumberOnlyUnderChoice3_data();
    void jobNumberOnlyUnderChoice3();
    void cancelAndCloseBoxReturnNoChoice_data();
    void cancelAndCloseBoxReturnNoChoice();
    void jobNumberDigitsOnlyNineAtMost();
    void jobListHoldsEveryJob();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<frmEstNew> m_dialog;
};

void TestEstNew::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    for (int job : {12, 3, 40})
        m_folder->exec(
            QStringLiteral(
                "INSERT INTO Job (JobNo, OneShopRate, OrderRequired, Shipped) VALUES (?, 0, 0, 0)"),
            {job});
    m_dialog = std::make_unique<frmEstNew>();
    m_dialog->show();
}

void TestEstNew::cleanup() {
    m_dialog.reset();
    ClearCurrentUser();
    m_folder.reset();
}

void TestEstNew::opensWithNothingChosen() {
    frmEstNew *d = m_dialog.get();
    QCOMPARE(d->windowTitle(), QStringLiteral("New"));
    QCOMPARE(d->SelChoice, -1);
    for (const char *option : {"Option1", "Option2", "Option3", "Option4"})
        QVERIFY(!child<QRadioButton>(d, QLatin1String(option))->isChecked());
    for (const QString &name : kBoxes) {
        QVERIFY2(!child<QCheckBox>(d, name)->isEnabled(), qPrintable(name));
        QVERIFY(!child<QCheckBox>(d, name)->isChecked());
    }
    QVERIFY(!child<QLabel>(d, "Label2")->isEnabled());
    QVERIFY(!child<QComboBox>(d, "txtJobno")->isEnabled());
    // Enter presses no button.
    QVERIFY(!child<QPushButton>(d, "Command1")->isDefault());
    child<QPushButton>(d, "Command1")->click();
    QCOMPARE(d->SelChoice, -1);
    QCOMPARE(d->result(), int(QDialog::Accepted));
}

void TestEstNew::choiceEnablesItsOwnBoxes_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("enabled");
    QTest::newRow("default set") << "Option1" << 0 << QStringList({"chkCarryCus_3", "chkDefault_0"});
    QTest::newRow("select operations") << "Option2" << 1 << QStringList({"chkCarryCus_2"});
    QTest::newRow("copy current") << "Option3" << 2
                                  << QStringList({"chkCarryCus_0", "chkNotes_1", "chkDefault_1"});
    QTest::newRow("copy a job") << "Option4" << 3
                                << QStringList({"chkCarryCus_1", "chkNotes_0", "chkDefault_2"});
}

void TestEstNew::choiceEnablesItsOwnBoxes() {
    QFETCH(QString, option);
    QFETCH(int, choice);
    QFETCH(QStringList, enabled);
    frmEstNew *d = m_dialog.get();
    // From another choice first: only the last one's boxes stay enabled.
    child<QRadioButton>(d, option == QLatin1String("Option4") ? "Option1" : "Option4")->click();
    child<QRadioButton>(d, option)->click();
    QCOMPARE(d->SelChoice, choice);
    for (const QString &name : kBoxes)
        QVERIFY2(child<QCheckBox>(d, name)->isEnabled() == enabled.contains(name), qPrintable(name));
    QCOMPARE(child<QComboBox>(d, "txtJobno")->isEnabled(), choice == 3);
    QCOMPARE(child<QLabel>(d, "Label2")->isEnabled(), choice == 3);
}

void TestEstNew::boxesSetTheirMembers() {
    frmEstNew *d = m_dialog.get();
    child<QRadioButton>(d, "Option3")->click();
    child<QCheckBox>(d, "chkCarryCus_0")->click();
    child<QCheckBox>(d, "chkNotes_1")->click();
    QVERIFY(d->CarryCust);
    QVERIFY(d->CarryNotes);
    QVERIFY(!d->Default);
    child<QCheckBox>(d, "chkDefault_1")->click();
    child<QCheckBox>(d, "chkNotes_1")->click();
    QVERIFY(d->Default);
    QVERIFY(!d->CarryNotes);
    child<QPushButton>(d, "Command1")->click();
    QCOMPARE(d->SelChoice, 2);
    QVERIFY(d->CarryCust);
    QVERIFY(d->Default);
    QCOMPARE(d->SelJobno, 0);
}

void TestEstNew::ticksKeptPerChoice() {
    frmEstNew *d = m_dialog.get();
    child<QRadioButton>(d, "Option3")->click();
    child<QCheckBox>(d, "chkCarryCus_0")->click();
    // The default set's own box is not ticked.
    child<QRadioButton>(d, "Option1")->click();
    QVERIFY(!d->CarryCust);
    QVERIFY(child<QCheckBox>(d, "chkCarryCus_0")->isChecked());
    // Back again: what was ticked there is taken again.
    child<QRadioButton>(d, "Option3")->click();
    QVERIFY(d->CarryCust);
    child<QRadioButton>(d, "Option1")->click();
    child<QPushButton>(d, "Command1")->click();
    QCOMPARE(d->SelChoice, 0);
    QVERIFY(!d->CarryCust);
}

void TestEstNew::jobNumberOnlyUnderChoice3_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("finalOption");
    QTest::addColumn<int>("choice");
    QTest::addColumn<qint64>("jobNo");
    QTest::newRow("typed") << "123"
                           << "Option4" << 3 << qint64(123);
    QTest::newRow("empty") << ""
                           << "Option4" << 3 << qint64(0);
    QTest::newRow("typed, then another choice") << "123"
                                                << "Option3" << 2 << qint64(0);
}

void TestEstNew::jobNumberOnlyUnderChoice3() {
    QFETCH(QString, typed);
    QFETCH(QString, finalOption);
    QFETCH(int, choice);
    QFETCH(qint64, jobNo);
    frmEstNew *d = m_dialog.get();
    child<QRadioButton>(d, "Option4")->click();
    QTest::keyClicks(child<QComboBox>(d, "txtJobno")->lineEdit(), typed);
    child<QRadioButton>(d, finalOption)->click();
    child<QPushButton>(d, "Command1")->click();
    QCOMPARE(d->SelChoice, choice);
    QCOMPARE(d->SelJobno, jobNo);
}

void TestEstNew::cancelAndCloseBoxReturnNoChoice_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("close box") << 1;
    QTest::newRow("Escape") << 2;
}

void TestEstNew::cancelAndCloseBoxReturnNoChoice() {
    QFETCH(int, how);
    frmEstNew *d = m_dialog.get();
    child<QRadioButton>(d, "Option2")->click();
    QCOMPARE(d->SelChoice, 1);
    if (how == 0)
        child<QPushButton>(d, "cmdCancel")->click();
    else if (how == 1)
        d->close();
    else
        QTest::keyClick(d, Qt::Key_Escape);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->SelChoice, -1);
}

void TestEstNew::jobNumberDigitsOnlyNineAtMost() {
    frmEstNew *d = m_dialog.get();
    child<QRadioButton>(d, "Option4")->click();
    QLineEdit *box = child<QComboBox>(d, "txtJobno")->lineEdit();
    QTest::keyClicks(box, QStringLiteral("12a3-456789012"));
    QCOMPARE(box->text(), QStringLiteral("123456789"));
    // A tenth digit is not taken, wherever the cursor stands.
    box->setCursorPosition(0);
    QTest::keyClicks(box, QStringLiteral("7"));
    QCOMPARE(box->text(), QStringLiteral("123456789"));
    // Pasted in: its digits, nine at most.
    box->clear();
    QApplication::clipboard()->setText(QStringLiteral("98x7 654 321 0"));
    box->paste();
    QCOMPARE(box->text(), QStringLiteral("987654321"));
    child<QPushButton>(d, "Command1")->click();
    QCOMPARE(d->SelJobno, 987654321);
}

void TestEstNew::jobListHoldsEveryJob() {
    auto *list = child<QComboBox>(m_dialog.get(), "txtJobno");
    QStringList jobs;
    for (int i = 0; i < list->count(); ++i)
        jobs << list->itemText(i);
    QCOMPARE(jobs, QStringList({"3", "12", "40"}));
    QVERIFY(list->currentText().isEmpty());
}

QTEST_MAIN(TestEstNew)
#include "tst_estnew.moc"
