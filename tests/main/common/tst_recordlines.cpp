// The record-window base with line grids, through a small estimate window: its operations
// (counter-keyed) and fixed costs (keyed by item number) are written by the line writer.
#include "Database.h"
#include "Globals.h"
#include "Grid.h"
#include "LineWriter.h"
#include "MessageRecorder.h"
#include "RecordNavigator.h"
#include "RecordWindow.h"
#include "Statements.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "Transaction.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {
enum OperColumn { OperSeqNo, OperOperNo };
enum MiscColumn { MiscItemNo, MiscUnit };

// An estimate: part number (required) and description, its operations (sequence and operation
// number, every cell open in Add and Edit) and fixed costs (item number and unit; a stored line's
// item number is its key and stays locked).
class LinesWindow : public RecordWindow {
public:
    LinesWindow() {
        setWindowTitle(QStringLiteral("Estimate"));
        auto *layout = new QVBoxLayout(this);
        auto add = [&](auto *w, const char *name) {
            w->setObjectName(QLatin1String(name));
            layout->addWidget(w);
            return w;
        };
        Controls c;
        c.modeLabel = add(new QLabel, "lblMode");
        txtPartNo = add(new QLineEdit, "txtPartNo");
        txtDescription = add(new QLineEdit, "txtDescription");
        sprOper = add(new Grid, "sprOper");
        sprOper->setColumns({{QStringLiteral("SeqNo"), QStringLiteral("Seq"), GridType::Integer},
                             {QStringLiteral("OperNo"), QStringLiteral("Oper"), GridType::Integer}});
        sprMisc = add(new Grid, "sprMisc");
        sprMisc->setColumns({{QStringLiteral("ItemNo"), QStringLiteral("Item"), GridType::Integer},
                             {QStringLiteral("UnitOfMeasure"), QStringLiteral("Unit"), GridType::Text}});
        c.navigator = add(new RecordNavigator, "datEstimate");
        c.cmdNew = add(new QPushButton, "cmdNew");
        c.cmdEdit = add(new QPushButton, "cmdEdit");
        c.cmdSave = add(new QPushButton, "cmdSave");
        c.cmdDelete = add(new QPushButton, "cmdDelete");
        c.cmdCancel = add(new QPushButton, "cmdCancel");
        c.cmdClose = add(new QPushButton, "cmdClose");
        c.fields = {txtPartNo, txtDescription};
        Setup setup{
            QStringLiteral("Estimate"), QStringLiteral("EstNo"), QStringLiteral("Estimate"), 1, 2, 3, {}};
        setup.fingerprint = {
            {QStringLiteral("Estimate"), QStringLiteral("EstNo"), {QStringLiteral("QtyTotalA")}, {}},
            {QStringLiteral("EstOper"), QStringLiteral("EstNo"), {}, QStringLiteral("ID")},
            {QStringLiteral("EstMiscCost"), QStringLiteral("EstNo"), {}, QStringLiteral("ItemNo")}};
        setUp(setup, c);
        addLineGrid({sprOper, {}});
        addLineGrid({sprMisc, [this](int row, int column) {
                         return column != MiscItemNo || !isStoredLine(sprMisc, row);
                     }});
    }

    using RecordWindow::isStoredLine;
    using RecordWindow::lineInsertPosition;
    using RecordWindow::removedLines;
    using RecordWindow::removeLine;

    // The window's Insert button: an empty line after the current one, filled as typed.
    int newLine(Grid *grid, const QStringList &cells = {}) {
        const int row = insertLines(grid, false);
        applyLineLocks();
        for (int column = 0; column < cells.size(); ++column)
            grid->editCell(row, column, cells.at(column));
        return row;
    }
    int insertLinesAt(Grid *grid, bool before, int count) { return insertLines(grid, before, count); }

    QLineEdit *txtPartNo;
    QLineEdit *txtDescription;
    Grid *sprOper;
    Grid *sprMisc;
    QStringList checkedOpers;     // the operation numbers CheckRecord last saw
    QStringList shownAfterCancel; // the description shown each time AfterCancel ran

protected:
    void ShowRecord(const QSqlRecord &record) override {
        const qint64 estNo = record.value(QStringLiteral("EstNo")).toLongLong();
        txtPartNo->setText(record.value(QStringLiteral("PartNo")).toString());
        txtDescription->setText(record.value(QStringLiteral("Description")).toString());
        QSqlQuery query(MainDatabase());
        query.prepare(
            QStringLiteral("SELECT ID, SeqNo, OperNo FROM EstOper WHERE EstNo = ? ORDER BY SeqNo, ID"));
        query.addBindValue(estNo);
        query.exec();
        sprOper->loadRows(query, QStringLiteral("ID"));
        linesLoaded(sprOper);
        query.prepare(QStringLiteral("SELECT ItemNo AS LineKey, ItemNo, UnitOfMeasure FROM EstMiscCost "
                                     "WHERE EstNo = ? ORDER BY ItemNo"));
        query.addBindValue(estNo);
        query.exec();
        sprMisc->loadRows(query, QStringLiteral("LineKey"));
        linesLoaded(sprMisc);
    }
    void PrepareNewRecord() override {
        txtPartNo->clear();
        txtDescription->clear();
        sprOper->clearRows();
        sprMisc->clearRows();
        linesLoaded(sprOper);
        linesLoaded(sprMisc);
    }
    bool CheckRecord() override {
        checkedOpers = gridColumn(sprOper, OperOperNo);
        if (!txtPartNo->text().isEmpty())
            return true;
        ShowMessage(QStringLiteral("Part number must be Present!"));
        return false;
    }
    bool WriteRecord(QSqlDatabase &db, qint64 *key) override {
        QString error;
        if (mode() == FormMode::Add) {
            const auto made = InsertReturningKey(
                db, QStringLiteral("INSERT INTO Estimate (PartNo, Description) VALUES (?, ?)"),
                QStringLiteral("EstNo"), {txtPartNo->text(), txtDescription->text()}, &error);
            if (!made)
                return fail(error);
            *key = *made;
        } else {
            QSqlQuery query(db);
            if (!RunStatement(
                    query, QStringLiteral("UPDATE Estimate SET PartNo = ?, Description = ? WHERE EstNo = ?"),
                    {txtPartNo->text(), txtDescription->text(), *key}, &error))
                return fail(error);
        }
        QList<LineRow> opers;
        for (int row = 0; row < sprOper->rowCount(); ++row)
            opers.append({sprOper->rowKey(row),
                          isStoredLine(sprOper, row),
                          {sprOper->integer(row, OperSeqNo), sprOper->integer(row, OperOperNo)}});
        QList<LineRow> misc;
        for (int row = 0; row < sprMisc->rowCount(); ++row) {
            const bool stored = isStoredLine(sprMisc, row);
            misc.append({stored ? sprMisc->rowKey(row) : sprMisc->integer(row, MiscItemNo),
                         stored,
                         {sprMisc->text(row, MiscUnit)}});
        }
        const LineTable operTable{QStringLiteral("EstOper"),
                                  QStringLiteral("EstNo"),
                                  QStringLiteral("ID"),
                                  true,
                                  {QStringLiteral("SeqNo"), QStringLiteral("OperNo")}};
        const LineTable miscTable{QStringLiteral("EstMiscCost"),
                                  QStringLiteral("EstNo"),
                                  QStringLiteral("ItemNo"),
                                  false,
                                  {QStringLiteral("UnitOfMeasure")}};
        return (WriteLines(db, operTable, *key, removedLines(sprOper), opers, nullptr, &error) &&
                WriteLines(db, miscTable, *key, removedLines(sprMisc), misc, nullptr, &error)) ||
               fail(error);
    }
    bool DeleteRecord(QSqlDatabase &, qint64) override { return false; }
    void AfterCancel() override { shownAfterCancel << txtDescription->text(); }
};

// Which cells of each row a user may type into: "S" or "N" (stored or new line), then 1 or 0 per
// column.
QString editable(const LinesWindow *w, const Grid *grid) {
    QStringList rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QString cells = w->isStoredLine(grid, row) ? QStringLiteral("S") : QStringLiteral("N");
        for (int column = 0; column < grid->columnCount(); ++column)
            cells += grid->isCellEditable(row, column) ? u'1' : u'0';
        rows << cells;
    }
    return rows.join(u' ');
}
} // namespace

class TestRecordLines : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lineLocksFollowModeAndRule_data();
    void lineLocksFollowModeAndRule();
    void insertPosition_data();
    void insertPosition();
    void removeLineAsks_data();
    void removeLineAsks();
    void reloadForgetsRemovedLines_data();
    void reloadForgetsRemovedLines();
    void typedCellMakesDirty_data();
    void typedCellMakesDirty();
    void cellBeingTypedEndsBeforeCheck_data();
    void cellBeingTypedEndsBeforeCheck();
    void afterCancelRunsWhenEditingIsLetGo_data();
    void afterCancelRunsWhenEditingIsLetGo();
    void saveWritesOnlyWhatChanged_data();
    void saveWritesOnlyWhatChanged();
    void failedLineInsertWritesNothing();
    void editsElsewhere_data();
    void editsElsewhere();
    void failedReadAtEditIsNoDeletion();

private:
    LinesWindow *open();
    // The stored lines of an estimate: operations as "seq:oper", fixed costs as "item:unit".
    QStringList opers(qint64 estNo) const;
    QStringList misc(qint64 estNo) const;
    // Every row of the estimate tables, for "nothing was written".
    QStringList everything() const;
    // Runs one of the actions of a line table on the window (see saveWritesOnlyWhatChanged_data).
    void act(LinesWindow *w, const QString &action);

    std::unique_ptr<TestProgramFolder> m_folder;
    QPointer<LinesWindow> m_window;
    qint64 m_est = 0;        // the estimate the window opens on
    qint64 m_other = 0;      // one before it, its lines under the same numbers
    QList<qint64> m_operIds; // of m_est, in sequence order
};

void TestRecordLines::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_operIds.clear();
    for (qint64 *estNo : {&m_other, &m_est}) {
        *estNo = m_folder->insert(
            QStringLiteral("INSERT INTO Estimate (PartNo, Description) VALUES ('P-1', 'Shaft')"), {},
            QStringLiteral("EstNo"));
        for (const int seq : {1, 2, 3}) {
            const qint64 id = m_folder->insert(
                QStringLiteral("INSERT INTO EstOper (EstNo, SeqNo, OperNo) VALUES (?, ?, ?)"),
                {*estNo, seq, seq * 10}, QStringLiteral("ID"));
            if (estNo == &m_est)
                m_operIds << id;
        }
        for (const QString &line : {QStringLiteral("4 EA"), QStringLiteral("5 FT")})
            m_folder->exec(
                QStringLiteral("INSERT INTO EstMiscCost (EstNo, ItemNo, UnitOfMeasure) VALUES (?, ?, ?)"),
                {*estNo, line.section(u' ', 0, 0).toInt(), line.section(u' ', 1)});
    }
}

void TestRecordLines::cleanup() {
    {
        MessageRecorder recorder;
        recorder.answer(QMessageBox::No);
        delete m_window.data();
    }
    m_folder.reset();
}

LinesWindow *TestRecordLines::open() {
    m_window =
        static_cast<LinesWindow *>(OpenRecordWindow<LinesWindow>([] { return new LinesWindow; }, true));
    if (!m_window)
        qFatal("the window did not open");
    m_window->show();
    return m_window;
}

QStringList TestRecordLines::opers(qint64 estNo) const {
    QSqlQuery query = m_folder->exec(
        QStringLiteral("SELECT SeqNo, OperNo FROM EstOper WHERE EstNo = ? ORDER BY SeqNo, ID"), {estNo});
    QStringList lines;
    while (query.next())
        lines << QStringLiteral("%1:%2").arg(query.value(0).toLongLong()).arg(query.value(1).toLongLong());
    return lines;
}

QStringList TestRecordLines::misc(qint64 estNo) const {
    QSqlQuery query = m_folder->exec(
        QStringLiteral("SELECT ItemNo, UnitOfMeasure FROM EstMiscCost WHERE EstNo = ? ORDER BY ItemNo"),
        {estNo});
    QStringList lines;
    while (query.next())
        lines << QStringLiteral("%1:%2").arg(query.value(0).toLongLong()).arg(query.value(1).toString());
    return lines;
}

QStringList TestRecordLines::everything() const {
    QStringList rows;
    for (const QString &sql : {QStringLiteral("SELECT * FROM Estimate ORDER BY EstNo"),
                               QStringLiteral("SELECT * FROM EstOper ORDER BY ID"),
                               QStringLiteral("SELECT * FROM EstMiscCost ORDER BY EstNo, ItemNo")}) {
        QSqlQuery query = m_folder->exec(sql);
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << (query.isNull(i) ? QStringLiteral("null") : query.value(i).toString());
            rows << row.join(u'|');
        }
    }
    return rows;
}

// Actions, each on "oper" or "misc":
//   "oper -0"       remove row 0 (answering Yes)
//   "oper 1:1=25"   type 25 into row 1, column 1
//   "oper +4,40"    a new line after the current row, typed 4 and 40
void TestRecordLines::act(LinesWindow *w, const QString &action) {
    Grid *grid = action.startsWith(QLatin1String("oper")) ? w->sprOper : w->sprMisc;
    const QString what = action.section(u' ', 1);
    if (what.startsWith(u'-')) {
        MessageRecorder recorder;
        recorder.answer(QMessageBox::Yes);
        QVERIFY2(w->removeLine(grid, what.mid(1).toInt(), QStringLiteral("Remove this line?")),
                 qPrintable(action));
    } else if (what.startsWith(u'+')) {
        grid->setCurrentCell(-1, -1);
        const int row = w->newLine(grid, what.mid(1).split(u','));
        QCOMPARE(row, grid->rowCount() - 1);
    } else {
        const int row = what.section(u':', 0, 0).toInt();
        const int column = what.section(u':', 1).section(u'=', 0, 0).toInt();
        QVERIFY2(grid->editCell(row, column, what.section(u'=', 1)), qPrintable(action));
    }
}

void TestRecordLines::lineLocksFollowModeAndRule_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("operCells");
    QTest::addColumn<QString>("miscCells");
    // Add and Edit get a new line in each grid.
    QTest::newRow("Browse: all locked") << "Browse"
                                        << "S00 S00 S00"
                                        << "S00 S00";
    QTest::newRow("Edit: a stored item number locked") << "Edit"
                                                       << "S11 S11 S11 N11"
                                                       << "S01 S01 N11";
    QTest::newRow("Add: new lines open") << "Add"
                                         << "N11"
                                         << "N11";
}

void TestRecordLines::lineLocksFollowModeAndRule() {
    QFETCH(QString, mode);
    QFETCH(QString, operCells);
    QFETCH(QString, miscCells);

    LinesWindow *w = open();
    w->setMode(*parseFormMode(mode));
    if (mode != QLatin1String("Browse")) {
        w->newLine(w->sprOper);
        w->newLine(w->sprMisc);
    }
    QCOMPARE(editable(w, w->sprOper), operCells);
    QCOMPARE(editable(w, w->sprMisc), miscCells);
    // Back in Browse nothing stays open.
    if (mode == QLatin1String("Edit")) {
        MessageRecorder recorder;
        recorder.answer(QMessageBox::Yes);
        QVERIFY(w->cancel());
        QCOMPARE(editable(w, w->sprMisc), QStringLiteral("S00 S00"));
    }
}

void TestRecordLines::insertPosition_data() {
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("current"); // -1: no current row
    QTest::addColumn<bool>("before");
    QTest::addColumn<int>("position");
    QTest::newRow("empty grid") << true << -1 << false << 0;
    QTest::newRow("empty grid, before") << true << -1 << true << 0;
    QTest::newRow("no current row: at the end") << false << -1 << false << 3;
    QTest::newRow("no current row, before: at the end") << false << -1 << true << 3;
    QTest::newRow("before the current") << false << 1 << true << 1;
    QTest::newRow("after the current") << false << 1 << false << 2;
    QTest::newRow("before the first") << false << 0 << true << 0;
    QTest::newRow("after the last") << false << 2 << false << 3;
}

void TestRecordLines::insertPosition() {
    QFETCH(bool, empty);
    QFETCH(int, current);
    QFETCH(bool, before);
    QFETCH(int, position);

    if (empty)
        m_folder->exec(QStringLiteral("DELETE FROM EstOper WHERE EstNo = ?"), {m_est});
    LinesWindow *w = open();
    w->setMode(FormMode::Edit);
    Grid *grid = w->sprOper;
    grid->setCurrentCell(current, current < 0 ? -1 : 0);
    QCOMPARE(grid->currentRow(), current);
    QCOMPARE(LinesWindow::lineInsertPosition(grid, before), position);

    // Two empty lines there; the stored ones keep their keys on either side.
    QList<qint64> keys = empty ? QList<qint64>{} : m_operIds;
    keys.insert(position, 0);
    keys.insert(position, 0);
    QCOMPARE(w->insertLinesAt(grid, before, 2), position);
    QList<qint64> found;
    for (int row = 0; row < grid->rowCount(); ++row)
        found << grid->rowKey(row);
    QCOMPARE(found, keys);
    QCOMPARE(gridColumn(grid, OperSeqNo).mid(position, 2), (QStringList{QString(), QString()}));
}

void TestRecordLines::removeLineAsks_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("row"); // 3 in the operations: a new line added first
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QList<qint64>>("removedKeys"); // 0 stands for the first operation's ID
    QTest::newRow("stored operation, Yes")
        << "Edit"
        << "oper" << 0 << QMessageBox::Yes << true << true << QList<qint64>{0};
    QTest::newRow("stored operation, No")
        << "Edit"
        << "oper" << 0 << QMessageBox::No << true << false << QList<qint64>{};
    QTest::newRow("new operation, Yes: no key kept")
        << "Edit"
        << "oper" << 3 << QMessageBox::Yes << true << true << QList<qint64>{};
    QTest::newRow("stored fixed cost, Yes: its item number kept")
        << "Edit"
        << "misc" << 1 << QMessageBox::Yes << true << true << QList<qint64>{5};
    QTest::newRow("Browse: not asked")
        << "Browse"
        << "oper" << 0 << QMessageBox::Yes << false << false << QList<qint64>{};
    QTest::newRow("no such row: not asked")
        << "Edit"
        << "oper" << 7 << QMessageBox::Yes << false << false << QList<qint64>{};
}

void TestRecordLines::removeLineAsks() {
    QFETCH(QString, mode);
    QFETCH(QString, grid);
    QFETCH(int, row);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, asked);
    QFETCH(bool, removed);
    QFETCH(QList<qint64>, removedKeys);

    LinesWindow *w = open();
    w->setMode(*parseFormMode(mode));
    Grid *lines = grid == QLatin1String("oper") ? w->sprOper : w->sprMisc;
    if (row == 3)
        w->newLine(lines, {QStringLiteral("4"), QStringLiteral("40")});
    const int rows = lines->rowCount();
    const QStringList before = gridColumn(lines, 1);
    const bool dirty = w->isDirty();

    MessageRecorder recorder;
    recorder.answer(answer);
    QCOMPARE(w->removeLine(lines, row, QStringLiteral("Are you sure you want to delete this line?")),
             removed);
    if (asked) {
        QCOMPARE(recorder.texts(), QStringList{"Are you sure you want to delete this line?"});
        QCOMPARE(recorder.last().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(recorder.last().icon, QMessageBox::Question);
    } else {
        QVERIFY(recorder.shown().isEmpty());
    }
    QStringList after = before;
    if (removed)
        after.removeAt(row);
    QCOMPARE(lines->rowCount(), removed ? rows - 1 : rows);
    QCOMPARE(gridColumn(lines, 1), after);
    for (qint64 &key : removedKeys)
        if (key == 0)
            key = m_operIds.first();
    QCOMPARE(w->removedLines(lines), removedKeys);
    QCOMPARE(w->isDirty(), removed || dirty);
}

void TestRecordLines::reloadForgetsRemovedLines_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("after Cancel") << false;
    QTest::newRow("after a save") << true;
}

void TestRecordLines::reloadForgetsRemovedLines() {
    QFETCH(bool, save);
    LinesWindow *w = open();
    w->setMode(FormMode::Edit);
    act(w, QStringLiteral("oper -1"));
    act(w, QStringLiteral("misc -0"));
    act(w, QStringLiteral("misc +6,IN"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    QVERIFY(save ? w->save() : w->cancel());
    QCOMPARE(w->mode(), FormMode::Browse);
    // The grids show the stored lines, every one of them stored, and nothing is to be removed:
    // an Edit that follows removes nothing it was not told to.
    QCOMPARE(w->removedLines(w->sprOper), QList<qint64>{});
    QCOMPARE(w->removedLines(w->sprMisc), QList<qint64>{});
    QCOMPARE(editable(w, w->sprOper), save ? QStringLiteral("S00 S00") : QStringLiteral("S00 S00 S00"));
    QCOMPARE(editable(w, w->sprMisc), QStringLiteral("S00 S00"));
    QCOMPARE(gridColumn(w->sprMisc, MiscItemNo), save ? (QStringList{"5", "6"}) : (QStringList{"4", "5"}));
    w->setMode(FormMode::Edit);
    QVERIFY(w->save());
    QCOMPARE(opers(m_est), save ? (QStringList{"1:10", "3:30"}) : (QStringList{"1:10", "2:20", "3:30"}));
    QCOMPARE(misc(m_est), save ? (QStringList{"5:FT", "6:IN"}) : (QStringList{"4:EA", "5:FT"}));
}

void TestRecordLines::typedCellMakesDirty_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Edit: typed") << "Edit"
                                 << "oper" << 1 << "77" << true;
    QTest::newRow("Edit: the same value again") << "Edit"
                                                << "oper" << 1 << "10" << false;
    QTest::newRow("Edit: refused text") << "Edit"
                                        << "oper" << 1 << "7x" << false;
    QTest::newRow("Edit: a stored item number") << "Edit"
                                                << "misc" << 0 << "9" << false;
    QTest::newRow("Edit: a fixed cost's unit") << "Edit"
                                               << "misc" << 1 << "LB" << true;
    QTest::newRow("Browse") << "Browse"
                            << "oper" << 1 << "77" << false;
}

void TestRecordLines::typedCellMakesDirty() {
    QFETCH(QString, mode);
    QFETCH(QString, grid);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    LinesWindow *w = open();
    w->setMode(*parseFormMode(mode));
    Grid *lines = grid == QLatin1String("oper") ? w->sprOper : w->sprMisc;
    // What the window's own code puts into a cell is no edit.
    lines->setValue(1, column, lines->value(2, column));
    QVERIFY(!w->isDirty());
    const bool changed = lines->editCell(0, column, typed);
    QCOMPARE(w->isDirty(), accepted);
    QVERIFY(changed || !accepted);
}

void TestRecordLines::cellBeingTypedEndsBeforeCheck_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("a number") << "42" << true;
    QTest::newRow("text the cell refuses") << "4x" << false;
}

void TestRecordLines::cellBeingTypedEndsBeforeCheck() {
    QFETCH(QString, typed);
    QFETCH(bool, saved);

    LinesWindow *w = open();
    child<QPushButton>(w, "cmdEdit")->click();
    Grid *grid = w->sprOper;
    grid->setFocus();
    grid->setCurrentCell(0, OperOperNo);
    QTest::keyClick(grid, typed.at(0).toLatin1());
    QVERIFY(grid->isEditing());
    auto *editor = grid->findChild<QLineEdit *>();
    QVERIFY(editor);
    QTest::keyClicks(editor, typed.mid(1));
    QVERIFY(grid->isEditing());

    MessageRecorder recorder;
    child<QPushButton>(w, "cmdSave")->click();
    QCOMPARE(w->SaveFailed, !saved);
    if (saved) {
        QCOMPARE(w->checkedOpers, (QStringList{typed, "20", "30"}));
        QCOMPARE(opers(m_est), (QStringList{"1:" + typed, "2:20", "3:30"}));
        QCOMPARE(w->mode(), FormMode::Browse);
    } else {
        // The cell keeps its editor and what was typed; nothing was checked or written.
        QVERIFY(w->checkedOpers.isEmpty());
        QVERIFY(grid->isEditing());
        QCOMPARE(editor->text(), typed);
        QCOMPARE(w->mode(), FormMode::Edit);
        QCOMPARE(opers(m_est), (QStringList{"1:10", "2:20", "3:30"}));
    }
}

void TestRecordLines::afterCancelRunsWhenEditingIsLetGo_data() {
    QTest::addColumn<QString>("how"); // "cancel" or "close"
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("runs");
    QTest::newRow("Cancel, Yes") << "cancel" << QMessageBox::Yes << true;
    QTest::newRow("Cancel, No") << "cancel" << QMessageBox::No << false;
    QTest::newRow("closing, No: not saved") << "close" << QMessageBox::No << true;
    QTest::newRow("closing, Cancel: stays") << "close" << QMessageBox::Cancel << false;
    QTest::newRow("closing, Yes: saved") << "close" << QMessageBox::Yes << false;
}

void TestRecordLines::afterCancelRunsWhenEditingIsLetGo() {
    QFETCH(QString, how);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, runs);

    LinesWindow *w = open();
    child<QPushButton>(w, "cmdEdit")->click();
    w->txtDescription->clear();
    QTest::keyClicks(w->txtDescription, QStringLiteral("Axle"));
    MessageRecorder recorder;
    recorder.answer(answer);
    if (how == QLatin1String("cancel"))
        child<QPushButton>(w, "cmdCancel")->click();
    else
        w->close();
    QCOMPARE(recorder.shown().size(), 1);
    // It runs once, with the stored row shown again.
    QCOMPARE(w->shownAfterCancel, runs ? QStringList{"Shaft"} : QStringList{});
}

void TestRecordLines::saveWritesOnlyWhatChanged_data() {
    QTest::addColumn<bool>("adding");         // a new estimate, else an edit of the one shown
    QTest::addColumn<QStringList>("actions"); // see act()
    QTest::addColumn<QStringList>("operLines");
    QTest::addColumn<QStringList>("miscLines");
    QTest::newRow("nothing changed") << false << QStringList{} << QStringList{"1:10", "2:20", "3:30"}
                                     << QStringList{"4:EA", "5:FT"};
    QTest::newRow("kept and changed") << false << QStringList{"oper 1:1=25", "misc 0:1=LB"}
                                      << QStringList{"1:10", "2:25", "3:30"} << QStringList{"4:LB", "5:FT"};
    QTest::newRow("removed") << false << QStringList{"oper -0", "misc -1"} << QStringList{"2:20", "3:30"}
                             << QStringList{"4:EA"};
    QTest::newRow("new lines") << false << QStringList{"oper +4,40", "misc +6,IN"}
                               << QStringList{"1:10", "2:20", "3:30", "4:40"}
                               << QStringList{"4:EA", "5:FT", "6:IN"};
    QTest::newRow("removed, changed and new")
        << false << QStringList{"oper -2", "oper 0:1=15", "oper +4,40", "misc -0", "misc 0:1=M", "misc +7,KG"}
        << QStringList{"1:15", "2:20", "4:40"} << QStringList{"5:M", "7:KG"};
    QTest::newRow("a fixed cost removed and added again under its item number")
        << false << QStringList{"misc -0", "misc +4,KG"} << QStringList{"1:10", "2:20", "3:30"}
        << QStringList{"4:KG", "5:FT"};
    QTest::newRow("new estimate") << true << QStringList{"oper +1,10", "oper +2,20", "oper -0", "misc +4,EA"}
                                  << QStringList{"2:20"} << QStringList{"4:EA"};
}

void TestRecordLines::saveWritesOnlyWhatChanged() {
    QFETCH(bool, adding);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, operLines);
    QFETCH(QStringList, miscLines);

    LinesWindow *w = open();
    QCOMPARE(w->currentKey(), m_est);
    child<QPushButton>(w, adding ? "cmdNew" : "cmdEdit")->click();
    if (adding)
        w->txtPartNo->setText(QStringLiteral("P-9"));
    for (const QString &action : actions)
        act(w, action);
    MessageRecorder recorder;
    QVERIFY(w->save());
    QVERIFY2(recorder.texts().isEmpty(), qPrintable(recorder.texts().join(u'|')));
    QCOMPARE(opers(w->currentKey()), operLines);
    QCOMPARE(misc(w->currentKey()), miscLines);
    for (const qint64 other : {m_other, m_est}) {
        if (other == w->currentKey())
            continue;
        QCOMPARE(opers(other), (QStringList{"1:10", "2:20", "3:30"}));
        QCOMPARE(misc(other), (QStringList{"4:EA", "5:FT"}));
    }
    // Operations kept keep their numbers (notes and times hang on them); removed ones are gone.
    QList<qint64> kept;
    for (int i = 0; i < m_operIds.size(); ++i)
        if (adding || !actions.contains(QStringLiteral("oper -%1").arg(i)))
            kept << m_operIds.at(i);
    QList<qint64> ids;
    QSqlQuery query =
        m_folder->exec(QStringLiteral("SELECT ID FROM EstOper WHERE EstNo = ? AND ID <= ? ORDER BY ID"),
                       {m_est, m_operIds.last()});
    while (query.next())
        ids << query.value(0).toLongLong();
    QCOMPARE(ids, kept);
    // Shown as stored.
    QCOMPARE(w->mode(), FormMode::Browse);
    QCOMPARE(w->sprOper->rowCount(), operLines.size());
    QCOMPARE(w->sprMisc->rowCount(), miscLines.size());
}

void TestRecordLines::failedLineInsertWritesNothing() {
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("EstOper"), QStringLiteral("INSERT"),
                          QStringLiteral("no fifth operation"), QStringLiteral("NEW.SeqNo = 5"), &error),
             qPrintable(error));
    LinesWindow *w = open();
    child<QPushButton>(w, "cmdEdit")->click();
    w->txtPartNo->setText(QStringLiteral("P-2"));
    for (const char *action : {"oper -0", "oper 0:1=25", "oper +4,40", "oper +5,50", "misc -1", "misc +6,IN"})
        act(w, QLatin1String(action));
    const QStringList before = everything();

    MessageRecorder recorder;
    QVERIFY(!w->save());
    QVERIFY(w->SaveFailed);
    QCOMPARE(recorder.shown().size(), 1);
    QVERIFY2(
        recorder.last().text.startsWith(QStringLiteral("The record was not saved; nothing was written.\n\n")),
        qPrintable(recorder.last().text));
    QVERIFY2(recorder.last().text.contains(QStringLiteral("no fifth operation")),
             qPrintable(recorder.last().text));
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
    QCOMPARE(everything(), before);
    // The window is as it was: its mode, what was typed, the lines and what is to be removed.
    QCOMPARE(w->mode(), FormMode::Edit);
    QCOMPARE(w->txtPartNo->text(), QStringLiteral("P-2"));
    QCOMPARE(gridColumn(w->sprOper, OperOperNo), (QStringList{"25", "30", "40", "50"}));
    QCOMPARE(w->removedLines(w->sprOper), QList<qint64>{m_operIds.first()});
    QCOMPARE(w->removedLines(w->sprMisc), QList<qint64>{5});

    // With the cause gone, the same save goes through as it stands.
    QVERIFY2(AllowWrites(m_folder->db(), QStringLiteral("EstOper"), &error), qPrintable(error));
    recorder.clear();
    QVERIFY(w->save());
    QVERIFY(recorder.shown().isEmpty());
    QCOMPARE(opers(m_est), (QStringList{"2:25", "3:30", "4:40", "5:50"}));
    QCOMPARE(misc(m_est), (QStringList{"4:EA", "6:IN"}));
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT PartNo FROM Estimate WHERE EstNo = ?"), {m_est}).toString(),
        QStringLiteral("P-2"));
}

void TestRecordLines::editsElsewhere_data() {
    QTest::addColumn<QString>("statement"); // run on another connection; {est} is the one edited
    QTest::addColumn<bool>("beforeEdit");   // before Edit began, else while A edits
    QTest::addColumn<bool>("refused");
    QTest::newRow("nothing") << QString() << false << false;
    QTest::newRow("the estimate") << "UPDATE Estimate SET Description = 'Axle' WHERE EstNo = {est}" << false
                                  << true;
    QTest::newRow("an operation") << "UPDATE EstOper SET OperNo = 99 WHERE EstNo = {est} AND SeqNo = 3"
                                  << false << true;
    QTest::newRow("a fixed cost added")
        << "INSERT INTO EstMiscCost (EstNo, ItemNo, UnitOfMeasure) VALUES ({est}, 8, 'B')" << false << true;
    QTest::newRow("a column left out of the comparison")
        << "UPDATE Estimate SET QtyTotalA = 5 WHERE EstNo = {est}" << false << false;
    QTest::newRow("another estimate")
        << "UPDATE Estimate SET Description = 'Axle' WHERE EstNo = {other}" << false << false;
    // Edit begins on the row as stored then: shown, and saved over without a refusal.
    QTest::newRow("the estimate, before Edit")
        << "UPDATE Estimate SET Description = 'Axle' WHERE EstNo = {est}" << true << false;
}

void TestRecordLines::failedReadAtEditIsNoDeletion() {
    // The row cannot be read when Edit begins (here its table is away a moment): the user is told
    // why, the window stays in Browse on the same row, and nothing calls it deleted.
    LinesWindow *w = open();
    const qint64 shown = w->currentKey();
    const auto rename = [this](const char *from, const char *to) {
        QSqlQuery query(m_folder->db());
        QVERIFY2(query.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QLatin1String(from), QLatin1String(to))),
                 qPrintable(query.lastError().text()));
    };
    rename("Estimate", "EstimateAway");
    MessageRecorder recorder;
    child<QPushButton>(w, "cmdEdit")->click();
    rename("EstimateAway", "Estimate");
    QCOMPARE(w->mode(), FormMode::Browse);
    QCOMPARE(w->currentKey(), shown);
    QCOMPARE(recorder.shown().size(), 1);
    QVERIFY(!recorder.texts().constFirst().isEmpty());
    QVERIFY(recorder.texts().constFirst() != QStringLiteral("This record was deleted by another user meanwhile."));
    // Once the row reads again, Edit begins.
    child<QPushButton>(w, "cmdEdit")->click();
    QCOMPARE(w->mode(), FormMode::Edit);
}

void TestRecordLines::editsElsewhere() {
    QFETCH(QString, statement);
    QFETCH(bool, beforeEdit);
    QFETCH(bool, refused);

    const QString other = QStringLiteral("workstationB");
    SharedConnection b;
    QString error;
    QVERIFY2(OpenProgramDatabase(m_folder->path(), other, &b, &error), qPrintable(error));
    const auto change = [&] {
        if (statement.isEmpty())
            return;
        QString sql = statement;
        sql.replace(QLatin1String("{est}"), QString::number(m_est));
        sql.replace(QLatin1String("{other}"), QString::number(m_other));
        QSqlQuery query(b.db);
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
    };

    LinesWindow *w = open();
    if (beforeEdit)
        change();
    child<QPushButton>(w, "cmdEdit")->click();
    QCOMPARE(w->mode(), FormMode::Edit);
    QCOMPARE(w->txtDescription->text(), beforeEdit ? QStringLiteral("Axle") : QStringLiteral("Shaft"));
    w->txtPartNo->clear();
    QTest::keyClicks(w->txtPartNo, QStringLiteral("P-2"));
    act(w, QStringLiteral("oper 0:1=15"));
    act(w, QStringLiteral("misc -0"));
    if (!beforeEdit)
        change();
    const QStringList stored = everything();

    MessageRecorder recorder;
    QCOMPARE(w->save(), !refused);
    if (refused) {
        QCOMPARE(recorder.texts(),
                 QStringList{"This estimate was changed on another workstation since you began "
                             "editing it. Cancel and edit it again to see the changes."});
        QCOMPARE(recorder.last().icon, QMessageBox::Warning);
        QVERIFY(w->SaveFailed);
        QCOMPARE(w->mode(), FormMode::Edit);
        QCOMPARE(w->txtPartNo->text(), QStringLiteral("P-2"));
        QCOMPARE(gridColumn(w->sprOper, OperOperNo), (QStringList{"15", "20", "30"}));
        QCOMPARE(everything(), stored);
        QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
        // As the message says: Cancel, Edit again on what is stored now, and the save goes through.
        recorder.answer(QMessageBox::Yes);
        QVERIFY(w->cancel());
        child<QPushButton>(w, "cmdEdit")->click();
        w->txtPartNo->setText(QStringLiteral("P-3"));
        recorder.clear();
        QVERIFY(w->save());
        QVERIFY(recorder.shown().isEmpty());
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT PartNo FROM Estimate WHERE EstNo = ?"), {m_est})
                     .toString(),
                 QStringLiteral("P-3"));
    } else {
        QVERIFY2(recorder.texts().isEmpty(), qPrintable(recorder.texts().join(u'|')));
        QCOMPARE(w->mode(), FormMode::Browse);
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT PartNo FROM Estimate WHERE EstNo = ?"), {m_est})
                     .toString(),
                 QStringLiteral("P-2"));
        QCOMPARE(opers(m_est).first(), QStringLiteral("1:15"));
        QCOMPARE(misc(m_est), QStringList{"5:FT"});
    }
    b.db = QSqlDatabase();
    CloseProgramDatabase(&b, other);
}

QTEST_MAIN(TestRecordLines)
#include "tst_recordlines.moc"
