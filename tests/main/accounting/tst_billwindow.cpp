// The bill window driven by its controls' names against the local package: its opening, the
// vendor and order choices and what they clear, the purchase-order window's preset, the options,
// a whole bill sent and recorded, and the history it opens.
#include "AccountingWindows.h"
#include "CurrentUser.h"
#include "DateEdit.h"
#include "DateText.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "StoredDate.h"
#include "TestLedger.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "frmAP.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>
#include <QtTest>

#include <memory>

namespace {
enum Column { SelectCol, ItemCol, PartCol, DescCol, QuantityCol, PriceCol };
} // namespace

class TestBillWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openingFails_data();
    void openingFails();
    void opening();
    void choicesClear();
    void options();
    void presetByOrder();
    void doneWhen();
    void history();
    void cutOffSendSettledThenAsked();
    void registered();

private:
    QPointer<frmAP> open() const {
        auto *window = new frmAP;
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (!window->startUp()) {
            delete window;
            return nullptr;
        }
        window->show();
        return window;
    }
    void addOrder(qint64 order, qint64 vendor, const QString &company) const {
        m_folder->exec(
            QStringLiteral("INSERT INTO POVendor (OrderNumber, VendorID, Company) VALUES (?, ?, ?)"),
            {order, vendor, company});
    }
    void addLine(qint64 order, int number, const QString &part, const QString &description, double price,
                 const QVariant &received) const {
        m_folder->exec(
            QStringLiteral("INSERT INTO POItem (ItemKey, PONumber, ItemNumber, PartNumber, Description, "
                           "UnitPrice, Quantity, ReceivedQuantity) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("%1-%2").arg(order).arg(number), order, number, part, description, price, 200,
             received});
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TestLedger> m_ledger;
    qint64 m_acme = 0;
    qint64 m_baker = 0;
};

void TestBillWindow::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_ledger = std::make_unique<TestLedger>(*m_folder);
    QVERIFY2(m_ledger->isValid(), qPrintable(m_ledger->error()));
    m_folder->exec(QStringLiteral("INSERT INTO Terms (Description, NetDue) VALUES ('Net 30', 30)"));
    m_acme = m_folder->insert(QStringLiteral("INSERT INTO Vendor (Company, Terms, QBSent) VALUES (?, ?, 1)"),
                              {"Acme Plating", "Net 30"}, QStringLiteral("VendID"));
    m_baker = m_folder->insert(QStringLiteral("INSERT INTO Vendor (Company, QBSent) VALUES (?, 0)"),
                               {"Baker Tool"}, QStringLiteral("VendID"));
    addOrder(112, m_acme, QStringLiteral("Acme Plating"));
    addOrder(100, m_acme, QStringLiteral("Acme Plating"));
    addOrder(113, m_baker, QStringLiteral("Baker Tool"));
    addLine(112, 1, QStringLiteral("P-10"), QStringLiteral("Anodize clear"), 2.75, 200);
    addLine(112, 2, QStringLiteral("P-11"), QStringLiteral("Anodize black"), 3.10, 0);
    addLine(100, 1, QStringLiteral("B-1"), QStringLiteral("Bracket"), 1234.5,
            QVariant(QMetaType(QMetaType::Double)));
    const qint64 terms = m_ledger
                             ->scalar(QStringLiteral(
                                 "INSERT INTO Terms (Name, StdDueDays) VALUES ('Net 30', 30) RETURNING ID"))
                             .toLongLong();
    m_ledger->exec(QStringLiteral("INSERT INTO Vendor (Name, TermsID) VALUES ('Acme Plating', ?)"), {terms});
}

void TestBillWindow::cleanup() {
    WindowCatalogue::instance().remove(QStringLiteral("frmAPRecord"));
    WindowCatalogue::instance().remove(QStringLiteral("frmAP"));
    ClearCurrentUser();
    m_ledger.reset();
    m_folder.reset();
}

// ----- Opening -----

void TestBillWindow::openingFails_data() {
    QTest::addColumn<QString>("ruleKind"); // "orders": no purchase order at all
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("no purchase order") << "orders"
                                       << "Warning"
                                       << "You must have at least one PO before you can use this module!";
    QTest::newRow("package not running") << "connect"
                                         << "Quickbooks not Open"
                                         << "Quickbooks must be running for this module to function.";
    QTest::newRow("item list refused") << "status"
                                       << "Error from QuickBooks"
                                       << "The request was refused.";
    QTest::newRow("item list unreadable")
        << "garble"
        << "Error"
        << "The accounting package's item list could not be read, so bills cannot be sent.";
}

void TestBillWindow::openingFails() {
    QFETCH(QString, ruleKind);
    QFETCH(QString, title);
    QFETCH(QString, text);
    if (ruleKind == QLatin1String("orders"))
        m_folder->exec(QStringLiteral("DELETE FROM POVendor"));
    else
        m_ledger->addFailRule(ruleKind, ruleKind == QLatin1String("connect") ? QString()
                                                                             : QStringLiteral("ItemQueryRq"));
    MessageRecorder recorder;
    QVERIFY(!open());
    QCOMPARE(recorder.shown().size(), 1);
    QCOMPARE(recorder.last().title, title);
    QCOMPARE(recorder.last().text, text);
    if (ruleKind == QLatin1String("orders"))
        QCOMPARE(recorder.last().icon, QMessageBox::Critical);
}

void TestBillWindow::opening() {
    MessageRecorder recorder;
    const QPointer<frmAP> window = open();
    QVERIFY(window);
    QVERIFY(recorder.shown().isEmpty());
    QCOMPARE(window->objectName(), QStringLiteral("frmAP"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Send to Accounts Payable"));
    // Percentage items are no bill lines.
    QCOMPARE(window->itemList(), (QStringList{"Freight", "Machining", "Outside Processing"}));
    QVERIFY(window->exchange().requestText().contains(QStringLiteral("<ItemQueryRq requestID=\"\"")));
    auto *company = child<QComboBox>(window, QStringLiteral("dbcCompID"));
    QCOMPARE(comboTexts(company), (QStringList{"Acme Plating", "Baker Tool"}));
    QCOMPARE(company->currentText(), QString());
    QCOMPARE(child<QComboBox>(window, QStringLiteral("dbcPO"))->count(), 0);

    Grid *lines = child<Grid>(window, QStringLiteral("vaSpread1"));
    Grid *charges = child<Grid>(window, QStringLiteral("vaSpread2"));
    for (Grid *grid : {lines, charges}) {
        QStringList captions;
        for (int c = 0; c < grid->columnCount(); ++c)
            captions.append(grid->column(c).caption);
        QCOMPARE(captions,
                 (QStringList{"Select", "Item", "Part #", "Description", "Quantity", "Unit Price"}));
        QCOMPARE(grid->column(QuantityCol).type, GridType::Quantity);
        QCOMPARE(grid->columnChoices(ItemCol), window->itemList());
    }
    QCOMPARE(lines->rowCount(), 0);
    QCOMPARE(gridColumn(charges, DescCol), (QStringList{"Miscellaneous Charges", "Freight Charges", ""}));
    // The quantity and price ranges.
    charges->setCurrentCell(0, QuantityCol);
    QVERIFY(charges->editCell(0, QuantityCol, QStringLiteral("9999999.99")));
    QVERIFY(!charges->editCell(0, QuantityCol, QStringLiteral("10000000")));
    QVERIFY(!charges->editCell(0, QuantityCol, QStringLiteral("-1")));
    QVERIFY(charges->editCell(0, PriceCol, QStringLiteral("-9999999.99")));
    QVERIFY(!charges->editCell(0, PriceCol, QStringLiteral("10000000")));
    QVERIFY(!charges->editCell(0, ItemCol, QStringLiteral("Discount 5%")));

    QVERIFY(!child<QCheckBox>(window, QStringLiteral("Check1"))->isChecked());
    QVERIFY(!child<DateEdit>(window, QStringLiteral("txtInvoiceDate"))->isEnabled());
    QVERIFY(child<QRadioButton>(window, QStringLiteral("optTerm"))->isChecked());
    QVERIFY(!child<DateEdit>(window, QStringLiteral("txtBillDate"))->isEnabled());
    QCOMPARE(child<DateEdit>(window, QStringLiteral("txtBillDate"))->date(), QDate::currentDate());
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtInvoiceNum"))->maxLength(), 20);
    QCOMPARE(child<QGroupBox>(window, QStringLiteral("Frame2"))->title(), QStringLiteral("Optional Fields"));
    for (const auto &[name, text] : {std::pair{"cmdSend", "Send &Selected"},
                                     {"cmdSelAll", "Select &All"},
                                     {"cmdSelNone", "Select &None"},
                                     {"Command1", "Payables &History"},
                                     {"cmdCancel", "D&one"}})
        QCOMPARE(child<QPushButton>(window, QLatin1String(name))->text(), QLatin1String(text));
    child<QPushButton>(window, QStringLiteral("cmdCancel"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

// ----- Choices -----

void TestBillWindow::choicesClear() {
    MessageRecorder recorder;
    const QPointer<frmAP> window = open();
    QVERIFY(window);
    auto *company = child<QComboBox>(window, QStringLiteral("dbcCompID"));
    auto *order = child<QComboBox>(window, QStringLiteral("dbcPO"));
    auto *frame = child<QGroupBox>(window, QStringLiteral("Frame1"));
    auto *number = child<QLineEdit>(window, QStringLiteral("txtInvoiceNum"));
    Grid *lines = child<Grid>(window, QStringLiteral("vaSpread1"));
    Grid *charges = child<Grid>(window, QStringLiteral("vaSpread2"));

    company->setCurrentIndex(0);
    QCOMPARE(comboTexts(order), (QStringList{"112", "100"}));
    QCOMPARE(order->currentText(), QString());
    QCOMPARE(lines->rowCount(), 0);

    order->setCurrentIndex(0);
    QCOMPARE(frame->title(), QStringLiteral("Record Selection - 2 records currently displayed."));
    QCOMPARE(gridColumn(lines, PartCol), (QStringList{"P-10", "P-11"}));
    QCOMPARE(gridColumn(lines, DescCol), (QStringList{"Anodize clear", "Anodize black"}));
    QCOMPARE(lines->value(0, QuantityCol).toDouble(), 200.0);
    QCOMPARE(lines->value(1, QuantityCol).toDouble(), 0.0);
    QCOMPARE(lines->money(1, PriceCol), Money::fromUnits(31000));
    QVERIFY(!lines->isCellEditable(0, PartCol));
    QVERIFY(lines->isCellEditable(0, QuantityCol));
    QVERIFY(charges->isCellEditable(0, DescCol));

    // What the user put in goes with another order.
    QVERIFY(lines->editCell(0, SelectCol, QStringLiteral("1")));
    QVERIFY(lines->editCell(0, ItemCol, QStringLiteral("Machining")));
    QVERIFY(charges->editCell(1, SelectCol, QStringLiteral("1")));
    QVERIFY(charges->editCell(1, QuantityCol, QStringLiteral("2")));
    QVERIFY(charges->editCell(1, DescCol, QStringLiteral("Truck")));
    QVERIFY(charges->editCell(2, PartCol, QStringLiteral("X")));
    number->setText(QStringLiteral("AP-1"));
    auto *check = child<QCheckBox>(window, QStringLiteral("Check1"));
    check->click();

    order->setCurrentIndex(1);
    QCOMPARE(frame->title(), QStringLiteral("Record Selection - 1 record currently displayed."));
    QCOMPARE(lines->rowCount(), 1);
    QCOMPARE(lines->text(0, SelectCol), QStringLiteral("0"));
    QCOMPARE(lines->text(0, ItemCol), QString());
    QVERIFY(lines->value(0, QuantityCol).isNull()); // nothing received
    QCOMPARE(number->text(), QString());
    QCOMPARE(gridColumn(charges, DescCol), (QStringList{"Miscellaneous Charges", "Freight Charges", ""}));
    QCOMPARE(gridColumn(charges, SelectCol), (QStringList{"0", "0", "0"}));
    QCOMPARE(gridColumn(charges, QuantityCol), (QStringList{"", "", ""}));
    QCOMPARE(gridColumn(charges, PartCol), (QStringList{"", "", ""}));
    QVERIFY(check->isChecked()); // the options stay

    // Another vendor empties the order and its lines; the caption keeps the last order's count.
    company->setCurrentIndex(1);
    QCOMPARE(comboTexts(order), QStringList{"113"});
    QCOMPARE(order->currentText(), QString());
    QCOMPARE(lines->rowCount(), 0);
    QCOMPARE(frame->title(), QStringLiteral("Record Selection - 1 record currently displayed."));
    QVERIFY(recorder.shown().isEmpty());
    delete window;
}

void TestBillWindow::options() {
    MessageRecorder recorder;
    const QPointer<frmAP> window = open();
    QVERIFY(window);
    auto *check = child<QCheckBox>(window, QStringLiteral("Check1"));
    auto *invoiceDate = child<DateEdit>(window, QStringLiteral("txtInvoiceDate"));
    auto *dueDate = child<DateEdit>(window, QStringLiteral("txtBillDate"));
    check->click();
    QVERIFY(invoiceDate->isEnabled());
    check->click();
    QVERIFY(!invoiceDate->isEnabled());
    child<QRadioButton>(window, QStringLiteral("optDate"))->click();
    QVERIFY(dueDate->isEnabled());
    child<QRadioButton>(window, QStringLiteral("optTerm"))->click();
    QVERIFY(!dueDate->isEnabled());

    window->chooseOrder(m_acme, 112);
    Grid *lines = child<Grid>(window, QStringLiteral("vaSpread1"));
    Grid *charges = child<Grid>(window, QStringLiteral("vaSpread2"));
    child<QPushButton>(window, QStringLiteral("cmdSelAll"))->click();
    QCOMPARE(gridColumn(lines, SelectCol), (QStringList{"1", "1"}));
    QCOMPARE(gridColumn(charges, SelectCol), (QStringList{"0", "0", "0"}));
    QVERIFY(charges->editCell(0, SelectCol, QStringLiteral("1")));
    child<QPushButton>(window, QStringLiteral("cmdSelNone"))->click();
    QCOMPARE(gridColumn(lines, SelectCol), (QStringList{"0", "0"}));
    QCOMPARE(gridColumn(charges, SelectCol), (QStringList{"1", "0", "0"}));
    QVERIFY(recorder.shown().isEmpty());
    delete window;
}

void TestBillWindow::presetByOrder() {
    MessageRecorder recorder;
    const QPointer<frmAP> window = open();
    QVERIFY(window);
    // As the purchase-order window calls it.
    QVERIFY(
        QMetaObject::invokeMethod(window.data(), "chooseOrder", Q_ARG(qint64, m_acme), Q_ARG(qint64, 100)));
    QCOMPARE(child<QComboBox>(window, QStringLiteral("dbcCompID"))->currentText(),
             QStringLiteral("Acme Plating"));
    QCOMPARE(child<QComboBox>(window, QStringLiteral("dbcPO"))->currentText(), QStringLiteral("100"));
    QCOMPARE(gridColumn(child<Grid>(window, QStringLiteral("vaSpread1")), PartCol), QStringList{"B-1"});

    // A vendor whose first order was made while the window was open.
    const qint64 carver = m_folder->insert(
        QStringLiteral("INSERT INTO Vendor (Company) VALUES ('Carver Cast')"), {}, QStringLiteral("VendID"));
    addOrder(120, carver, QStringLiteral("Carver Cast"));
    addLine(120, 1, QStringLiteral("C-1"), QStringLiteral("Casting"), 9, 4);
    window->chooseOrder(carver, 120);
    QCOMPARE(child<QComboBox>(window, QStringLiteral("dbcCompID"))->currentText(),
             QStringLiteral("Carver Cast"));
    QCOMPARE(child<QComboBox>(window, QStringLiteral("dbcPO"))->currentText(), QStringLiteral("120"));
    QCOMPARE(gridColumn(child<Grid>(window, QStringLiteral("vaSpread1")), DescCol), QStringList{"Casting"});
    QVERIFY(recorder.shown().isEmpty());
    delete window;
}

// ----- Sending -----

void TestBillWindow::doneWhen() {
    MessageRecorder recorder;
    const QPointer<frmAP> window = open();
    QVERIFY(window);
    window->chooseOrder(m_acme, 112);
    Grid *lines = child<Grid>(window, QStringLiteral("vaSpread1"));
    Grid *charges = child<Grid>(window, QStringLiteral("vaSpread2"));
    QVERIFY(lines->editCell(0, SelectCol, QStringLiteral("1")));
    QVERIFY(lines->editCell(0, ItemCol, QStringLiteral("Outside Processing")));
    QVERIFY(charges->editCell(1, SelectCol, QStringLiteral("1")));
    QVERIFY(charges->editCell(1, ItemCol, QStringLiteral("Freight")));
    QVERIFY(charges->editCell(1, QuantityCol, QStringLiteral("1")));
    QVERIFY(charges->editCell(1, PriceCol, QStringLiteral("38.40")));
    child<QCheckBox>(window, QStringLiteral("Check1"))->click();
    child<DateEdit>(window, QStringLiteral("txtInvoiceDate"))->setDate(QDate(2024, 5, 2));
    QVERIFY(child<QRadioButton>(window, QStringLiteral("optTerm"))->isChecked());
    QTest::keyClicks(child<QLineEdit>(window, QStringLiteral("txtInvoiceNum")), QStringLiteral("AP-5531"));
    child<QPushButton>(window, QStringLiteral("cmdSend"))->click();

    QCOMPARE(recorder.texts(), QStringList{"Successfully sent to Quickbooks."});
    QCOMPARE(recorder.last().title, QStringLiteral("Success"));
    const QString request = window->exchange().requestText();
    QVERIFY(request.contains(QStringLiteral("<TxnDate>2024-05-02</TxnDate>")));
    QVERIFY(!request.contains(QStringLiteral("DueDate")));
    QVERIFY(request.contains(QStringLiteral("<RefNumber>AP-5531</RefNumber>")));
    QVERIFY(request.contains(QStringLiteral("<FullName>Acme Plating</FullName>")));

    QSqlQuery bill =
        m_ledger->exec(QStringLiteral("SELECT ID, RefNumber, TxnDate, DueDate, AmountDue FROM Bill"));
    QVERIFY(bill.next());
    QCOMPARE(bill.value(1).toString(), QStringLiteral("AP-5531"));
    QCOMPARE(bill.value(2).toString(), QStringLiteral("2024-05-02"));
    QCOMPARE(bill.value(3).toString(), QStringLiteral("2024-06-01"));
    QCOMPARE(Money::fromSql(bill.value(4)), Money::fromUnits(5884000));
    QVERIFY(!bill.next());
    QSqlQuery billed =
        m_ledger->exec(QStringLiteral("SELECT i.Name, l.Description, l.Quantity, l.Cost, l.Amount FROM "
                                      "BillLine l JOIN Item i ON i.ID = l.ItemID "
                                      "ORDER BY l.ID"));
    const QList<QStringList> expected{{"Outside Processing", "P-10 Anodize clear", "200", "2.75", "550"},
                                      {"Freight", " Freight Charges", "1", "38.4", "38.4"}};
    for (const QStringList &line : expected) {
        QVERIFY(billed.next());
        QCOMPARE(billed.value(0).toString(), line[0]);
        QCOMPARE(billed.value(1).toString(), line[1]);
        for (int i = 2; i < 5; ++i)
            QCOMPARE(billed.value(i).toDouble(), line[i].toDouble());
    }
    QVERIFY(!billed.next());

    QSqlQuery sent = m_folder->exec(
        QStringLiteral("SELECT POID, Description, Quantity, SentDate FROM SentAP ORDER BY ID"));
    for (const auto &[description, quantity] :
         {std::pair{"P-10 Anodize clear", 200.0}, {" Freight Charges", 1.0}}) {
        QVERIFY(sent.next());
        QCOMPARE(sent.value(0).toLongLong(), qint64(112));
        QCOMPARE(sent.value(1).toString(), QLatin1String(description));
        QCOMPARE(sent.value(2).toDouble(), quantity);
        QCOMPARE(ReadStoredDate(sent.value(3)), QDate::currentDate());
    }
    QVERIFY(!sent.next());
    // A bill changes no order line.
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT ReceivedQuantity FROM POItem WHERE ItemKey = '112-1'"))
                 .toDouble(),
             200.0);

    // The window stays as it was; the second line, received 0, stops the next sending.
    recorder.clear();
    QVERIFY(lines->editCell(1, SelectCol, QStringLiteral("1")));
    QVERIFY(lines->editCell(1, ItemCol, QStringLiteral("Outside Processing")));
    child<QPushButton>(window, QStringLiteral("cmdSend"))->click();
    QCOMPARE(
        recorder.texts(),
        QStringList{"One or more of the received quantities is zero. Please enter the correct quantity."});
    QCOMPARE(recorder.last().title, QStringLiteral("Zero Quantity"));
    QCOMPARE(m_ledger->scalar(QStringLiteral("SELECT count(*) FROM Bill")).toInt(), 1);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM SentAP")).toInt(), 2);

    // Without an item on a ticked line nothing goes either.
    recorder.clear();
    QVERIFY(lines->editCell(1, ItemCol, QVariant()));
    child<QPushButton>(window, QStringLiteral("cmdSend"))->click();
    QCOMPARE(recorder.texts(), QStringList{"Please select an item type for each line item."});
    QCOMPARE(recorder.last().title, QStringLiteral("Select Item Type"));
    QCOMPARE(m_ledger->scalar(QStringLiteral("SELECT count(*) FROM Bill")).toInt(), 1);
    delete window;
}

// A bill whose answer was lost is recorded when the window next opens; sending its line again
// then asks first.
void TestBillWindow::cutOffSendSettledThenAsked() {
    const auto tickFirstLine = [](frmAP *window) {
        Grid *lines = child<Grid>(window, QStringLiteral("vaSpread1"));
        return lines->editCell(0, SelectCol, QStringLiteral("1")) &&
               lines->editCell(0, ItemCol, QStringLiteral("Outside Processing"));
    };
    {
        MessageRecorder recorder;
        const ScopedRequestProcessorFactory losing(
            [path = m_folder->path()] { return std::make_unique<AnswerLosingPackage>(path); });
        const QPointer<frmAP> window = open();
        QVERIFY(window);
        window->chooseOrder(m_acme, 112);
        QVERIFY(tickFirstLine(window));
        child<QPushButton>(window, QStringLiteral("cmdSend"))->click();
        QCOMPARE(recorder.texts(), QStringList{AnswerLosingPackage::kLostAnswerText});
        delete window;
    }
    QCOMPARE(m_ledger->scalar(QStringLiteral("SELECT count(*) FROM Bill")).toInt(), 1);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM SentAP")).toInt(), 0);

    MessageRecorder recorder;
    const QPointer<frmAP> window = open();
    QVERIFY(window);
    QCOMPARE(recorder.texts().size(), 1);
    QVERIFY2(recorder.texts().first().contains(QStringLiteral(
                 "In Quickbooks, now recorded as sent:\nBill for Acme Plating, PO 112 (1 line, begun ")),
             qPrintable(recorder.texts().first()));
    QSqlQuery sent =
        m_folder->exec(QStringLiteral("SELECT POID, Description, Quantity, SentDate FROM SentAP"));
    QVERIFY(sent.next());
    QCOMPARE(sent.value(0).toLongLong(), qint64(112));
    QCOMPARE(sent.value(1).toString(), QStringLiteral("P-10 Anodize clear"));
    QCOMPARE(sent.value(2).toDouble(), 200.0);
    QCOMPARE(ReadStoredDate(sent.value(3)), QDate::currentDate());
    QVERIFY(!sent.next());

    recorder.clear();
    recorder.answer(QMessageBox::No);
    window->chooseOrder(m_acme, 112);
    QVERIFY(tickFirstLine(window));
    child<QPushButton>(window, QStringLiteral("cmdSend"))->click();
    QCOMPARE(recorder.texts(),
             QStringList{QStringLiteral("These lines were sent to Quickbooks before:\n\nP-10 "
                                        "Anodize clear: billed %1\n\nSend them again? No "
                                        "sends the bill without them.")
                             .arg(ShortDate(QDate::currentDate()))});
    QCOMPARE(m_ledger->scalar(QStringLiteral("SELECT count(*) FROM Bill")).toInt(), 1);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM PendingSend")).toInt(), 0);
    delete window;
}

void TestBillWindow::history() {
    CurrentUser = m_folder->builtInUserId();
    int opened = 0;
    QString readOrder;
    WindowCatalogue::instance().add(
        {QStringLiteral("frmAPRecord"), QStringLiteral("mnuAP"), QString(), false, {}, [&](QWidget *parent) {
             ++opened;
             readOrder = child<QComboBox>(parent, QStringLiteral("dbcPO"))->currentText();
         }});
    MessageRecorder recorder;
    const QPointer<frmAP> window = open();
    QVERIFY(window);
    auto *history = child<QPushButton>(window, QStringLiteral("Command1"));
    history->click();
    QCOMPARE(recorder.texts(), QStringList{"Please select a company and PO."});
    QCOMPARE(recorder.last().title, QStringLiteral("Nothing Selected"));
    QCOMPARE(opened, 0);
    // Sending without a choice says the same.
    recorder.clear();
    child<QPushButton>(window, QStringLiteral("cmdSend"))->click();
    QCOMPARE(recorder.texts(), QStringList{"Please select a company and PO."});

    recorder.clear();
    window->chooseOrder(m_acme, 112);
    history->click();
    QVERIFY(recorder.shown().isEmpty());
    QCOMPARE(opened, 1);
    QCOMPARE(readOrder, QStringLiteral("112"));
    delete window;
}

void TestBillWindow::registered() {
    CurrentUser = m_folder->builtInUserId();
    RegisterAccountingWindows(WindowCatalogue::instance());
    QCOMPARE(WindowCatalogue::instance().windowForMenuItem(QStringLiteral("mnuAP")), QStringLiteral("frmAP"));
    QCOMPARE(WindowCatalogue::instance().entry(QStringLiteral("frmAP"))->right, QStringLiteral("mnuAP"));
    MessageRecorder recorder;
    // As the purchase-order window opens and presets it.
    QPointer<QWidget> payables = OpenWindow(QStringLiteral("frmAP"));
    QVERIFY(payables);
    QVERIFY(
        QMetaObject::invokeMethod(payables.data(), "chooseOrder", Q_ARG(qint64, m_acme), Q_ARG(qint64, 112)));
    QCOMPARE(child<QComboBox>(payables, QStringLiteral("dbcPO"))->currentText(), QStringLiteral("112"));
    QVERIFY(recorder.shown().isEmpty());
    payables->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete payables.data();
}

QTEST_MAIN(TestBillWindow)
#include "tst_billwindow.moc"
