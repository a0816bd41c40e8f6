#include "CurrentUser.h"
#include "Globals.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "OperationRows.h"
#include "TablesWindows.h"
#include "TestProgramFolder.h"
#include "TestQueries.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "frmDefNew.h"
#include "frmDefSet.h"
#include "frmSelOper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
void selectTreeRow(QTreeWidget *list, int row) {
    list->setCurrentItem(list->topLevelItem(row));
}
} // namespace

// The default-set editor, the sets window and the operation picker, driven by their controls.
class TestSetWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void registration();

    void editorNewSet();
    void editorEditsSet();
    void editorRemovesToSortedPlace();
    void editorRefusesNameInUse();
    void editorKeepsEntriesAfterFailure();

    void setsWindowEmpty();
    void setsWindowSelects();
    void setsWindowNewAndEdit();
    void setsWindowNewCancelled();
    void saveAsShowsTheCopy();
    void saveAsRefusals_data();
    void saveAsRefusals();
    void deleteMovesToLastSet();

    void pickerOffersAndReturns();
    void pickerNotesAndRemoval();
    void pickerCancelled();
    void pickerEmptyCatalogue();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    qint64 m_drill = 0, m_saw = 0, m_deburr = 0;
};

void TestSetWindows::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    RegisterSetWindows(WindowCatalogue::instance());
    const qint64 mill = AddDepartment(*m_folder, QStringLiteral("Mill"));
    m_drill = AddOperation(*m_folder, QStringLiteral("Drill"), QStringLiteral("I"),
                           QStringLiteral("Spot first"), mill);
    m_saw = AddOperation(*m_folder, QStringLiteral("Saw"), QStringLiteral("C"));
    m_deburr = AddOperation(*m_folder, QStringLiteral("Deburr"), QStringLiteral("I"));
    AddOperation(*m_folder, QStringLiteral("Sweep"), QStringLiteral("O"));
}

void TestSetWindows::cleanup() {
    ClearCurrentUser();
    m_messages.reset();
    m_folder.reset();
}

void TestSetWindows::registration() {
    WindowCatalogue &catalogue = WindowCatalogue::instance();
    QCOMPARE(catalogue.windowForMenuItem(QStringLiteral("mnuTablesDefaultOperations")),
             QStringLiteral("frmDefSet"));
    QVERIFY(catalogue.isRegistered(QStringLiteral("frmSelOper")));
    QVERIFY(catalogue.isRegistered(QStringLiteral("frmDefNew")));

    // The menu's window runs modally and is gone when it returns.
    QString caption;
    whenShown<frmDefSet>([&caption](frmDefSet *sets) {
        caption = sets->windowTitle();
        button(sets, "cmdExit")->click();
    });
    QCOMPARE(OpenWindow(QStringLiteral("frmDefSet")), nullptr);
    QCOMPARE(caption, QStringLiteral("Default Sets of Operations"));

    // Without the right, neither the window nor its editor opens.
    const qint32 group =
        m_folder->addGroup(QStringLiteral("Office"), {QStringLiteral("mnuTablesOperations")});
    SetCurrentUser(
        QStringLiteral("clerk"),
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group),
        group);
    QVERIFY(!catalogue.mayOpen(QStringLiteral("frmDefSet")));
    QVERIFY(!catalogue.mayOpen(QStringLiteral("frmDefNew")));
    QVERIFY(catalogue.mayOpen(QStringLiteral("frmSelOper")));
    frmDefSet sets;
    button(&sets, "cmdNew")->click();
    QCOMPARE(m_messages->texts(), QStringList{NoRightToOpenMessage()});
}

void TestSetWindows::editorNewSet() {
    frmDefNew editor;
    editor.DefaultSetNo = 0;
    editor.Form_Load();
    auto *name = child<QLineEdit>(&editor, "txtSetDescription");
    auto *all = child<QListWidget>(&editor, "lstAllDesc");
    auto *chosen = child<QListWidget>(&editor, "lstSelDesc");
    QPushButton *ok = button(&editor, "cmdOK");
    QCOMPARE(editor.windowTitle(), QStringLiteral("New Default Set"));
    QVERIFY(name->isEnabled());
    QCOMPARE(name->maxLength(), 50);
    QCOMPARE(listTexts(all), QStringList({"Deburr     ", "Drill     ", "Saw  *oc"}));
    QVERIFY(chosen->count() == 0);
    QVERIFY(button(&editor, "cmdUp")->isHidden());
    QVERIFY(button(&editor, "cmdDown")->isHidden());
    QVERIFY(!ok->isEnabled());

    name->setText(QStringLiteral("Std"));
    QVERIFY(!ok->isEnabled());
    // Drill with the button, then Saw and Deburr with Enter: each lands below the one before.
    all->setCurrentRow(1);
    button(&editor, "Command1")->click();
    QVERIFY(ok->isEnabled());
    QVERIFY(!button(&editor, "cmdUp")->isHidden());
    all->setCurrentRow(1);
    QTest::keyClick(all, Qt::Key_Return);
    QTest::keyClick(all, Qt::Key_Return);
    QCOMPARE(listTexts(chosen), QStringList({"Drill     ", "Saw  *oc", "Deburr     "}));
    QCOMPARE(all->count(), 0);
    QCOMPARE(chosen->currentRow(), 2);
    // Deburr to the top with Ctrl+Up; once more at the top moves nothing and keeps it highlighted.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(chosen, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(listTexts(chosen), QStringList({"Deburr     ", "Drill     ", "Saw  *oc"}));
    QCOMPARE(chosen->currentRow(), 0);

    ok->click();
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QVERIFY(m_messages->shown().isEmpty());
    QVERIFY(editor.DefaultSetNo > 0);
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT SetDescription FROM DefaultSet WHERE SetNo = ?"),
                          {editor.DefaultSetNo})
                 .toString(),
             QStringLiteral("Std"));
    QCOMPARE(SetRows(*m_folder, editor.DefaultSetNo),
             QStringList({QStringLiteral("%1:1").arg(m_deburr), QStringLiteral("%1:2").arg(m_drill),
                          QStringLiteral("%1:3").arg(m_saw)}));
}

void TestSetWindows::editorEditsSet() {
    // Set "Std" of Drill, Saw, Deburr; Deburr moved to the top saves 1 Deburr, 2 Drill, 3 Saw.
    const qint64 stdSet = AddSet(*m_folder, QStringLiteral("Std"), {m_drill, m_saw, m_deburr}, {4, 6, 8});
    frmDefNew editor;
    editor.DefaultSetNo = stdSet;
    editor.Form_Load();
    auto *name = child<QLineEdit>(&editor, "txtSetDescription");
    auto *chosen = child<QListWidget>(&editor, "lstSelDesc");
    QCOMPARE(editor.windowTitle(), QStringLiteral("Edit Default Set"));
    QCOMPARE(name->text(), QStringLiteral("Std"));
    QVERIFY(!name->isEnabled());
    QVERIFY(button(&editor, "cmdOK")->isEnabled());
    QCOMPARE(child<QListWidget>(&editor, "lstAllDesc")->count(), 0);
    QCOMPARE(listTexts(chosen), QStringList({"Drill     ", "Saw  *oc", "Deburr     "}));

    chosen->setCurrentRow(2);
    button(&editor, "cmdUp")->click();
    button(&editor, "cmdUp")->click();
    QCOMPARE(chosen->currentRow(), 0);
    button(&editor, "cmdOK")->click();
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(editor.DefaultSetNo, stdSet);
    QCOMPARE(SetRows(*m_folder, stdSet),
             QStringList({QStringLiteral("%1:1").arg(m_deburr), QStringLiteral("%1:2").arg(m_drill),
                          QStringLiteral("%1:3").arg(m_saw)}));
}

void TestSetWindows::editorRemovesToSortedPlace() {
    const qint64 stdSet = AddSet(*m_folder, QStringLiteral("Std"), {m_drill});
    frmDefNew editor;
    editor.DefaultSetNo = stdSet;
    editor.Form_Load();
    auto *all = child<QListWidget>(&editor, "lstAllDesc");
    auto *chosen = child<QListWidget>(&editor, "lstSelDesc");
    QCOMPARE(listTexts(all), QStringList({"Deburr     ", "Saw  *oc"}));
    // Nothing highlighted in the set: a removal does nothing.
    button(&editor, "Command2")->click();
    QCOMPARE(chosen->count(), 1);
    chosen->setCurrentRow(0);
    QTest::keyClick(chosen, Qt::Key_Return);
    QCOMPARE(listTexts(all), QStringList({"Deburr     ", "Drill     ", "Saw  *oc"}));
    QCOMPARE(chosen->count(), 0);
    QVERIFY(!button(&editor, "cmdOK")->isEnabled());
    QVERIFY(button(&editor, "cmdUp")->isHidden());
    // A double click adds back.
    all->setCurrentRow(2);
    emit all->itemDoubleClicked(all->item(2));
    QCOMPARE(listTexts(chosen), QStringList{"Saw  *oc"});
    QVERIFY(button(&editor, "cmdOK")->isEnabled());
}

void TestSetWindows::editorRefusesNameInUse() {
    AddSet(*m_folder, QStringLiteral("Std"), {m_saw});
    frmDefNew editor;
    editor.Form_Load();
    child<QLineEdit>(&editor, "txtSetDescription")->setText(QStringLiteral("sTd"));
    button(&editor, "Command1")->click();
    button(&editor, "cmdOK")->click();
    QCOMPARE(m_messages->texts(), QStringList{"Set Description already exists. Duplicate is not allowed."});
    QCOMPARE(m_messages->last().title, QStringLiteral("New Default Set"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Information);
    QVERIFY(editor.result() != QDialog::Accepted);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM DefaultSet")).toInt(), 1);
}

void TestSetWindows::editorKeepsEntriesAfterFailure() {
    const qint64 stdSet = AddSet(*m_folder, QStringLiteral("Std"), {m_saw});
    // A table that takes one operation a set: the second write of the save fails.
    for (const QString &sql :
         {QStringLiteral("DROP TABLE DefaultSetOper"),
          QStringLiteral("CREATE TABLE DefaultSetOper (SetNo INTEGER NOT NULL, SeqNo INTEGER NOT NULL "
                         "CHECK (SeqNo < 2), OperNo INTEGER, PRIMARY KEY (SetNo, SeqNo))"),
          QStringLiteral("INSERT INTO DefaultSetOper (SetNo, SeqNo, OperNo) VALUES (%1, 1, %2)")
              .arg(stdSet)
              .arg(m_saw)}) {
        QSqlQuery q(MainDatabase());
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }
    frmDefNew editor;
    editor.DefaultSetNo = stdSet;
    editor.Form_Load();
    button(&editor, "Command1")->click();
    button(&editor, "cmdOK")->click();
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->last().title, QStringLiteral("Tavex"));
    QVERIFY(editor.result() != QDialog::Accepted);
    QCOMPARE(listTexts(child<QListWidget>(&editor, "lstSelDesc")), QStringList({"Deburr     ", "Saw  *oc"}));
    QCOMPARE(SetRows(*m_folder, stdSet), QStringList{QStringLiteral("%1:1").arg(m_saw)});
}

void TestSetWindows::setsWindowEmpty() {
    frmDefSet sets;
    QCOMPARE(child<QComboBox>(&sets, "dbcDef")->count(), 0);
    QCOMPARE(child<Grid>(&sets, "sprDefOper")->rowCount(), 0);
    for (const char *name : {"cmdEdit", "cmdDelete", "cmdSaveAs", "cmdSelect"})
        QVERIFY2(!button(&sets, name)->isEnabled(), name);
    for (const char *name : {"cmdNew", "cmdExit"})
        QVERIFY2(button(&sets, name)->isEnabled(), name);
    button(&sets, "cmdExit")->click();
    QCOMPARE(sets.SelectedSetno, qint64(0));
}

void TestSetWindows::setsWindowSelects() {
    const qint64 stdSet = AddSet(*m_folder, QStringLiteral("Std"), {m_drill, m_saw, m_deburr});
    AddSet(*m_folder, QStringLiteral("Other"), {m_deburr});
    frmDefSet sets;
    auto *combo = child<QComboBox>(&sets, "dbcDef");
    auto *grid = child<Grid>(&sets, "sprDefOper");
    QCOMPARE(combo->currentText(), QStringLiteral("Other"));
    QCOMPARE(gridColumn(grid, 1), QStringList{"Deburr"});
    QCOMPARE(grid->column(1).caption, QStringLiteral("Description"));
    QCOMPARE(grid->column(2).caption, QStringLiteral("Outside Contractor"));
    QVERIFY(grid->isColumnHidden(0));

    combo->setCurrentText(QStringLiteral("Std"));
    QCOMPARE(gridColumn(grid, 1), QStringList({"Drill", "Saw", "Deburr"}));
    QCOMPARE(gridColumn(grid, 2), QStringList({"No", "Yes", "No"}));
    QCOMPARE(grid->rowKey(1), m_saw);
    button(&sets, "cmdSelect")->click();
    QCOMPARE(sets.result(), int(QDialog::Accepted));
    QCOMPARE(sets.SelectedSetno, stdSet);
}

void TestSetWindows::setsWindowNewAndEdit() {
    AddSet(*m_folder, QStringLiteral("Zed"), {m_saw});
    frmDefSet sets;
    auto *combo = child<QComboBox>(&sets, "dbcDef");
    auto *grid = child<Grid>(&sets, "sprDefOper");

    whenShown<frmDefNew>([](frmDefNew *editor) {
        child<QLineEdit>(editor, "txtSetDescription")->setText(QStringLiteral("Std"));
        button(editor, "Command1")->click();
        button(editor, "Command1")->click();
        button(editor, "cmdOK")->click();
    });
    button(&sets, "cmdNew")->click();
    // The list is newest first now, and shows the new set.
    QCOMPARE(combo->itemText(0), QStringLiteral("Std"));
    QCOMPARE(combo->currentText(), QStringLiteral("Std"));
    QCOMPARE(gridColumn(grid, 1), QStringList({"Deburr", "Drill"}));
    const qint64 stdSet = combo->currentData().toLongLong();

    whenShown<frmDefNew>([](frmDefNew *editor) {
        QCOMPARE(editor->windowTitle(), QStringLiteral("Edit Default Set"));
        child<QListWidget>(editor, "lstSelDesc")->setCurrentRow(1);
        QTest::keyClick(child<QListWidget>(editor, "lstSelDesc"), Qt::Key_Up, Qt::ControlModifier);
        button(editor, "cmdOK")->click();
    });
    button(&sets, "cmdEdit")->click();
    QCOMPARE(gridColumn(grid, 1), QStringList({"Drill", "Deburr"}));
    button(&sets, "cmdSelect")->click();
    QCOMPARE(sets.SelectedSetno, stdSet);
}

void TestSetWindows::setsWindowNewCancelled() {
    AddSet(*m_folder, QStringLiteral("Alpha"), {m_saw});
    AddSet(*m_folder, QStringLiteral("Beta"), {m_drill});
    frmDefSet sets;
    auto *combo = child<QComboBox>(&sets, "dbcDef");
    QCOMPARE(combo->currentText(), QStringLiteral("Alpha"));
    whenShown<frmDefNew>([](frmDefNew *editor) { button(editor, "cmdCancel")->click(); });
    button(&sets, "cmdNew")->click();
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM DefaultSet")).toInt(), 2);
    QCOMPARE(combo->currentText(), QStringLiteral("Beta"));
    QCOMPARE(gridColumn(child<Grid>(&sets, "sprDefOper"), 1), QStringList{"Drill"});
}

void TestSetWindows::saveAsShowsTheCopy() {
    const qint64 stdSet = AddSet(*m_folder, QStringLiteral("Std"), {m_saw, m_drill, m_deburr}, {2, 5, 9});
    frmDefSet sets;
    auto *combo = child<QComboBox>(&sets, "dbcDef");
    m_messages->answerInput(QStringLiteral("Std2"));
    button(&sets, "cmdSaveAs")->click();
    QCOMPARE(m_messages->texts(), QStringList{"Please enter the new Default Set Name:"});
    QCOMPARE(m_messages->last().title, QStringLiteral("Tavex"));
    QCOMPARE(combo->currentText(), QStringLiteral("Std2"));
    const qint64 copy = combo->currentData().toLongLong();
    QVERIFY(copy != stdSet);
    QCOMPARE(gridColumn(child<Grid>(&sets, "sprDefOper"), 1), QStringList({"Saw", "Drill", "Deburr"}));
    QCOMPARE(SetRows(*m_folder, copy),
             QStringList({QStringLiteral("%1:1").arg(m_saw), QStringLiteral("%1:2").arg(m_drill),
                          QStringLiteral("%1:3").arg(m_deburr)}));

    // Select hands back the copy, which is the set shown.
    button(&sets, "cmdSelect")->click();
    QCOMPARE(sets.SelectedSetno, copy);
}

void TestSetWindows::saveAsRefusals_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("cancelled") << QString() << QStringList();
    QTest::newRow("blanks") << "   " << QStringList();
    QTest::newRow("name in use, other case")
        << "OTHER" << QStringList{"Set Description already exists. Duplicate is not allowed."};
}

void TestSetWindows::saveAsRefusals() {
    QFETCH(QString, answer);
    QFETCH(QStringList, messages);
    const qint64 stdSet = AddSet(*m_folder, QStringLiteral("Std"), {m_saw});
    AddSet(*m_folder, QStringLiteral("Other"), {m_drill});
    frmDefSet sets;
    auto *combo = child<QComboBox>(&sets, "dbcDef");
    combo->setCurrentText(QStringLiteral("Std"));
    m_messages->answerInput(answer);
    button(&sets, "cmdSaveAs")->click();
    QCOMPARE(m_messages->texts(), QStringList{"Please enter the new Default Set Name:"} + messages);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM DefaultSet")).toInt(), 2);
    QCOMPARE(combo->currentData().toLongLong(), stdSet);
}

void TestSetWindows::deleteMovesToLastSet() {
    AddSet(*m_folder, QStringLiteral("Alpha"), {m_saw});
    const qint64 beta = AddSet(*m_folder, QStringLiteral("Beta"), {m_drill, m_saw});
    AddSet(*m_folder, QStringLiteral("Gamma"), {m_deburr});
    frmDefSet sets;
    auto *combo = child<QComboBox>(&sets, "dbcDef");
    combo->setCurrentText(QStringLiteral("Beta"));

    m_messages->answer(QMessageBox::No);
    button(&sets, "cmdDelete")->click();
    QCOMPARE(m_messages->texts(), QStringList{"Delete this Default Set?"});
    QCOMPARE(m_messages->last().buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(m_messages->last().icon, QMessageBox::Question);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM DefaultSet")).toInt(), 3);

    m_messages->answer(QMessageBox::Yes);
    button(&sets, "cmdDelete")->click();
    QCOMPARE(column(MainDatabase(),
                    QStringLiteral("SELECT SetDescription FROM DefaultSet ORDER BY SetDescription")),
             QStringList({"Alpha", "Gamma"}));
    QCOMPARE(SetRows(*m_folder, beta), QStringList());
    QCOMPARE(combo->currentText(), QStringLiteral("Gamma"));
    QCOMPARE(gridColumn(child<Grid>(&sets, "sprDefOper"), 1), QStringList{"Deburr"});

    // Deleting the rest leaves the window empty.
    for (int i = 0; i < 2; ++i) {
        m_messages->answer(QMessageBox::Yes);
        button(&sets, "cmdDelete")->click();
    }
    QCOMPARE(combo->count(), 0);
    QCOMPARE(child<Grid>(&sets, "sprDefOper")->rowCount(), 0);
    QVERIFY(!button(&sets, "cmdSelect")->isEnabled());
    QVERIFY(!button(&sets, "cmdDelete")->isEnabled());
}

void TestSetWindows::pickerOffersAndReturns() {
    frmSelOper picker;
    QCOMPARE(picker.windowTitle(), QStringLiteral("Select Operations"));
    auto *all = child<QTreeWidget>(&picker, "lstAllDesc");
    auto *chosen = child<QTreeWidget>(&picker, "lstSelDesc");
    QCOMPARE(treeColumn(all), QStringList({"Deburr     ", "Drill     ", "Saw  *oc"}));
    QCOMPARE(all->headerItem()->text(0), QStringLiteral("Description"));
    QCOMPARE(chosen->headerItem()->text(1), QStringLiteral("Notes"));
    QVERIFY(!button(&picker, "cmdOK")->isEnabled());
    QVERIFY(child<QCheckBox>(&picker, "Check1")->isHidden());
    QVERIFY(!picker.SelOK);

    // Drill (it has a default note), then Saw below it.
    selectTreeRow(all, 1);
    button(&picker, "cmdAddRemove_0")->click();
    QCOMPARE(treeColumn(chosen, 1), QStringList{"yes"});
    QVERIFY(child<QCheckBox>(&picker, "Check1")->isChecked());
    QCOMPARE(treeColumn(all), QStringList({"Deburr     ", "Saw  *oc"}));
    selectTreeRow(all, 1);
    QTest::keyClick(all, Qt::Key_Return);
    QCOMPARE(treeColumn(chosen), QStringList({"Drill     ", "Saw  *oc"}));
    QCOMPARE(treeColumn(chosen, 1), QStringList({"yes", "no"}));
    QVERIFY(!child<QCheckBox>(&picker, "Check1")->isChecked());

    button(&picker, "cmdOK")->click();
    QVERIFY(picker.SelOK);
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    const QList<std::array<qint64, 2>> expected{{m_drill, 1}, {m_saw, 0}};
    QVERIFY(picker.SelOpers == expected);
}

void TestSetWindows::pickerNotesAndRemoval() {
    frmSelOper picker;
    auto *all = child<QTreeWidget>(&picker, "lstAllDesc");
    auto *chosen = child<QTreeWidget>(&picker, "lstSelDesc");
    auto *check = child<QCheckBox>(&picker, "Check1");
    QVERIFY(!check->isEnabled());
    for (int i = 0; i < 3; ++i) {
        selectTreeRow(all, 0);
        button(&picker, "cmdAddRemove_0")->click();
    }
    QCOMPARE(treeColumn(chosen), QStringList({"Deburr     ", "Drill     ", "Saw  *oc"}));
    QVERIFY(check->isEnabled());
    QVERIFY(!check->isHidden());
    QVERIFY(!button(&picker, "cmdUpDown_0")->isHidden());

    // A tick for Saw, which has no note, still asks for one; Drill's box shows its own choice.
    check->click();
    QCOMPARE(treeColumn(chosen, 1), QStringList({"no", "yes", "yes"}));
    selectTreeRow(chosen, 0);
    QVERIFY(!check->isChecked());
    selectTreeRow(chosen, 1);
    QVERIFY(check->isChecked());
    // Up moves the whole entry; at the top it stays.
    button(&picker, "cmdUpDown_0")->click();
    button(&picker, "cmdUpDown_0")->click();
    QCOMPARE(treeColumn(chosen), QStringList({"Drill     ", "Deburr     ", "Saw  *oc"}));
    QCOMPARE(chosen->currentIndex().row(), 0);
    selectTreeRow(chosen, 2);
    button(&picker, "cmdUpDown_1")->click();
    QCOMPARE(chosen->currentIndex().row(), 2);

    // Removed entries go to the end of the available list and forget their choice.
    selectTreeRow(chosen, 0);
    button(&picker, "cmdAddRemove_1")->click();
    QCOMPARE(treeColumn(all), QStringList{"Drill     "});
    selectTreeRow(chosen, 1);
    emit chosen->itemDoubleClicked(chosen->topLevelItem(1), 0);
    QCOMPARE(treeColumn(all), QStringList({"Drill     ", "Saw  *oc"}));
    selectTreeRow(all, 1);
    button(&picker, "cmdAddRemove_0")->click();
    QCOMPARE(treeColumn(chosen, 1), QStringList({"no", "no"}));

    for (int i = 0; i < 2; ++i) {
        selectTreeRow(chosen, 0);
        button(&picker, "cmdAddRemove_1")->click();
    }
    QCOMPARE(chosen->topLevelItemCount(), 0);
    QVERIFY(!button(&picker, "cmdOK")->isEnabled());
    QVERIFY(check->isHidden());
    QVERIFY(button(&picker, "cmdUpDown_1")->isHidden());
}

void TestSetWindows::pickerCancelled() {
    frmSelOper picker;
    selectTreeRow(child<QTreeWidget>(&picker, "lstAllDesc"), 0);
    button(&picker, "cmdAddRemove_0")->click();
    button(&picker, "cmdCancel")->click();
    QVERIFY(!picker.SelOK);
    QVERIFY(picker.SelOpers.isEmpty());
}

void TestSetWindows::pickerEmptyCatalogue() {
    m_folder->exec(QStringLiteral("DELETE FROM OperNote"));
    m_folder->exec(QStringLiteral("DELETE FROM Operation WHERE OperType <> 'O'"));
    frmSelOper picker;
    QCOMPARE(child<QTreeWidget>(&picker, "lstAllDesc")->topLevelItemCount(), 0);
    button(&picker, "cmdAddRemove_0")->click();
    button(&picker, "cmdAddRemove_1")->click();
    QCOMPARE(child<QTreeWidget>(&picker, "lstSelDesc")->topLevelItemCount(), 0);
    QVERIFY(!button(&picker, "cmdOK")->isEnabled());
    QVERIFY(m_messages->shown().isEmpty());
}

QTEST_MAIN(TestSetWindows)
#include "tst_setwindows.moc"
