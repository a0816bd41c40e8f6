// The invoice window driven by its controls against the local package: its opening, the job
// options, customers and orders it offers, the presets from the job window and by key, and an
// invoice sent end to end.
#include "AccountingWindows.h"
#include "CurrentUser.h"
#include "DateText.h"
#include "Globals.h"
#include "Grid.h"
#include "InvoiceExchange.h"
#include "JobsWindows.h"
#include "MessageRecorder.h"
#include "StoredDate.h"
#include "TestLedger.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmInvoice.h"
#include "frmJob.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

class TestInvoiceWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openingRefused_data();
    void openingRefused();
    void optionsCustomersAndOrders();
    void choosingClears();
    void refusalsWithoutOrder();
    void presetFromJobWindow();
    void chooseOrder_data();
    void chooseOrder();
    void doneWhen_data();
    void doneWhen();
    void secondSendAsks();
    void cutOffSendSettledOnOpening();

private:
    qint64 addCustomer(const QString &company, const QVariant &terms = QVariant(),
                       const QVariant &fob = QVariant()) const;
    qint64 addJob(qint64 custId, const QString &po, const QString &part, const QString &description,
                  int quantity, double each, bool shipped = false, qint64 jobNo = 0) const;
    void ship(qint64 jobNo, int quantity) const;
    frmInvoice *open() const;
    // A customer the package knows, with the jobs A-1 Bolt (10 at 95) and B-2 Bracket (4 at 12.50)
    // on PO-1; the window open on that order with both items set, nothing ticked.
    frmInvoice *openOrderOfTwoJobs();
    // The package's invoices, each as its number and its lines' descriptions.
    QStringList packageInvoices() const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TestLedger> m_ledger;
    QMainWindow *m_main = nullptr;
};

void TestInvoiceWindow::initTestCase() {
    RegisterAccountingWindows(WindowCatalogue::instance());
    RegisterJobsWindows(WindowCatalogue::instance());
}

void TestInvoiceWindow::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_ledger = std::make_unique<TestLedger>(*m_folder);
    QVERIFY2(m_ledger->isValid(), qPrintable(m_ledger->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    CurrencySymbol = QStringLiteral("$");
    m_main = new QMainWindow;
    auto *area = new QMdiArea;
    m_main->setCentralWidget(area);
    m_main->resize(1280, 900);
    m_main->show();
    WindowRegistry::instance().setMdiArea(area);
}

void TestInvoiceWindow::cleanup() {
    {
        MessageRecorder recorder;
        recorder.answer(QMessageBox::No);
        WindowRegistry::instance().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    WindowRegistry::instance().setMdiArea(nullptr);
    delete m_main;
    m_main = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ClearCurrentUser();
    m_ledger.reset();
    m_folder.reset();
}

qint64 TestInvoiceWindow::addCustomer(const QString &company, const QVariant &terms,
                                      const QVariant &fob) const {
    return m_folder->insert(
        QStringLiteral("INSERT INTO Customer (Company, Terms, FOB, QBSent) VALUES (?, ?, ?, 0)"),
        {company, terms.isValid() ? terms : QVariant(QMetaType(QMetaType::QString)),
         fob.isValid() ? fob : QVariant(QMetaType(QMetaType::QString))},
        QStringLiteral("CustID"));
}

qint64 TestInvoiceWindow::addJob(qint64 custId, const QString &po, const QString &part,
                                 const QString &description, int quantity, double each, bool shipped,
                                 qint64 jobNo) const {
    if (jobNo != 0) {
        m_folder->exec(QStringLiteral("INSERT INTO Job (JobNo, CustID, PONo, PartNo, Description, Quantity, "
                                      "InvoiceEach, Shipped) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {jobNo, custId, po, part, description, quantity, each, shipped ? 1 : 0});
        return jobNo;
    }
    return m_folder->insert(QStringLiteral("INSERT INTO Job (CustID, PONo, PartNo, Description, Quantity, "
                                           "InvoiceEach, Shipped) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            {custId, po, part, description, quantity, each, shipped ? 1 : 0},
                            QStringLiteral("JobNo"));
}

void TestInvoiceWindow::ship(qint64 jobNo, int quantity) const {
    m_folder->exec(
        QStringLiteral("INSERT INTO JobShip (JobNo, Quantity, ShippedDate) VALUES (?, ?, '2026-01-05')"),
        {jobNo, quantity});
}

frmInvoice *TestInvoiceWindow::open() const {
    return OpenWindow<frmInvoice>(QStringLiteral("frmInvoice"));
}

void TestInvoiceWindow::openingRefused_data() {
    QTest::addColumn<QString>("shop"); // none, shipped
    QTest::addColumn<QString>("rule"); // a fail rule's kind and request
    QTest::addColumn<bool>("noUsableItem");
    QTest::addColumn<QString>("said");

    const QString noJob =
        QStringLiteral("You must have at least one Job before you can use the Invoice module!");
    QTest::newRow("no job") << "none"
                            << "" << false << noJob;
    QTest::newRow("only shipped jobs") << "shipped"
                                       << "" << false << noJob;
    QTest::newRow("package not running")
        << "active"
        << "connect|" << false << "Quickbooks must be running for this module to function.";
    QTest::newRow("item list refused") << "active"
                                       << "status|ItemQueryRq" << false << "The request was refused.";
    QTest::newRow("no usable item") << "active"
                                    << "" << true
                                    << "The accounting package gave no item an invoice line can take, so the "
                                       "Invoice window cannot open.";
}

void TestInvoiceWindow::openingRefused() {
    QFETCH(QString, shop);
    QFETCH(QString, rule);
    QFETCH(bool, noUsableItem);
    QFETCH(QString, said);
    const qint64 cust = addCustomer(QStringLiteral("Acme"));
    if (shop != QLatin1String("none"))
        addJob(cust, QStringLiteral("PO-1"), QStringLiteral("A"), QStringLiteral("B"), 1, 1,
               shop == QLatin1String("shipped"));
    if (!rule.isEmpty())
        m_ledger->addFailRule(rule.section(u'|', 0, 0), rule.section(u'|', 1));
    if (noUsableItem)
        m_ledger->exec(
            QStringLiteral("DELETE FROM Item WHERE DiscountRatePercent IS NULL AND PricePercent IS NULL"));
    MessageRecorder recorder;
    QVERIFY(!open());
    QCOMPARE(recorder.texts(), QStringList{said});
    QVERIFY(!m_main->findChild<frmInvoice *>());
}

void TestInvoiceWindow::optionsCustomersAndOrders() {
    const qint64 acme = addCustomer(QStringLiteral("Acme"));
    const qint64 bolt = addCustomer(QStringLiteral("Bolt Co"));
    const qint64 crane = addCustomer(QStringLiteral("Crane"));
    const qint64 turned =
        addJob(acme, QStringLiteral("PO-1"), QStringLiteral("A-1"), QStringLiteral("Bolt"), 10, 12.5);
    ship(turned, 4);
    ship(turned, 6);
    addJob(acme, QStringLiteral("PO-1"), QStringLiteral("A-2"), QStringLiteral("Nut"), 5, 1);
    addJob(acme, QStringLiteral("PO-2"), QStringLiteral("A-3"), QStringLiteral("Washer"), 5, 1, true);
    addJob(bolt, QStringLiteral("PO-3"), QStringLiteral("B-1"), QStringLiteral("Pin"), 5, 1, true);
    addJob(crane, QStringLiteral("PO-1"), QStringLiteral("C-1"), QStringLiteral("Hook"), 5, 1);
    MessageRecorder recorder;
    frmInvoice *window = open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Invoice"));
    auto *company = child<QComboBox>(window, QStringLiteral("dbcCompID"));
    auto *po = child<QComboBox>(window, QStringLiteral("dbcPO"));
    auto *frame = child<QGroupBox>(window, QStringLiteral("Frame3"));
    Grid *jobs = child<Grid>(window, QStringLiteral("sprMain"));
    QVERIFY(child<QRadioButton>(window, QStringLiteral("Option1_0"))->isChecked());
    QCOMPARE(comboTexts(company), (QStringList{"Acme", "Crane"}));
    QCOMPARE(company->currentText(), QString());

    choose(company, QStringLiteral("Acme"));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtName"))->text(), QString::number(acme));
    QCOMPARE(comboTexts(po), QStringList{"PO-1"});
    QCOMPARE(jobs->rowCount(), 0);
    choose(po, QStringLiteral("PO-1"));
    // Crane's PO-1 stays apart.
    QCOMPARE(gridColumn(jobs, frmInvoice::PartNoCol), (QStringList{"A-1", "A-2"}));
    QCOMPARE(gridColumn(jobs, frmInvoice::ShippedQtyCol), (QStringList{"10", ""}));
    QCOMPARE(gridColumn(jobs, frmInvoice::InvoiceQtyCol), (QStringList{"10.00", "5.00"}));
    QCOMPARE(frame->title(), QStringLiteral("Record Selection - 2 records currently displayed."));

    child<QRadioButton>(window, QStringLiteral("Option1_1"))->click();
    QCOMPARE(comboTexts(company), (QStringList{"Acme", "Bolt Co", "Crane"}));
    QCOMPARE(company->currentText(), QString());
    QCOMPARE(po->count(), 0);
    QCOMPARE(jobs->rowCount(), 0);
    choose(company, QStringLiteral("Acme"));
    QCOMPARE(comboTexts(po), (QStringList{"PO-2", "PO-1"}));
    choose(po, QStringLiteral("PO-2"));
    QCOMPARE(gridColumn(jobs, frmInvoice::PartNoCol), QStringList{"A-3"});
    QCOMPARE(frame->title(), QStringLiteral("Record Selection - 1 record currently displayed."));
    QVERIFY(recorder.shown().isEmpty());
}

void TestInvoiceWindow::choosingClears() {
    const qint64 acme = addCustomer(QStringLiteral("Acme"));
    const qint64 crane = addCustomer(QStringLiteral("Crane"));
    addJob(acme, QStringLiteral("PO-1"), QStringLiteral("A-1"), QStringLiteral("Bolt"), 10, 12.5);
    addJob(crane, QStringLiteral("PO-9"), QStringLiteral("C-1"), QStringLiteral("Hook"), 5, 1);
    MessageRecorder recorder;
    frmInvoice *window = open();
    QVERIFY(window);
    auto *company = child<QComboBox>(window, QStringLiteral("dbcCompID"));
    auto *po = child<QComboBox>(window, QStringLiteral("dbcPO"));
    Grid *jobs = child<Grid>(window, QStringLiteral("sprMain"));
    Grid *optional = child<Grid>(window, QStringLiteral("vaSpread2"));
    const auto fillOptional = [&] {
        QVERIFY(optional->editCell(0, frmInvoice::OptSelectCol, true));
        QVERIFY(optional->editCell(0, frmInvoice::OptDescriptionCol, QStringLiteral("Freight")));
    };
    choose(company, QStringLiteral("Acme"));
    choose(po, QStringLiteral("PO-1"));
    child<QPushButton>(window, QStringLiteral("cmdSelAll"))->click();
    QCOMPARE(jobs->text(0, frmInvoice::SelectCol), QStringLiteral("1"));
    child<QPushButton>(window, QStringLiteral("cmdSelNone"))->click();
    QCOMPARE(jobs->text(0, frmInvoice::SelectCol), QStringLiteral("0"));
    fillOptional();

    // Another customer: no order, no jobs, no optional line.
    choose(company, QStringLiteral("Crane"));
    QCOMPARE(po->currentText(), QString());
    QCOMPARE(jobs->rowCount(), 0);
    QCOMPARE(optional->text(0, frmInvoice::OptSelectCol), QStringLiteral("0"));
    QCOMPARE(optional->text(0, frmInvoice::OptDescriptionCol), QString());

    // Another option: no customer, order or jobs, but the optional line stays.
    choose(po, QStringLiteral("PO-9"));
    fillOptional();
    child<QRadioButton>(window, QStringLiteral("Option1_1"))->click();
    QCOMPARE(company->currentText(), QString());
    QCOMPARE(po->currentText(), QString());
    QCOMPARE(jobs->rowCount(), 0);
    QCOMPARE(optional->text(0, frmInvoice::OptDescriptionCol), QStringLiteral("Freight"));
    QVERIFY(recorder.shown().isEmpty());
}

void TestInvoiceWindow::refusalsWithoutOrder() {
    addJob(addCustomer(QStringLiteral("Acme")), QStringLiteral("PO-1"), QStringLiteral("A"),
           QStringLiteral("B"), 1, 1);
    MessageRecorder recorder;
    frmInvoice *window = open();
    QVERIFY(window);
    child<QPushButton>(window, QStringLiteral("cmdInvoiceSelected"))->click();
    child<QPushButton>(window, QStringLiteral("Command1"))->click();
    QCOMPARE(recorder.texts(),
             (QStringList{"There Are No Records Showing To Invoice!", "Please select a company and PO."}));
    QCOMPARE(recorder.shown().first().title, QStringLiteral("Nothing to Invoice!"));
    QCOMPARE(recorder.shown().last().title, QStringLiteral("Nothing Selected"));
    QCOMPARE(
        m_ledger->scalar(QStringLiteral("SELECT count(*) FROM RequestLog WHERE Request <> 'ItemQueryRq'"))
            .toInt(),
        0);
}

void TestInvoiceWindow::presetFromJobWindow() {
    // A namesake with the same order number comes first: the job window's customer is meant by key.
    const qint64 other = addCustomer(QStringLiteral("Miller & Hart"));
    addJob(other, QStringLiteral("PO-7781"), QStringLiteral("X-1"), QStringLiteral("Other"), 1, 1);
    const qint64 cust = addCustomer(QStringLiteral("Miller & Hart"));
    addJob(cust, QStringLiteral("PO-7781"), QStringLiteral("A-1"), QStringLiteral("Bolt"), 10, 12.5);
    MessageRecorder recorder;
    auto *job = OpenWindow<frmJob>(QStringLiteral("frmJob"));
    QVERIFY(job);
    QCOMPARE(child<QLabel>(job, QStringLiteral("lblCustID"))->text(), QString::number(cust));
    auto *button = child<QPushButton>(job, QStringLiteral("cmdInvoice"));
    QVERIFY(button->isEnabled());
    button->click();
    auto *window = qobject_cast<frmInvoice *>(WindowRegistry::instance().find(QStringLiteral("frmInvoice")));
    QVERIFY(window);
    QCOMPARE(child<QComboBox>(window, QStringLiteral("dbcCompID"))->currentData().toLongLong(), cust);
    QCOMPARE(child<QComboBox>(window, QStringLiteral("dbcPO"))->currentText(), QStringLiteral("PO-7781"));
    QCOMPARE(gridColumn(window->jobGrid(), frmInvoice::PartNoCol), QStringList{"A-1"});
    QVERIFY(recorder.shown().isEmpty());
}

void TestInvoiceWindow::chooseOrder_data() {
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<bool>("inactiveShown");

    QTest::newRow("active job") << false << false;
    QTest::newRow("shipped job") << true << true;
}

void TestInvoiceWindow::chooseOrder() {
    QFETCH(bool, shipped);
    QFETCH(bool, inactiveShown);
    const qint64 other = addCustomer(QStringLiteral("Miller & Hart"));
    addJob(other, QStringLiteral("PO-7781"), QStringLiteral("X-1"), QStringLiteral("Other"), 1, 1);
    const qint64 cust = addCustomer(QStringLiteral("Miller & Hart"));
    addJob(cust, QStringLiteral("PO-7781"), QStringLiteral("A-1"), QStringLiteral("Bolt"), 10, 12.5, shipped);
    addJob(cust, QStringLiteral("PO-10"), QStringLiteral("A-9"), QStringLiteral("Nut"), 1, 1);
    MessageRecorder recorder;
    frmInvoice *window = open();
    QVERIFY(window);
    QVERIFY(QMetaObject::invokeMethod(window, "chooseOrder", Q_ARG(qint64, cust), Q_ARG(QString, "po-7781")));
    QCOMPARE(child<QRadioButton>(window, QStringLiteral("Option1_1"))->isChecked(), inactiveShown);
    QCOMPARE(child<QComboBox>(window, QStringLiteral("dbcCompID"))->currentData().toLongLong(), cust);
    QCOMPARE(child<QComboBox>(window, QStringLiteral("dbcPO"))->currentText(), QStringLiteral("PO-7781"));
    QCOMPARE(gridColumn(window->jobGrid(), frmInvoice::PartNoCol), QStringList{"A-1"});
    QVERIFY(recorder.shown().isEmpty());
}

void TestInvoiceWindow::doneWhen_data() {
    QTest::addColumn<bool>("showDollar");
    QTest::newRow("with ShowDollar") << true;
    QTest::newRow("without ShowDollar") << false;
}

void TestInvoiceWindow::doneWhen() {
    QFETCH(bool, showDollar);
    if (!showDollar) {
        const qint32 group = m_folder->addGroup(QStringLiteral("Office"), {QStringLiteral("mnuInvoice")});
        const qint32 user =
            m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group);
        SetCurrentUser(QStringLiteral("clerk"), user, group);
    }
    m_folder->exec(QStringLiteral("INSERT INTO Terms (Description, NetDue) VALUES ('Net 30', 30)"));
    m_folder->exec(QStringLiteral("INSERT INTO Customer (CustID, Company, Terms, FOB, QBSent) VALUES "
                                  "(7, 'Miller & Hart', 'Net 30', 'Origin', 0)"));
    const qint64 bolt = addJob(7, QStringLiteral("PO-7781"), QStringLiteral("A-1"), QStringLiteral("Bolt"),
                               10, 12.5, false, 2041);
    ship(bolt, 4);
    ship(bolt, 6);
    addJob(7, QStringLiteral("PO-7781"), QStringLiteral("B-2"), QStringLiteral("Bracket"), 4, 1234.5, false,
           2042);

    MessageRecorder recorder;
    frmInvoice *window = open();
    QVERIFY(window);
    // In the package's order; the discount and the percentage charge are not offered.
    QCOMPARE(window->itemList(), (QStringList{"Freight", "Machining", "Outside Processing"}));
    Grid *jobs = child<Grid>(window, QStringLiteral("sprMain"));
    Grid *optional = child<Grid>(window, QStringLiteral("vaSpread2"));
    QCOMPARE(jobs->columnChoices(frmInvoice::ItemCol), window->itemList());
    QCOMPARE(jobs->isColumnHidden(frmInvoice::PriceCol), !showDollar);
    choose(child<QComboBox>(window, QStringLiteral("dbcCompID")), QStringLiteral("Miller & Hart"));
    choose(child<QComboBox>(window, QStringLiteral("dbcPO")), QStringLiteral("PO-7781"));
    QCOMPARE(gridColumn(jobs, frmInvoice::JobNoCol), (QStringList{"2041", "2042"}));
    QCOMPARE(gridColumn(jobs, frmInvoice::ShippedQtyCol), (QStringList{"10", ""}));
    child<QPushButton>(window, QStringLiteral("cmdSelAll"))->click();
    for (int row = 0; row < 2; ++row)
        QVERIFY(jobs->editCell(row, frmInvoice::ItemCol, QStringLiteral("Machining")));
    QVERIFY(optional->editCell(0, frmInvoice::OptSelectCol, true));
    QVERIFY(optional->editCell(0, frmInvoice::OptItemCol, QStringLiteral("Freight")));
    QVERIFY(optional->editCell(0, frmInvoice::OptDescriptionCol, QStringLiteral("Freight")));
    QVERIFY(optional->editCell(0, frmInvoice::OptQuantityCol, QStringLiteral("1")));
    QVERIFY(optional->editCell(0, frmInvoice::OptPriceCol, QStringLiteral("45.00")));

    recorder.answer(QMessageBox::Ok);
    child<QPushButton>(window, QStringLiteral("cmdInvoiceSelected"))->click();
    QCOMPARE(recorder.texts(), (QStringList{kCustomerNotFoundText, kInvoiceAddedText}));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT QBSent FROM Customer WHERE CustID = 7")).toInt(), 1);
    QStringList requests;
    QSqlQuery log = m_ledger->exec(
        QStringLiteral("SELECT Request FROM RequestLog WHERE Request <> 'ItemQueryRq' ORDER BY ID"));
    while (log.next())
        requests.append(log.value(0).toString());
    QCOMPARE(requests, (QStringList{"StandardTermsAddRq", "InvoiceAddRq", "StandardTermsAddRq",
                                    "CustomerAddRq", "InvoiceAddRq"}));

    QSqlQuery invoice = m_ledger->exec(QStringLiteral(
        "SELECT i.RefNumber, i.PONumber, t.Name, i.Subtotal, i.FOB, c.Name, t.StdDueDays FROM Invoice i "
        "JOIN Terms t ON t.ID = i.TermsID JOIN Customer c ON c.ID = i.CustomerID"));
    QVERIFY(invoice.next());
    QCOMPARE(invoice.value(0).toString(), QStringLiteral("1"));
    QCOMPARE(invoice.value(1).toString(), QStringLiteral("PO-7781"));
    QCOMPARE(invoice.value(2).toString(), QStringLiteral("Net 30"));
    QCOMPARE(invoice.value(3).toDouble(), 5108.0);
    QCOMPARE(invoice.value(4).toString(), QStringLiteral("Origin"));
    QCOMPARE(invoice.value(5).toString(), QStringLiteral("Miller & Hart"));
    QCOMPARE(invoice.value(6).toInt(), 30);
    QVERIFY(!invoice.next());
    QSqlQuery lines = m_ledger->exec(QStringLiteral("SELECT l.Description, l.Quantity, l.Rate, l.Amount, "
                                                    "it.Name FROM InvoiceLine l JOIN Item it ON it.ID = "
                                                    "l.ItemID ORDER BY l.ID"));
    const QList<QVariantList> expected{{"A-1 Bolt", 10.0, 12.5, 125.0, "Machining"},
                                       {"B-2 Bracket", 4.0, 1234.5, 4938.0, "Machining"},
                                       {"Freight", 1.0, 45.0, 45.0, "Freight"}};
    for (const QVariantList &row : expected) {
        QVERIFY(lines.next());
        QCOMPARE(lines.value(0).toString(), row[0].toString());
        for (int c = 1; c < 4; ++c)
            QCOMPARE(lines.value(c).toDouble(), row[c].toDouble());
        QCOMPARE(lines.value(4).toString(), row[4].toString());
    }
    QVERIFY(!lines.next());

    QSqlQuery sent = m_folder->exec(
        QStringLiteral("SELECT POID, InvoiceNo, Quantity, SentDate FROM SentInvoice ORDER BY ID"));
    for (const double quantity : {10.0, 4.0, 1.0}) {
        QVERIFY(sent.next());
        QCOMPARE(sent.value(0).toString(), QStringLiteral("PO-7781"));
        QCOMPARE(sent.value(1).toString(), QStringLiteral("1"));
        QCOMPARE(sent.value(2).toDouble(), quantity);
        QCOMPARE(ReadStoredDate(sent.value(3)), QDate::currentDate());
    }
    QVERIFY(!sent.next());
    // The window is left as it was, ready to send the same lines again.
    QCOMPARE(jobs->text(1, frmInvoice::SelectCol), QStringLiteral("1"));
    QCOMPARE(optional->text(0, frmInvoice::OptDescriptionCol), QStringLiteral("Freight"));
}

frmInvoice *TestInvoiceWindow::openOrderOfTwoJobs() {
    const qint64 cust = addCustomer(QStringLiteral("Acme"));
    m_folder->exec(QStringLiteral("UPDATE Customer SET QBSent = 1 WHERE CustID = ?"), {cust});
    m_ledger->exec(QStringLiteral("INSERT INTO Customer (Name, FullName) VALUES ('Acme', 'Acme')"));
    addJob(cust, QStringLiteral("PO-1"), QStringLiteral("A-1"), QStringLiteral("Bolt"), 10, 95);
    addJob(cust, QStringLiteral("PO-1"), QStringLiteral("B-2"), QStringLiteral("Bracket"), 4, 12.5);
    frmInvoice *window = open();
    if (!window)
        return nullptr;
    choose(child<QComboBox>(window, QStringLiteral("dbcCompID")), QStringLiteral("Acme"));
    choose(child<QComboBox>(window, QStringLiteral("dbcPO")), QStringLiteral("PO-1"));
    for (int row = 0; row < window->jobGrid()->rowCount(); ++row)
        if (!window->jobGrid()->editCell(row, frmInvoice::ItemCol, QStringLiteral("Machining")))
            return nullptr;
    return window;
}

QStringList TestInvoiceWindow::packageInvoices() const {
    QStringList invoices;
    QSqlQuery query = m_ledger->exec(
        QStringLiteral("SELECT i.RefNumber, l.Description FROM Invoice i JOIN InvoiceLine l ON l.InvoiceID = "
                       "i.ID ORDER BY i.ID, l.ID"));
    while (query.next())
        invoices.append(query.value(0).toString() + u' ' + query.value(1).toString());
    return invoices;
}

void TestInvoiceWindow::secondSendAsks() {
    MessageRecorder recorder;
    frmInvoice *window = openOrderOfTwoJobs();
    QVERIFY(window);
    Grid *jobs = window->jobGrid();
    auto *send = child<QPushButton>(window, QStringLiteral("cmdInvoiceSelected"));
    const QString today = ShortDate(QDate::currentDate());
    const auto sentRecords = [this] {
        QStringList rows;
        QSqlQuery query =
            m_folder->exec(QStringLiteral("SELECT InvoiceNo, Description FROM SentInvoice ORDER BY ID"));
        while (query.next())
            rows.append(query.value(0).toString() + u' ' + query.value(1).toString());
        return rows;
    };

    // The bolts go first, without a question.
    QVERIFY(jobs->editCell(0, frmInvoice::SelectCol, true));
    send->click();
    QCOMPARE(recorder.texts(), QStringList{kInvoiceAddedText});

    // Both ticked: the bolts are named; No sends the brackets alone.
    QVERIFY(jobs->editCell(1, frmInvoice::SelectCol, true));
    recorder.clear();
    recorder.answer(QMessageBox::No);
    send->click();
    const QString question =
        QStringLiteral("These lines were sent to Quickbooks before:\n\nA-1 Bolt: invoice 1 of %1"
                       "\n\nSend them again? No sends the invoice without them.")
            .arg(today);
    QCOMPARE(recorder.texts(), (QStringList{question, kInvoiceAddedText}));
    QCOMPARE(recorder.shown().first().title, QStringLiteral("Sent Before"));
    QCOMPARE(recorder.shown().first().buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(packageInvoices(), (QStringList{"1 A-1 Bolt", "2 B-2 Bracket"}));
    QCOMPARE(sentRecords(), (QStringList{"1 A-1 Bolt", "2 B-2 Bracket"}));
    // The ticks stay as they were.
    QCOMPARE(gridColumn(jobs, frmInvoice::SelectCol), (QStringList{"1", "1"}));

    // Everything sent before: No sends nothing and says nothing more.
    recorder.clear();
    recorder.answer(QMessageBox::No);
    send->click();
    QCOMPARE(recorder.texts().size(), 1);
    QVERIFY(recorder.texts().first().contains(
        QStringLiteral("A-1 Bolt: invoice 1 of %1\nB-2 Bracket: invoice 2 of %1\n").arg(today)));
    QCOMPARE(packageInvoices().size(), 2);

    // Yes sends them again, as one invoice.
    recorder.clear();
    recorder.answer(QMessageBox::Yes);
    send->click();
    QCOMPARE(recorder.texts().size(), 2);
    QCOMPARE(recorder.texts().last(), kInvoiceAddedText);
    QCOMPARE(packageInvoices(), (QStringList{"1 A-1 Bolt", "2 B-2 Bracket", "3 A-1 Bolt", "3 B-2 Bracket"}));
    QCOMPARE(sentRecords(), (QStringList{"1 A-1 Bolt", "2 B-2 Bracket", "3 A-1 Bolt", "3 B-2 Bracket"}));
}

void TestInvoiceWindow::cutOffSendSettledOnOpening() {
    {
        MessageRecorder recorder;
        const ScopedRequestProcessorFactory losing(
            [path = m_folder->path()] { return std::make_unique<AnswerLosingPackage>(path); });
        frmInvoice *window = openOrderOfTwoJobs();
        QVERIFY(window);
        child<QPushButton>(window, QStringLiteral("cmdSelAll"))->click();
        child<QPushButton>(window, QStringLiteral("cmdInvoiceSelected"))->click();
        QCOMPARE(recorder.texts(), QStringList{AnswerLosingPackage::kLostAnswerText});
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(packageInvoices(), (QStringList{"1 A-1 Bolt", "1 B-2 Bracket"}));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM SentInvoice")).toInt(), 0);

    // The next opening finds it in the package and records it, once.
    for (const bool first : {true, false}) {
        MessageRecorder recorder;
        frmInvoice *window = open();
        QVERIFY(window);
        if (first) {
            QCOMPARE(recorder.texts().size(), 1);
            QVERIFY2(recorder.texts().first().startsWith(QStringLiteral(
                         "Sends to Quickbooks that did not finish were looked for in Quickbooks.\n\n"
                         "In Quickbooks, now recorded as sent:\nInvoice 1 for Acme, PO PO-1 (2 "
                         "lines, begun ")),
                     qPrintable(recorder.texts().first()));
            QCOMPARE(recorder.shown().first().title, QStringLiteral("Unfinished Sends"));
        } else {
            QVERIFY(recorder.shown().isEmpty());
        }
        QSqlQuery sent = m_folder->exec(QStringLiteral(
            "SELECT POID, InvoiceNo, Description, Quantity, SentDate FROM SentInvoice ORDER BY ID"));
        for (const auto &[description, quantity] :
             {std::pair{"A-1 Bolt", 10.0}, std::pair{"B-2 Bracket", 4.0}}) {
            QVERIFY(sent.next());
            QCOMPARE(sent.value(0).toString(), QStringLiteral("PO-1"));
            QCOMPARE(sent.value(1).toString(), QStringLiteral("1"));
            QCOMPARE(sent.value(2).toString(), QString::fromLatin1(description));
            QCOMPARE(sent.value(3).toDouble(), quantity);
            QCOMPARE(ReadStoredDate(sent.value(4)), QDate::currentDate());
        }
        QVERIFY(!sent.next());
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM PendingSend")).toInt(), 0);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(packageInvoices().size(), 2);
}

QTEST_MAIN(TestInvoiceWindow)
#include "tst_invoicewindow.moc"
