#include "DateEdit.h"
#include "MessageRecorder.h"
#include "SignInRules.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "TimeRecordDialogs.h"
#include "TimeRecordShop.h"
#include "frmNewTime.h"
#include "frmSignAddEdit.h"
#include "frmTimeEdit.h"

#include <QCheckBox>
#include <QtTest>

namespace {
using Shop = TimeRecordShop;
} // namespace

// The sign-in period editor, the hand-entry dialog and the parts correction, opened as the Time
// Management window opens them and driven by their control names.
class TestTimeRecordDialogs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editClosesAForgottenSignOut();
    void editRefusedKeepsTheInput();
    void openPeriodLoadsBlankAndIsRefusedUntilFilled();
    void newPeriodsOneAfterAnother();
    void vanishedPeriodShowsNoDialog();
    void failedPeriodSaveSaysSoAndKeepsTheInput();

    void handEntryOnThePeriod();
    void handEntryListsAndOverhead();
    void handEntryRefusesInOrder();
    void sequentialJobAnsweredNoThenYes();
    void failedHandEntrySaysSoAndKeepsTheInput();

    void partsCorrected();
    void partsFieldRules();
    void partsLongerThanTheFieldStayUntilTyped();
    void partsOfAMissingRecord();
    void partsCancelledChangeNothing();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<Shop> m_shop;
    std::unique_ptr<MessageRecorder> m_messages;
};

void TestTimeRecordDialogs::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_shop = std::make_unique<Shop>(*m_folder);
    m_shop->build();
    m_messages = std::make_unique<MessageRecorder>();
}

void TestTimeRecordDialogs::cleanup() {
    m_messages.reset();
    m_shop.reset();
    m_folder.reset();
}

// ---- Sign-in periods -------------------------------------------------------------------------

void TestTimeRecordDialogs::editClosesAForgottenSignOut() {
    whenShown<frmSignAddEdit>([](frmSignAddEdit *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Sign In"));
        QVERIFY(!child<QPushButton>(d, "cmdOKNew")->isEnabled());
        QCOMPARE(child<DateEdit>(d, "fpSigninDate")->date(), QDate(2024, 3, 4));
        QCOMPARE(box(d, "fpSigninTime")->text(), QStringLiteral("7:00:00 AM"));
        child<DateEdit>(d, "fpSignoutDate")->setDate(QDate(2024, 3, 4));
        box(d, "fpSignoutTime")->setText(QStringLiteral("11:15:00 AM"));
        click(d, "cmdOK");
    });
    QVERIFY(EditSignInPeriod(nullptr, FormMode::Edit, Shop::kEmp, m_shop->p));
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->last().text,
             QStringLiteral("1 record(s) updated in Timelog. Job cost and time have been adjusted!"));
    QCOMPARE(m_messages->last().title, QStringLiteral("Timelog Update"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Information);
    QCOMPARE(m_shop->recordStatus(m_shop->r2), QStringLiteral("D"));
    QCOMPARE(m_shop->recordHours(m_shop->r2), 350);
    QCOMPARE(m_shop->operHours(), 425);
    QCOMPARE(m_shop->totalHours(), 425);
    QCOMPARE(m_shop->shopCost(), QStringLiteral("53.1250"));
    QCOMPARE(m_shop->operStatus(), QStringLiteral("D"));
    QCOMPARE(m_shop->openJobs(), 0);
    QCOMPARE(m_shop->signedIn(), 0);
}

void TestTimeRecordDialogs::editRefusedKeepsTheInput() {
    bool stayedOpen = false;
    whenShown<frmSignAddEdit>([&](frmSignAddEdit *d) {
        child<DateEdit>(d, "fpSignoutDate")->setDate(QDate(2024, 3, 4));
        box(d, "fpSignoutTime")->setText(QStringLiteral("7:40:00 AM"));
        click(d, "cmdOK");
        stayedOpen = d->isVisible();
        QCOMPARE(box(d, "fpSignoutTime")->text(), QStringLiteral("7:40:00 AM"));
        click(d, "cmdCancel");
    });
    QVERIFY(!EditSignInPeriod(nullptr, FormMode::Edit, Shop::kEmp, m_shop->p));
    QVERIFY(stayedOpen);
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->last().title, QStringLiteral("Valid Sign In/Out"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
    QVERIFY2(m_messages->last().text.contains(SignInTimeText(Shop::at("2024-03-04 07:45:00"))),
             qPrintable(m_messages->last().text));
    QCOMPARE(m_shop->recordStatus(m_shop->r2), QStringLiteral("A"));
    QCOMPARE(m_shop->signedIn(), 1);
}

void TestTimeRecordDialogs::openPeriodLoadsBlankAndIsRefusedUntilFilled() {
    whenShown<frmSignAddEdit>([](frmSignAddEdit *d) {
        auto *signOutDate = child<DateEdit>(d, "fpSignoutDate");
        QCOMPARE(signOutDate->text().trimmed(), QString());
        QCOMPARE(box(d, "fpSignoutTime")->text(), QString());
        click(d, "cmdOK");
        QVERIFY(d->isVisible());
        // A changed sign-in date fills the blank sign-out date.
        child<DateEdit>(d, "fpSigninDate")->setDate(QDate(2024, 3, 5));
        QCOMPARE(signOutDate->date(), QDate(2024, 3, 5));
        click(d, "cmdOK");
        click(d, "cmdCancel");
    });
    QVERIFY(!EditSignInPeriod(nullptr, FormMode::Edit, Shop::kEmp, m_shop->p));
    QCOMPARE(m_messages->texts(), (QStringList{QStringLiteral("Sign Out Date may not be blank!"),
                                               QStringLiteral("Sign Out Time may not be blank!")}));
    QCOMPARE(m_messages->last().title, QStringLiteral("Edit Sign In"));
}

void TestTimeRecordDialogs::newPeriodsOneAfterAnother() {
    const QDate yesterday = QDate::currentDate().addDays(-1);
    whenShown<frmSignAddEdit>([&](frmSignAddEdit *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("New Sign In"));
        QCOMPARE(child<DateEdit>(d, "fpSigninDate")->date(), yesterday);
        QCOMPARE(child<DateEdit>(d, "fpSignoutDate")->date(), yesterday);
        QCOMPARE(box(d, "fpSigninTime")->text(), QString());
        click(d, "cmdOK");
        QVERIFY(d->isVisible());
        box(d, "fpSigninTime")->setText(QStringLiteral("7:00:00 AM"));
        box(d, "fpSignoutTime")->setText(QStringLiteral("3:00:00 PM"));
        click(d, "cmdOKNew");
        QVERIFY(d->isVisible());
        QCOMPARE(box(d, "fpSignoutTime")->text(), QStringLiteral("3:00:00 PM"));
        // The same period again overlaps the one just saved.
        click(d, "cmdOKNew");
        // Today's is refused: periods are corrected for past days only.
        child<DateEdit>(d, "fpSigninDate")->setDate(QDate::currentDate());
        child<DateEdit>(d, "fpSignoutDate")->setDate(QDate::currentDate());
        click(d, "cmdOK");
        click(d, "cmdCancel");
    });
    QVERIFY(EditSignInPeriod(nullptr, FormMode::Add, Shop::kEmp, 0));
    const QStringList texts = m_messages->texts();
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts.at(0), QStringLiteral("Sign In Time may not be blank!"));
    QVERIFY(texts.at(1).startsWith(QLatin1String("Invalid Sign In and Sign Out Range. An existing record")));
    QCOMPARE(texts.at(2), QStringLiteral("Sign In record may be added or changed for past dates only!"));
    QCOMPARE(m_shop
                 ->value(QStringLiteral("SELECT COUNT(*) FROM Sign_In WHERE EmpID = ? AND Sign_In = ?"),
                         {Shop::kEmp, yesterday.toString(Qt::ISODate) + QStringLiteral(" 07:00:00")})
                 .toLongLong(),
             1);
    QCOMPARE(m_shop->signedIn(), 1);
}

void TestTimeRecordDialogs::vanishedPeriodShowsNoDialog() {
    QVERIFY(!EditSignInPeriod(nullptr, FormMode::Edit, Shop::kEmp, 999));
    QCOMPARE(m_messages->texts(),
             QStringList{QStringLiteral("999 record id not found! Sign_in table may need to be fixed!")});
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    QCOMPARE(m_messages->last().title, QStringLiteral("Edit Sign In"));
}

void TestTimeRecordDialogs::failedPeriodSaveSaysSoAndKeepsTheInput() {
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("Employee"), QStringLiteral("UPDATE"),
                          QStringLiteral("employee locked"), {}, &error),
             qPrintable(error));
    bool stayedOpen = false;
    whenShown<frmSignAddEdit>([&](frmSignAddEdit *d) {
        child<DateEdit>(d, "fpSignoutDate")->setDate(QDate(2024, 3, 4));
        box(d, "fpSignoutTime")->setText(QStringLiteral("11:15:00 AM"));
        click(d, "cmdOK");
        stayedOpen = d->isVisible();
        QCOMPARE(box(d, "fpSignoutTime")->text(), QStringLiteral("11:15:00 AM"));
        click(d, "cmdCancel");
    });
    QVERIFY(!EditSignInPeriod(nullptr, FormMode::Edit, Shop::kEmp, m_shop->p));
    QVERIFY(stayedOpen);
    QCOMPARE(m_messages->shown().size(), 1);
    QVERIFY(m_messages->last().text.startsWith(
        QLatin1String("The sign-in period could not be saved; nothing was changed.")));
    QVERIFY(m_messages->last().text.contains(QLatin1String("employee locked")));
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    QVERIFY(m_shop->value(QStringLiteral("SELECT Sign_Out FROM Sign_In WHERE ID = ?"), {m_shop->p}).isNull());
    QCOMPARE(m_shop->recordStatus(m_shop->r2), QStringLiteral("A"));
    QCOMPARE(m_shop->operHours(), 75);
    QCOMPARE(m_shop->shopCost(), QStringLiteral("9.3750"));
    QCOMPARE(m_shop->openJobs(), 1);
}

// ---- Hand entry ------------------------------------------------------------------------------

void TestTimeRecordDialogs::handEntryOnThePeriod() {
    whenShown<frmNewTime>([&](frmNewTime *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("New TimeLog Record"));
        QCOMPARE(combo(d, "dbcEmpNum")->currentData().toLongLong(), Shop::kEmp);
        QCOMPARE(combo(d, "dbcEmpNum")->currentText(), QStringLiteral("Smith , Ann"));
        QCOMPARE(box(d, "txtEmpName")->text(), QStringLiteral("7"));
        QCOMPARE(box(d, "txtAccum")->text(), QStringLiteral("0.01"));
        combo(d, "dbcJobNo")->setEditText(QStringLiteral("1"));
        QCOMPARE(comboTexts(combo(d, "dbcOp")), QStringList{QStringLiteral("10")});
        pick(combo(d, "dbcOp"), QStringLiteral("10"));
        QCOMPARE(combo(d, "dbcOpName")->currentText(), QStringLiteral("Operation 10"));
        QCOMPARE(child<QLabel>(d, "lblType")->text(), QStringLiteral("In-House Operation"));
        QCOMPARE(combo(d, "dbcDate")->count(), 1);
        QCOMPARE(combo(d, "dbcDate")->currentIndex(), -1);
        pick(combo(d, "dbcDate"), SignInTimeText(Shop::at("2024-03-04 07:00:00")));
        box(d, "txtAccum")->setText(QStringLiteral("3.50"));
        click(d, "cmdOK");
    });
    QVERIFY(EnterTimeRecords(nullptr, Shop::kEmp));
    QCOMPARE(m_messages->shown().size(), 0);
    const qint64 id =
        m_shop->value(QStringLiteral("SELECT ID FROM TimeLog WHERE Status = '0' AND EmpID = ?"), {Shop::kEmp})
            .toLongLong();
    QCOMPARE(m_shop->value(QStringLiteral("SELECT StartDate FROM TimeLog WHERE ID = ?"), {id}).toString(),
             QStringLiteral("2024-03-04 00:00:00"));
    QCOMPARE(m_shop->recordHours(id), 350);
    QCOMPARE(m_shop->operHours(), 425);
    QCOMPARE(m_shop->totalHours(), 425);
    QCOMPARE(m_shop->shopCost(), QStringLiteral("53.1250"));
}

void TestTimeRecordDialogs::handEntryListsAndOverhead() {
    m_shop->operation(20, QStringLiteral("O"));
    m_shop->operation(21, QStringLiteral("O"));
    m_shop->operation(30, QStringLiteral("C"));
    m_shop->jobOper(Shop::kJob, 2, 30, 0);
    m_shop->job(2, 1, false, 0);
    whenShown<frmNewTime>([&](frmNewTime *d) {
        QCOMPARE(comboTexts(combo(d, "dbcJobNo")), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
        combo(d, "dbcJobNo")->setEditText(QStringLiteral("1"));
        // The contractor operation of the job is not offered.
        QCOMPARE(comboTexts(combo(d, "dbcOp")), QStringList{QStringLiteral("10")});
        auto *overhead = child<QCheckBox>(d, "chkOver");
        overhead->setChecked(true);
        QVERIFY(!combo(d, "dbcJobNo")->isEnabled());
        QCOMPARE(combo(d, "dbcJobNo")->currentText(), QString());
        QCOMPARE(comboTexts(combo(d, "dbcOp")), (QStringList{QStringLiteral("20"), QStringLiteral("21")}));
        // A pick in the name list fills the number list.
        pick(combo(d, "dbcOpName"), QStringLiteral("Operation 21"));
        QCOMPARE(combo(d, "dbcOp")->currentText(), QStringLiteral("21"));
        QCOMPARE(child<QLabel>(d, "lblType")->text(), QStringLiteral("Overhead Operation"));
        pick(combo(d, "dbcDate"), SignInTimeText(Shop::at("2024-03-04 07:00:00")));
        box(d, "txtAccum")->setText(QStringLiteral("1.25"));
        click(d, "cmdOKNew");
        // Ready for the next record: the employee and its days stay.
        QVERIFY(d->isVisible());
        QVERIFY(!overhead->isChecked());
        QVERIFY(combo(d, "dbcJobNo")->isEnabled());
        QCOMPARE(combo(d, "dbcOp")->currentText(), QString());
        QCOMPARE(combo(d, "dbcDate")->currentIndex(), -1);
        QCOMPARE(combo(d, "dbcDate")->count(), 1);
        QCOMPARE(box(d, "txtAccum")->text(), QStringLiteral("0.01"));
        QCOMPARE(box(d, "txtEmpName")->text(), QStringLiteral("7"));
        click(d, "cmdCancel");
    });
    QVERIFY(EnterTimeRecords(nullptr, Shop::kEmp));
    QCOMPARE(m_shop->value(QStringLiteral("SELECT JobNo FROM TimeLog WHERE Status = '0'")).toLongLong(), 0);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT OperNo FROM TimeLog WHERE Status = '0'")).toLongLong(), 21);
    QCOMPARE(m_shop->totalHours(), 75);
}

void TestTimeRecordDialogs::handEntryRefusesInOrder() {
    whenShown<frmNewTime>([&](frmNewTime *d) {
        box(d, "txtAccum")->clear();
        click(d, "cmdOK");
        combo(d, "dbcJobNo")->setEditText(QStringLiteral("1"));
        click(d, "cmdOK");
        pick(combo(d, "dbcOp"), QStringLiteral("10"));
        click(d, "cmdOK");
        pick(combo(d, "dbcDate"), SignInTimeText(Shop::at("2024-03-04 07:00:00")));
        click(d, "cmdOKNew");
        box(d, "txtAccum")->setText(QStringLiteral("24.00"));
        click(d, "cmdOK");
        // A job number typed that the shop does not have.
        combo(d, "dbcJobNo")->setEditText(QStringLiteral("99"));
        combo(d, "dbcOp")->setEditText(QStringLiteral("10"));
        box(d, "txtAccum")->setText(QStringLiteral("1"));
        click(d, "cmdOK");
        QVERIFY(d->isVisible());
        click(d, "cmdCancel");
    });
    QVERIFY(!EnterTimeRecords(nullptr, Shop::kEmp));
    QCOMPARE(m_messages->texts(), (QStringList{QStringLiteral("You must enter a Job Number!"),
                                               QStringLiteral("You must enter an Operation!"),
                                               QStringLiteral("You must enter a Date!"),
                                               QStringLiteral("You must enter a valid time amount!"),
                                               QStringLiteral("You must enter a valid time amount!"),
                                               QStringLiteral("Job Number 99 does not exist!")}));
    for (const MessageRequest &shown : m_messages->shown()) {
        QCOMPARE(shown.title, QStringLiteral("Error"));
        QCOMPARE(shown.icon, QMessageBox::Critical);
    }
    QCOMPARE(m_shop->count(QStringLiteral("TimeLog")), 2);
}

void TestTimeRecordDialogs::sequentialJobAnsweredNoThenYes() {
    m_folder->exec(QStringLiteral("UPDATE Job SET OrderRequired = 1 WHERE JobNo = 1"));
    m_messages->answer(QMessageBox::No);
    m_messages->answer(QMessageBox::Yes);
    bool stayedOpen = false;
    whenShown<frmNewTime>([&](frmNewTime *d) {
        combo(d, "dbcJobNo")->setEditText(QStringLiteral("1"));
        pick(combo(d, "dbcOp"), QStringLiteral("10"));
        pick(combo(d, "dbcDate"), SignInTimeText(Shop::at("2024-03-04 07:00:00")));
        box(d, "txtAccum")->setText(QStringLiteral("2"));
        click(d, "cmdOK");
        stayedOpen = d->isVisible();
        QCOMPARE(box(d, "txtAccum")->text(), QStringLiteral("2"));
        click(d, "cmdOK");
    });
    QVERIFY(EnterTimeRecords(nullptr, Shop::kEmp));
    QVERIFY(stayedOpen);
    const QString question =
        QStringLiteral("Adding time manually to a Sequential Operation Job will convert the Job "
                       "to Non-Sequential!   Are You sure you want to continue?");
    QCOMPARE(m_messages->texts(), (QStringList{question, question}));
    QCOMPARE(m_messages->last().title, QStringLiteral("Warning!"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    QCOMPARE(m_messages->last().buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT OrderRequired FROM Job WHERE JobNo = 1")).toLongLong(), 0);
    QCOMPARE(m_shop->count(QStringLiteral("TimeLog")), 3);
}

void TestTimeRecordDialogs::failedHandEntrySaysSoAndKeepsTheInput() {
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("Job"), QStringLiteral("UPDATE"),
                          QStringLiteral("job locked"), {}, &error),
             qPrintable(error));
    whenShown<frmNewTime>([&](frmNewTime *d) {
        combo(d, "dbcJobNo")->setEditText(QStringLiteral("1"));
        pick(combo(d, "dbcOp"), QStringLiteral("10"));
        pick(combo(d, "dbcDate"), SignInTimeText(Shop::at("2024-03-04 07:00:00")));
        box(d, "txtAccum")->setText(QStringLiteral("3.50"));
        click(d, "cmdOK");
        QVERIFY(d->isVisible());
        QCOMPARE(box(d, "txtAccum")->text(), QStringLiteral("3.50"));
        QCOMPARE(combo(d, "dbcOp")->currentText(), QStringLiteral("10"));
        click(d, "cmdCancel");
    });
    QVERIFY(!EnterTimeRecords(nullptr, Shop::kEmp));
    QCOMPARE(m_messages->shown().size(), 1);
    QVERIFY(m_messages->last().text.startsWith(
        QLatin1String("The time record could not be saved; nothing was changed.")));
    QCOMPARE(m_shop->count(QStringLiteral("TimeLog")), 2);
    QCOMPARE(m_shop->operHours(), 75);
}

// ---- Parts quantities ----------------------------------------------------------------------

void TestTimeRecordDialogs::partsCorrected() {
    m_folder->exec(
        QStringLiteral("UPDATE TimeLog SET PartsQty = NULL, PartsScrap = NULL, PartsFlag = 1 WHERE ID = ?"),
        {m_shop->r1});
    whenShown<frmTimeEdit>([](frmTimeEdit *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Parts"));
        QCOMPARE(box(d, "txtPartsQty")->text(), QString());
        QCOMPARE(box(d, "txtPartsScrap")->text(), QString());
        QTest::keyClicks(box(d, "txtPartsQty"), QStringLiteral("5"));
        QTest::keyClicks(box(d, "txtPartsScrap"), QStringLiteral("1"));
        click(d, "cmdOK");
    });
    QVERIFY(EditTimeRecordParts(nullptr, m_shop->r1));
    QCOMPARE(m_messages->shown().size(), 0);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT PartsQty FROM TimeLog WHERE ID = ?"), {m_shop->r1}).toInt(),
             5);
    QCOMPARE(
        m_shop->value(QStringLiteral("SELECT PartsScrap FROM TimeLog WHERE ID = ?"), {m_shop->r1}).toInt(),
        1);
    QCOMPARE(
        m_shop->value(QStringLiteral("SELECT PartsFlag FROM TimeLog WHERE ID = ?"), {m_shop->r1}).toInt(), 1);
    QCOMPARE(m_shop->recordHours(m_shop->r1), 75);
}

void TestTimeRecordDialogs::partsLongerThanTheFieldStayUntilTyped() {
    // A long run's count, as the terminal stores it: only the scrap is corrected here.
    m_folder->exec(QStringLiteral("UPDATE TimeLog SET PartsQty = 12345, PartsScrap = 0 WHERE ID = ?"),
                   {m_shop->r1});
    whenShown<frmTimeEdit>([](frmTimeEdit *d) {
        QCOMPARE(box(d, "txtPartsQty")->text(), QStringLiteral("12345"));
        box(d, "txtPartsScrap")->clear();
        QTest::keyClicks(box(d, "txtPartsScrap"), QStringLiteral("2"));
        click(d, "cmdOK");
    });
    QVERIFY(EditTimeRecordParts(nullptr, m_shop->r1));
    QCOMPARE(m_shop->value(QStringLiteral("SELECT PartsQty FROM TimeLog WHERE ID = ?"), {m_shop->r1}).toInt(),
             12345);
    QCOMPARE(
        m_shop->value(QStringLiteral("SELECT PartsScrap FROM TimeLog WHERE ID = ?"), {m_shop->r1}).toInt(),
        2);
}

void TestTimeRecordDialogs::partsFieldRules() {
    whenShown<frmTimeEdit>([](frmTimeEdit *d) {
        QLineEdit *qty = box(d, "txtPartsQty");
        QLineEdit *scrap = box(d, "txtPartsScrap");
        qty->clear();
        QTest::keyClicks(qty, QStringLiteral("1a-2345"));
        QCOMPARE(qty->text(), QStringLiteral("1234"));
        // Pasted text keeps its first four characters, a minus sign too.
        qty->setText(QStringLiteral("-3"));
        click(d, "cmdOK");
        QVERIFY(d->isVisible());
        qty->setText(QStringLiteral("2"));
        scrap->setText(QStringLiteral("-1"));
        click(d, "cmdOK");
        scrap->setText(QStringLiteral("2.5"));
        click(d, "cmdOK");
        QVERIFY(d->isVisible());
        click(d, "cmdCancel");
    });
    QVERIFY(!EditTimeRecordParts(nullptr, m_shop->r1));
    QCOMPARE(m_messages->texts(), (QStringList{QStringLiteral("Parts Completed may not be negative!"),
                                               QStringLiteral("Parts Scrap may not be negative!"),
                                               QStringLiteral("Parts Scrap must be a whole number!")}));
    QCOMPARE(m_messages->last().title, QStringLiteral("Edit Parts"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT PartsQty FROM TimeLog WHERE ID = ?"), {m_shop->r1}).toInt(),
             0);
}

void TestTimeRecordDialogs::partsOfAMissingRecord() {
    QVERIFY(!EditTimeRecordParts(nullptr, 404));
    QCOMPARE(
        m_messages->texts(),
        QStringList{QStringLiteral("Timelog record # 404  not found! Timelog table may need to be fixed!")});
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    QCOMPARE(m_messages->last().title, QStringLiteral("Edit Parts"));
}

void TestTimeRecordDialogs::partsCancelledChangeNothing() {
    whenShown<frmTimeEdit>([](frmTimeEdit *d) {
        box(d, "txtPartsQty")->setText(QStringLiteral("9"));
        click(d, "cmdCancel");
    });
    QVERIFY(!EditTimeRecordParts(nullptr, m_shop->r1));
    QCOMPARE(m_shop->value(QStringLiteral("SELECT PartsQty FROM TimeLog WHERE ID = ?"), {m_shop->r1}).toInt(),
             0);
}

QTEST_MAIN(TestTimeRecordDialogs)
#include "tst_timerecorddialogs.moc"
