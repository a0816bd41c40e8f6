#include "DatabaseError.h"
#include "Dialect.h"
#include "Globals.h"
#include "MessageRecorder.h"
#include "Money.h"
#include "MoneyEdit.h"
#include "RecordNavigator.h"
#include "RecordWindow.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "Transaction.h"
#include "WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A small record window over the fixed-cost items: a description (required), a unit, and a
// price that is a secured amount. Its delete is refused while an estimate uses the item.
class ItemWindow : public RecordWindow {
public:
    ItemWindow() {
        setWindowTitle(QStringLiteral("Items"));
        auto *layout = new QVBoxLayout(this);
        auto add = [&](QWidget *w, const char *name) {
            w->setObjectName(QLatin1String(name));
            layout->addWidget(w);
            return w;
        };
        Controls c;
        c.modeLabel = static_cast<QLabel *>(add(new QLabel, "lblMode"));
        txtDescription = static_cast<QLineEdit *>(add(new QLineEdit, "txtDescription"));
        txtUnit = static_cast<QLineEdit *>(add(new QLineEdit, "txtUnit"));
        auto *lblPrice = static_cast<QLabel *>(add(new QLabel(QStringLiteral("Price")), "lblPrice"));
        txtPrice = static_cast<MoneyEdit *>(add(new MoneyEdit, "txtPrice"));
        c.navigator = static_cast<RecordNavigator *>(add(new RecordNavigator, "datItem"));
        auto button = [&](const char *name) {
            return static_cast<QPushButton *>(add(new QPushButton, name));
        };
        c.cmdNew = button("cmdNew");
        c.cmdEdit = button("cmdEdit");
        c.cmdSave = button("cmdSave");
        c.cmdDelete = button("cmdDelete");
        c.cmdCancel = button("cmdCancel");
        c.cmdClose = button("cmdClose");
        c.browseOnly = {button("cmdFind")};
        c.editOnly = {button("cmdCopy")};
        c.fields = {txtDescription, txtUnit, txtPrice};
        c.money = {lblPrice, txtPrice};
        setUp({QStringLiteral("MiscItems"), QStringLiteral("ItemNo"), QStringLiteral("Item"), 100, 110, 150, {}},
              c);
    }

    QLineEdit *txtDescription;
    QLineEdit *txtUnit;
    MoneyEdit *txtPrice;
    int shown = 0;

protected:
    void ShowRecord(const QSqlRecord &record) override {
        ++shown;
        txtDescription->setText(record.value(QStringLiteral("Description")).toString());
        txtUnit->setText(record.value(QStringLiteral("UnitOfMeasure")).toString());
        // Filled whatever the right says: the base must take it away again.
        txtPrice->setValue(Money::fromSql(record.value(QStringLiteral("UnitPrice"))));
    }
    void PrepareNewRecord() override {
        txtDescription->clear();
        txtUnit->setText(QStringLiteral("EA"));
        txtPrice->clear();
        focusField(txtDescription);
    }
    bool CheckRecord() override {
        if (!txtDescription->text().isEmpty())
            return true;
        ShowMessage(QStringLiteral("Description must be Present!"));
        txtDescription->setFocus();
        return false;
    }
    bool WriteRecord(QSqlDatabase &db, qint64 *key) override {
        const QVariantList values{txtDescription->text(), txtUnit->text(),
                                  txtPrice->value().value_or(Money()).toSql()};
        if (mode() == FormMode::Add) {
            QString error;
            const auto made = InsertReturningKey(
                db,
                QStringLiteral(
                    "INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES (?, ?, ?)"),
                QStringLiteral("ItemNo"), values, &error);
            if (!made)
                return fail(error);
            *key = *made;
            return true;
        }
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE MiscItems SET Description = ?, UnitOfMeasure = ?, UnitPrice = ? "
                                 "WHERE ItemNo = ?"));
        for (const QVariant &v : values)
            q.addBindValue(v);
        q.addBindValue(*key);
        return q.exec() || fail(DatabaseErrorText(q.lastError(), db));
    }
    bool DeleteRecord(QSqlDatabase &db, qint64 key) override {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT ItemNo FROM EstMiscCost WHERE ItemNo = ?"));
        q.addBindValue(key);
        if (!q.exec())
            return fail(DatabaseErrorText(q.lastError(), db));
        if (q.next()) {
            ShowMessage(QStringLiteral("Item in use!"));
            return false;
        }
        q.prepare(QStringLiteral("DELETE FROM MiscItems WHERE ItemNo = ?"));
        q.addBindValue(key);
        return q.exec() || fail(DatabaseErrorText(q.lastError(), db));
    }
    bool ConfirmDelete(qint64) override {
        return ShowMessage(QStringLiteral("Delete it?"), QMessageBox::Question,
                           QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
};
} // namespace

// The record-window base, through a small window over the fixed-cost items.
class TestRecordWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void modeSetsControls_data();
    void modeSetsControls();
    void opensOnLastRowOrAsksForTheFirst_data();
    void opensOnLastRowOrAsksForTheFirst();
    void saveAddsAndShowsTheStoredRow();
    void saveRefusedKeepsModeAndValues();
    void failingTriggerRollsBackKeepingModeAndValues_data();
    void failingTriggerRollsBackKeepingModeAndValues();
    void editOfRowDeletedMeanwhileStaysInEdit();
    void cancelAsks_data();
    void cancelAsks();
    void closeAsksInAddAndEdit_data();
    void closeAsksInAddAndEdit();
    void goToRecordOnlyInBrowse();
    void navigatorReadsRowsFresh();
    void altArrowsMoveInBrowseOnly();
    void enterAndEscapeFollowTheMode();
    void deleteMovesOnOrIsRefused();
    void deleteOfLastRowAsksForTheFirst_data();
    void deleteOfLastRowAsksForTheFirst();
    void dirtyOnlyByTyping();
    void moneyHiddenWithoutTheRight_data();
    void moneyHiddenWithoutTheRight();

private:
    qint64 addItem(const QString &description, const QString &price = QStringLiteral("1.5"));
    // A window opened on the table; null when it declined.
    ItemWindow *open(bool showMoney = false);

    std::unique_ptr<TestProgramFolder> m_folder;
    QPointer<ItemWindow> m_window;
};

void TestRecordWindow::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void TestRecordWindow::cleanup() {
    delete m_window.data();
    m_folder.reset();
}

qint64 TestRecordWindow::addItem(const QString &description, const QString &price) {
    return m_folder->insert(
        QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES (?, 'EA', ?)"),
        {description, Money::parse(price).value_or(Money()).toSql()}, QStringLiteral("ItemNo"));
}

ItemWindow *TestRecordWindow::open(bool showMoney) {
    QWidget *w = OpenRecordWindow<ItemWindow>([] { return new ItemWindow; }, showMoney);
    m_window = static_cast<ItemWindow *>(w);
    if (m_window)
        m_window->show();
    return m_window;
}

void TestRecordWindow::modeSetsControls_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("browseButtons"); // New, Edit, Delete, Find and the navigator enabled
    QTest::addColumn<bool>("saveDefault");   // Save enabled and the default, else Done shown and default
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("help");
    QTest::newRow("Browse") << "Browse" << true << false << true << "BROWSE" << QColor(250, 0, 0) << 100;
    QTest::newRow("Add") << "Add" << false << true << false << "ADD" << QColor(0, 250, 0) << 110;
    QTest::newRow("Edit") << "Edit" << false << true << false << "EDIT" << QColor(0, 250, 0) << 150;
}

void TestRecordWindow::modeSetsControls() {
    QFETCH(QString, mode);
    QFETCH(bool, browseButtons);
    QFETCH(bool, saveDefault);
    QFETCH(bool, locked);
    QFETCH(QString, label);
    QFETCH(QColor, colour);
    QFETCH(int, help);

    addItem(QStringLiteral("Bracket"));
    ItemWindow *w = open();
    QVERIFY(w);
    w->setMode(*parseFormMode(mode));
    QCOMPARE(w->modeText(), mode);
    for (const char *name : {"cmdNew", "cmdEdit", "cmdDelete", "cmdFind"})
        QVERIFY2(child(w, name)->isEnabled() == browseButtons, name);
    QCOMPARE(child(w, "datItem")->isEnabled(), browseButtons);
    QCOMPARE(child(w, "cmdCopy")->isEnabled(), !browseButtons);
    auto *save = child<QPushButton>(w, "cmdSave");
    auto *done = child<QPushButton>(w, "cmdClose");
    QCOMPARE(save->isEnabled(), saveDefault);
    QCOMPARE(save->isDefault(), saveDefault);
    QCOMPARE(done->isVisible(), !saveDefault);
    QCOMPARE(done->isDefault(), !saveDefault);
    QCOMPARE(child(w, "cmdCancel")->isVisible(), saveDefault);
    QCOMPARE(w->txtDescription->isReadOnly(), locked);
    QCOMPARE(w->txtUnit->isReadOnly(), locked);
    auto *lblMode = child<QLabel>(w, "lblMode");
    QCOMPARE(lblMode->text(), label);
    QCOMPARE(lblMode->palette().color(QPalette::WindowText), colour);
    QCOMPARE(w->helpContext(), help);
    // Add empties the fields and fills in the defaults; Edit and Browse show the row.
    QCOMPARE(w->txtDescription->text(), mode == QLatin1String("Add") ? QString() : QStringLiteral("Bracket"));
    QCOMPARE(w->txtUnit->text(), QStringLiteral("EA"));
}

void TestRecordWindow::opensOnLastRowOrAsksForTheFirst_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("mode");
    QTest::newRow("rows: the last") << 3 << QMessageBox::NoButton << true << "Browse";
    QTest::newRow("empty, Yes: Add") << 0 << QMessageBox::Yes << true << "Add";
    QTest::newRow("empty, No: not opened") << 0 << QMessageBox::No << false << "";
}

void TestRecordWindow::opensOnLastRowOrAsksForTheFirst() {
    QFETCH(int, rows);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, opens);
    QFETCH(QString, mode);

    qint64 first = 0;
    qint64 last = 0;
    for (int i = 1; i <= rows; ++i) {
        last = addItem(QStringLiteral("Item %1").arg(i));
        first = first == 0 ? last : first;
    }
    MessageRecorder recorder;
    recorder.answer(answer);
    ItemWindow *w = open();
    QCOMPARE(w != nullptr, opens);
    if (rows == 0) {
        QCOMPARE(recorder.texts(),
                 QStringList{"There are no records in the database. Before you can use the Item module you "
                             "must add at least one Item. Would you like to do so now?"});
        QCOMPARE(recorder.last().title, QStringLiteral("No Records!"));
        QCOMPARE(recorder.last().icon, QMessageBox::Warning);
        QCOMPARE(recorder.last().buttons, QMessageBox::Yes | QMessageBox::No);
    } else {
        QVERIFY(recorder.texts().isEmpty());
    }
    if (!w)
        return;
    QCOMPARE(w->modeText(), mode);
    QCOMPARE(w->currentKey(), last);
    if (rows == 0) {
        QCOMPARE(w->focusWidget(), w->txtDescription);
        return;
    }
    QCOMPARE(w->txtDescription->text(), QStringLiteral("Item 3"));
    // Shown once as it opens, locked; every move after that shows its row.
    QCOMPARE(w->shown, 1);
    QVERIFY(w->txtDescription->isReadOnly());
    QVERIFY(w->goToRecord(first));
    QCOMPARE(w->shown, 2);
    QCOMPARE(w->txtDescription->text(), QStringLiteral("Item 1"));
}

void TestRecordWindow::saveAddsAndShowsTheStoredRow() {
    addItem(QStringLiteral("Bracket"));
    ItemWindow *w = open(true);
    QSignalSpy announced(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);
    QSignalSpy saved(w, &RecordWindow::recordSaved);
    child<QPushButton>(w, "cmdNew")->click();
    QTest::keyClicks(w->txtDescription, QStringLiteral("  Plate "));
    w->txtPrice->setText(QStringLiteral("2.25"));
    QVERIFY(w->isDirty());
    child<QPushButton>(w, "cmdSave")->click();
    QVERIFY(!w->SaveFailed);
    QCOMPARE(w->mode(), FormMode::Browse);
    QCOMPARE(w->modeText(), QStringLiteral("BROWSE"));
    const qint64 key = m_folder->scalar("SELECT MAX(ItemNo) FROM MiscItems").toLongLong();
    QCOMPARE(w->currentKey(), key);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toLongLong(), key);
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.first().first().toString(), QStringLiteral("MiscItems"));
    // Shown as stored: typed as it was, the amount read back.
    QCOMPARE(w->txtDescription->text(), QStringLiteral("  Plate "));
    QCOMPARE(w->txtPrice->value(), Money::parse(QStringLiteral("2.25")));
    QVERIFY(w->txtDescription->isReadOnly());
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);

    // Edit writes the same row again.
    child<QPushButton>(w, "cmdEdit")->click();
    w->txtUnit->setText(QStringLiteral("FT"));
    QVERIFY(w->save());
    QCOMPARE(w->currentKey(), key);
    QCOMPARE(m_folder->scalar("SELECT UnitOfMeasure FROM MiscItems WHERE ItemNo = ?", {key}).toString(),
             QStringLiteral("FT"));
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM MiscItems").toInt(), 2);
}

void TestRecordWindow::saveRefusedKeepsModeAndValues() {
    addItem(QStringLiteral("Bracket"));
    ItemWindow *w = open();
    MessageRecorder recorder;
    w->setMode(FormMode::Add);
    w->txtUnit->setText(QStringLiteral("LB"));
    QVERIFY(!w->save());
    QVERIFY(w->SaveFailed);
    QCOMPARE(recorder.texts(), QStringList{"Description must be Present!"});
    QCOMPARE(w->mode(), FormMode::Add);
    QCOMPARE(w->txtUnit->text(), QStringLiteral("LB"));
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM MiscItems").toInt(), 1);
    // The next save starts clean.
    w->txtDescription->setText(QStringLiteral("Nut"));
    QVERIFY(w->save());
    QVERIFY(!w->SaveFailed);
}

void TestRecordWindow::failingTriggerRollsBackKeepingModeAndValues_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("Add") << "Add";
    QTest::newRow("Edit") << "Edit";
}

void TestRecordWindow::failingTriggerRollsBackKeepingModeAndValues() {
    QFETCH(QString, mode);
    const qint64 key = addItem(QStringLiteral("Bracket"));
    // The triggers raise after the row was written, so the statement has already changed the table
    // when the save fails.
    QString error;
    for (const QString &event : {QStringLiteral("INSERT"), QStringLiteral("UPDATE")})
        QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("MiscItems"), event,
                              QStringLiteral("items are locked"), {}, &error),
                 qPrintable(error));

    ItemWindow *w = open();
    MessageRecorder recorder;
    w->setMode(*parseFormMode(mode));
    w->txtDescription->setText(QStringLiteral("Changed"));
    w->txtUnit->setText(QStringLiteral("KG"));
    QVERIFY(!w->save());
    QVERIFY(w->SaveFailed);
    QCOMPARE(recorder.shown().size(), 1);
    QVERIFY2(
        recorder.last().text.startsWith(QStringLiteral("The record was not saved; nothing was written.")),
        qPrintable(recorder.last().text));
    QVERIFY2(recorder.last().text.contains(QStringLiteral("items are locked")),
             qPrintable(recorder.last().text));
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    QCOMPARE(w->modeText(), mode);
    QCOMPARE(w->txtDescription->text(), QStringLiteral("Changed"));
    QCOMPARE(w->txtUnit->text(), QStringLiteral("KG"));
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM MiscItems").toInt(), 1);
    QCOMPARE(m_folder->scalar("SELECT Description FROM MiscItems WHERE ItemNo = ?", {key}).toString(),
             QStringLiteral("Bracket"));
}

void TestRecordWindow::editOfRowDeletedMeanwhileStaysInEdit() {
    addItem(QStringLiteral("Bracket"));
    const qint64 key = addItem(QStringLiteral("Plate"));
    ItemWindow *w = open();
    MessageRecorder recorder;
    w->setMode(FormMode::Edit);
    w->txtDescription->setText(QStringLiteral("Plate 2"));
    m_folder->exec(QStringLiteral("DELETE FROM MiscItems WHERE ItemNo = ?"), {key});
    QVERIFY(!w->save());
    QVERIFY(w->SaveFailed);
    QVERIFY2(recorder.last().text.contains(QStringLiteral("deleted by another user")),
             qPrintable(recorder.last().text));
    QCOMPARE(w->mode(), FormMode::Edit);
    QCOMPARE(w->txtDescription->text(), QStringLiteral("Plate 2"));
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM MiscItems").toInt(), 1);
}

void TestRecordWindow::cancelAsks_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("after"); // mode afterwards, or "closed"
    QTest::addColumn<QString>("shown");
    QTest::newRow("Edit, No: keeps typing") << "Edit" << true << QMessageBox::No << "Edit"
                                            << "typed";
    QTest::newRow("Edit, Yes: stored row") << "Edit" << true << QMessageBox::Yes << "Browse"
                                           << "Bracket";
    QTest::newRow("Add, Yes: row before") << "Add" << true << QMessageBox::Yes << "Browse"
                                          << "Bracket";
    QTest::newRow("first Add, Yes: closes") << "Add" << false << QMessageBox::Yes << "closed"
                                            << "";
}

void TestRecordWindow::cancelAsks() {
    QFETCH(QString, mode);
    QFETCH(bool, rows);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, after);
    QFETCH(QString, shown);

    if (rows)
        addItem(QStringLiteral("Bracket"));
    MessageRecorder recorder;
    if (!rows)
        recorder.answer(QMessageBox::Yes); // the "No Records!" question
    ItemWindow *w = open();
    QVERIFY(w);
    w->setMode(*parseFormMode(mode));
    w->txtDescription->clear();
    QTest::keyClicks(w->txtDescription, QStringLiteral("typed"));
    recorder.clear();
    recorder.answer(answer);
    child<QPushButton>(w, "cmdCancel")->click();
    QCOMPARE(recorder.texts(), QStringList{"Are you sure you want to cancel?"});
    QCOMPARE(recorder.last().icon, QMessageBox::Question);
    QCOMPARE(recorder.last().buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(recorder.last().title, ProgramTitle());
    if (after == QLatin1String("closed")) {
        QVERIFY(!w->isVisible());
        return;
    }
    QVERIFY(w->isVisible());
    QCOMPARE(w->modeText(), after);
    QCOMPARE(w->txtDescription->text(), shown);
}

void TestRecordWindow::closeAsksInAddAndEdit_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("rows");
    QTest::newRow("Browse: no question") << "Browse"
                                         << "" << QMessageBox::NoButton << false << true << 1;
    QTest::newRow("Edit, Cancel") << "Edit"
                                  << "Nut" << QMessageBox::Cancel << true << false << 1;
    QTest::newRow("Edit, No") << "Edit"
                              << "Nut" << QMessageBox::No << true << true << 1;
    QTest::newRow("Add, Yes: saved") << "Add"
                                     << "Nut" << QMessageBox::Yes << true << true << 2;
    QTest::newRow("Add, Yes, refused") << "Add"
                                       << "" << QMessageBox::Yes << true << false << 1;
}

void TestRecordWindow::closeAsksInAddAndEdit() {
    QFETCH(QString, mode);
    QFETCH(QString, typed);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    QFETCH(int, rows);

    addItem(QStringLiteral("Bracket"));
    ItemWindow *w = open();
    w->setMode(*parseFormMode(mode));
    if (mode != QLatin1String("Browse"))
        w->txtDescription->setText(typed);
    MessageRecorder recorder;
    recorder.answer(answer);
    QCOMPARE(w->close(), closes);
    QCOMPARE(!recorder.shown().isEmpty(), asked);
    if (asked) {
        const MessageRequest &question = recorder.shown().first();
        QCOMPARE(question.text, QStringLiteral("Would you like to save the current record before closing?"));
        QCOMPARE(question.title, QStringLiteral("Save & Exit?"));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(question.icon, QMessageBox::Question);
    }
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM MiscItems").toInt(), rows);
    if (!closes) {
        // Still in its mode with what was typed; a refused save said why.
        QCOMPARE(w->modeText(), mode);
        QCOMPARE(w->txtDescription->text(), typed);
        QCOMPARE(w->SaveFailed, answer == QMessageBox::Yes);
        QVERIFY(w->isVisible());
    }
}

void TestRecordWindow::goToRecordOnlyInBrowse() {
    const qint64 first = addItem(QStringLiteral("Bracket"));
    const qint64 second = addItem(QStringLiteral("Plate"));
    ItemWindow *w = open();
    QCOMPARE(w->currentKey(), second);
    w->setMode(FormMode::Edit);
    QVERIFY(!w->goToRecord(first));
    QCOMPARE(w->currentKey(), second);
    QCOMPARE(w->txtDescription->text(), QStringLiteral("Plate"));
    w->setMode(FormMode::Browse);
    QVERIFY(w->goToRecord(first));
    QCOMPARE(w->currentKey(), first);
    QCOMPARE(w->txtDescription->text(), QStringLiteral("Bracket"));
    // A row added elsewhere is reached; one deleted meanwhile leaves the window in place.
    const qint64 third = addItem(QStringLiteral("Washer"));
    QVERIFY(w->goToRecord(third));
    QCOMPARE(w->txtDescription->text(), QStringLiteral("Washer"));
    m_folder->exec(QStringLiteral("DELETE FROM MiscItems WHERE ItemNo = ?"), {first});
    QVERIFY(!w->recordExists(first));
    QVERIFY(!w->goToRecord(first));
    QCOMPARE(w->currentKey(), third);
    QCOMPARE(w->txtDescription->text(), QStringLiteral("Washer"));
}

void TestRecordWindow::navigatorReadsRowsFresh() {
    const qint64 a = addItem(QStringLiteral("A"));
    const qint64 b = addItem(QStringLiteral("B"));
    const qint64 c = addItem(QStringLiteral("C"));
    ItemWindow *w = open();
    auto *bar = child<RecordNavigator>(w, "datItem");
    child<QAbstractButton>(bar, "cmdFirst")->click();
    QCOMPARE(w->currentKey(), a);
    // B goes, and its description changes elsewhere: the bar passes over it and shows C as stored.
    m_folder->exec(QStringLiteral("DELETE FROM MiscItems WHERE ItemNo = ?"), {b});
    m_folder->exec(QStringLiteral("UPDATE MiscItems SET Description = 'C2' WHERE ItemNo = ?"), {c});
    child<QAbstractButton>(bar, "cmdNext")->click();
    QCOMPARE(w->currentKey(), c);
    QCOMPARE(w->txtDescription->text(), QStringLiteral("C2"));
    // At the end it stays.
    child<QAbstractButton>(bar, "cmdNext")->click();
    QCOMPARE(w->currentKey(), c);
    const qint64 d = addItem(QStringLiteral("D"));
    child<QAbstractButton>(bar, "cmdLast")->click();
    QCOMPARE(w->currentKey(), d);
    child<QAbstractButton>(bar, "cmdPrevious")->click();
    QCOMPARE(w->currentKey(), c);
}

void TestRecordWindow::altArrowsMoveInBrowseOnly() {
    const qint64 a = addItem(QStringLiteral("A"));
    const qint64 b = addItem(QStringLiteral("B"));
    ItemWindow *w = open();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->txtDescription->setFocus();
    QTest::keyClick(w->txtDescription, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(w->currentKey(), a);
    QTest::keyClick(w->txtDescription, Qt::Key_Left, Qt::AltModifier); // stops at the first
    QCOMPARE(w->currentKey(), a);
    QTest::keyClick(w->txtDescription, Qt::Key_Right, Qt::AltModifier | Qt::ControlModifier);
    QTest::keyClick(w->txtDescription, Qt::Key_Right);
    QCOMPARE(w->currentKey(), a);
    QTest::keyClick(w->txtDescription, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(w->currentKey(), b);
    w->setMode(FormMode::Edit);
    QTest::keyClick(w->txtDescription, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(w->currentKey(), b);
}

void TestRecordWindow::enterAndEscapeFollowTheMode() {
    addItem(QStringLiteral("A"));
    ItemWindow *w = open();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    MessageRecorder recorder;
    // In Add, Esc does nothing and Enter saves.
    w->setMode(FormMode::Add);
    w->txtDescription->setText(QStringLiteral("B"));
    QTest::keyClick(w->txtDescription, Qt::Key_Escape);
    QCOMPARE(w->mode(), FormMode::Add);
    QVERIFY(w->isVisible());
    QTest::keyClick(w->txtDescription, Qt::Key_Return);
    QCOMPARE(w->mode(), FormMode::Browse);
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM MiscItems").toInt(), 2);
    // In Browse, Esc presses Done, which closes the window without a question.
    QTest::keyClick(w->txtDescription, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QVERIFY(recorder.shown().isEmpty());
}

void TestRecordWindow::deleteMovesOnOrIsRefused() {
    const qint64 a = addItem(QStringLiteral("A"));
    const qint64 b = addItem(QStringLiteral("B"));
    const qint64 c = addItem(QStringLiteral("C"));
    m_folder->exec(QStringLiteral("INSERT INTO EstMiscCost (EstNo, ItemNo) VALUES (1, ?)"), {c});
    ItemWindow *w = open();
    MessageRecorder recorder;
    QSignalSpy announced(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);

    // Refused inside the transaction: nothing goes, the row stays shown.
    recorder.answer(QMessageBox::Yes);
    QVERIFY(!w->deleteCurrent());
    QCOMPARE(recorder.texts(), (QStringList{"Delete it?", "Item in use!"}));
    QCOMPARE(w->currentKey(), c);
    QCOMPARE(announced.size(), 0);
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);

    // Declined: nothing goes.
    recorder.clear();
    QVERIFY(w->goToRecord(a));
    recorder.answer(QMessageBox::No);
    QVERIFY(!w->deleteCurrent());
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM MiscItems").toInt(), 3);

    // The next row follows; after the last, the one before.
    recorder.answer(QMessageBox::Yes);
    QVERIFY(w->deleteCurrent());
    QCOMPARE(w->currentKey(), b);
    QCOMPARE(w->txtDescription->text(), QStringLiteral("B"));
    QCOMPARE(announced.size(), 1);
    m_folder->exec(QStringLiteral("DELETE FROM EstMiscCost"));
    QVERIFY(w->goToRecord(c));
    recorder.answer(QMessageBox::Yes);
    QVERIFY(w->deleteCurrent());
    QCOMPARE(w->currentKey(), b);
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM MiscItems").toInt(), 1);
}

void TestRecordWindow::deleteOfLastRowAsksForTheFirst_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("Yes: Add") << QMessageBox::Yes;
    QTest::newRow("No: closes") << QMessageBox::No;
}

void TestRecordWindow::deleteOfLastRowAsksForTheFirst() {
    QFETCH(QMessageBox::StandardButton, answer);
    addItem(QStringLiteral("A"));
    ItemWindow *w = open();
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    recorder.answer(answer);
    QVERIFY(w->deleteCurrent());
    QCOMPARE(recorder.last().title, QStringLiteral("No Records!"));
    QCOMPARE(w->currentKey(), 0);
    QCOMPARE(w->isVisible(), answer == QMessageBox::Yes);
    if (answer == QMessageBox::Yes) {
        QCOMPARE(w->mode(), FormMode::Add);
        QCOMPARE(w->txtDescription->text(), QString());
    }
}

void TestRecordWindow::dirtyOnlyByTyping() {
    addItem(QStringLiteral("A"));
    ItemWindow *w = open();
    QTest::keyClicks(w->txtDescription, QStringLiteral("x")); // read-only in Browse
    QVERIFY(!w->isDirty());
    w->setMode(FormMode::Edit);
    QVERIFY(!w->isDirty());
    w->txtDescription->setText(QStringLiteral("set by a program"));
    QVERIFY(!w->isDirty());
    QTest::keyClicks(w->txtUnit, QStringLiteral("s"));
    QVERIFY(w->isDirty());
    w->setMode(FormMode::Browse);
    QVERIFY(!w->isDirty());
    w->setMode(FormMode::Add);
    w->markDirty();
    QVERIFY(w->isDirty());
}

void TestRecordWindow::moneyHiddenWithoutTheRight_data() {
    QTest::addColumn<bool>("showMoney");
    QTest::newRow("without ShowDollar") << false;
    QTest::newRow("with ShowDollar") << true;
}

void TestRecordWindow::moneyHiddenWithoutTheRight() {
    QFETCH(bool, showMoney);
    addItem(QStringLiteral("A"), QStringLiteral("12.5"));
    addItem(QStringLiteral("B"), QStringLiteral("7"));
    ItemWindow *w = open(showMoney);
    QCOMPARE(w->showsMoney(), showMoney);
    QCOMPARE(child(w, "lblPrice")->isVisible(), showMoney);
    QCOMPARE(w->txtPrice->isVisible(), showMoney);
    QCOMPARE(w->txtPrice->text().isEmpty(), !showMoney);
    // Every display, every mode.
    child<QAbstractButton>(child(w, "datItem"), "cmdFirst")->click();
    QCOMPARE(w->txtPrice->text().isEmpty(), !showMoney);
    if (showMoney)
        QCOMPARE(w->txtPrice->value(), Money::parse(QStringLiteral("12.5")));
    w->setMode(FormMode::Edit);
    QCOMPARE(w->txtPrice->isVisible(), showMoney);
    QCOMPARE(w->txtPrice->text().isEmpty(), !showMoney);
}

QTEST_MAIN(TestRecordWindow)
#include "tst_recordwindow.moc"
