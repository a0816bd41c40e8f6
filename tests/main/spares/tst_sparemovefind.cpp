// Moving a customer's spare parts to another location, and finding batches by their part number:
// the rules on their own, then the move dialog, the find dialog and its found list driven by their
// controls.
#include "Globals.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "SpareMoveRules.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "frmSpareFind.h"
#include "frmSpareFound.h"
#include "frmSpareMove.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {
constexpr qint64 kAcme = 4;
constexpr qint64 kOther = 9;

struct Chosen {
    qint64 custId = 0;
    QString location;
    qint64 index = 0;
    int calls = 0;
};
} // namespace

class TestSpareMoveFind : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void move_data();
    void move();
    void moveSkipsGoneBatches();
    void moveFailureRollsBack();
    void moveRefusesLongLocation();
    void locations();

    void find_data();
    void find();
    void place();

    void moveRefusesEmptySelection();
    void moveDialog();
    void moveDialogCutsLocation();
    void moveDialogCancel();
    void moveDialogFailure();

    void findDialogKeys();
    void findDialogLists();
    void findBlank_data();
    void findBlank();
    void findNoMatch();
    void foundListKeys_data();
    void foundListKeys();
    void foundBatchGone();

private:
    qint64 addBatch(qint64 custId, const QVariant &part, const QString &location, qint64 empId = 17);
    // Every field of the batch as text, by field name in lower case.
    QHash<QString, QString> batch(qint64 index) const;
    int batchCount(const QString &location) const;
    SpareBatchChosen recordChoice() {
        return [this](qint64 custId, QString location, qint64 index) {
            m_chosen.custId = custId;
            m_chosen.location = location;
            m_chosen.index = index;
            ++m_chosen.calls;
        };
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    QHash<QString, qint64> m_part; // the batches of the find table, by part number
    Chosen m_chosen;
};

void TestSpareMoveFind::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    m_part.clear();
    m_chosen = {};
}

void TestSpareMoveFind::cleanup() {
    m_messages.reset();
    m_folder.reset();
}

qint64 TestSpareMoveFind::addBatch(qint64 custId, const QVariant &part, const QString &location,
                                   qint64 empId) {
    return m_folder->insert(
        QStringLiteral("INSERT INTO SpareParts (SPartNo, SCustID, SJobNo, SDate, SPONo, SSpareQty, SJobQty, "
                       "SLocation, SparePrice, SpareTotPrice, SEmpID, Notes) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {part, custId, 2041, QStringLiteral("2025-12-24"), QStringLiteral("PO-77"), 5, 12, location, 31.25,
         156.25, empId, QStringLiteral("top shelf")},
        QStringLiteral("Index"));
}

QHash<QString, QString> TestSpareMoveFind::batch(qint64 index) const {
    QSqlQuery q = m_folder->exec(QStringLiteral("SELECT * FROM SpareParts WHERE \"index\" = ?"), {index});
    QHash<QString, QString> fields;
    if (!q.next())
        return fields;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        fields.insert(record.fieldName(i).toLower(), q.value(i).toString());
    return fields;
}

int TestSpareMoveFind::batchCount(const QString &location) const {
    return m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM SpareParts WHERE SLocation = ?"), {location})
        .toInt();
}

// ---------------------------------------------------------------------------------------------
// The move

void TestSpareMoveFind::move_data() {
    QTest::addColumn<QString>("location");
    QTest::newRow("a new location") << "Rack 9";
    QTest::newRow("spaces kept") << " Bay 2 ";
    QTest::newRow("empty") << "";
    QTest::newRow("25 characters") << QString(25, u'x');
}

void TestSpareMoveFind::move() {
    QFETCH(QString, location);
    const qint64 a = addBatch(kAcme, QStringLiteral("A-1"), QStringLiteral("Rack 1"));
    const qint64 b = addBatch(kAcme, QStringLiteral("B-2"), QStringLiteral("Rack 1"));
    const qint64 c = addBatch(kAcme, QStringLiteral("C-3"), QStringLiteral("O'Neil Bay"));
    const qint64 stays = addBatch(kAcme, QStringLiteral("D-4"), QStringLiteral("Rack 1"));
    QHash<qint64, QHash<QString, QString>> before;
    for (const qint64 index : {a, b, c, stays})
        before.insert(index, batch(index));

    QString error;
    // One of them twice, as a selection gathered twice might give it.
    const std::optional<SpareMoveOutcome> outcome =
        MoveSpareBatches(m_folder->db(), kAcme, {c, a, b, a}, location, &error);
    QVERIFY2(outcome, qPrintable(error));
    QCOMPARE(outcome->moved, 3);
    QCOMPARE(outcome->skipped, 0);
    for (const qint64 index : {a, b, c}) {
        QHash<QString, QString> expected = before.value(index);
        expected.insert(QStringLiteral("slocation"), location);
        QCOMPARE(batch(index), expected);
    }
    QCOMPARE(batch(stays), before.value(stays));
}

void TestSpareMoveFind::moveSkipsGoneBatches() {
    const qint64 a = addBatch(kAcme, QStringLiteral("A-1"), QStringLiteral("Rack 1"));
    const qint64 gone = addBatch(kAcme, QStringLiteral("B-2"), QStringLiteral("Rack 1"));
    const qint64 others = addBatch(kOther, QStringLiteral("C-3"), QStringLiteral("Rack 1"));
    m_folder->exec(QStringLiteral("DELETE FROM SpareParts WHERE \"index\" = ?"), {gone});
    QString error;
    const std::optional<SpareMoveOutcome> outcome =
        MoveSpareBatches(m_folder->db(), kAcme, {a, gone, others}, QStringLiteral("Rack 9"), &error);
    QVERIFY2(outcome, qPrintable(error));
    QCOMPARE(outcome->moved, 1);
    QCOMPARE(outcome->skipped, 2);
    QCOMPARE(batch(a).value(QStringLiteral("slocation")), QStringLiteral("Rack 9"));
    // Another customer's batch is never moved from here.
    QCOMPARE(batch(others).value(QStringLiteral("slocation")), QStringLiteral("Rack 1"));
}

void TestSpareMoveFind::moveFailureRollsBack() {
    const qint64 a = addBatch(kAcme, QStringLiteral("A-1"), QStringLiteral("Rack 1"));
    const qint64 b = addBatch(kAcme, QStringLiteral("B-2"), QStringLiteral("Rack 1"));
    const qint64 c = addBatch(kAcme, QStringLiteral("ZZ-9"), QStringLiteral("Rack 1"));
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("SpareParts"), QStringLiteral("UPDATE"),
                          QStringLiteral("no moving ZZ-9"), QStringLiteral("NEW.SPartNo = 'ZZ-9'"), &error),
             qPrintable(error));
    QVERIFY(!MoveSpareBatches(m_folder->db(), kAcme, {a, b, c}, QStringLiteral("Rack 9"), &error));
    QVERIFY2(error.contains(QStringLiteral("no moving ZZ-9")), qPrintable(error));
    QCOMPARE(batchCount(QStringLiteral("Rack 1")), 3);
    QCOMPARE(batchCount(QStringLiteral("Rack 9")), 0);
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("SpareParts")));
}

void TestSpareMoveFind::moveRefusesLongLocation() {
    const qint64 a = addBatch(kAcme, QStringLiteral("A-1"), QStringLiteral("Rack 1"));
    QString error;
    QVERIFY(!MoveSpareBatches(m_folder->db(), kAcme, {a}, QString(26, u'x'), &error));
    QCOMPARE(error, QStringLiteral("A location holds at most 25 characters."));
    QCOMPARE(batchCount(QStringLiteral("Rack 1")), 1);
}

void TestSpareMoveFind::locations() {
    addBatch(kAcme, QStringLiteral("A-1"), QStringLiteral("Rack 1"));
    addBatch(kAcme, QStringLiteral("A-2"), QStringLiteral("Rack 1"));
    addBatch(kAcme, QStringLiteral("A-3"), QStringLiteral("O'Neil Bay"));
    addBatch(kAcme, QStringLiteral("A-4"), QString());
    addBatch(kOther, QStringLiteral("A-5"), QStringLiteral("Elsewhere"));
    QString error;
    const std::optional<QStringList> locations = SpareLocations(m_folder->db(), kAcme, &error);
    QVERIFY2(locations, qPrintable(error));
    QCOMPARE(*locations, (QStringList{QString(), QStringLiteral("O'Neil Bay"), QStringLiteral("Rack 1")}));
}

// ---------------------------------------------------------------------------------------------
// The find

void TestSpareMoveFind::find_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("parts"); // in the order they were stored
    const QStringList every{"AB-12", "AB 12", "AB/12", "AB12", "12345", "A12", "ab-12x", ""};
    QTest::newRow("a hyphen is any one character")
        << "AB-12"
        << "AB?12*" << QStringList{"AB-12", "AB 12", "AB/12", "ab-12x"};
    QTest::newRow("the beginning only") << "12"
                                        << "12*" << QStringList{"12345"};
    QTest::newRow("no case") << "ab12"
                             << "ab12*" << QStringList{"AB12"};
    QTest::newRow("blank") << ""
                           << "*" << every;
    QTest::newRow("spaces only are blank") << "   "
                                           << "*" << every;
    QTest::newRow("spaces kept otherwise") << " 12"
                                           << " 12*" << QStringList();
    QTest::newRow("no match") << "Q-1"
                              << "Q?1*" << QStringList();
}

void TestSpareMoveFind::find() {
    QFETCH(QString, typed);
    QFETCH(QString, pattern);
    QFETCH(QStringList, parts);
    // A batch without a part number is found by nothing, not even a blank entry.
    const QStringList stored{"AB-12", "AB 12", "AB/12", "AB12", "12345", "A12", "ab-12x", ""};
    for (const QString &part : stored)
        m_part.insert(part, addBatch(kAcme, part, QStringLiteral("Rack 1")));
    addBatch(kOther, QVariant(), QStringLiteral("Rack 1"));

    QCOMPARE(frmSpareFind::searchPattern(typed), pattern);
    QSqlQuery result;
    QString error;
    QVERIFY2(RunFind(SparePartQuery(pattern), result, &error), qPrintable(error));
    QList<qint64> found;
    while (result.next())
        found << result.value(0).toLongLong();
    QList<qint64> expected;
    for (const QString &part : parts)
        expected << m_part.value(part);
    QCOMPARE(found, expected);
}

void TestSpareMoveFind::place() {
    const qint64 a = addBatch(kAcme, QStringLiteral("A-1"), QStringLiteral("O'Neil Bay"));
    const qint64 none = addBatch(kOther, QStringLiteral("A-2"), QString());
    m_folder->exec(QStringLiteral("UPDATE SpareParts SET SLocation = NULL WHERE \"index\" = ?"), {none});
    SparePlaceRead read = ReadSparePlace(m_folder->db(), a);
    QVERIFY2(read.ok, qPrintable(read.error));
    QVERIFY(read.found);
    QCOMPARE(read.place.index, a);
    QCOMPARE(read.place.custId, kAcme);
    QCOMPARE(read.place.location, QStringLiteral("O'Neil Bay"));
    read = ReadSparePlace(m_folder->db(), none);
    QVERIFY(read.found);
    QCOMPARE(read.place.custId, kOther);
    QCOMPARE(read.place.location, QString());
    read = ReadSparePlace(m_folder->db(), none + 100);
    QVERIFY(read.ok);
    QVERIFY(!read.found);
}

// ---------------------------------------------------------------------------------------------
// The move dialog

void TestSpareMoveFind::moveRefusesEmptySelection() {
    QVERIFY(!frmSpareMove::refuseEmpty({7}));
    QCOMPARE(m_messages->texts(), QStringList());
    QVERIFY(frmSpareMove::refuseEmpty({}));
    QCOMPARE(m_messages->texts(), QStringList{"You have not selected any records to move!"});
    QCOMPARE(m_messages->last().title, QStringLiteral("Moving Error"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
    QCOMPARE(m_messages->last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestSpareMoveFind::moveDialog() {
    const qint64 a = addBatch(kAcme, QStringLiteral("A-1"), QStringLiteral("Rack 1"));
    const qint64 b = addBatch(kAcme, QStringLiteral("B-2"), QStringLiteral("Rack 1"));
    const qint64 c = addBatch(kAcme, QStringLiteral("C-3"), QStringLiteral("Rack 1"));
    addBatch(kAcme, QStringLiteral("D-4"), QStringLiteral("O'Neil Bay"));
    addBatch(kOther, QStringLiteral("E-5"), QStringLiteral("Elsewhere"));
    const QString dateBefore = batch(a).value(QStringLiteral("sdate"));

    frmSpareMove move(kAcme, {a, b, c}, QStringLiteral("Rack 1"));
    whenShown<frmSpareMove>([&](frmSpareMove *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Move Spare Parts"));
        QCOMPARE(child<QGroupBox>(w, "Frame1")->title(), QStringLiteral("New Location:"));
        QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("Select New Location"));
        auto *box = child<QComboBox>(w, "dbcLocation");
        QCOMPARE(box->currentText(), QStringLiteral("Rack 1"));
        QStringList offered;
        for (int i = 0; i < box->count(); ++i)
            offered << box->itemText(i);
        QCOMPARE(offered, (QStringList{"O'Neil Bay", "Rack 1"}));
        QVERIFY(child<QPushButton>(w, "cmdOK")->isDefault());
        box->setEditText(QStringLiteral("Rack 9"));
        // Cancel at the question keeps the dialog as it was.
        m_messages->answer(QMessageBox::Cancel);
        child<QPushButton>(w, "cmdOK")->click();
        QVERIFY(w->isVisible());
        QCOMPARE(box->currentText(), QStringLiteral("Rack 9"));
        QCOMPARE(batchCount(QStringLiteral("Rack 9")), 0);
        m_messages->answer(QMessageBox::Ok);
        child<QPushButton>(w, "cmdOK")->click();
    });
    QCOMPARE(move.exec(), int(QDialog::Accepted));
    QCOMPARE(m_messages->texts(), (QStringList{"Are you sure you want to move the selected Record(s)?",
                                               "Are you sure you want to move the selected Record(s)?"}));
    QCOMPARE(m_messages->last().title, QStringLiteral("Moving Records!"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Question);
    QCOMPARE(m_messages->last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(move.outcome().moved, 3);
    QCOMPARE(move.newLocation(), QStringLiteral("Rack 9"));
    QCOMPARE(batchCount(QStringLiteral("Rack 9")), 3);
    QCOMPARE(batchCount(QStringLiteral("Rack 1")), 0);
    QCOMPARE(batch(a).value(QStringLiteral("sdate")), dateBefore);
    // What the window's location list offers now.
    QCOMPARE(SpareLocations(m_folder->db(), kAcme).value_or(QStringList()),
             (QStringList{"O'Neil Bay", "Rack 9"}));
}

void TestSpareMoveFind::moveDialogCutsLocation() {
    const qint64 a = addBatch(kAcme, QStringLiteral("A-1"), QStringLiteral("Rack 1"));
    const QString typed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    frmSpareMove move(kAcme, {a});
    whenShown<frmSpareMove>([&](frmSpareMove *w) {
        auto *box = child<QComboBox>(w, "dbcLocation");
        // Opened without a location, the box is empty though the list holds one.
        QCOMPARE(box->currentText(), QString());
        box->lineEdit()->setFocus();
        QTest::keyClicks(box->lineEdit(), typed);
        QCOMPARE(box->currentText(), typed.left(25));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    });
    QCOMPARE(move.exec(), int(QDialog::Accepted));
    QCOMPARE(batch(a).value(QStringLiteral("slocation")), typed.left(25));
}

void TestSpareMoveFind::moveDialogCancel() {
    const qint64 a = addBatch(kAcme, QStringLiteral("A-1"), QStringLiteral("Rack 1"));
    frmSpareMove move(kAcme, {a}, QStringLiteral("Rack 1"));
    whenShown<frmSpareMove>([&](frmSpareMove *w) {
        child<QComboBox>(w, "dbcLocation")->setEditText(QStringLiteral("Rack 9"));
        child<QPushButton>(w, "Command2")->click();
    });
    QCOMPARE(move.exec(), int(QDialog::Rejected));
    QCOMPARE(m_messages->texts(), QStringList());
    QCOMPARE(batchCount(QStringLiteral("Rack 1")), 1);
}

void TestSpareMoveFind::moveDialogFailure() {
    const qint64 a = addBatch(kAcme, QStringLiteral("A-1"), QStringLiteral("Rack 1"));
    const qint64 b = addBatch(kAcme, QStringLiteral("ZZ-9"), QStringLiteral("Rack 1"));
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("SpareParts"), QStringLiteral("UPDATE"),
                          QStringLiteral("no moving ZZ-9"), QStringLiteral("NEW.SPartNo = 'ZZ-9'"), &error),
             qPrintable(error));
    frmSpareMove move(kAcme, {a, b}, QStringLiteral("Rack 1"));
    whenShown<frmSpareMove>([&](frmSpareMove *w) {
        child<QComboBox>(w, "dbcLocation")->setEditText(QStringLiteral("Rack 9"));
        child<QPushButton>(w, "cmdOK")->click();
        // Told, and still open with what was typed.
        QVERIFY(w->isVisible());
        QCOMPARE(child<QComboBox>(w, "dbcLocation")->currentText(), QStringLiteral("Rack 9"));
        child<QPushButton>(w, "Command2")->click();
    });
    QCOMPARE(move.exec(), int(QDialog::Rejected));
    QCOMPARE(m_messages->shown().size(), 2);
    QVERIFY(m_messages->last().text.startsWith(
        QStringLiteral("The spare parts were not moved; nothing was changed.")));
    QVERIFY(m_messages->last().text.contains(QStringLiteral("no moving ZZ-9")));
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    QCOMPARE(batchCount(QStringLiteral("Rack 1")), 2);
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("SpareParts")));
}

// ---------------------------------------------------------------------------------------------
// The find dialog and its list

void TestSpareMoveFind::findDialogKeys() {
    frmSpareFind find(recordChoice());
    whenShown<frmSpareFind>([&](frmSpareFind *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Goto Spare Part"));
        QCOMPARE(child<QGroupBox>(w, "Frame1")->title(), QStringLiteral("Enter Part Number"));
        QCOMPARE(child<QPushButton>(w, "cmdFind")->text(), QStringLiteral("&List"));
        QVERIFY(child<QPushButton>(w, "cmdFind")->isDefault());
        QCOMPARE(child<QPushButton>(w, "cndCancel")->text(), QStringLiteral("&Cancel"));
        auto *box = child<QLineEdit>(w, "txtPart");
        QTest::keyClicks(box, QStringLiteral("A~'|B\"-1*"));
        QCOMPARE(box->text(), QStringLiteral("AB\"-1*"));
        QTest::keyClicks(box, QString(30, u'x'));
        QCOMPARE(box->text().size(), frmSpareFind::kPartLimit);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    find.startUp();
    QVERIFY(!find.isVisible());
    QCOMPARE(find.FindData, QString());
    QCOMPARE(m_messages->texts(), QStringList());
}

void TestSpareMoveFind::findDialogLists() {
    const qint64 rack = addBatch(kAcme, QStringLiteral("A-1"), QStringLiteral("Rack 1"), 17);
    addBatch(kAcme, QStringLiteral("B-2"), QStringLiteral("Rack 1"));
    const qint64 bay = addBatch(kOther, QStringLiteral("A 15"), QStringLiteral("O'Neil Bay"), 23);
    frmSpareFind find(recordChoice());
    whenShown<frmSpareFind>([&](frmSpareFind *w) {
        QTest::keyClicks(child<QLineEdit>(w, "txtPart"), QStringLiteral("a-1"));
        whenShown<frmSpareFound>([&](frmSpareFound *list) {
            QCOMPARE(list->windowTitle(), QStringLiteral("Spare Parts Found"));
            auto *grid = child<Grid>(list, "sprPartFound");
            QStringList headers;
            for (int c = 0; c < grid->columnCount(); ++c)
                headers << grid->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(headers, (QStringList{"Part #", "Location", "Date", "Spare Qty", "Emp. #"}));
            QCOMPARE(gridColumn(grid, 0), (QStringList{"A-1", "A 15"}));
            QCOMPARE(gridColumn(grid, 1), (QStringList{"Rack 1", "O'Neil Bay"}));
            QCOMPARE(gridColumn(grid, 3), (QStringList{"5", "5"}));
            QCOMPARE(gridColumn(grid, 4), (QStringList{"17", "23"}));
            QCOMPARE(grid->rowKey(0), rack);
            // A double-click on the header does nothing; one on a row chooses it.
            QTest::mouseDClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                               grid->horizontalHeader()->rect().center());
            QVERIFY(list->isVisible());
            const QRect cell = grid->visualRect(grid->model()->index(1, 0));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        });
        child<QPushButton>(w, "cmdFind")->click();
    });
    find.startUp();
    QCOMPARE(find.FindData, QStringLiteral("a-1*"));
    QCOMPARE(m_messages->texts(), QStringList());
    QCOMPARE(m_chosen.calls, 1);
    QCOMPARE(m_chosen.custId, kOther);
    QCOMPARE(m_chosen.location, QStringLiteral("O'Neil Bay"));
    QCOMPARE(m_chosen.index, bay);
}

void TestSpareMoveFind::findBlank_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("spaces") << "   ";
}

void TestSpareMoveFind::findBlank() {
    QFETCH(QString, typed);
    const qint64 first = addBatch(kAcme, QStringLiteral("A-1"), QStringLiteral("Rack 1"));
    addBatch(kAcme, QVariant(), QStringLiteral("Rack 1"));
    addBatch(kOther, QStringLiteral("Z-9"), QStringLiteral("Bay"));
    frmSpareFind find(recordChoice());
    whenShown<frmSpareFind>([&](frmSpareFind *w) {
        child<QLineEdit>(w, "txtPart")->setText(typed);
        m_messages->answer(QMessageBox::Cancel);
        child<QPushButton>(w, "cmdFind")->click();
        // Asked, and Cancel leaves the dialog as it was, with the normal pointer.
        QVERIFY(w->isVisible());
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(w->FindData, QString());
        m_messages->answer(QMessageBox::Ok);
        whenShown<frmSpareFound>([&](frmSpareFound *list) {
            QCOMPARE(gridColumn(child<Grid>(list, "sprPartFound"), 0), (QStringList{"A-1", "Z-9"}));
            // Select without a click takes the first row.
            QTest::keyClick(list, Qt::Key_Return);
        });
        child<QPushButton>(w, "cmdFind")->click();
    });
    find.startUp();
    QCOMPARE(m_messages->texts(),
             (QStringList{"Finding With Blank Criteria Will Return All Records! Are You Sure?",
                          "Finding With Blank Criteria Will Return All Records! Are You Sure?"}));
    QCOMPARE(m_messages->last().title, QStringLiteral("Blank Criteria"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
    QCOMPARE(m_messages->last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(find.FindData, QStringLiteral("*"));
    QCOMPARE(m_chosen.calls, 1);
    QCOMPARE(m_chosen.index, first);
    QCOMPARE(m_chosen.location, QStringLiteral("Rack 1"));
}

void TestSpareMoveFind::findNoMatch() {
    addBatch(kAcme, QStringLiteral("AB12"), QStringLiteral("Rack 1"));
    frmSpareFind find(recordChoice());
    whenShown<frmSpareFind>([&](frmSpareFind *w) {
        child<QLineEdit>(w, "txtPart")->setText(QStringLiteral("AB-12"));
        child<QPushButton>(w, "cmdFind")->click();
    });
    // Run as any dialog is, it behaves the same.
    find.exec();
    QCOMPARE(find.FindData, QStringLiteral("AB-12*"));
    QCOMPARE(m_messages->texts(), QStringList{"No Part Numbers Match Your Query!"});
    QCOMPARE(m_messages->last().title, QStringLiteral("No Match!"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
    QCOMPARE(m_messages->last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!find.isVisible());
    QCOMPARE(m_chosen.calls, 0);
}

void TestSpareMoveFind::foundListKeys_data() {
    QTest::addColumn<QString>("action"); // select, cancel, escape
    QTest::addColumn<int>("calls");
    QTest::newRow("select") << "select" << 1;
    QTest::newRow("cancel") << "cancel" << 0;
    QTest::newRow("escape") << "escape" << 0;
}

void TestSpareMoveFind::foundListKeys() {
    QFETCH(QString, action);
    QFETCH(int, calls);
    addBatch(kAcme, QStringLiteral("A-1"), QStringLiteral("Rack 1"));
    const qint64 second = addBatch(kAcme, QStringLiteral("A-2"), QStringLiteral("Rack 2"));
    frmSpareFound list(recordChoice());
    whenShown<frmSpareFound>([&](frmSpareFound *w) {
        QVERIFY(child<QPushButton>(w, "cmdSelect")->isDefault());
        auto *grid = child<Grid>(w, "sprPartFound");
        const QRect cell = grid->visualRect(grid->model()->index(1, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        if (action == u"select")
            child<QPushButton>(w, "cmdSelect")->click();
        else if (action == u"cancel")
            child<QPushButton>(w, "cmdCancel")->click();
        else
            QTest::keyClick(w, Qt::Key_Escape);
    });
    QVERIFY(list.startUp(frmSpareFind::searchPattern(QStringLiteral("A"))));
    QCOMPARE(m_chosen.calls, calls);
    QCOMPARE(list.ChosenKey, calls ? second : 0);
    if (calls)
        QCOMPARE(m_chosen.location, QStringLiteral("Rack 2"));
}

void TestSpareMoveFind::foundBatchGone() {
    const qint64 a = addBatch(kAcme, QStringLiteral("A-1"), QStringLiteral("Rack 1"));
    frmSpareFound list(recordChoice());
    whenShown<frmSpareFound>([&](frmSpareFound *w) {
        m_folder->exec(QStringLiteral("DELETE FROM SpareParts WHERE \"index\" = ?"), {a});
        child<QPushButton>(w, "cmdSelect")->click();
    });
    QVERIFY(list.startUp(QStringLiteral("A*")));
    QCOMPARE(m_chosen.calls, 0);
    QCOMPARE(
        m_messages->texts(),
        QStringList{
            "This spare part record no longer exists. It may have been deleted on another workstation."});
    QCOMPARE(m_messages->last().icon, QMessageBox::Information);
}

QTEST_MAIN(TestSpareMoveFind)
#include "tst_sparemovefind.moc"
