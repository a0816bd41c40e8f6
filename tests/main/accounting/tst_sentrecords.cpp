// The sent-record windows of invoices and bills: the list of one purchase order as the opener's PO
// box names it, the caption's count, deleting the selected rows in one transaction by the button
// and the keys, and the opening through the catalogue with the opener's right.
#include "AccountingWindows.h"
#include "CurrentUser.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "SentRecords.h"
#include "SentRecordsWindow.h"
#include "StoredDate.h"
#include "TavexLibrary.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "WindowCatalogue.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(SentRecordKind)

namespace {
enum class Trigger { Button, DeleteKey, BackspaceKey };
} // namespace
Q_DECLARE_METATYPE(Trigger)

namespace {
const QString kQuestionTitle = QStringLiteral("Delete Row?");

QString openerName(SentRecordKind kind) {
    return kind == SentRecordKind::Invoice ? QStringLiteral("frmInvoice") : QStringLiteral("frmAP");
}

QString question(SentRecordKind kind) {
    return kind == SentRecordKind::Invoice ? QStringLiteral("Delete selected Invoice record(s)?")
                                           : QStringLiteral("Delete selected Accounts Payable record?");
}

// The window that sends the documents, as far as the records window reads it: its PO box.
class FakeOpener : public QWidget {
public:
    FakeOpener(SentRecordKind kind, const QString &po) : po(new QComboBox(this)) {
        setObjectName(openerName(kind));
        this->po->setObjectName(QStringLiteral("dbcPO"));
        this->po->setEditable(true);
        this->po->setCurrentText(po);
    }
    QComboBox *po;
};

void act(SentRecordsWindow *window, Trigger trigger) {
    switch (trigger) {
    case Trigger::Button:
        window->findChild<QPushButton *>(QStringLiteral("cmdDelete"))->click();
        break;
    case Trigger::DeleteKey:
        QTest::keyClick(window->list(), Qt::Key_Delete);
        break;
    case Trigger::BackspaceKey:
        QTest::keyClick(window->list(), Qt::Key_Backspace);
        break;
    }
}

void selectRows(Grid *grid, const QList<int> &rows) {
    grid->clearSelection();
    for (const int row : rows)
        grid->selectionModel()->select(grid->model()->index(row, 1),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QStringList descriptions(const Grid *grid) {
    QStringList out;
    const int column = grid->columnOf(QStringLiteral("Description"));
    for (int row = 0; row < grid->rowCount(); ++row)
        out << grid->text(row, column);
    return out;
}

void addKindRows() {
    QTest::addColumn<SentRecordKind>("kind");
    QTest::newRow("invoice") << SentRecordKind::Invoice;
    QTest::newRow("payables") << SentRecordKind::Payables;
}
} // namespace

class TestSentRecords : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void columns_data();
    void columns();
    void listByOrder_data();
    void listByOrder();
    void deleteSelected_data();
    void deleteSelected();
    void otherKeysDoNothing_data();
    void otherKeysDoNothing();
    void nothingSelected_data();
    void nothingSelected();
    void emptyListDoesNothing_data();
    void emptyListDoesNothing();
    void cancelDeletesNothing_data();
    void cancelDeletesNothing();
    void deleteIsOneTransaction_data();
    void deleteIsOneTransaction();
    void deletedElsewhere_data();
    void deletedElsewhere();
    void openerOrderChanged_data();
    void openerOrderChanged();
    void openerClosed_data();
    void openerClosed();
    void catalogue_data();
    void catalogue();

private:
    // A record of the kind for the PO text (a number for payables).
    qint64 addRecord(SentRecordKind kind, const QString &po, const QString &description, double quantity = 1,
                     const QString &invoiceNo = QStringLiteral("1")) const;
    int count(SentRecordKind kind) const {
        return m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + SentRecordTable(kind)).toInt();
    }
    // The records window of the kind, read as it opens.
    std::unique_ptr<SentRecordsWindow> open(SentRecordKind kind) const;
    // Three records of "A" (descriptions One, Two, Three) and one of "B" (Other), with an opener on A.
    void threeAndOther(SentRecordKind kind);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<FakeOpener> m_opener;
    QString m_orderA;
    QString m_orderB;
};

void TestSentRecords::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
}

void TestSentRecords::cleanup() {
    ClearCurrentUser();
    m_opener.reset();
    m_messages.reset();
    m_folder.reset();
}

qint64 TestSentRecords::addRecord(SentRecordKind kind, const QString &po, const QString &description,
                                  double quantity, const QString &invoiceNo) const {
    const QVariant sent = StoredDate(QDate(2024, 5, 2));
    if (kind == SentRecordKind::Invoice)
        return m_folder->insert(QStringLiteral("INSERT INTO SentInvoice (POID, InvoiceNo, Description, "
                                               "Quantity, SentDate) VALUES (?, ?, ?, ?, ?)"),
                                {po, invoiceNo, description, quantity, sent}, QStringLiteral("ID"));
    return m_folder->insert(
        QStringLiteral("INSERT INTO SentAP (POID, Description, Quantity, SentDate) VALUES (?, ?, ?, ?)"),
        {po.toLongLong(), description, quantity, sent}, QStringLiteral("ID"));
}

std::unique_ptr<SentRecordsWindow> TestSentRecords::open(SentRecordKind kind) const {
    std::unique_ptr<SentRecordsWindow> window;
    if (kind == SentRecordKind::Invoice)
        window = std::make_unique<frmInvoiceRecord>();
    else
        window = std::make_unique<frmAPRecord>();
    window->startUp();
    return window;
}

void TestSentRecords::threeAndOther(SentRecordKind kind) {
    m_orderA = kind == SentRecordKind::Invoice ? QStringLiteral("PO-7781") : QStringLiteral("112");
    m_orderB = kind == SentRecordKind::Invoice ? QStringLiteral("PO-7782") : QStringLiteral("113");
    addRecord(kind, m_orderA, QStringLiteral("One"));
    addRecord(kind, m_orderB, QStringLiteral("Other"));
    addRecord(kind, m_orderA, QStringLiteral("Two"));
    addRecord(kind, m_orderA, QStringLiteral("Three"));
    m_opener = std::make_unique<FakeOpener>(kind, m_orderA);
}

// ----- The list -----

void TestSentRecords::columns_data() {
    addKindRows();
}

void TestSentRecords::columns() {
    QFETCH(SentRecordKind, kind);
    addRecord(kind, QStringLiteral("112"), QStringLiteral("A-1 Bolt"), 10, QStringLiteral("7"));
    m_opener = std::make_unique<FakeOpener>(kind, QStringLiteral("112"));
    const auto window = open(kind);
    QCOMPARE(window->objectName(), kind == SentRecordKind::Invoice ? QStringLiteral("frmInvoiceRecord")
                                                                   : QStringLiteral("frmAPRecord"));
    QCOMPARE(window->windowTitle(), kind == SentRecordKind::Invoice
                                        ? QStringLiteral("Invoice Records")
                                        : QStringLiteral("Accounts Payable Records"));
    const Grid *grid = window->list();
    QStringList shown;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            shown << grid->column(c).caption;
    QStringList expected{QStringLiteral("Description"), QStringLiteral("Quantity"), QStringLiteral("Date")};
    if (kind == SentRecordKind::Invoice)
        expected.prepend(QStringLiteral("Invoice #"));
    QCOMPARE(shown, expected);
    QVERIFY(grid->isColumnHidden(grid->columnOf(QStringLiteral("ID"))));
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->text(0, grid->columnOf(QStringLiteral("Quantity"))), QLocale().toString(10.0, 'f', 2));
    QCOMPARE(grid->value(0, grid->columnOf(QStringLiteral("SentDate"))).toDate(), QDate(2024, 5, 2));
    if (kind == SentRecordKind::Invoice)
        QCOMPARE(grid->text(0, grid->columnOf(QStringLiteral("InvoiceNo"))), QStringLiteral("7"));
    for (const char *button : {"cmdOK", "cmdDelete", "cmdCancel"})
        QVERIFY(window->findChild<QPushButton *>(QLatin1String(button)));
    QVERIFY(window->findChild<QWidget *>(QStringLiteral("fraButtons")));
}

void TestSentRecords::listByOrder_data() {
    QTest::addColumn<SentRecordKind>("kind");
    // "po|description" in the order they are recorded.
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("po");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("caption");

    const QStringList invoices{"PO-7781|Bolt",    "PO-7782|Nut", "7781|Plain",
                               "PO-7781|Bracket", "PO|Short",    "PO-7781X|Longer"};
    QTest::newRow("invoice, hyphen") << SentRecordKind::Invoice << invoices << "PO-7781"
                                     << QStringList{"Bolt", "Bracket"} << "2 Records sent to Quickbooks";
    QTest::newRow("invoice, digits only") << SentRecordKind::Invoice << invoices << "7781"
                                          << QStringList{"Plain"} << "1 Record sent to Quickbooks";
    QTest::newRow("invoice, letters") << SentRecordKind::Invoice << invoices << "PO" << QStringList{"Short"}
                                      << "1 Record sent to Quickbooks";
    QTest::newRow("invoice, other letter case") << SentRecordKind::Invoice << invoices << "po-7781x"
                                                << QStringList{"Longer"} << "1 Record sent to Quickbooks";
    QTest::newRow("invoice, none") << SentRecordKind::Invoice << invoices << "PO-9" << QStringList{}
                                   << "0 Records sent to Quickbooks";
    QTest::newRow("invoice, three") << SentRecordKind::Invoice
                                    << QStringList{"A-1|x", "A-1|y", "A-2|w", "A-1|z"} << "A-1"
                                    << QStringList{"x", "y", "z"} << "3 Records sent to Quickbooks";

    const QStringList bills{"112|Anodize clear", "113|Other", "112|Anodize black", "1120|Longer"};
    QTest::newRow("payables") << SentRecordKind::Payables << bills << "112"
                              << QStringList{"Anodize clear", "Anodize black"}
                              << "2 Records sent to Quickbooks";
    QTest::newRow("payables, one") << SentRecordKind::Payables << bills << "1120" << QStringList{"Longer"}
                                   << "1 Record sent to Quickbooks";
    QTest::newRow("payables, not a number")
        << SentRecordKind::Payables << bills << "PO-112" << QStringList{} << "0 Records sent to Quickbooks";
    QTest::newRow("payables, empty") << SentRecordKind::Payables << bills << "" << QStringList{}
                                     << "0 Records sent to Quickbooks";
    QTest::newRow("payables, none") << SentRecordKind::Payables << bills << "999" << QStringList{}
                                    << "0 Records sent to Quickbooks";
    QTest::newRow("payables, three") << SentRecordKind::Payables << QStringList{"5|x", "5|y", "6|w", "5|z"}
                                     << "5" << QStringList{"x", "y", "z"} << "3 Records sent to Quickbooks";
}

void TestSentRecords::listByOrder() {
    QFETCH(SentRecordKind, kind);
    QFETCH(QStringList, records);
    QFETCH(QString, po);
    QFETCH(QStringList, expected);
    QFETCH(QString, caption);
    for (const QString &record : records)
        addRecord(kind, record.section(u'|', 0, 0), record.section(u'|', 1));
    m_opener = std::make_unique<FakeOpener>(kind, po);
    const auto window = open(kind);
    QCOMPARE(window->poText(), po);
    QCOMPARE(descriptions(window->list()), expected);
    QCOMPARE(window->listFrame()->title(), caption);
    QCOMPARE(SentRecordsCaption(int(expected.size())), caption);
    QVERIFY(m_messages->shown().isEmpty());
}

// ----- Deleting -----

void TestSentRecords::deleteSelected_data() {
    QTest::addColumn<SentRecordKind>("kind");
    QTest::addColumn<Trigger>("trigger");
    for (const auto &[name, kind] :
         {std::pair{"invoice", SentRecordKind::Invoice}, std::pair{"payables", SentRecordKind::Payables}}) {
        QTest::addRow("%s, button", name) << kind << Trigger::Button;
        QTest::addRow("%s, Delete", name) << kind << Trigger::DeleteKey;
        QTest::addRow("%s, Backspace", name) << kind << Trigger::BackspaceKey;
    }
}

void TestSentRecords::deleteSelected() {
    QFETCH(SentRecordKind, kind);
    QFETCH(Trigger, trigger);
    threeAndOther(kind);
    const auto window = open(kind);
    QCOMPARE(window->listFrame()->title(), QStringLiteral("3 Records sent to Quickbooks"));
    selectRows(window->list(), {0, 2});
    m_messages->answer(QMessageBox::Ok);
    act(window.get(), trigger);

    QCOMPARE(m_messages->shown().size(), 1);
    const MessageRequest asked = m_messages->last();
    QCOMPARE(asked.text, question(kind));
    QCOMPARE(asked.title, kQuestionTitle);
    QCOMPARE(asked.icon, QMessageBox::NoIcon);
    QCOMPARE(asked.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(descriptions(window->list()), QStringList{QStringLiteral("Two")});
    QCOMPARE(window->listFrame()->title(), QStringLiteral("1 Record sent to Quickbooks"));
    QCOMPARE(count(kind), 2); // Two, and the other order's row
}

void TestSentRecords::otherKeysDoNothing_data() {
    addKindRows();
}

void TestSentRecords::otherKeysDoNothing() {
    QFETCH(SentRecordKind, kind);
    threeAndOther(kind);
    const auto window = open(kind);
    selectRows(window->list(), {0});
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Minus})
        QTest::keyClick(window->list(), key);
    QVERIFY(m_messages->shown().isEmpty());
    QCOMPARE(count(kind), 4);
    QCOMPARE(descriptions(window->list()),
             (QStringList{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}));
}

void TestSentRecords::nothingSelected_data() {
    deleteSelected_data();
}

void TestSentRecords::nothingSelected() {
    QFETCH(SentRecordKind, kind);
    QFETCH(Trigger, trigger);
    threeAndOther(kind);
    const auto window = open(kind);
    window->list()->setCurrentCell(1, 1);
    window->list()->clearSelection();
    act(window.get(), trigger);
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->last().text, QStringLiteral("No Records Selected!"));
    QCOMPARE(m_messages->last().title, QStringLiteral("Error"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
    QCOMPARE(m_messages->last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(count(kind), 4);
}

void TestSentRecords::emptyListDoesNothing_data() {
    deleteSelected_data();
}

void TestSentRecords::emptyListDoesNothing() {
    QFETCH(SentRecordKind, kind);
    QFETCH(Trigger, trigger);
    addRecord(kind, QStringLiteral("5"), QStringLiteral("Elsewhere"));
    m_opener = std::make_unique<FakeOpener>(kind, QStringLiteral("6"));
    const auto window = open(kind);
    QCOMPARE(window->listFrame()->title(), QStringLiteral("0 Records sent to Quickbooks"));
    act(window.get(), trigger);
    QVERIFY(m_messages->shown().isEmpty());
    QCOMPARE(count(kind), 1);
}

void TestSentRecords::cancelDeletesNothing_data() {
    addKindRows();
}

void TestSentRecords::cancelDeletesNothing() {
    QFETCH(SentRecordKind, kind);
    threeAndOther(kind);
    const auto window = open(kind);
    selectRows(window->list(), {0, 1});
    m_messages->answer(QMessageBox::Cancel);
    window->cmdDelete_Click();
    QCOMPARE(m_messages->texts(), QStringList{question(kind)});
    QCOMPARE(count(kind), 4);
    QCOMPARE(descriptions(window->list()),
             (QStringList{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}));
    QCOMPARE(window->list()->selectedRows(), (QList<int>{0, 1}));
}

void TestSentRecords::deleteIsOneTransaction_data() {
    addKindRows();
}

void TestSentRecords::deleteIsOneTransaction() {
    QFETCH(SentRecordKind, kind);
    threeAndOther(kind);
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), SentRecordTable(kind), QStringLiteral("DELETE"),
                          QStringLiteral("kept on purpose"), QStringLiteral("OLD.Description = 'Three'"),
                          &error),
             qPrintable(error));
    const auto window = open(kind);
    selectRows(window->list(), {0, 2}); // One goes first, then Three fails
    m_messages->answer(QMessageBox::Ok);
    window->cmdDelete_Click();
    QCOMPARE(m_messages->shown().size(), 2);
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    QVERIFY2(m_messages->last().text.contains(QStringLiteral("kept on purpose")),
             qPrintable(m_messages->last().text));
    QCOMPARE(count(kind), 4);
    QCOMPARE(window->listFrame()->title(), QStringLiteral("3 Records sent to Quickbooks"));
}

void TestSentRecords::deletedElsewhere_data() {
    addKindRows();
}

void TestSentRecords::deletedElsewhere() {
    QFETCH(SentRecordKind, kind);
    threeAndOther(kind);
    const auto window = open(kind);
    // Another workstation takes "One" while this list still shows it.
    m_folder->exec(QStringLiteral("DELETE FROM %1 WHERE Description = 'One'").arg(SentRecordTable(kind)));
    selectRows(window->list(), {0, 1});
    m_messages->answer(QMessageBox::Ok);
    window->cmdDelete_Click();
    QCOMPARE(m_messages->texts(), QStringList{question(kind)});
    QCOMPARE(descriptions(window->list()), QStringList{QStringLiteral("Three")});
    QCOMPARE(window->listFrame()->title(), QStringLiteral("1 Record sent to Quickbooks"));

    // The rule itself: the row that was there counts, the one already gone is no failure.
    const qint64 kept = addRecord(kind, m_orderA, QStringLiteral("Four"));
    const SentRecordsDeleted deleted = DeleteSentRecords(m_folder->db(), kind, {kept, kept + 1000});
    QVERIFY2(deleted.ok, qPrintable(deleted.error));
    QCOMPARE(deleted.removed, 1);
}

void TestSentRecords::openerOrderChanged_data() {
    addKindRows();
}

void TestSentRecords::openerOrderChanged() {
    QFETCH(SentRecordKind, kind);
    threeAndOther(kind);
    const auto window = open(kind);
    m_opener->po->setCurrentText(m_orderB);
    selectRows(window->list(), {1});
    m_messages->answer(QMessageBox::Ok);
    window->cmdDelete_Click();
    QCOMPARE(window->poText(), m_orderB);
    QCOMPARE(descriptions(window->list()), QStringList{QStringLiteral("Other")});
    QCOMPARE(window->listFrame()->title(), QStringLiteral("1 Record sent to Quickbooks"));
    QCOMPARE(count(kind), 3);
}

void TestSentRecords::openerClosed_data() {
    addKindRows();
}

void TestSentRecords::openerClosed() {
    QFETCH(SentRecordKind, kind);
    threeAndOther(kind);
    const auto window = open(kind);
    m_opener.reset();
    selectRows(window->list(), {1});
    m_messages->answer(QMessageBox::Ok);
    window->cmdDelete_Click();
    QCOMPARE(window->poText(), m_orderA);
    QCOMPARE(descriptions(window->list()), (QStringList{QStringLiteral("One"), QStringLiteral("Three")}));
    QCOMPARE(window->listFrame()->title(), QStringLiteral("2 Records sent to Quickbooks"));
}

// ----- The catalogue -----

void TestSentRecords::catalogue_data() {
    QTest::addColumn<SentRecordKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("otherRight");
    QTest::newRow("invoice") << SentRecordKind::Invoice << "frmInvoiceRecord"
                             << "mnuInvoice"
                             << "mnuAP";
    QTest::newRow("payables") << SentRecordKind::Payables << "frmAPRecord"
                              << "mnuAP"
                              << "mnuInvoice";
}

void TestSentRecords::catalogue() {
    QFETCH(SentRecordKind, kind);
    QFETCH(QString, name);
    QFETCH(QString, right);
    QFETCH(QString, otherRight);
    WindowCatalogue &catalogue = WindowCatalogue::instance();
    RegisterAccountingWindows(catalogue);
    const auto entry = catalogue.entry(name);
    QVERIFY(entry);
    QCOMPARE(entry->right, right);
    // The menu item is the sending window's, whichever registration runs first.
    QVERIFY(entry->menuItem.isEmpty());
    QVERIFY(catalogue.windowForMenuItem(right).compare(name, Qt::CaseInsensitive) != 0);

    threeAndOther(kind);
    const qint32 group = m_folder->addGroup(QStringLiteral("Office"), {otherRight});
    SetCurrentUser(
        QStringLiteral("clerk"),
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group),
        group);
    QVERIFY(!OpenWindow(name));
    QCOMPARE(m_messages->texts(), QStringList{NoRightToOpenMessage()});

    m_messages->clear();
    const qint32 allowed = m_folder->addGroup(QStringLiteral("Invoicing"), {right});
    SetCurrentUser(
        QStringLiteral("biller"),
        m_folder->addUser(QStringLiteral("biller"), QStringLiteral("Biller"), QStringLiteral("pw"), allowed),
        allowed);
    const QPointer<SentRecordsWindow> window = OpenWindow<SentRecordsWindow>(name);
    QVERIFY(window);
    QCOMPARE(window->kind(), kind);
    QCOMPARE(descriptions(window->list()),
             (QStringList{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}));
    QVERIFY(m_messages->shown().isEmpty());
    window->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    QVERIFY(!IsFormLoaded(name));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
}

QTEST_MAIN(TestSentRecords)
#include "tst_sentrecords.moc"
