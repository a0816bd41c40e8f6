#include "CurrentUser.h"
#include "CustomerRules.h"
#include "CustomersWindows.h"
#include "Dialect.h"
#include "Globals.h"
#include "MessageRecorder.h"
#include "RecordNavigator.h"
#include "RecordTarget.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmCustomer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

namespace {
// The text boxes of the record besides the company.
const char *const kTextBoxes[] = {"txtAdd1",       "txtAdd2",         "txtAdd3",         "txtCity",
                                  "txtEmail",      "txtContact",      "etxtPhone",       "etxtFax",
                                  "txtAttention",  "txtShip",         "txtFOB",          "txtQHead",
                                  "txtValid",      "txtBillAddress1", "txtBillAddress2", "txtBillCity",
                                  "txtBillPostal", "txtShipAddress1", "txtShipAddress2", "txtShipCity",
                                  "txtShipPostal", "txtInContact",    "txtInAltContact", "txtInEmail",
                                  "txtInPhone",    "txtInAltPhone",   "txtInFax"};
const char *const kCombos[] = {"dbcState",       "dbcCountry",   "dbcTerms",      "dbcBillState",
                               "dbcBillCountry", "dbcShipState", "dbcShipCountry"};
} // namespace

// The customer window, driven by its controls.
class TestCustomerWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuItemOpensIt();
    void emptyTableAsksThenFirstCustomerIsNumberOne();
    void emptyTableNoLeavesNoWindow();
    void opensOnHighestNumberInBrowse();
    void modeSetsControls_data();
    void modeSetsControls();
    void customerModeReadsAsWritten_data();
    void customerModeReadsAsWritten();
    void showRecordWithNulls();
    void newCustomerDefaults_data();
    void newCustomerDefaults();
    void listsFollowLookupChangesKeepingRecordAndMode_data();
    void listsFollowLookupChangesKeepingRecordAndMode();
    void saveWritesWhatIsShownAndKeepsQBSentOnEdit();
    void saveRefusedWithoutName_data();
    void saveRefusedWithoutName();
    void closeYesWithoutNameKeepsWindow();
    void failingTriggerRollsBackKeepingModeAndValues();
    void deleteRefusedWhileReferredTo_data();
    void deleteRefusedWhileReferredTo();
    void deleteAsksAndShowsTheNext();
    void namesChooseByKey();
    void cancelShowsStoredValues();
    void unlistedCodeIsKeptUnlessChanged();
    void findListMovesItAndReportButtonRuns();

private:
    qint64 addCustomer(const QString &company, const QString &state = QString());
    frmCustomer *open();

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QMdiArea> m_area;
};

void TestCustomerWindow::initTestCase() {
    RegisterCustomersWindows(WindowCatalogue::instance());
}

void TestCustomerWindow::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1200, 800);
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
    m_folder->exec(QStringLiteral("INSERT INTO States (Code, Description) VALUES ('ON', 'Ontario'), "
                                  "('MI', 'Michigan')"));
    m_folder->exec(QStringLiteral("INSERT INTO Country (Code, Country) VALUES ('CA', 'Canada'), "
                                  "('US', 'United States')"));
    m_folder->exec(QStringLiteral("INSERT INTO Terms (Description) VALUES ('Net 30'), ('COD')"));
}

void TestCustomerWindow::cleanup() {
    {
        // A window left in Add or Edit would ask whether to save.
        MessageRecorder recorder;
        recorder.answer(QMessageBox::No);
        WindowRegistry::instance().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    WindowRegistry::instance().setMdiArea(nullptr);
    m_area.reset();
    ClearCurrentUser();
    m_folder.reset();
}

qint64 TestCustomerWindow::addCustomer(const QString &company, const QString &state) {
    return m_folder->insert(
        QStringLiteral("INSERT INTO Customer (Company, State, City, QBSent) VALUES (?, ?, ?, 0)"),
        {company, state, company + QStringLiteral(" City")}, QStringLiteral("CustID"));
}

frmCustomer *TestCustomerWindow::open() {
    return OpenWindow<frmCustomer>(QStringLiteral("frmCustomer"));
}

void TestCustomerWindow::menuItemOpensIt() {
    QCOMPARE(WindowCatalogue::instance().windowForMenuItem(QStringLiteral("mnuFileCustomer")),
             QStringLiteral("frmCustomer"));
    addCustomer(QStringLiteral("Acme Tool"));
    frmCustomer *w = open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Customers"));
    QCOMPARE(open(), w); // one instance
    QVERIFY(WindowRegistry::instance().isOpen(QStringLiteral("frmcustomer")));
}

void TestCustomerWindow::emptyTableAsksThenFirstCustomerIsNumberOne() {
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    frmCustomer *w = open();
    QVERIFY(w);
    QCOMPARE(
        recorder.texts(),
        QStringList{"There are no records in the database. Before you can use the Customer module you must "
                    "add at least one Customer. Would you like to do so now?"});
    QCOMPARE(recorder.last().title, QStringLiteral("No Records!"));
    QCOMPARE(recorder.last().icon, QMessageBox::Warning);
    QCOMPARE(w->CustomerMode(), QStringLiteral("Add"));
    QCOMPARE(box(w, "txtCustid")->text(), QStringLiteral("???"));
    QCOMPARE(child<QLabel>(w, "lblCustomerMode")->text(), QStringLiteral("ADD"));
    QCOMPARE(w->focusWidget(), box(w, "txtCustomer"));

    QSignalSpy announced(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);
    QTest::keyClicks(box(w, "txtCustomer"), QStringLiteral("Acme Tool"));
    click(w, "cmdSave");
    QVERIFY(!w->SaveFailed);
    QCOMPARE(w->CustomerMode(), QStringLiteral("BROWSE"));
    QCOMPARE(w->mode(), FormMode::Browse);
    QCOMPARE(m_folder->scalar("SELECT CustID FROM Customer WHERE Company = 'Acme Tool'").toLongLong(), 1);
    QCOMPARE(m_folder->scalar("SELECT QBSent FROM Customer WHERE CustID = 1").toInt(), 0);
    QCOMPARE(box(w, "txtCustid")->text(), QStringLiteral("1"));
    QCOMPARE(combo(w, "dbcCustomer")->currentText(), QStringLiteral("Acme Tool"));
    QVERIFY(combo(w, "dbcCustomer")->isVisible());
    QVERIFY(!box(w, "txtCustomer")->isVisible());
    QVERIFY(announced.contains(QVariantList{QStringLiteral("Customer")}));
}

void TestCustomerWindow::emptyTableNoLeavesNoWindow() {
    MessageRecorder recorder;
    recorder.answer(QMessageBox::No);
    QVERIFY(!open());
    QCOMPARE(recorder.shown().size(), 1);
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmCustomer")));
    QVERIFY(m_area->subWindowList().isEmpty());
}

void TestCustomerWindow::opensOnHighestNumberInBrowse() {
    addCustomer(QStringLiteral("Zeta"));
    const qint64 last = addCustomer(QStringLiteral("Acme"));
    frmCustomer *w = open();
    QCOMPARE(w->currentKey(), last);
    QCOMPARE(w->CustomerMode(), QStringLiteral("Browse"));
    QCOMPARE(box(w, "txtCustid")->text(), QString::number(last));
    QCOMPARE(combo(w, "dbcCustomer")->currentText(), QStringLiteral("Acme"));
    QCOMPARE(child<QTabWidget>(w, "SSTab1")->currentIndex(), 0);
    QCOMPARE(child<QTabWidget>(w, "SSTab1")->tabText(0), QStringLiteral("Quote Address/Contact"));
    QCOMPARE(child<RecordNavigator>(w, "datCustomer")->caption(), QStringLiteral("Move"));
}

void TestCustomerWindow::modeSetsControls_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("browse");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("help");
    QTest::newRow("Browse") << "Browse" << true << "BROWSE" << QColor(250, 0, 0) << 10000;
    QTest::newRow("Add") << "Add" << false << "ADD" << QColor(0, 250, 0) << 10010;
    QTest::newRow("Edit") << "Edit" << false << "EDIT" << QColor(0, 250, 0) << 10050;
}

void TestCustomerWindow::modeSetsControls() {
    QFETCH(QString, mode);
    QFETCH(bool, browse);
    QFETCH(QString, label);
    QFETCH(QColor, colour);
    QFETCH(int, help);

    addCustomer(QStringLiteral("Acme Tool"), QStringLiteral("ON"));
    frmCustomer *w = open();
    // Away from the first tab: a mode change leaves the user's tab in place.
    child<QTabWidget>(w, "SSTab1")->setCurrentIndex(2);
    w->setCustomerMode(mode);
    QCOMPARE(child<QTabWidget>(w, "SSTab1")->currentIndex(), 2);
    child<QTabWidget>(w, "SSTab1")->setCurrentIndex(0);

    for (const char *name : {"cmdNew", "cmdEdit", "cmdDelete", "cmdFind", "cmdPrintScr", "cmdPrintAll"})
        QVERIFY2(child(w, name)->isEnabled() == browse, name);
    QVERIFY(!child(w, "cmdList")->isEnabled()); // no query builder in this program
    QCOMPARE(child(w, "datCustomer")->isEnabled(), browse);
    auto *save = child<QPushButton>(w, "cmdSave");
    auto *done = child<QPushButton>(w, "cmdClose");
    QCOMPARE(save->isEnabled(), !browse);
    QCOMPARE(save->isDefault(), !browse);
    QCOMPARE(done->isVisible(), browse);
    QCOMPARE(done->isDefault(), browse);
    QCOMPARE(done->text(), QStringLiteral("Do&ne"));
    QCOMPARE(child(w, "cmdCancel")->isVisible(), !browse);
    for (const char *name : {"cmdSendtoBill", "cmdSendtoShip", "Command3"})
        QVERIFY2(child(w, name)->isEnabled() == !browse, name);
    for (const char *name : {"Command4", "Command5"})
        QVERIFY2(child(w, name)->isEnabled(), name);
    auto *lblMode = child<QLabel>(w, "lblCustomerMode");
    QCOMPARE(lblMode->text(), label);
    QCOMPARE(lblMode->palette().color(QPalette::WindowText), colour);
    QCOMPARE(w->helpContext(), help);
    QVERIFY(box(w, "txtCustid")->isReadOnly());
    QCOMPARE(box(w, "txtCustomer")->isVisible(), !browse);
    QCOMPARE(combo(w, "dbcCustomer")->isVisible(), browse);
    for (const char *name : kTextBoxes)
        QVERIFY2(box(w, name)->isReadOnly() == browse, name);
    // The main postal code is greyed in Browse instead of read-only.
    QCOMPARE(box(w, "txtZip1")->isEnabled(), !browse);
    QVERIFY(!box(w, "txtZip1")->isReadOnly());
    for (const char *name : kCombos)
        QVERIFY2(combo(w, name)->isEnabled() == !browse, name);
    // Add empties the record; Edit keeps what is shown.
    QCOMPARE(box(w, "txtCity")->text(),
             mode == QLatin1String("Add") ? QString() : QStringLiteral("Acme Tool City"));
    QCOMPARE(combo(w, "dbcState")->currentText(),
             mode == QLatin1String("Add") ? QString() : QStringLiteral("Ontario"));
}

void TestCustomerWindow::customerModeReadsAsWritten_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<FormMode>("mode");
    QTest::newRow("Add") << "Add" << FormMode::Add;
    QTest::newRow("Edit") << "Edit" << FormMode::Edit;
    QTest::newRow("add") << "add" << FormMode::Browse;
    QTest::newRow("EDIT") << "EDIT" << FormMode::Browse;
    QTest::newRow("BROWSE") << "BROWSE" << FormMode::Browse;
    QTest::newRow("empty") << "" << FormMode::Browse;
}

void TestCustomerWindow::customerModeReadsAsWritten() {
    QFETCH(QString, text);
    QFETCH(FormMode, mode);
    addCustomer(QStringLiteral("Acme Tool"));
    frmCustomer *w = open();
    w->setCustomerMode(text);
    QCOMPARE(w->mode(), mode);
    QCOMPARE(w->CustomerMode(), text.isEmpty() ? QStringLiteral("Browse") : text);
    QCOMPARE(child(w, "cmdSave")->isEnabled(), mode != FormMode::Browse);
}

void TestCustomerWindow::showRecordWithNulls() {
    CustomerValues filled;
    for (const QString &column : CustomerColumns())
        filled.insert(column, QStringLiteral("x"));
    filled.insert(QStringLiteral("State"), QStringLiteral("MI"));
    filled.insert(QStringLiteral("Terms"), QStringLiteral("COD"));
    const qint64 full = *AddCustomer(m_folder->db(), filled);
    // Every column Null, the company too.
    const qint64 bare = m_folder->insert(QStringLiteral("INSERT INTO Customer (QBSent) VALUES (?)"), {0},
                                         QStringLiteral("CustID"));
    frmCustomer *w = open();
    QVERIFY(w->goToRecord(full));
    QCOMPARE(box(w, "txtInFax")->text(), QStringLiteral("x"));
    QVERIFY(w->goToRecord(bare));
    QCOMPARE(box(w, "txtCustid")->text(), QString::number(bare));
    QCOMPARE(box(w, "txtCustomer")->text(), QString());
    for (const char *name : kTextBoxes)
        QVERIFY2(box(w, name)->text().isEmpty(), name);
    QCOMPARE(box(w, "txtZip1")->text(), QString());
    for (const char *name : kCombos)
        QVERIFY2(combo(w, name)->currentText().isEmpty(), name);
    QCOMPARE(w->quoteRemarks(), QString());
    QCOMPARE(w->quoteNotes(), QString());
}

void TestCustomerWindow::newCustomerDefaults_data() {
    QTest::addColumn<bool>("nulls");
    QTest::newRow("filled") << false;
    QTest::newRow("Null") << true;
}

void TestCustomerWindow::newCustomerDefaults() {
    QFETCH(bool, nulls);
    if (nulls)
        m_folder->exec(QStringLiteral("UPDATE SystemSettings SET Shipping = NULL, Terms = NULL, FOB = NULL, "
                                      "QteHeader = NULL, QteVMessage = NULL"));
    else
        m_folder->exec(
            QStringLiteral("UPDATE SystemSettings SET Shipping = 'UPS', Terms = 'Net 30', "
                           "FOB = 'Origin', QteHeader = 'Thank you', QteVMessage = 'Valid 30 days'"));
    addCustomer(QStringLiteral("Acme Tool"), QStringLiteral("ON"));
    frmCustomer *w = open();
    w->setQuoteRemarks(QStringLiteral("old remarks"));
    click(w, "cmdNew");
    QCOMPARE(w->CustomerMode(), QStringLiteral("Add"));
    QCOMPARE(box(w, "txtCustid")->text(), QStringLiteral("???"));
    QCOMPARE(box(w, "txtShip")->text(), nulls ? QString() : QStringLiteral("UPS"));
    QCOMPARE(combo(w, "dbcTerms")->currentText(), nulls ? QString() : QStringLiteral("Net 30"));
    QCOMPARE(box(w, "txtFOB")->text(), nulls ? QString() : QStringLiteral("Origin"));
    QCOMPARE(box(w, "txtQHead")->text(), nulls ? QString() : QStringLiteral("Thank you"));
    QCOMPARE(box(w, "txtValid")->text(), nulls ? QString() : QStringLiteral("Valid 30 days"));
    QCOMPARE(box(w, "txtCustomer")->text(), QString());
    QCOMPARE(box(w, "txtCity")->text(), QString());
    QCOMPARE(combo(w, "dbcState")->currentText(), QString());
    QCOMPARE(w->quoteRemarks(), QString());
}

void TestCustomerWindow::listsFollowLookupChangesKeepingRecordAndMode_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("list");
    QTest::newRow("States") << "States"
                            << "INSERT INTO States (Code, Description) VALUES ('AB', 'Alberta')"
                            << "dbcBillState";
    QTest::newRow("Country") << "Country"
                             << "INSERT INTO Country (Code, Country) VALUES ('MX', 'Mexico')"
                             << "dbcShipCountry";
    QTest::newRow("Terms") << "Terms"
                           << "INSERT INTO Terms (Description) VALUES ('Net 60')"
                           << "dbcTerms";
}

void TestCustomerWindow::listsFollowLookupChangesKeepingRecordAndMode() {
    QFETCH(QString, table);
    QFETCH(QString, insert);
    QFETCH(QString, list);

    const qint64 first = addCustomer(QStringLiteral("Acme Tool"), QStringLiteral("ON"));
    addCustomer(QStringLiteral("Beta"));
    frmCustomer *w = open();
    QVERIFY(w->goToRecord(first));
    click(w, "cmdEdit");
    box(w, "txtCity")->setText(QStringLiteral("typed"));
    combo(w, "dbcState")->setCurrentText(QStringLiteral("Michigan"));
    combo(w, "dbcTerms")->setCurrentText(QStringLiteral("COD"));
    const int before = combo(w, qPrintable(list))->count();
    m_folder->exec(insert);
    WindowRegistry::instance().notifyLookupChanged(table);
    QCOMPARE(combo(w, qPrintable(list))->count(), before + 1);
    QCOMPARE(w->CustomerMode(), QStringLiteral("Edit"));
    QCOMPARE(w->currentKey(), first);
    QCOMPARE(box(w, "txtCity")->text(), QStringLiteral("typed"));
    QCOMPARE(combo(w, "dbcState")->currentText(), QStringLiteral("Michigan"));
    QCOMPARE(combo(w, "dbcTerms")->currentText(), QStringLiteral("COD"));
}

void TestCustomerWindow::saveWritesWhatIsShownAndKeepsQBSentOnEdit() {
    const qint64 key = addCustomer(QStringLiteral("Acme Tool"), QStringLiteral("ON"));
    m_folder->exec(QStringLiteral("UPDATE Customer SET QBSent = 1"));
    frmCustomer *w = open();
    click(w, "cmdEdit");
    box(w, "txtCustomer")->setText(QStringLiteral("Acme Tooling"));
    box(w, "txtAdd1")->clear();
    combo(w, "dbcBillCountry")->setCurrentText(QStringLiteral("Canada"));
    combo(w, "dbcState")->setCurrentIndex(0); // the empty entry
    combo(w, "dbcTerms")->setCurrentText(QStringLiteral("Net 30"));
    w->setQuoteNotes(QStringLiteral("pays late"));
    QVERIFY(w->isDirty());
    click(w, "cmdSave");
    QCOMPARE(w->CustomerMode(), QStringLiteral("BROWSE"));
    QSqlQuery q = m_folder->exec(QStringLiteral("SELECT * FROM Customer WHERE CustID = ?"), {key});
    QVERIFY(q.next());
    QCOMPARE(q.value("Company").toString(), QStringLiteral("Acme Tooling"));
    QCOMPARE(q.value("BillCountry").toString(), QStringLiteral("CA"));
    QCOMPARE(q.value("Terms").toString(), QStringLiteral("Net 30"));
    QCOMPARE(q.value("OurNotes").toString(), QStringLiteral("pays late"));
    QCOMPARE(q.value("QBSent").toInt(), 1);
    QVERIFY(!q.value("Address1").isNull());
    QVERIFY(!q.value("State").isNull());
    QCOMPARE(q.value("State").toString(), QString());
    QCOMPARE(combo(w, "dbcCustomer")->currentText(), QStringLiteral("Acme Tooling"));
}

void TestCustomerWindow::saveRefusedWithoutName_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("Add") << "Add";
    QTest::newRow("Edit") << "Edit";
}

void TestCustomerWindow::saveRefusedWithoutName() {
    QFETCH(QString, mode);
    addCustomer(QStringLiteral("Acme Tool"));
    frmCustomer *w = open();
    w->setCustomerMode(mode);
    box(w, "txtCustomer")->clear();
    box(w, "txtCity")->setText(QStringLiteral("Windsor"));
    MessageRecorder recorder;
    click(w, "cmdSave");
    QVERIFY(w->SaveFailed);
    QCOMPARE(recorder.texts(), QStringList{"Customer Name must be Present!"});
    QCOMPARE(recorder.last().title, QStringLiteral("Need Customer Name!"));
    QCOMPARE(recorder.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(recorder.last().icon, QMessageBox::NoIcon);
    QCOMPARE(w->CustomerMode(), mode);
    QCOMPARE(box(w, "txtCity")->text(), QStringLiteral("Windsor"));
    QCOMPARE(w->focusWidget(), box(w, "txtCustomer"));
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM Customer WHERE Company = 'Acme Tool'").toInt(), 1);
}

void TestCustomerWindow::closeYesWithoutNameKeepsWindow() {
    addCustomer(QStringLiteral("Acme Tool"));
    frmCustomer *w = open();
    click(w, "cmdNew");
    box(w, "txtCity")->setText(QStringLiteral("Windsor"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    QVERIFY(!w->close());
    QCOMPARE(recorder.texts(), (QStringList{"Would you like to save the current record before closing?",
                                            "Customer Name must be Present!"}));
    QCOMPARE(recorder.shown().first().title, QStringLiteral("Save & Exit?"));
    QVERIFY(w->isVisible());
    QVERIFY(WindowRegistry::instance().isOpen(QStringLiteral("frmCustomer")));
    QCOMPARE(w->CustomerMode(), QStringLiteral("Add"));
    QCOMPARE(box(w, "txtCity")->text(), QStringLiteral("Windsor"));
    // No discards and closes.
    recorder.answer(QMessageBox::No);
    QVERIFY(w->close());
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM Customer").toInt(), 1);
}

void TestCustomerWindow::failingTriggerRollsBackKeepingModeAndValues() {
    const qint64 key = addCustomer(QStringLiteral("Acme Tool"));
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("Customer"), QStringLiteral("UPDATE"),
                          QStringLiteral("customers are locked"), {}, &error),
             qPrintable(error));
    frmCustomer *w = open();
    click(w, "cmdEdit");
    box(w, "txtCustomer")->setText(QStringLiteral("Renamed"));
    box(w, "txtInFax")->setText(QStringLiteral("555"));
    MessageRecorder recorder;
    click(w, "cmdSave");
    QVERIFY(w->SaveFailed);
    QCOMPARE(recorder.shown().size(), 1);
    QVERIFY2(recorder.last().text.contains(QStringLiteral("customers are locked")),
             qPrintable(recorder.last().text));
    QCOMPARE(w->CustomerMode(), QStringLiteral("Edit"));
    QCOMPARE(box(w, "txtCustomer")->text(), QStringLiteral("Renamed"));
    QCOMPARE(box(w, "txtInFax")->text(), QStringLiteral("555"));
    QCOMPARE(m_folder->scalar("SELECT Company FROM Customer WHERE CustID = ?", {key}).toString(),
             QStringLiteral("Acme Tool"));
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
}

void TestCustomerWindow::deleteRefusedWhileReferredTo_data() {
    QTest::addColumn<QString>("reference");
    QTest::newRow("job") << "INSERT INTO Job (CustID) VALUES (?)";
    QTest::newRow("estimate") << "INSERT INTO Estimate (CustID) VALUES (?)";
    QTest::newRow("spare part") << "INSERT INTO SpareParts (SCustID) VALUES (?)";
}

void TestCustomerWindow::deleteRefusedWhileReferredTo() {
    QFETCH(QString, reference);
    addCustomer(QStringLiteral("Beta"));
    const qint64 key = addCustomer(QStringLiteral("Acme Tool"));
    m_folder->exec(reference, {key});
    frmCustomer *w = open();
    QSignalSpy announced(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Ok);
    click(w, "cmdDelete");
    QCOMPARE(recorder.texts(), (QStringList{"Once Deleted, Customer data will be unrecoverable.  Continue?",
                                            CustomerInUseMessage()}));
    QCOMPARE(recorder.shown().first().title, QStringLiteral("Deleting Customer"));
    QCOMPARE(recorder.shown().first().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(recorder.last().title, QStringLiteral("Error"));
    QCOMPARE(recorder.last().icon, QMessageBox::Warning);
    QCOMPARE(w->currentKey(), key);
    QCOMPARE(w->CustomerMode(), QStringLiteral("Browse"));
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM Customer").toInt(), 2);
    QVERIFY(announced.isEmpty());
    // Later saves still commit.
    click(w, "cmdEdit");
    box(w, "txtCity")->setText(QStringLiteral("Detroit"));
    click(w, "cmdSave");
    QCOMPARE(m_folder->scalar("SELECT City FROM Customer WHERE CustID = ?", {key}).toString(),
             QStringLiteral("Detroit"));
}

void TestCustomerWindow::deleteAsksAndShowsTheNext() {
    const qint64 a = addCustomer(QStringLiteral("A"));
    const qint64 b = addCustomer(QStringLiteral("B"));
    const qint64 c = addCustomer(QStringLiteral("C"));
    frmCustomer *w = open();
    QSignalSpy announced(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);
    MessageRecorder recorder;
    QVERIFY(w->goToRecord(a));
    recorder.answer(QMessageBox::Cancel);
    click(w, "cmdDelete");
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM Customer").toInt(), 3);
    recorder.answer(QMessageBox::Ok);
    click(w, "cmdDelete");
    QCOMPARE(w->currentKey(), b);
    QCOMPARE(combo(w, "dbcCustomer")->currentText(), QStringLiteral("B"));
    QCOMPARE(combo(w, "dbcCustomer")->count(), 2);
    QVERIFY(announced.contains(QVariantList{QStringLiteral("Customer")}));
    QVERIFY(w->goToRecord(c));
    recorder.answer(QMessageBox::Ok);
    click(w, "cmdDelete");
    QCOMPARE(w->currentKey(), b);
}

void TestCustomerWindow::namesChooseByKey() {
    const qint64 first = addCustomer(QStringLiteral("Acme"), QStringLiteral("ON"));
    const qint64 second = addCustomer(QStringLiteral("Acme"), QStringLiteral("MI"));
    const qint64 other = addCustomer(QStringLiteral("Zeta"));
    frmCustomer *w = open();
    QCOMPARE(w->currentKey(), other);
    QComboBox *names = combo(w, "dbcCustomer");
    QCOMPARE(names->count(), 3);
    names->setCurrentIndex(1); // the second "Acme"
    QCOMPARE(w->currentKey(), second);
    QCOMPARE(combo(w, "dbcState")->currentText(), QStringLiteral("Michigan"));
    QCOMPARE(names->currentIndex(), 1);
    names->setCurrentIndex(0);
    QCOMPARE(w->currentKey(), first);
    QCOMPARE(combo(w, "dbcState")->currentText(), QStringLiteral("Ontario"));
    // Paging puts each customer's entry into the list, the right one of the two.
    child<QAbstractButton>(child(w, "datCustomer"), "cmdNext")->click();
    QCOMPARE(w->currentKey(), second);
    QCOMPARE(names->currentIndex(), 1);
}

void TestCustomerWindow::cancelShowsStoredValues() {
    const qint64 key = addCustomer(QStringLiteral("Acme Tool"));
    frmCustomer *w = open();
    click(w, "cmdEdit");
    box(w, "txtCity")->setText(QStringLiteral("typed"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    click(w, "cmdCancel");
    QCOMPARE(recorder.texts(), QStringList{"Are you sure you want to cancel?"});
    QCOMPARE(w->CustomerMode(), QStringLiteral("Browse"));
    QCOMPARE(w->currentKey(), key);
    QCOMPARE(box(w, "txtCity")->text(), QStringLiteral("Acme Tool City"));
}

void TestCustomerWindow::unlistedCodeIsKeptUnlessChanged() {
    // A state that is no longer in the list stays with the customer through an edit of other boxes.
    const qint64 key = addCustomer(QStringLiteral("Acme Tool"), QStringLiteral("XX"));
    frmCustomer *w = open();
    QCOMPARE(combo(w, "dbcState")->currentText(), QString());
    click(w, "cmdEdit");
    box(w, "txtCity")->setText(QStringLiteral("Windsor"));
    click(w, "cmdSave");
    QCOMPARE(m_folder->scalar("SELECT State FROM Customer WHERE CustID = ?", {key}).toString(),
             QStringLiteral("XX"));
    // Choosing the empty entry clears it.
    click(w, "cmdEdit");
    QComboBox *states = combo(w, "dbcState");
    states->setCurrentIndex(1);
    emit states->activated(1);
    states->setCurrentIndex(0);
    emit states->activated(0);
    click(w, "cmdSave");
    QCOMPARE(m_folder->scalar("SELECT State FROM Customer WHERE CustID = ?", {key}).toString(), QString());
}

// A row chosen in a found list moves the window through the catalogue by name; the report
// button runs the customer report (here the folder has no report file, so its error shows).
void TestCustomerWindow::findListMovesItAndReportButtonRuns() {
    const qint64 first = addCustomer(QStringLiteral("Acme Tool"));
    addCustomer(QStringLiteral("Best Gear"));
    frmCustomer *w = open();
    QVERIFY(w);
    QVERIFY(GoToRecordIn(QStringLiteral("frmCustomer"), first));
    QCOMPARE(w->currentKey(), first);
    QCOMPARE(combo(w, "dbcCustomer")->currentText(), QStringLiteral("Acme Tool"));

    MessageRecorder recorder;
    click(w, "cmdPrintAll");
    QCOMPARE(recorder.texts(),
             QStringList{"20504:  Report Not Found.  You have specified a report that does not exist."});
}

QTEST_MAIN(TestCustomerWindow)
#include "tst_customerwindow.moc"
