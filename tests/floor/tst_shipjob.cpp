#include "FloorWindows.h"
#include "ItemForm.h"
#include "MessageRecorder.h"
#include "ScriptedScreens.h"
#include "ShipRules.h"
#include "ShopFloorData.h"
#include "StockDialogs.h"
#include "StockInSources.h"
#include "StockMoves.h"
#include "StoredDate.h"
#include "TerminalMain.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "TrayProgramHolder.h"
#include "frmShipJob.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

using namespace Barcode;

Q_DECLARE_METATYPE(Barcode::Shown)

namespace {

const QDateTime kNow(QDate(2026, 3, 10), QTime(9, 15, 30));
constexpr qint64 kWorker = 17;
constexpr qint64 kSupervisor = 5;
constexpr qint64 kJob = 3050;
constexpr qint64 kPlateJob = 3051;
const QString kInvalidJob = QStringLiteral("You have entered an Invalid Job No!");
const QString kSentAll = QStringLiteral("Cannot ship. Job is sent all!");
const QString kNotFinished =
    QStringLiteral("WARNING: For this Sequential Ordered Job, one of the Inhouse operations is not Finished");
const QString kNotReceived =
    QStringLiteral("WARNING: For this Sequential Ordered Job, one of the O.C. operations is not Received All!");
const QString kWarningPrompt = QStringLiteral("Scan Supervisor ID to ignore the warning and proceed with the Shipping");

// A terminal window closed: it goes (deleted later) once closed.
bool closed(const QPointer<frmShipJob> &window) {
    return !window || !window->isVisible();
}

} // namespace

// Shipping a job at the terminal: the save on its own, then the window driven by its controls with
// the scans scripted, and the two stock dialogs it opens.
class TestShipJob : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveTable_data();
    void saveTable();
    void failedSpareRowLeavesNoShipment();

    void shipAndKeepSpares();
    void stockIntoAMatchingItem();
    void newItemForAJobNoItemMatches();

    void scans_data();
    void scans();
    void trayProgramBusy();
    void warnings_data();
    void warnings();

    void matchAlternatives_data();
    void matchAlternatives();
    void stockDialogCancelled();
    void newItemRefusedOrClosed_data();
    void newItemRefusedOrClosed();
    void failedStockInLeavesNoItem();
    void locationBoxFollowsTheSpareQuantity();
    void failedShipmentKeepsTheWindow();
    void idleCloses();

private:
    void setEmployee(qint64 empID, bool supervisor = false);
    frmShipJob *openShip(const QStringList &scans);
    static void type(QWidget *window, const char *box, const QString &text);
    Shipment shipmentOf(qint64 shipped, qint64 spare, const QString &location, qint64 stock) const;
    qint64 count(const QString &table) const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ShopFloorData> m_shop;
    std::unique_ptr<ScriptedScreens> m_screens;
    std::unique_ptr<MessageRecorder> m_messages;
    qint64 m_type = 0;
    qint64 m_place = 0;
    qint64 m_bracket = 0;
};

void TestShipJob::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_shop = std::make_unique<ShopFloorData>(*m_folder);
    m_screens = std::make_unique<ScriptedScreens>();
    m_messages = std::make_unique<MessageRecorder>();
    SetTerminalScreens(m_screens.get());
    ScanningWindow::SetClock([] { return kNow; });
    ScannerEnabled = false;
    CurrentSignInID = 0;
    m_shop->addEmployee(kWorker);
    m_shop->addEmployee(kSupervisor, QStringLiteral("Supervisor"), QStringLiteral("Sam"), QStringLiteral("Boss"));
    m_shop->addOperation(10, QStringLiteral("Saw"), QStringLiteral("I"));
    m_shop->addOperation(20, QStringLiteral("Plating"), QStringLiteral("C"));
    m_folder->exec(QStringLiteral("INSERT INTO Customer (CustID, Company) VALUES (4, 'Acme')"));
    m_folder->exec(QStringLiteral(
        "INSERT INTO Job (JobNo, CustID, PONo, PartNo, Description, Quantity, InvoiceEach, JobDateIn, JobDueDate, "
        "OrderRequired, Shipped) VALUES (3050, 4, 'PO-77', 'A-1', 'Bracket', 12, 31.25, '2026-03-02', "
        "'2026-03-20', 0, 0), (3051, 4, 'PO-78', 'P-8', 'Plate', 8, 4.5, '2026-03-02', '2026-03-20', 0, 0)"));
    m_folder->exec(QStringLiteral("INSERT INTO UnitOfMeasure (Code) VALUES ('EA')"));
    m_type = m_folder->insert(QStringLiteral("INSERT INTO ItemTypes (Description, Parent) VALUES ('Brackets', 0)"),
                              {}, QStringLiteral("ID"));
    m_place = m_folder->insert(
        QStringLiteral("INSERT INTO ItemLocations (Description, Parent) VALUES ('Shelf 3', 0)"), {},
        QStringLiteral("ID"));
    m_bracket = m_folder->insert(QStringLiteral("INSERT INTO Items (Description, PartNumber, Type, Location, "
                                                "Quantity, Units, FlagQuantity, PricePer) VALUES ('Bracket', "
                                                "'A-1', ?, ?, 5, 'EA', 0, 20)"),
                                 {m_type, m_place}, QStringLiteral("ID"));
    setEmployee(kWorker);
}

void TestShipJob::cleanup() {
    CloseTerminalWindows();
    SetTerminalScreens(nullptr);
    ClearEmployeeAtTerminal();
    ScanningWindow::SetClock({});
    ScannerEnabled = true;
    m_messages.reset();
    m_screens.reset();
    m_shop.reset();
    m_folder.reset();
}

void TestShipJob::setEmployee(qint64 empID, bool supervisor) {
    TerminalEmployee employee;
    employee.empID = empID;
    employee.name = supervisor ? QStringLiteral("Sam Boss") : QStringLiteral("Pat Quill");
    employee.supervisor = supervisor;
    SetEmployeeAtTerminal(employee);
}

frmShipJob *TestShipJob::openShip(const QStringList &scans) {
    m_screens->scans = scans;
    if (!OpenShipJob())
        return nullptr;
    return OpenWindow<frmShipJob>();
}

// Types into a box as the user would, key by key through its filters.
void TestShipJob::type(QWidget *window, const char *box, const QString &text) {
    auto *edit = window->findChild<QLineEdit *>(QLatin1String(box));
    if (!edit)
        edit = child<QComboBox>(window, QLatin1String(box))->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

Shipment TestShipJob::shipmentOf(qint64 shipped, qint64 spare, const QString &location, qint64 stock) const {
    Shipment shipment;
    shipment.jobNo = kJob;
    shipment.partNo = QStringLiteral("A-1");
    shipment.custID = 4;
    shipment.poNo = QStringLiteral("PO-77");
    shipment.jobQuantity = 12;
    shipment.invoiceEach = Money::fromUnits(312500);
    shipment.shipped = shipped;
    shipment.spare = spare;
    shipment.stock = stock;
    shipment.location = location;
    shipment.notes = QStringLiteral("left over");
    shipment.empID = kWorker;
    shipment.day = kNow.date();
    return shipment;
}

qint64 TestShipJob::count(const QString &table) const {
    return m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

// ---- The save ---------------------------------------------------------------------------------

void TestShipJob::saveTable_data() {
    QTest::addColumn<qint64>("shipped");
    QTest::addColumn<qint64>("spare");
    QTest::addColumn<QString>("location");
    QTest::addColumn<qint64>("stock");
    QTest::addColumn<int>("shipRows");
    QTest::addColumn<int>("spareRows");
    QTest::addColumn<QString>("message"); // empty: saved
    const QString invalid = QStringLiteral("Invalid Location.");
    const QString nothing = QStringLiteral("One of the ship quantities must be greater than 0.");
    QTest::newRow("shipped") << qint64(10) << qint64(0) << "" << qint64(0) << 1 << 0 << "";
    QTest::newRow("shipped and spares") << qint64(10) << qint64(2) << "Rack 1" << qint64(0) << 1 << 1 << "";
    QTest::newRow("spares alone") << qint64(0) << qint64(2) << "Rack 1" << qint64(0) << 0 << 1 << "";
    QTest::newRow("spares, shipped and stock") << qint64(4) << qint64(2) << "Rack 1" << qint64(3) << 1 << 1 << "";
    QTest::newRow("stock alone: written by the stock dialogs")
        << qint64(0) << qint64(0) << "" << qint64(3) << 0 << 0 << "";
    QTest::newRow("location without spares") << qint64(5) << qint64(0) << "Rack 1" << qint64(0) << 1 << 0 << "";
    QTest::newRow("spares without location") << qint64(10) << qint64(2) << "" << qint64(0) << 0 << 0 << invalid;
    QTest::newRow("spares at a blank location") << qint64(0) << qint64(2) << "   " << qint64(3) << 0 << 0 << invalid;
    QTest::newRow("nothing") << qint64(0) << qint64(0) << "Rack 1" << qint64(0) << 0 << 0 << nothing;
    QTest::newRow("stock beyond 32 bits")
        << qint64(0) << qint64(0) << "" << qint64(2147483648LL) << 0 << 0
        << "A ship quantity may not be greater than 2147483647.";
    QTest::newRow("largest stock") << qint64(1) << qint64(0) << "" << qint64(2147483647LL) << 1 << 0 << "";
}

void TestShipJob::saveTable() {
    QFETCH(qint64, shipped);
    QFETCH(qint64, spare);
    QFETCH(QString, location);
    QFETCH(qint64, stock);
    QFETCH(int, shipRows);
    QFETCH(int, spareRows);
    QFETCH(QString, message);
    const Shipment shipment = shipmentOf(shipped, spare, location, stock);
    QCOMPARE(ShipRefusalMessage(CheckShipment(shipment)), message);
    const ShipmentRows rows = SaveShipmentRows(m_folder->db(), shipment);
    QCOMPARE(rows.done, message.isEmpty());
    QCOMPARE(rows.error, message);
    QCOMPARE(count(QStringLiteral("JobShip")), shipRows);
    QCOMPARE(count(QStringLiteral("SpareParts")), spareRows);
    QCOMPARE(rows.jobShipID != 0, shipRows == 1);
    QCOMPARE(rows.spareIndex != 0, spareRows == 1);
    // Stock is never written by the save.
    QCOMPARE(count(QStringLiteral("ItemReStock")), 0);
    if (shipRows == 1)
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Quantity FROM JobShip")).toLongLong(), shipped);
}

// The spare-parts rule refuses the batch (no part number): the shipment goes back with it.
void TestShipJob::failedSpareRowLeavesNoShipment() {
    Shipment shipment = shipmentOf(10, 2, QStringLiteral("Rack 1"), 0);
    shipment.partNo.clear();
    ShipmentRows rows = SaveShipmentRows(m_folder->db(), shipment);
    QVERIFY(!rows.done);
    QCOMPARE(rows.error, QStringLiteral("You must enter a Part Number!"));
    QCOMPARE(count(QStringLiteral("JobShip")), 0);

    // The database refuses the spare-parts row.
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("SpareParts"), QStringLiteral("INSERT"),
                          QStringLiteral("Spare parts locked"), {}, &error),
             qPrintable(error));
    rows = SaveShipmentRows(m_folder->db(), shipmentOf(10, 2, QStringLiteral("Rack 1"), 0));
    QVERIFY(!rows.done);
    QVERIFY2(rows.error.contains(QLatin1String("Spare parts locked")), qPrintable(rows.error));
    QCOMPARE(count(QStringLiteral("JobShip")), 0);
    QCOMPARE(count(QStringLiteral("SpareParts")), 0);
}

// ---- The window, as a user at terminal A and B ----------------------------------------------

void TestShipJob::shipAndKeepSpares() {
    QPointer<frmShipJob> window = openShip({QStringLiteral("3050")});
    QVERIFY(window);
    QVERIFY(window->windowTitle().endsWith(QLatin1String(" -  Ship Items for Job 3050")));
    QCOMPARE(window->windowTitle(), QStringLiteral("Pat Quill -  Ship Items for Job 3050"));
    QCOMPARE(child<QLineEdit>(window, "txtQtyShipped")->text(), QStringLiteral("12"));
    QCOMPARE(child<QLabel>(window, "lblJobPartNo")->text(), QStringLiteral("A-1"));
    QCOMPARE(child<QLabel>(window, "lblJobCustID")->text(), QStringLiteral("4"));
    QVERIFY(m_screens->messages.isEmpty());
    type(window, "txtQtyShipped", QStringLiteral("10"));
    type(window, "txtQtySpare", QStringLiteral("2"));
    type(window, "cboLocation", QStringLiteral("Rack 1"));
    child<QPushButton>(window, "cmdOK")->click();
    QVERIFY(closed(window));
    QVERIFY(m_messages->shown().isEmpty());

    QSqlQuery ship = m_folder->exec(QStringLiteral("SELECT JobNo, Quantity, ShippedDate, ShippedByEmpID FROM JobShip"));
    QVERIFY(ship.next());
    QCOMPARE(ship.value(0).toLongLong(), kJob);
    QCOMPARE(ship.value(1).toLongLong(), 10);
    QCOMPARE(ReadStoredDate(ship.value(2)), kNow.date());
    QCOMPARE(ReadStoredMoment(ship.value(2)).time(), QTime(0, 0));
    QCOMPARE(ship.value(3).toLongLong(), kWorker);
    QVERIFY(!ship.next());

    QSqlQuery spare = m_folder->exec(QStringLiteral(
        "SELECT sPartNo, sCustID, sJobNo, sPONo, sSpareQty, sJobQty, sLocation, SparePrice, SpareTotPrice, "
        "sEmpID, sDate FROM SpareParts"));
    QVERIFY(spare.next());
    QCOMPARE(spare.value(0).toString(), QStringLiteral("A-1"));
    QCOMPARE(spare.value(1).toLongLong(), 4);
    QCOMPARE(spare.value(2).toLongLong(), kJob);
    QCOMPARE(spare.value(3).toString(), QStringLiteral("PO-77"));
    QCOMPARE(spare.value(4).toLongLong(), 2);
    QCOMPARE(spare.value(5).toLongLong(), 12);
    QCOMPARE(spare.value(6).toString(), QStringLiteral("Rack 1"));
    QCOMPARE(Money::fromSql(spare.value(7)), Money::fromUnits(312500));
    QCOMPARE(Money::fromSql(spare.value(8)), Money::fromUnits(625000));
    QCOMPARE(spare.value(9).toLongLong(), kWorker);
    QCOMPARE(ReadStoredDate(spare.value(10)), kNow.date());
    QVERIFY(!spare.next());
    // The job itself is left as it was.
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Shipped FROM Job WHERE JobNo = 3050")).toLongLong(), 0);

    // The next shipment of the customer is offered the location used.
    window = openShip({QStringLiteral("3050")});
    QVERIFY(window);
    auto *location = child<QComboBox>(window, "cboLocation");
    QCOMPARE(location->count(), 1);
    QCOMPARE(location->itemText(0), QStringLiteral("Rack 1"));
    QVERIFY(location->currentText().isEmpty());
    QVERIFY(!location->isEnabled());
}

void TestShipJob::stockIntoAMatchingItem() {
    QPointer<frmShipJob> window = openShip({QStringLiteral("3050")});
    QVERIFY(window);
    QCOMPARE(child<QLineEdit>(window, "txtQtyShipped")->text(), QStringLiteral("12"));
    type(window, "txtQtyShipped", QStringLiteral("0"));
    type(window, "txtInvQty", QStringLiteral("3"));
    bool listed = false;
    whenShown<frmItemStockJob>([&](frmItemStockJob *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Stock Item from Job"));
        auto *grid = child<Grid>(dialog, QStringLiteral("sprItems"));
        QCOMPARE(gridColumn(grid, 1), QStringList({"Bracket"}));
        QCOMPARE(gridColumn(grid, 3), QStringList({"..\\Brackets"}));
        QCOMPARE(gridColumn(grid, 4), QStringList({"..\\Shelf 3"}));
        // OK without a pick asks for one.
        child<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
        QCOMPARE(m_messages->texts(), QStringList({"Please select an item to restock."}));
        QVERIFY(dialog->isVisible());
        grid->selectRow(0);
        child<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
        listed = true;
    });
    child<QPushButton>(window, "cmdOK")->click();
    QVERIFY(listed);
    QVERIFY(closed(window));
    QCOMPARE(count(QStringLiteral("JobShip")), 0);
    QSqlQuery row = m_folder->exec(
        QStringLiteral("SELECT ItemID, Quantity, Employee, Date, Type, Number, Vendor FROM ItemReStock"));
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toLongLong(), m_bracket);
    QCOMPARE(row.value(1).toLongLong(), 3);
    QCOMPARE(row.value(2).toLongLong(), kWorker);
    QCOMPARE(ReadStoredMoment(row.value(3)), kNow);
    QCOMPARE(row.value(4).toString(), QStringLiteral("Job"));
    QCOMPARE(row.value(5).toLongLong(), kJob);
    QCOMPARE(row.value(6).toLongLong(), 0);
    QVERIFY(!row.next());
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {m_bracket}).toLongLong(),
             8);
}

void TestShipJob::newItemForAJobNoItemMatches() {
    QPointer<frmShipJob> window = openShip({QStringLiteral("3051"), QStringLiteral("5")});
    QVERIFY(window);
    type(window, "txtQtyShipped", QStringLiteral("0"));
    type(window, "txtInvQty", QStringLiteral("4"));
    m_messages->answer(QMessageBox::Ok);
    bool made = false;
    whenShown<frmItemCreate>([&](frmItemCreate *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("New Item"));
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("txtDescription"))->text(), QStringLiteral("Plate"));
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("txtPartNumber"))->text(), QStringLiteral("P-8"));
        auto *quantity = child<QSpinBox>(dialog, QStringLiteral("fpQuantity"));
        QCOMPARE(quantity->value(), 4);
        dialog->form()->setType(QStringLiteral("Item Types\\Brackets"), m_type);
        dialog->form()->setLocation(QStringLiteral("Locations\\Shelf 3"), m_place);
        auto *units = child<QComboBox>(dialog, QStringLiteral("dbcUnits"));
        units->setCurrentIndex(units->findText(QStringLiteral("EA")));
        // A manufacturer not in the list is typed.
        auto *maker = child<QComboBox>(dialog, QStringLiteral("cboMan"));
        QVERIFY(maker->isEditable());
        QTest::keyClicks(maker->lineEdit(), QStringLiteral("Ridge Works"));
        quantity->setValue(6);
        child<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
        made = true;
    });
    child<QPushButton>(window, "cmdOK")->click();
    QVERIFY(made);
    QVERIFY(closed(window));
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->shown().first().title, QStringLiteral("Item not found"));
    QCOMPARE(m_messages->shown().first().text,
             QStringLiteral("An Inventory item with a description or part number matching the job was not "
                            "found. Create new item?"));
    // Pat is no supervisor: Sam's badge allowed the new item.
    QCOMPARE(m_screens->prompts.size(), 2);
    QCOMPARE(count(QStringLiteral("Items")), 2);
    QSqlQuery item = m_folder->exec(QStringLiteral(
        "SELECT ID, Quantity, Manufacturer, PricePer FROM Items WHERE Description = 'Plate'"));
    QVERIFY(item.next());
    const qint64 plate = item.value(0).toLongLong();
    QCOMPARE(item.value(1).toLongLong(), 6);
    QCOMPARE(item.value(2).toString(), QStringLiteral("Ridge Works"));
    QCOMPARE(Money::fromSql(item.value(3)), Money::fromUnits(45000));
    QSqlQuery row = m_folder->exec(QStringLiteral("SELECT ItemID, Quantity, Date, Number FROM ItemReStock"));
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toLongLong(), plate);
    QCOMPARE(row.value(1).toLongLong(), 6);
    QCOMPARE(ReadStoredMoment(row.value(2)), kNow);
    QCOMPARE(row.value(3).toLongLong(), kPlateJob);
    QVERIFY(!row.next());
}

// ---- The job scan and its checks --------------------------------------------------------------

void TestShipJob::scans_data() {
    QTest::addColumn<QStringList>("scans");
    QTest::addColumn<QString>("timeLogStatus"); // a contractor's row of the job, or none
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QList<Shown>>("messages");
    using M = QList<Shown>;
    QTest::newRow("invalid job, then a good one")
        << QStringList({"9999", "A3050", "32768", "3050"}) << "" << true
        << M{{kInvalidJob, 3, true}, {kInvalidJob, 3, true}, {kInvalidJob, 3, true}};
    QTest::newRow("beyond the terminal's numbers: never wrapped")
        << QStringList({"35818", "ESC"}) << "" << false << M{{kInvalidJob, 3, true}};
    QTest::newRow("escape") << QStringList({"esc"}) << "" << false << M{};
    QTest::newRow("sent all") << QStringList({"3050"}) << "X" << false << M{{kSentAll, 10, true}};
    QTest::newRow("received back") << QStringList({"3050"}) << "Z" << true << M{};
}

void TestShipJob::scans() {
    QFETCH(QStringList, scans);
    QFETCH(QString, timeLogStatus);
    QFETCH(bool, opens);
    QFETCH(QList<Shown>, messages);
    // 35818 would be 3050 in sixteen bits.
    if (!timeLogStatus.isEmpty())
        m_shop->addTimeLog(9, kJob, 20, timeLogStatus);
    frmShipJob *window = openShip(scans);
    QCOMPARE(window != nullptr, opens);
    QCOMPARE(m_screens->messages, messages);
    QCOMPARE(m_screens->prompts.first().text, QStringLiteral("Scan Job Number"));
    QCOMPARE(m_screens->prompts.first().wait, 10);
    if (window)
        QCOMPARE(window->jobNo(), kJob);
}

void TestShipJob::trayProgramBusy() {
    std::unique_ptr<QProcess> holder = TrayProgramHolder::start(m_folder->path(), true);
    QVERIFY(holder);
    QVERIFY(!openShip({QStringLiteral("3050")}));
    QCOMPARE(m_screens->messages.size(), 1);
    QCOMPARE(m_screens->messages.first().text,
             QStringLiteral("Tavex is currently processing auto suspend and sign-out!"));
    QVERIFY(TrayProgramHolder::stop(*holder));
}

void TestShipJob::warnings_data() {
    QTest::addColumn<bool>("sequential");
    QTest::addColumn<QString>("rows"); // time-log rows of operation 10 and 20: "10A 20Z", or none
    QTest::addColumn<bool>("supervisor");
    QTest::addColumn<QString>("supervisorScan"); // empty: no scan expected
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("opens");
    QTest::newRow("not sequential, nothing started") << false << "" << false << "" << "" << true;
    QTest::newRow("not sequential, one active") << false << "10A" << false << "" << "" << true;
    QTest::newRow("sequential, an operation without time")
        << true << "10F" << false << "5" << kNotFinished << true;
    QTest::newRow("sequential, an active row") << true << "10A 20Z" << false << "5" << kNotReceived << true;
    QTest::newRow("sequential, out at a contractor") << true << "10F 20V" << false << "5" << kNotReceived << true;
    QTest::newRow("sequential, all done") << true << "10F 20Z" << false << "" << "" << true;
    QTest::newRow("supervisor at the terminal") << true << "10A 20Z" << true << "" << kNotReceived << true;
    QTest::newRow("supervisor scan refused") << true << "10F" << false << "ESC" << kNotFinished << false;
}

void TestShipJob::warnings() {
    QFETCH(bool, sequential);
    QFETCH(QString, rows);
    QFETCH(bool, supervisor);
    QFETCH(QString, supervisorScan);
    QFETCH(QString, warning);
    QFETCH(bool, opens);
    m_folder->exec(QStringLiteral("UPDATE Job SET OrderRequired = ? WHERE JobNo = 3050"), {sequential ? 1 : 0});
    m_shop->addJobOper(kJob, 1, 10);
    m_shop->addJobOper(kJob, 2, 20);
    for (const QString &row : rows.split(u' ', Qt::SkipEmptyParts))
        m_shop->addTimeLog(kWorker, kJob, row.left(2).toLongLong(), row.mid(2));
    if (supervisor)
        setEmployee(kSupervisor, true);
    QStringList scans{QStringLiteral("3050")};
    if (!supervisorScan.isEmpty())
        scans << supervisorScan;
    QCOMPARE(openShip(scans) != nullptr, opens);
    if (warning.isEmpty())
        QVERIFY(m_screens->messages.isEmpty());
    else
        QCOMPARE(m_screens->messages, QList<Shown>({{warning, 3, false}}));
    QCOMPARE(m_screens->prompts.size(), supervisorScan.isEmpty() ? 1 : 2);
    if (!supervisorScan.isEmpty())
        QCOMPARE(m_screens->prompts.at(1).text, kWarningPrompt);
}

// ---- Stock ------------------------------------------------------------------------------------

void TestShipJob::matchAlternatives_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("partNumber");
    QTest::addColumn<bool>("office"); // the office's match finds it too
    QTest::newRow("description as description") << "Bracket" << "Z-9" << true;
    QTest::newRow("part number as part number") << "Other" << "a-1" << true;
    QTest::newRow("part number as description") << "A-1" << "Z-9" << false;
    QTest::newRow("description as part number") << "Other" << "BRACKET" << false;
}

void TestShipJob::matchAlternatives() {
    QFETCH(QString, description);
    QFETCH(QString, partNumber);
    QFETCH(bool, office);
    m_folder->exec(QStringLiteral("DELETE FROM Items"));
    m_folder->exec(QStringLiteral("INSERT INTO Items (Description, PartNumber, Type, Location, Quantity) VALUES "
                                  "(?, ?, ?, ?, 1), ('Unrelated', 'U-1', ?, ?, 1)"),
                   {description, partNumber, m_type, m_place, m_type, m_place});
    QCOMPARE(ItemsMatchingJob(m_folder->db(), kJob, nullptr, JobItemMatch::Crosswise)->size(), 1);
    QCOMPARE(ItemsMatchingJob(m_folder->db(), kJob)->size(), office ? 1 : 0);
    const std::optional<QList<JobStockItem>> listed =
        ItemsForJob(m_folder->db(), kJob, nullptr, JobItemMatch::Crosswise);
    QVERIFY(listed);
    QCOMPARE(listed->size(), 1);
    QCOMPARE(listed->first().description, description);
}

// Cancel in the item list stocks nothing; the shipment stays and the ship window still closes.
void TestShipJob::stockDialogCancelled() {
    QPointer<frmShipJob> window = openShip({QStringLiteral("3050")});
    QVERIFY(window);
    type(window, "txtQtyShipped", QStringLiteral("5"));
    type(window, "txtInvQty", QStringLiteral("3"));
    bool shown = false;
    whenShown<frmItemStockJob>([&](frmItemStockJob *dialog) {
        // The ship window does not close itself behind the dialog.
        QVERIFY(!window->idleTimerEnabled());
        child<Grid>(dialog, QStringLiteral("sprItems"))->selectRow(0);
        child<QPushButton>(dialog, QStringLiteral("cmdCancel"))->click();
        shown = true;
    });
    child<QPushButton>(window, "cmdOK")->click();
    QVERIFY(shown);
    QVERIFY(closed(window));
    QCOMPARE(count(QStringLiteral("JobShip")), 1);
    QCOMPARE(count(QStringLiteral("ItemReStock")), 0);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {m_bracket}).toLongLong(),
             5);
}

void TestShipJob::newItemRefusedOrClosed_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("supervisorScan"); // empty: none asked
    QTest::addColumn<bool>("dialog");
    QTest::newRow("Cancel to a new item") << QMessageBox::Cancel << "" << false;
    QTest::newRow("supervisor refused") << QMessageBox::Ok << "ESC" << false;
    QTest::newRow("item dialog closed") << QMessageBox::Ok << "5" << true;
}

void TestShipJob::newItemRefusedOrClosed() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, supervisorScan);
    QFETCH(bool, dialog);
    QStringList scans{QStringLiteral("3051")};
    if (!supervisorScan.isEmpty())
        scans << supervisorScan;
    QPointer<frmShipJob> window = openShip(scans);
    QVERIFY(window);
    type(window, "txtInvQty", QStringLiteral("4"));
    m_messages->answer(answer);
    bool shown = false;
    if (dialog)
        whenShown<frmItemCreate>([&](frmItemCreate *created) {
            child<QPushButton>(created, QStringLiteral("cmdCancel"))->click();
            shown = true;
        });
    child<QPushButton>(window, "cmdOK")->click();
    QCOMPARE(shown, dialog);
    QVERIFY(closed(window));
    QCOMPARE(count(QStringLiteral("JobShip")), 1);
    QCOMPARE(count(QStringLiteral("Items")), 1);
    QCOMPARE(count(QStringLiteral("ItemReStock")), 0);
}

// The stock-in row cannot be written: the new item goes back with it.
void TestShipJob::failedStockInLeavesNoItem() {
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("ItemReStock"), QStringLiteral("INSERT"),
                          QStringLiteral("Stock-in locked"), {}, &error),
             qPrintable(error));
    NewStockItem item;
    item.description = QStringLiteral("Plate");
    item.partNumber = QStringLiteral("P-8");
    item.units = QStringLiteral("EA");
    item.type = m_type;
    item.location = m_place;
    item.quantity = 6;
    const StockMoveOutcome outcome =
        NewItemFromJob(m_folder->db(), item, kPlateJob, kWorker, StockDate::at(kNow), NewItemFixedCost::None);
    QCOMPARE(outcome.result, StockMoveResult::Failed);
    QVERIFY2(outcome.error.contains(QLatin1String("Stock-in locked")), qPrintable(outcome.error));
    QCOMPARE(count(QStringLiteral("Items")), 1);
    QCOMPARE(count(QStringLiteral("ItemReStock")), 0);

    // In the dialog: a beep with the reason, and the dialog stays open with what was typed.
    frmItemCreate dialog(kPlateJob);
    whenShown<frmItemCreate>([&](frmItemCreate *shown) {
        shown->form()->setType(QStringLiteral("Item Types\\Brackets"), m_type);
        shown->form()->setLocation(QStringLiteral("Locations\\Shelf 3"), m_place);
        auto *units = child<QComboBox>(shown, QStringLiteral("dbcUnits"));
        units->setCurrentIndex(units->findText(QStringLiteral("EA")));
        child<QPushButton>(shown, QStringLiteral("cmdOK"))->click();
        QVERIFY(shown->isVisible());
        QCOMPARE(m_screens->messages.size(), 1);
        QVERIFY(m_screens->messages.first().beeped);
        QVERIFY(m_screens->messages.first().text.contains(QLatin1String("Stock-in locked")));
        QCOMPARE(child<QLineEdit>(shown, QStringLiteral("txtDescription"))->text(), QStringLiteral("Plate"));
        shown->close();
    });
    QVERIFY(!dialog.startUp(QStringLiteral("Plate"), QStringLiteral("P-8"), Money(), 6, false, false));
    QCOMPARE(count(QStringLiteral("Items")), 1);
}

// The location box is there only for a spare quantity; the shipped box takes digits alone.
void TestShipJob::locationBoxFollowsTheSpareQuantity() {
    frmShipJob *window = openShip({QStringLiteral("3050")});
    QVERIFY(window);
    auto *location = child<QComboBox>(window, "cboLocation");
    QVERIFY(!location->isEnabled());
    type(window, "txtQtySpare", QStringLiteral("3"));
    QVERIFY(location->isEnabled());
    type(window, "txtQtySpare", QStringLiteral("0"));
    QVERIFY(!location->isEnabled());
    type(window, "txtQtySpare", QString());
    QVERIFY(!location->isEnabled());
    type(window, "txtQtyShipped", QStringLiteral("1a2'#3-4567890123"));
    QCOMPARE(child<QLineEdit>(window, "txtQtyShipped")->text(), QStringLiteral("123456789"));
    // Spare parts without a location are refused and nothing is written.
    type(window, "txtQtySpare", QStringLiteral("2"));
    child<QPushButton>(window, "cmdOK")->click();
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->last().text, QStringLiteral("Invalid Location."));
    QCOMPARE(m_messages->last().title, QStringLiteral("Shipping"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    QVERIFY(OpenWindow<frmShipJob>());
    QCOMPARE(count(QStringLiteral("JobShip")), 0);
}

// The database refuses the shipment: a beep with the reason, nothing written, the window stays
// with what was typed and no stock dialog opens.
void TestShipJob::failedShipmentKeepsTheWindow() {
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("JobShip"), QStringLiteral("INSERT"),
                          QStringLiteral("Shipments locked"), {}, &error),
             qPrintable(error));
    QPointer<frmShipJob> window = openShip({QStringLiteral("3050")});
    QVERIFY(window);
    type(window, "txtQtyShipped", QStringLiteral("10"));
    type(window, "txtQtySpare", QStringLiteral("2"));
    type(window, "cboLocation", QStringLiteral("Rack 1"));
    type(window, "txtInvQty", QStringLiteral("3"));
    child<QPushButton>(window, "cmdOK")->click();
    QVERIFY(!closed(window));
    QCOMPARE(m_screens->messages.size(), 1);
    QVERIFY(m_screens->messages.first().beeped);
    QVERIFY2(m_screens->messages.first().text.contains(QLatin1String("Shipments locked")),
             qPrintable(m_screens->messages.first().text));
    QVERIFY(m_messages->shown().isEmpty());
    QCOMPARE(count(QStringLiteral("JobShip")), 0);
    QCOMPARE(count(QStringLiteral("SpareParts")), 0);
    QCOMPARE(count(QStringLiteral("ItemReStock")), 0);
    QCOMPARE(child<QLineEdit>(window, "txtQtyShipped")->text(), QStringLiteral("10"));
    QVERIFY(window->idleTimerEnabled());
}

void TestShipJob::idleCloses() {
    QDateTime now = kNow;
    ScanningWindow::SetClock([&now] { return now; });
    QPointer<frmShipJob> window = openShip({QStringLiteral("3050")});
    QVERIFY(window);
    QCOMPARE(window->idleTimer()->interval(), 30000);
    now = kNow.addSecs(29);
    window->idleTick();
    QVERIFY(!closed(window));
    now = kNow.addSecs(30);
    window->idleTick();
    QVERIFY(closed(window));
    QCOMPARE(count(QStringLiteral("JobShip")), 0);
}

int main(int argc, char *argv[]) {
    if (const int code = TrayProgramHolder::runIfAsked(argc, argv); code >= 0)
        return code;
    QApplication app(argc, argv);
    TestShipJob test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shipjob.moc"
