// The add and edit dialogs of spare parts driven by their controls: what they open with, a batch
// from a job and its total, Clear, OK and New, every refusal, the location caps, a user without
// "ShowDollar", a batch deleted elsewhere and a database that refuses the write.
#include "CurrentUser.h"
#include "DefaultLocale.h"
#include "MessageRecorder.h"
#include "Money.h"
#include "MoneyEdit.h"
#include "SpareAgeRules.h"
#include "StoredDate.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "Transaction.h"
#include "frmSpareEdit.h"
#include "frmSpareNew.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

Money money(const char *text) {
    return Money::parse(QString::fromLatin1(text), QLocale::c()).value();
}

void pickEmployee(QWidget *dialog, const char *name, qint64 empId) {
    auto *combo = child<QComboBox>(dialog, name);
    combo->setCurrentIndex(combo->findData(empId));
    QVERIFY(combo->currentIndex() >= 0);
}

// Fills the add dialog so that OK passes, with job 2041 chosen.
void fillFromJob(QWidget *w) {
    child<QComboBox>(w, "dbcJob")->setEditText(QStringLiteral("2041"));
    child<QComboBox>(w, "dbcLocation")->setEditText(QStringLiteral("Rack 1"));
    child<QLineEdit>(w, "txtSqty")->setText(QStringLiteral("2"));
    pickEmployee(w, "dbcEmpId", 17);
}

// Types into a box as a person does: into it, everything selected, the keys, then Tab away. The
// box shows what was typed until it is left.
void typeInto(QLineEdit *box, const QString &typed) {
    box->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(box->window()));
    box->setFocus();
    QVERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), typed);
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(!box->hasFocus());
}

} // namespace

Q_DECLARE_METATYPE(std::function<void(QWidget *)>)

class TestSpareNewEdit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newOpensOnTheWindowsCustomerAndLocation();
    void newWithoutCustomerOpensOnTheFirst();
    void newFromAJob();
    void jobNumbersThatFillNothing();
    void emptyingTheJobKeepsThePrices();
    void clickingFillsAgain();
    void clear();
    void newRefusals_data();
    void newRefusals();
    void okAndNew();
    void newWithoutShowDollar();
    void newLocationKeepsItsFirst25();
    void newRefusedInsert();
    void typedPrices_data();
    void typedPrices();

    void editSavesAndDatesToday();
    void editLocationKeepsItsLast25();
    void editRefusals_data();
    void editRefusals();
    void editWithoutShowDollar();
    void editOfABatchGoneBeforeOpening();
    void editOfABatchDeletedMeanwhile();
    void editRefusedUpdate();

private:
    qint64 addBatch(const QString &part, const QString &location, int daysAgo, qint64 custId = 4);
    qint64 count() const {
        return m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM SpareParts")).toLongLong();
    }
    void asClerk();

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    qint64 m_three = 0, m_seven = 0, m_eleven = 0;
};

qint64 TestSpareNewEdit::addBatch(const QString &part, const QString &location, int daysAgo, qint64 custId) {
    return m_folder->insert(
        QStringLiteral(
            "INSERT INTO SpareParts (SPartNo, SCustID, SJobNo, SDate, SPONo, SSpareQty, SJobQty, SLocation, "
            "SparePrice, SpareTotPrice, SEmpID, Notes) VALUES (?, ?, 0, ?, 'PO-1', 3, 10, ?, 4.5, 20, 17, "
            "'old note')"),
        {part, custId, StoredDate(QDate::currentDate().addDays(-daysAgo)), location},
        QStringLiteral("Index"));
}

void TestSpareNewEdit::asClerk() {
    const qint32 clerk =
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"));
    SetCurrentUser(QStringLiteral("clerk"), clerk, 0);
}

void TestSpareNewEdit::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_folder->exec(
        QStringLiteral("INSERT INTO Customer (CustID, Company) VALUES (4, 'Acme'), (5, 'Zenith Tool')"));
    m_folder->exec(
        QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName) VALUES (17, 'Ann', 'Smith'), "
                       "(18, 'Bob', 'Jones')"));
    m_folder->exec(
        QStringLiteral("INSERT INTO Job (JobNo, CustID, PartNo, PONo, Quantity, InvoiceEach, InvoiceTotal) "
                       "VALUES (2041, 4, 'C-7', 'PO-77', 12, 31.25, 375), "
                       "(2050, 5, 'Z-1', 'PO-9', 4, 2, 8)"));
    m_three = addBatch(QStringLiteral("A-1"), QStringLiteral("Rack 1"), 359);
    m_seven = addBatch(QStringLiteral("B-2"), QStringLiteral("Rack 1"), 360);
    m_eleven = addBatch(QStringLiteral("A-1"), QStringLiteral("O'Neil Bay"), 10);
}

void TestSpareNewEdit::cleanup() {
    m_messages.reset();
    ClearCurrentUser();
    m_folder.reset();
}

// ---- Add ---------------------------------------------------------------------------------------

void TestSpareNewEdit::newOpensOnTheWindowsCustomerAndLocation() {
    frmSpareNew dialog(4, QStringLiteral("Rack 1"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Spare Parts"));
    QCOMPARE(child<QComboBox>(&dialog, "dbcCompID")->currentText(), QStringLiteral("Acme"));
    QCOMPARE(child<QLineEdit>(&dialog, "txtName")->text(), QStringLiteral("4"));
    QCOMPARE(child<QComboBox>(&dialog, "dbcLocation")->currentText(), QStringLiteral("Rack 1"));
    QCOMPARE(comboTexts(child<QComboBox>(&dialog, "dbcLocation")), QStringList({"O'Neil Bay", "Rack 1"}));
    QCOMPARE(comboTexts(child<QComboBox>(&dialog, "dbcJob")), QStringList({"2041"}));
    QCOMPARE(child<QComboBox>(&dialog, "dbcJob")->currentText(), QString());
    QCOMPARE(child<QLineEdit>(&dialog, "txtSqty")->text(), QStringLiteral("1"));
    for (const char *empty : {"txtJQty", "txtPart", "txtPO", "txtEmpName"})
        QCOMPARE(child<QLineEdit>(&dialog, empty)->text(), QString());
    QCOMPARE(child<QComboBox>(&dialog, "dbcEmpId")->currentText(), QString());
    QCOMPARE(child<QPlainTextEdit>(&dialog, "txtNotes")->toPlainText(), QString());
    QCOMPARE(dialog.savedIndex(), 0);
}

void TestSpareNewEdit::newWithoutCustomerOpensOnTheFirst() {
    frmSpareNew dialog(0, QString());
    QCOMPARE(child<QComboBox>(&dialog, "dbcCompID")->currentText(), QStringLiteral("Acme"));
    QCOMPARE(child<QLineEdit>(&dialog, "txtName")->text(), QStringLiteral("4"));
}

void TestSpareNewEdit::newFromAJob() {
    frmSpareNew dialog(4, QStringLiteral("Rack 1"));
    whenShown<frmSpareNew>([](frmSpareNew *w) {
        child<QComboBox>(w, "dbcJob")->setEditText(QStringLiteral("2041"));
        QCOMPARE(child<QLineEdit>(w, "txtJQty")->text(), QStringLiteral("12"));
        QCOMPARE(child<QLineEdit>(w, "txtPart")->text(), QStringLiteral("C-7"));
        QCOMPARE(child<QLineEdit>(w, "txtPO")->text(), QStringLiteral("PO-77"));
        QCOMPARE(child<MoneyEdit>(w, "txtSparePrice")->value(), money("31.25"));
        // The job's own total shows until the quantity or the price changes.
        QCOMPARE(child<MoneyEdit>(w, "txtSpareTotPrice")->value(), money("375"));
        child<QLineEdit>(w, "txtSqty")->setText(QStringLiteral("2"));
        QCOMPARE(child<MoneyEdit>(w, "txtSpareTotPrice")->value(), money("62.50"));
        pickEmployee(w, "dbcEmpId", 17);
        QCOMPARE(child<QLineEdit>(w, "txtEmpName")->text(), QStringLiteral("17"));
        click(w, "cmdNew");
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(m_messages->shown().isEmpty());
    QVERIFY(dialog.savedIndex() > m_eleven);
    QCOMPARE(dialog.savedCustomer(), 4);
    QCOMPARE(dialog.savedLocation(), QStringLiteral("Rack 1"));
    QVERIFY(!dialog.newRequested());
    QSqlQuery row = m_folder->exec(
        QStringLiteral("SELECT SCustID, SLocation, SSpareQty, SJobNo, SJobQty, SPartNo, SPONo, SparePrice, "
                       "SpareTotPrice, SEmpID, SDate FROM SpareParts WHERE \"index\" = ?"),
        {dialog.savedIndex()});
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toLongLong(), 4);
    QCOMPARE(row.value(1).toString(), QStringLiteral("Rack 1"));
    QCOMPARE(row.value(2).toLongLong(), 2);
    QCOMPARE(row.value(3).toLongLong(), 2041);
    QCOMPARE(row.value(4).toLongLong(), 12);
    QCOMPARE(row.value(5).toString(), QStringLiteral("C-7"));
    QCOMPARE(row.value(6).toString(), QStringLiteral("PO-77"));
    QCOMPARE(Money::fromSql(row.value(7)), money("31.25"));
    QCOMPARE(Money::fromSql(row.value(8)), money("62.50"));
    QCOMPARE(row.value(9).toLongLong(), 17);
    const QDate stored = ReadStoredDate(row.value(10));
    QCOMPARE(stored, QDate::currentDate());
    QCOMPARE(SpareBatchAge(stored, 12, QDate::currentDate()), std::optional<SpareAge>(SpareAge::Fresh));
}

void TestSpareNewEdit::jobNumbersThatFillNothing() {
    frmSpareNew dialog(4, QString());
    child<QLineEdit>(&dialog, "txtPart")->setText(QStringLiteral("typed"));
    // Another customer's job, a job nobody has, and a number beyond any job's.
    for (const char *job : {"2050", "9999", "99999999999999999999"}) {
        child<QComboBox>(&dialog, "dbcJob")->setEditText(QString::fromLatin1(job));
        QCOMPARE(child<QLineEdit>(&dialog, "txtPart")->text(), QStringLiteral("typed"));
        QCOMPARE(child<QLineEdit>(&dialog, "txtJQty")->text(), QString());
    }
    QVERIFY(m_messages->shown().isEmpty());
}

void TestSpareNewEdit::emptyingTheJobKeepsThePrices() {
    frmSpareNew dialog(4, QString());
    child<QComboBox>(&dialog, "dbcJob")->setEditText(QStringLiteral("2041"));
    child<QComboBox>(&dialog, "dbcJob")->setEditText(QString());
    QCOMPARE(child<QLineEdit>(&dialog, "txtPart")->text(), QString());
    QCOMPARE(child<QLineEdit>(&dialog, "txtPO")->text(), QString());
    QCOMPARE(child<QLineEdit>(&dialog, "txtJQty")->text(), QString());
    QCOMPARE(child<MoneyEdit>(&dialog, "txtSparePrice")->value(), money("31.25"));
}

void TestSpareNewEdit::clickingFillsAgain() {
    frmSpareNew dialog(4, QStringLiteral("Rack 1"));
    auto *job = child<QComboBox>(&dialog, "dbcJob");
    job->setEditText(QStringLiteral("2041"));
    child<QLineEdit>(&dialog, "txtPart")->setText(QStringLiteral("typed over"));
    // A click on the job box takes the job's figures again.
    emit job->activated(0);
    QCOMPARE(child<QLineEdit>(&dialog, "txtPart")->text(), QStringLiteral("C-7"));
    // A click on the company box reloads its lists and empties location and job, same customer or not.
    emit child<QComboBox>(&dialog, "dbcCompID")->activated(0);
    QCOMPARE(child<QComboBox>(&dialog, "dbcLocation")->currentText(), QString());
    QCOMPARE(job->currentText(), QString());
    QCOMPARE(child<QLineEdit>(&dialog, "txtPart")->text(), QString());
    QCOMPARE(child<QLineEdit>(&dialog, "txtName")->text(), QStringLiteral("4"));
}

void TestSpareNewEdit::clear() {
    frmSpareNew dialog(5, QString());
    QCOMPARE(child<QComboBox>(&dialog, "dbcCompID")->currentText(), QStringLiteral("Zenith Tool"));
    // A part typed without a job stays.
    child<QLineEdit>(&dialog, "txtPart")->setText(QStringLiteral("typed"));
    child<QLineEdit>(&dialog, "txtPO")->setText(QStringLiteral("PO-3"));
    child<QComboBox>(&dialog, "dbcLocation")->setEditText(QStringLiteral("Shelf"));
    child<QPlainTextEdit>(&dialog, "txtNotes")->setPlainText(QStringLiteral("note"));
    pickEmployee(&dialog, "dbcEmpId", 18);
    click(&dialog, "cmdClear");
    QCOMPARE(child<QLineEdit>(&dialog, "txtPart")->text(), QStringLiteral("typed"));
    QCOMPARE(child<QComboBox>(&dialog, "dbcCompID")->currentText(), QStringLiteral("Acme"));
    QCOMPARE(child<QLineEdit>(&dialog, "txtName")->text(), QStringLiteral("4"));
    QCOMPARE(child<QComboBox>(&dialog, "dbcLocation")->currentText(), QString());
    QCOMPARE(child<QComboBox>(&dialog, "dbcEmpId")->currentText(), QString());
    for (const char *empty : {"txtPO", "txtSqty", "txtJQty", "txtEmpName"})
        QCOMPARE(child<QLineEdit>(&dialog, empty)->text(), QString());
    QCOMPARE(child<QPlainTextEdit>(&dialog, "txtNotes")->toPlainText(), QString());
    QCOMPARE(child<MoneyEdit>(&dialog, "txtSparePrice")->value(), Money());

    // After a chosen job, Clear empties its part too.
    child<QComboBox>(&dialog, "dbcJob")->setEditText(QStringLiteral("2041"));
    QCOMPARE(child<QLineEdit>(&dialog, "txtPart")->text(), QStringLiteral("C-7"));
    click(&dialog, "cmdClear");
    QCOMPARE(child<QLineEdit>(&dialog, "txtPart")->text(), QString());
    QCOMPARE(child<MoneyEdit>(&dialog, "txtSparePrice")->value(), Money());
    QCOMPARE(child<MoneyEdit>(&dialog, "txtSpareTotPrice")->value(), Money());
}

void TestSpareNewEdit::newRefusals_data() {
    using Change = std::function<void(QWidget *)>;
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    QTest::newRow("location") << Change([](QWidget *w) { child<QComboBox>(w, "dbcLocation")->setEditText({}); })
                              << "You must enter a Location!"
                              << "Must have location!"
                              << "dbcLocation";
    QTest::newRow("spare quantity 0")
        << Change([](QWidget *w) { child<QLineEdit>(w, "txtSqty")->setText("0"); })
        << "You must enter a Spare Quantity!"
        << "Must have Spare Quantity!"
        << "txtSqty";
    QTest::newRow("spare quantity empty") << Change([](QWidget *w) { child<QLineEdit>(w, "txtSqty")->clear(); })
                                          << "You must enter a Spare Quantity!"
                                          << "Must have Spare Quantity!"
                                          << "txtSqty";
    QTest::newRow("employee") << Change([](QWidget *w) {
        child<QComboBox>(w, "dbcEmpId")->setCurrentIndex(-1);
    }) << "You must enter an Employee ID!"
                              << "Must Have ID!"
                              << "dbcEmpId";
    QTest::newRow("part") << Change([](QWidget *w) { child<QLineEdit>(w, "txtPart")->clear(); })
                          << "You must enter a Part Number!"
                          << "Must Have Part Number!"
                          << "txtPart";
    QTest::newRow("spare quantity too large")
        << Change([](QWidget *w) { child<QLineEdit>(w, "txtSqty")->setText("10000000"); })
        << "The Spare Quantity cannot be more than 9,999,999!"
        << "Error!"
        << "txtSqty";
    QTest::newRow("job quantity too large")
        << Change([](QWidget *w) { child<QLineEdit>(w, "txtJQty")->setText("99999999999999999999"); })
        << "The Job Quantity cannot be more than 9,999,999!"
        << "Error!"
        << "txtJQty";
    QTest::newRow("job number too large") << Change([](QWidget *w) {
        child<QComboBox>(w, "dbcJob")->setEditText("99999999999999999999");
        child<QLineEdit>(w, "txtPart")->setText("C-7");
    }) << "That is not a valid Job Number!"
                                          << "Error!"
                                          << "dbcJob";
}

void TestSpareNewEdit::newRefusals() {
    QFETCH(std::function<void(QWidget *)>, change);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    frmSpareNew dialog(4, QStringLiteral("Rack 1"));
    bool stayedOpen = false;
    bool focused = false;
    whenShown<frmSpareNew>([&](frmSpareNew *w) {
        fillFromJob(w);
        change(w);
        click(w, "cmdNew");
        stayedOpen = w->isVisible();
        QWidget *target = child(w, focus);
        QWidget *now = w->focusWidget();
        focused = now && (now == target || target->isAncestorOf(now));
        w->close();
    });
    dialog.exec();
    QVERIFY(stayedOpen);
    QVERIFY(focused);
    QCOMPARE(m_messages->texts(), QStringList({message}));
    QCOMPARE(m_messages->last().title, title);
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    QCOMPARE(dialog.savedIndex(), 0);
    QCOMPARE(count(), 3);
}

void TestSpareNewEdit::okAndNew() {
    frmSpareNew failing(4, QStringLiteral("Rack 1"));
    bool stayedOpen = false;
    whenShown<frmSpareNew>([&](frmSpareNew *w) {
        click(w, "cmdOkNew"); // no part, no employee
        stayedOpen = w->isVisible();
        w->close();
    });
    failing.exec();
    QVERIFY(stayedOpen);
    QVERIFY(!failing.newRequested());
    QCOMPARE(m_messages->texts(), QStringList({"You must enter an Employee ID!"}));

    frmSpareNew passing(4, QStringLiteral("Rack 1"));
    whenShown<frmSpareNew>([](frmSpareNew *w) {
        fillFromJob(w);
        click(w, "cmdOkNew");
    });
    QCOMPARE(passing.exec(), int(QDialog::Accepted));
    QVERIFY(passing.newRequested());
    QVERIFY(passing.savedIndex() > 0);
    QCOMPARE(count(), 4);
}

void TestSpareNewEdit::newWithoutShowDollar() {
    asClerk();
    frmSpareNew dialog(4, QStringLiteral("Rack 1"));
    whenShown<frmSpareNew>([](frmSpareNew *w) {
        for (const char *hidden : {"txtSparePrice", "txtSpareTotPrice", "lblPrice", "lblTotPrice"})
            QVERIFY(!child(w, hidden)->isVisibleTo(w));
        fillFromJob(w);
        QCOMPARE(child<QLineEdit>(w, "txtSparePrice")->text(), QString());
        QCOMPARE(child<QLineEdit>(w, "txtSpareTotPrice")->text(), QString());
        click(w, "cmdNew");
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(
        Money::fromSql(m_folder->scalar(
            QStringLiteral("SELECT SparePrice FROM SpareParts WHERE \"index\" = ?"), {dialog.savedIndex()})),
        money("31.25"));
    QCOMPARE(Money::fromSql(
                 m_folder->scalar(QStringLiteral("SELECT SpareTotPrice FROM SpareParts WHERE \"index\" = ?"),
                                  {dialog.savedIndex()})),
             money("62.50"));
}

void TestSpareNewEdit::newLocationKeepsItsFirst25() {
    frmSpareNew dialog(4, QString());
    auto *location = child<QComboBox>(&dialog, "dbcLocation");
    location->setEditText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QCOMPARE(location->currentText(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    QCOMPARE(location->lineEdit()->cursorPosition(), 25);
}

void TestSpareNewEdit::newRefusedInsert() {
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("SpareParts"), QStringLiteral("INSERT"),
                          QStringLiteral("disk full"), {}, &error),
             qPrintable(error));
    frmSpareNew dialog(4, QStringLiteral("Rack 1"));
    bool stayedOpen = false;
    whenShown<frmSpareNew>([&](frmSpareNew *w) {
        fillFromJob(w);
        click(w, "cmdNew");
        stayedOpen = w->isVisible();
        w->close();
    });
    dialog.exec();
    QVERIFY(stayedOpen);
    QCOMPARE(m_messages->shown().size(), 1);
    QVERIFY(m_messages->last().text.startsWith(
        QStringLiteral("The spare parts could not be saved. Nothing was changed.")));
    QVERIFY(m_messages->last().text.contains(QStringLiteral("disk full")));
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("SpareParts")));
    QCOMPARE(count(), 3);
}

// ---- Edit --------------------------------------------------------------------------------------

// The price typed in either dialog is the price stored, and the total follows it; the box is not
// rewritten while it is typed in.
void TestSpareNewEdit::typedPrices_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("total");
    QTest::newRow("add 120") << false << "120" << "120.00" << "120" << "240";
    QTest::newRow("add 9.50") << false << "9.50" << "9.50" << "9.50" << "19";
    QTest::newRow("add .45 with a dollar") << false << "$.45" << "0.45" << "0.45" << "0.90";
    QTest::newRow("edit 120") << true << "120" << "120.00" << "120" << "360";
    QTest::newRow("edit 9.50") << true << "9.50" << "9.50" << "9.50" << "28.50";
    QTest::newRow("edit grouped") << true << "1,250" << "1250.00" << "1250" << "3750";
}

void TestSpareNewEdit::typedPrices() {
    QFETCH(bool, edit);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, price);
    QFETCH(QString, total);
    // The locale of a machine that names no country: "$" is still read as the currency.
    const DefaultLocale c(QLocale::c());
    const auto type = [&](QDialog *w) {
        auto *box = child<MoneyEdit>(w, "txtSparePrice");
        typeInto(box, typed);
        // Left, the box shows the amount in its own form; the total is price x quantity.
        QVERIFY(box->text().endsWith(shown));
        QCOMPARE(child<MoneyEdit>(w, "txtSpareTotPrice")->value(), Money::parse(total, QLocale::c()));
    };
    qint64 saved = 0;
    if (edit) {
        frmSpareEdit dialog(m_seven);
        whenShown<frmSpareEdit>([&](frmSpareEdit *w) {
            type(w);
            click(w, "cmdOK");
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        saved = m_seven;
    } else {
        frmSpareNew dialog(4, QStringLiteral("Rack 1"));
        whenShown<frmSpareNew>([&](frmSpareNew *w) {
            fillFromJob(w);
            type(w);
            click(w, "cmdNew");
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        saved = dialog.savedIndex();
    }
    QVERIFY(m_messages->shown().isEmpty());
    QSqlQuery row = m_folder->exec(
        QStringLiteral("SELECT SparePrice, SpareTotPrice FROM SpareParts WHERE \"index\" = ?"), {saved});
    QVERIFY(row.next());
    QCOMPARE(Money::fromSql(row.value(0)), Money::parse(price, QLocale::c()));
    QCOMPARE(Money::fromSql(row.value(1)), Money::parse(total, QLocale::c()));
}

void TestSpareNewEdit::editSavesAndDatesToday() {
    frmSpareEdit dialog(m_seven);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Spare Parts Record"));
    whenShown<frmSpareEdit>([](frmSpareEdit *w) {
        QCOMPARE(child<QGroupBox>(w, "Frame1")->title(),
                 QStringLiteral("Spare Parts Entry for Part Number B-2"));
        QCOMPARE(child<QLineEdit>(w, "mskQty")->text(), QStringLiteral("3"));
        QCOMPARE(child<QComboBox>(w, "dbcLocation")->currentText(), QStringLiteral("Rack 1"));
        QCOMPARE(child<QComboBox>(w, "dbcEmployee")->currentText(), QStringLiteral("Smith , Ann"));
        QCOMPARE(child<QLineEdit>(w, "txtEmployee")->text(), QStringLiteral("17"));
        QCOMPARE(child<QPlainTextEdit>(w, "txtNotes")->toPlainText(), QStringLiteral("old note"));
        QCOMPARE(child<MoneyEdit>(w, "txtSparePrice")->value(), money("4.50"));
        // The stored total shows, even where it is not price x quantity.
        QCOMPARE(child<MoneyEdit>(w, "txtSpareTotPrice")->value(), money("20"));
        child<QLineEdit>(w, "mskQty")->setText(QStringLiteral("5"));
        QCOMPARE(child<MoneyEdit>(w, "txtSpareTotPrice")->value(), money("22.50"));
        click(w, "cmdOK");
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(m_messages->shown().isEmpty());
    QCOMPARE(dialog.savedIndex(), m_seven);
    QSqlQuery row = m_folder->exec(
        QStringLiteral("SELECT SSpareQty, SDate, SpareTotPrice, SPartNo, SCustID, SJobQty, SPONo, SLocation "
                       "FROM SpareParts WHERE \"index\" = ?"),
        {m_seven});
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toLongLong(), 5);
    const QDate stored = ReadStoredDate(row.value(1));
    QCOMPARE(stored, QDate::currentDate());
    QCOMPARE(SpareBatchAge(stored, 12, QDate::currentDate()), std::optional<SpareAge>(SpareAge::Fresh));
    QCOMPARE(Money::fromSql(row.value(2)), money("22.50"));
    QCOMPARE(row.value(3).toString(), QStringLiteral("B-2"));
    QCOMPARE(row.value(4).toLongLong(), 4);
    QCOMPARE(row.value(5).toLongLong(), 10);
    QCOMPARE(row.value(6).toString(), QStringLiteral("PO-1"));
    QCOMPARE(row.value(7).toString(), QStringLiteral("Rack 1"));
    // The other batch at that location keeps its date.
    QCOMPARE(ReadStoredDate(m_folder->scalar(
                 QStringLiteral("SELECT SDate FROM SpareParts WHERE \"index\" = ?"), {m_three})),
             QDate::currentDate().addDays(-359));
}

void TestSpareNewEdit::editLocationKeepsItsLast25() {
    frmSpareEdit dialog(m_three);
    auto *location = child<QComboBox>(&dialog, "dbcLocation");
    QCOMPARE(comboTexts(location), QStringList({"O'Neil Bay", "Rack 1"}));
    location->setEditText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QCOMPARE(location->currentText(), QStringLiteral("BCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QCOMPARE(child<QLineEdit>(&dialog, "mskQty")->maxLength(), 9);
}

void TestSpareNewEdit::editRefusals_data() {
    using Change = std::function<void(QWidget *)>;
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("location") << Change([](QWidget *w) { child<QComboBox>(w, "dbcLocation")->setEditText({}); })
                              << "You must enter a location!";
    QTest::newRow("employee") << Change([](QWidget *w) {
        child<QComboBox>(w, "dbcEmployee")->setCurrentIndex(-1);
    }) << "You must enter an Employee!";
    QTest::newRow("quantity 0") << Change([](QWidget *w) { child<QLineEdit>(w, "mskQty")->setText("0"); })
                                << "You must enter a Quantity. You cannot have a Quantity of 0!";
    QTest::newRow("quantity empty") << Change([](QWidget *w) { child<QLineEdit>(w, "mskQty")->clear(); })
                                    << "You must enter a Quantity. You cannot have a Quantity of 0!";
    QTest::newRow("quantity too large")
        << Change([](QWidget *w) { child<QLineEdit>(w, "mskQty")->setText("10000000"); })
        << "The Spare Quantity cannot be more than 9,999,999!";
}

void TestSpareNewEdit::editRefusals() {
    QFETCH(std::function<void(QWidget *)>, change);
    QFETCH(QString, message);
    frmSpareEdit dialog(m_seven);
    bool stayedOpen = false;
    whenShown<frmSpareEdit>([&](frmSpareEdit *w) {
        change(w);
        click(w, "cmdOK");
        stayedOpen = w->isVisible();
        w->close();
    });
    dialog.exec();
    QVERIFY(stayedOpen);
    QCOMPARE(m_messages->texts(), QStringList({message}));
    QCOMPARE(m_messages->last().title, QStringLiteral("Error!"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
    QCOMPARE(dialog.savedIndex(), 0);
    QCOMPARE(ReadStoredDate(m_folder->scalar(
                 QStringLiteral("SELECT SDate FROM SpareParts WHERE \"index\" = ?"), {m_seven})),
             QDate::currentDate().addDays(-360));
}

void TestSpareNewEdit::editWithoutShowDollar() {
    asClerk();
    frmSpareEdit dialog(m_seven);
    whenShown<frmSpareEdit>([](frmSpareEdit *w) {
        for (const char *hidden : {"txtSparePrice", "txtSpareTotPrice", "lblPrice", "lblTotPrice"})
            QVERIFY(!child(w, hidden)->isVisibleTo(w));
        QCOMPARE(child<QLineEdit>(w, "txtSparePrice")->text(), QString());
        QCOMPARE(child<QLineEdit>(w, "txtSpareTotPrice")->text(), QString());
        child<QPlainTextEdit>(w, "txtNotes")->setPlainText(QStringLiteral("checked"));
        click(w, "cmdOK");
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QSqlQuery row = m_folder->exec(
        QStringLiteral("SELECT SparePrice, SpareTotPrice, Notes FROM SpareParts WHERE \"index\" = ?"),
        {m_seven});
    QVERIFY(row.next());
    QCOMPARE(Money::fromSql(row.value(0)), money("4.50"));
    QCOMPARE(Money::fromSql(row.value(1)), money("20"));
    QCOMPARE(row.value(2).toString(), QStringLiteral("checked"));
}

void TestSpareNewEdit::editOfABatchGoneBeforeOpening() {
    m_folder->exec(QStringLiteral("DELETE FROM SpareParts WHERE \"index\" = ?"), {m_seven});
    frmSpareEdit dialog(m_seven);
    QVERIFY(!dialog.isLoaded());
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(m_messages->texts(),
             QStringList({"This spare parts record was deleted by another user. Nothing was saved."}));
    QCOMPARE(dialog.savedIndex(), 0);
}

void TestSpareNewEdit::editOfABatchDeletedMeanwhile() {
    frmSpareEdit dialog(m_seven);
    bool closed = false;
    whenShown<frmSpareEdit>([&](frmSpareEdit *w) {
        m_folder->exec(QStringLiteral("DELETE FROM SpareParts WHERE \"index\" = ?"), {m_seven});
        click(w, "cmdOK");
        closed = !w->isVisible();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(closed);
    QCOMPARE(m_messages->texts(),
             QStringList({"This spare parts record was deleted by another user. Nothing was saved."}));
    QCOMPARE(dialog.savedIndex(), 0);
    // No other batch was touched.
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM SpareParts WHERE SDate = ?"),
                          {StoredDate(QDate::currentDate())})
                 .toLongLong(),
             0);
    QCOMPARE(count(), 2);
}

void TestSpareNewEdit::editRefusedUpdate() {
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("SpareParts"), QStringLiteral("UPDATE"),
                          QStringLiteral("locked shelf"), {}, &error),
             qPrintable(error));
    frmSpareEdit dialog(m_seven);
    bool stayedOpen = false;
    whenShown<frmSpareEdit>([&](frmSpareEdit *w) {
        child<QLineEdit>(w, "mskQty")->setText(QStringLiteral("5"));
        click(w, "cmdOK");
        stayedOpen = w->isVisible();
        w->close();
    });
    dialog.exec();
    QVERIFY(stayedOpen);
    QCOMPARE(m_messages->shown().size(), 1);
    QVERIFY(m_messages->last().text.contains(QStringLiteral("locked shelf")));
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("SpareParts")));
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT SSpareQty FROM SpareParts WHERE \"index\" = ?"), {m_seven})
            .toLongLong(),
        3);
}

QTEST_MAIN(TestSpareNewEdit)
#include "tst_sparenewedit.moc"
