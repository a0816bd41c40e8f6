#include "CustomerReports.h"
#include "Globals.h"
#include "MessageRecorder.h"
#include "ReportControl.h"
#include "ReportPreviewWindow.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

namespace {

using PrintAll = void (*)(ReportControl &);
using PrintShown = void (*)(ReportControl &, qint64);
using Copy = bool (*)(QWidget *);

// The copy buttons' handlers by name, for the data tables.
Copy copyNamed(const QString &name) {
    static const QHash<QString, Copy> copies{
        {QStringLiteral("CopyToCustomerBill"), &CopyToCustomerBill},
        {QStringLiteral("CopyToCustomerShip"), &CopyToCustomerShip},
        {QStringLiteral("CopyToCustomerInvoiceContact"), &CopyToCustomerInvoiceContact},
        {QStringLiteral("CopyToVendorRemitAddress"), &CopyToVendorRemitAddress},
        {QStringLiteral("CopyToVendorRemitContact"), &CopyToVendorRemitContact}};
    return copies.value(name);
}

// Three records of the module's table; their keys in insertion order.
QList<qint64> addRecords(const TestProgramFolder &folder, const QString &table, const QString &key,
                         const QStringList &companies) {
    QList<qint64> keys;
    for (const QString &company : companies)
        keys << folder.insert(
            QStringLiteral("INSERT INTO %1 (Company, City, QBSent) VALUES (?, ?, 0)").arg(table),
            {company, QStringLiteral("Dayton")}, key);
    return keys;
}

// The companies a preview lists, in the order they appear among those expected.
QStringList companiesShown(const ReportControl &crp, const QStringList &candidates) {
    QStringList shown;
    if (ReportPreviewWindow *preview = crp.previewWindow()) {
        const QString text = preview->report().plainText();
        for (const QString &company : candidates)
            if (text.contains(company))
                shown << company;
    }
    return shown;
}

// A stand-in for the record window: the boxes the copies read and write, by their names, with
// the state and country lists over the same entries. Each text box starts with its own name.
class BoxWindow : public QWidget {
public:
    BoxWindow(const QStringList &names) {
        for (const QString &name : names) {
            if (name.startsWith(QLatin1String("dbc"))) {
                auto *list = new QComboBox(this);
                list->setObjectName(name);
                list->addItem(QStringLiteral("Ohio"), QStringLiteral("OH"));
                list->addItem(QStringLiteral("Texas"), QStringLiteral("TX"));
                list->addItem(QStringLiteral("Utah"), QStringLiteral("UT"));
                list->setCurrentIndex(-1);
            } else {
                auto *box = new QLineEdit(name, this);
                box->setObjectName(name);
            }
        }
    }
    QLineEdit *box(const QString &name) const { return findChild<QLineEdit *>(name); }
    QComboBox *list(const QString &name) const { return findChild<QComboBox *>(name); }
    QString text(const QString &name) const {
        if (QComboBox *l = list(name))
            return l->currentData().toString();
        return box(name)->text();
    }
    QMap<QString, QString> texts() const {
        QMap<QString, QString> all;
        for (QWidget *w : findChildren<QWidget *>())
            if (!w->objectName().isEmpty() && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
                all.insert(w->objectName(), text(w->objectName()));
        return all;
    }
};

// Every box of a window of that kind: the main address and contact, and the other set.
QStringList customerBoxes() {
    return {"txtAdd1",       "txtAdd2",         "txtAdd3",         "txtCity",         "txtZip1",
            "dbcState",      "dbcCountry",      "txtContact",      "txtEmail",        "etxtPhone",
            "etxtFax",       "txtBillAddress1", "txtBillAddress2", "txtBillCity",     "txtBillPostal",
            "dbcBillState",  "dbcBillCountry",  "txtShipAddress1", "txtShipAddress2", "txtShipCity",
            "txtShipPostal", "dbcShipState",    "dbcShipCountry",  "txtInContact",    "txtInEmail",
            "txtInPhone",    "txtInFax",        "txtInAltContact", "txtInAltPhone"};
}

QStringList vendorBoxes() {
    return {"txtAdd1",      "txtAdd2",      "txtAdd3",   "txtCity",   "txtZip1",      "dbcState",
            "dbcCountry",   "txtContact",   "txtEmail",  "etxtPhone", "etxtFax",      "BillAddress1",
            "BillAddress2", "BillAddress3", "BillCity",  "BillZip",   "dbcBillState", "dbcBillCountry",
            "BillContact",  "BillEmail",    "BillPhone", "BillFax",   "AltContact",   "AltPhone"};
}

} // namespace

// The report and copy buttons of the customer and vendor windows.
class TestCustomerReports : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void formulas();
    void reportsSelectTheirRows_data();
    void reportsSelectTheirRows();
    void noDefaultReport_data();
    void noDefaultReport();
    void missingReportFile();

    void copies_data();
    void copies();
    void copyAsksWhenFirstTargetHoldsText_data();
    void copyAsksWhenFirstTargetHoldsText();
    void copyLockedDoesNothing_data();
    void copyLockedDoesNothing();
    void copyEmptiesTargets();

private:
    QMainWindow *m_main = nullptr;
    QMdiArea *m_area = nullptr;
};

void TestCustomerReports::init() {
    m_main = new QMainWindow;
    m_area = new QMdiArea;
    m_main->setCentralWidget(m_area);
    m_main->resize(1024, 768);
    m_main->show();
    WindowRegistry::instance().setMdiArea(m_area);
}

void TestCustomerReports::cleanup() {
    WindowRegistry::instance().setMdiArea(nullptr);
    delete m_main;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestCustomerReports::formulas() {
    QCOMPARE(CustomerSelectionFormula(12), QStringLiteral("{Customer.Custid} = 12"));
    QCOMPARE(VendorSelectionFormula(3), QStringLiteral("{Vendor.Vendid} = 3"));
}

void TestCustomerReports::reportsSelectTheirRows_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("printAll");
    QTest::addColumn<QString>("printShown");
    QTest::addColumn<QString>("allTitle");
    QTest::addColumn<QString>("shownTitle");
    QTest::newRow("customer") << "Customer"
                              << "CustID"
                              << "Customer_List.rpt"
                              << "PrintAllCustomers"
                              << "PrintShownCustomer"
                              << "Full Customer Report"
                              << "Customer Report";
    QTest::newRow("vendor") << "Vendor"
                            << "VendID"
                            << "Vendor_List.rpt"
                            << "PrintAllVendors"
                            << "PrintShownVendor"
                            << "Full Vendor Report"
                            << "Vendor Report";
}

void TestCustomerReports::reportsSelectTheirRows() {
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, fileName);
    QFETCH(QString, printAll);
    QFETCH(QString, printShown);
    QFETCH(QString, allTitle);
    QFETCH(QString, shownTitle);
    const PrintAll all =
        printAll == QLatin1String("PrintAllCustomers") ? &PrintAllCustomers : &PrintAllVendors;
    const PrintShown shown =
        printShown == QLatin1String("PrintShownCustomer") ? &PrintShownCustomer : &PrintShownVendor;

    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    QVERIFY(installShippedReport(folder.path(), fileName));
    const QStringList companies{"Acme Tool", "Bolt Works", "Cutter Company"};
    const QList<qint64> keys = addRecords(folder, table, key, companies);

    MessageRecorder messages;
    ReportControl crp1;
    // All, then the one shown, then all again: the formula of one never narrows the next.
    all(crp1);
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
    QCOMPARE(crp1.ReportFileName, folder.filePath(fileName));
    QCOMPARE(crp1.SelectionFormula, QString());
    QCOMPARE(crp1.WindowTitle, allTitle);
    QCOMPARE(crp1.WindowParent.data(), m_main);
    QCOMPARE(companiesShown(crp1, companies), companies);

    shown(crp1, keys[1]);
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
    QCOMPARE(crp1.SelectionFormula,
             QStringLiteral("{%1.%2} = %3").arg(table, key.left(1) + key.mid(1).toLower()).arg(keys[1]));
    QCOMPARE(crp1.WindowTitle, shownTitle);
    QCOMPARE(companiesShown(crp1, companies), QStringList{"Bolt Works"});

    all(crp1);
    QCOMPARE(crp1.SelectionFormula, QString());
    QCOMPARE(companiesShown(crp1, companies), companies);

    // Each run opened a preview of its own, under its title.
    QStringList titles;
    for (QMdiSubWindow *frame : m_area->subWindowList())
        titles << frame->windowTitle();
    QCOMPARE(titles, (QStringList{allTitle, shownTitle, allTitle}));
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestCustomerReports::noDefaultReport_data() {
    QTest::addColumn<QString>("module");
    QTest::addColumn<bool>("shown");
    // The vendor's only report is not the default one.
    QTest::newRow("vendor, all") << "Vendor" << false;
    QTest::newRow("vendor, shown") << "Vendor" << true;
    QTest::newRow("customer, all") << "Customer" << false;
    QTest::newRow("customer, shown") << "Customer" << true;
}

void TestCustomerReports::noDefaultReport() {
    QFETCH(QString, module);
    QFETCH(bool, shown);
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    QVERIFY(installShippedReport(folder.path(), QStringLiteral("Customer_List.rpt")));
    QVERIFY(installShippedReport(folder.path(), QStringLiteral("Vendor_List.rpt")));
    folder.exec(QStringLiteral("UPDATE Reports SET \"default\" = 0 WHERE Module = ?"), {module});
    // Another module's default is no default of this one.
    folder.exec(
        QStringLiteral("INSERT INTO Reports (Name, Module, FileName, \"default\") VALUES (?, ?, ?, 1)"),
        {QStringLiteral("Other"), QStringLiteral("Estimates"),
         module == QLatin1String("Vendor") ? QStringLiteral("Vendor_List.rpt")
                                           : QStringLiteral("Customer_List.rpt")});

    MessageRecorder messages;
    ReportControl crp1;
    if (module == QLatin1String("Vendor"))
        shown ? PrintShownVendor(crp1, 1) : PrintAllVendors(crp1);
    else
        shown ? PrintShownCustomer(crp1, 1) : PrintAllCustomers(crp1);
    QCOMPARE(messages.texts(),
             QStringList{"You do not have a Default Report specified for this Module or the "
                         "Default Report is missing!"});
    QCOMPARE(messages.last().title, QStringLiteral("No Default Report"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QCOMPARE(messages.last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(m_area->subWindowList().isEmpty());
    QVERIFY(crp1.ReportFileName.isEmpty());
}

void TestCustomerReports::missingReportFile() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    // The catalogue names Customer_List.rpt, which is not in the program folder.
    MessageRecorder messages;
    ReportControl crp1;
    PrintAllCustomers(crp1);
    QCOMPARE(messages.texts(),
             QStringList{"20504:  Report Not Found.  You have specified a report that does not exist."});
    QCOMPARE(messages.last().title, QStringLiteral("Report Error"));
    QVERIFY(m_area->subWindowList().isEmpty());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestCustomerReports::copies_data() {
    QTest::addColumn<bool>("vendor");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QStringList>("pairs"); // target=source, every box the copy fills
    QTest::newRow("customer bill") << false << "CopyToCustomerBill"
                                   << QStringList{"txtBillAddress1=txtAdd1", "txtBillAddress2=txtAdd2",
                                                  "txtBillCity=txtCity",     "txtBillPostal=txtZip1",
                                                  "dbcBillState=dbcState",   "dbcBillCountry=dbcCountry"};
    QTest::newRow("customer ship") << false << "CopyToCustomerShip"
                                   << QStringList{"txtShipAddress1=txtAdd1", "txtShipAddress2=txtAdd2",
                                                  "txtShipCity=txtCity",     "txtShipPostal=txtZip1",
                                                  "dbcShipState=dbcState",   "dbcShipCountry=dbcCountry"};
    QTest::newRow("customer contact") << false << "CopyToCustomerInvoiceContact"
                                      << QStringList{"txtInContact=txtContact", "txtInEmail=txtEmail",
                                                     "txtInPhone=etxtPhone", "txtInFax=etxtFax"};
    QTest::newRow("vendor address") << true << "CopyToVendorRemitAddress"
                                    << QStringList{"BillAddress1=txtAdd1",     "BillAddress2=txtAdd2",
                                                   "BillAddress3=txtAdd3",     "BillCity=txtCity",
                                                   "BillZip=txtZip1",          "dbcBillState=dbcState",
                                                   "dbcBillCountry=dbcCountry"};
    QTest::newRow("vendor contact") << true << "CopyToVendorRemitContact"
                                    << QStringList{"BillContact=txtContact", "BillEmail=txtEmail",
                                                   "BillPhone=etxtPhone", "BillFax=etxtFax"};
}

// With the first target empty, the copy runs without a question; every target gets its source
// and no other box changes (the customer's third line and the alternate contacts stay).
void TestCustomerReports::copies() {
    QFETCH(bool, vendor);
    QFETCH(QString, copy);
    QFETCH(QStringList, pairs);
    BoxWindow window(vendor ? vendorBoxes() : customerBoxes());
    window.list(QStringLiteral("dbcState"))->setCurrentIndex(1);   // Texas
    window.list(QStringLiteral("dbcCountry"))->setCurrentIndex(2); // Utah, as it happens
    const QString first = pairs.first().section(QLatin1Char('='), 0, 0);
    window.box(first)->clear();
    QMap<QString, QString> expected = window.texts();
    for (const QString &pair : pairs)
        expected[pair.section(QLatin1Char('='), 0, 0)] = expected.value(pair.section(QLatin1Char('='), 1, 1));

    MessageRecorder messages;
    QVERIFY(copyNamed(copy)(&window));
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(window.texts(), expected);
}

void TestCustomerReports::copyAsksWhenFirstTargetHoldsText_data() {
    QTest::addColumn<bool>("vendor");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("answer");
    const auto rows = [](const char *name, bool vendor, const char *copy, const char *first,
                         const char *source, const char *question) {
        for (int answer : {int(QMessageBox::Ok), int(QMessageBox::Cancel)})
            QTest::addRow("%s, %s", name, answer == QMessageBox::Ok ? "OK" : "Cancel")
                << vendor << QString::fromLatin1(copy) << first << source << question << answer;
    };
    rows("customer bill", false, "CopyToCustomerBill", "txtBillAddress1", "txtAdd1",
         "This will overwrite the bill address information in the invoice tab. Continue?");
    rows("customer ship", false, "CopyToCustomerShip", "txtShipAddress1", "txtAdd1",
         "This will overwrite the ship address information in the invoice tab. Continue?");
    rows("customer contact", false, "CopyToCustomerInvoiceContact", "txtInContact", "txtContact",
         "This will overwrite the contact information in the invoice tab. Continue?");
    rows("vendor address", true, "CopyToVendorRemitAddress", "BillAddress1", "txtAdd1",
         "This will overwrite the bill address information in the Bill To tab. Continue?");
    rows("vendor contact", true, "CopyToVendorRemitContact", "BillContact", "txtContact",
         "This will overwrite the contact information in the Bill To tab. Continue?");
}

void TestCustomerReports::copyAsksWhenFirstTargetHoldsText() {
    QFETCH(bool, vendor);
    QFETCH(QString, copy);
    QFETCH(QString, first);
    QFETCH(QString, source);
    QFETCH(QString, question);
    QFETCH(int, answer);
    BoxWindow window(vendor ? vendorBoxes() : customerBoxes());
    const QMap<QString, QString> before = window.texts();

    MessageRecorder messages;
    messages.answer(QMessageBox::StandardButton(answer));
    QCOMPARE(copyNamed(copy)(&window), answer == QMessageBox::Ok);
    QCOMPARE(messages.texts(), QStringList{question});
    QCOMPARE(messages.last().title, QStringLiteral("Overwrite Information?"));
    QCOMPARE(messages.last().icon, QMessageBox::NoIcon);
    QCOMPARE(messages.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(messages.last().defaultButton, QMessageBox::Ok);
    if (answer == QMessageBox::Ok)
        QCOMPARE(window.text(first), source);
    else
        QCOMPARE(window.texts(), before);
}

void TestCustomerReports::copyLockedDoesNothing_data() {
    QTest::addColumn<bool>("vendor");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("lock");
    QTest::addColumn<bool>("disabled"); // locked by disabling rather than read-only
    QTest::newRow("customer bill") << false << "CopyToCustomerBill"
                                   << "txtBillAddress1" << false;
    QTest::newRow("customer ship") << false << "CopyToCustomerShip"
                                   << "txtShipAddress1" << false;
    // The invoice contact goes by the ship address's lock.
    QTest::newRow("customer contact") << false << "CopyToCustomerInvoiceContact"
                                      << "txtShipAddress1" << true;
    QTest::newRow("vendor address") << true << "CopyToVendorRemitAddress"
                                    << "BillAddress1" << true;
    QTest::newRow("vendor contact") << true << "CopyToVendorRemitContact"
                                    << "BillAddress1" << false;
}

void TestCustomerReports::copyLockedDoesNothing() {
    QFETCH(bool, vendor);
    QFETCH(QString, copy);
    QFETCH(QString, lock);
    QFETCH(bool, disabled);
    BoxWindow window(vendor ? vendorBoxes() : customerBoxes());
    if (disabled)
        window.box(lock)->setEnabled(false);
    else
        window.box(lock)->setReadOnly(true);
    const QMap<QString, QString> before = window.texts();
    MessageRecorder messages;
    QVERIFY(!copyNamed(copy)(&window));
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(window.texts(), before);
}

// Empty sources empty their targets; only the first target is asked about, so a filled city
// is overwritten without a question.
void TestCustomerReports::copyEmptiesTargets() {
    BoxWindow window(customerBoxes());
    window.box(QStringLiteral("txtBillAddress1"))->clear();
    window.box(QStringLiteral("txtAdd2"))->clear();
    window.box(QStringLiteral("txtCity"))->setText(QStringLiteral("Dayton"));
    window.list(QStringLiteral("dbcBillState"))->setCurrentIndex(0); // Ohio; the main state is none
    MessageRecorder messages;
    QVERIFY(CopyToCustomerBill(&window));
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(window.text(QStringLiteral("txtBillAddress2")), QString());
    QCOMPARE(window.text(QStringLiteral("txtBillCity")), QStringLiteral("Dayton"));
    QCOMPARE(window.list(QStringLiteral("dbcBillState"))->currentIndex(), -1);
}

QTEST_MAIN(TestCustomerReports)
#include "tst_customerreports.moc"
