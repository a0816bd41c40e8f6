// The crib's tool and folder editors and the explorer's drag-and-drop moves, driven by their control
// names: captions, locked boxes, the checks in order, what each save writes and what the explorer
// then shows.
#include "CribGlobals.h"
#include "CribShop.h"
#include "CribWrites.h"
#include "FolderTreeModel.h"
#include "MessageRecorder.h"
#include "MoneyEdit.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "WindowRegistry.h"
#include "frmFolderNewEdit.h"
#include "frmToolNewEdit.h"
#include "frmTree.h"
#include "frmTreeSelect.h"
#include "mdiMain.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeView>
#include <QtTest>

using namespace Crib;

namespace {

QStringList rowKeys(const ToolListModel *list) {
    QStringList keys;
    for (int i = 0; i < list->size(); ++i)
        keys << list->keyOf(i);
    return keys;
}

QStringList childKeys(const frmTree *tree, const QModelIndex &node) {
    QStringList keys;
    for (int i = 0; node.isValid() && i < node.model()->rowCount(node); ++i)
        keys << tree->keyOfNode(node.model()->index(i, 0, node));
    return keys;
}

// Fills the tool editor as a user would and presses the button.
void fillTool(frmToolNewEdit *editor, const QString &manufacturer, const QString &partNumber,
              const QString &description, const QString &cost, int quantity) {
    child<QComboBox>(editor, "cboMan")->setEditText(manufacturer);
    child<QLineEdit>(editor, "txtPartNumber")->setText(partNumber);
    child<QLineEdit>(editor, "txtDescription")->setText(description);
    auto *costBox = child<MoneyEdit>(editor, "fpCost");
    costBox->setText(cost);
    child<QSpinBox>(editor, "fpQuantity")->setValue(quantity);
}

} // namespace

class TestCribEditors : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
        AddCribFolders(*m_folder);
        gTreeClicked = false;
    }
    void cleanup() {
        WindowRegistry::instance().closeAll();
        m_main.reset();
        m_folder.reset();
    }

    // New Tool on Drills, the location picked: five tools, and Drills lists them.
    void newToolsOnDrills() {
        frmTree *tree = open();
        click(tree, QStringLiteral("l2"));
        whenShown<frmToolNewEdit>(QStringLiteral("frmToolNewEdit"), [](frmToolNewEdit *editor) {
            QCOMPARE(editor->windowTitle(), QStringLiteral("New Tool"));
            QCOMPARE(child<QGroupBox>(editor, "Frame1")->title(), QStringLiteral("Enter Tool Information"));
            auto *type = child<QLineEdit>(editor, "txtType");
            QCOMPARE(type->text(), QStringLiteral("Tools\\Cutting\\Drills"));
            QVERIFY(type->isReadOnly());
            QVERIFY(!child<QPushButton>(editor, "cmdTreeType")->isEnabled());
            QVERIFY(child<QPushButton>(editor, "cmdTreeLoc")->isEnabled());
            QVERIFY(child<QLineEdit>(editor, "txtLocation")->text().isEmpty());
            whenShown<frmTreeSelect>(QStringLiteral("frmTreeSelect"), [](frmTreeSelect *picker) {
                QCOMPARE(picker->windowTitle(), QStringLiteral("Tool Locations"));
                picker->tree()->setCurrentIndex(picker->model()->revealFolder(2));
                picker->cmdOK_Click();
            });
            child<QPushButton>(editor, "cmdTreeLoc")->click();
            QCOMPARE(child<QLineEdit>(editor, "txtLocation")->text(), QStringLiteral("Tools\\Crib A\\Drawer 3"));
            fillTool(editor, QStringLiteral("Acme"), QStringLiteral("D-250"), QStringLiteral("1/4 Drill"),
                     QStringLiteral("12.40"), 5);
            child<QPushButton>(editor, "cmdOK")->click();
        });
        emit m_main->TreeNewTool();
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Tools WHERE Type = 2 AND Location = 2 AND "
                                                 "PricePer = 12.4 AND Out = 0 AND Manufacturer = 'Acme'"))
                     .toInt(),
                 5);
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT MAX(ID) FROM Tools")).toInt(), 5);
        QCOMPARE(rowKeys(tree->rows()), (QStringList{"r1", "r2", "r3", "r4", "r5"}));
    }

    // The fourth insert refused: the save says why, keeps the window open, and writes no tool.
    void newToolsAllOrNothing() {
        QString error;
        QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("Tools"), QStringLiteral("INSERT"),
                              QStringLiteral("refused here"), QStringLiteral("NEW.ID = 4"), &error),
                 qPrintable(error));
        frmTree *tree = open();
        click(tree, QStringLiteral("l2"));
        MessageRecorder messages;
        whenShown<frmToolNewEdit>(QStringLiteral("frmToolNewEdit"), [&messages](frmToolNewEdit *editor) {
            child<QLineEdit>(editor, "txtLocation")->setText(QStringLiteral("Tools\\Crib A\\Drawer 3"));
            child<QLineEdit>(editor, "txtLocationId")->setText(QStringLiteral("2"));
            fillTool(editor, QStringLiteral("Acme"), QStringLiteral("D-250"), QStringLiteral("1/4 Drill"),
                     QStringLiteral("12.40"), 5);
            child<QPushButton>(editor, "cmdOK")->click();
            QVERIFY(editor->isVisible());
            // The database's refusal in the system's words, its own words only on the detail line.
            QVERIFY2(messages.last().text.startsWith(QStringLiteral(
                         "Unable to save data.\n\nError: The database could not carry out the work.\n\nError code: ")),
                     qPrintable(messages.last().text));
            QVERIFY(messages.last().text.contains(QStringLiteral("refused here")));
            QVERIFY(!messages.last().text.contains(QStringLiteral("QPSQL")));
            QCOMPARE(child<QLineEdit>(editor, "txtDescription")->text(), QStringLiteral("1/4 Drill"));
            editor->reject();
        });
        emit m_main->TreeNewTool();
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Tools")).toInt(), 0);
        QVERIFY(rowKeys(tree->rows()).isEmpty());
    }

    // The checks in their order, each with its box given the focus.
    void toolChecksInOrder() {
        MessageRecorder messages;
        frmToolNewEdit editor(nullptr);
        whenShown<frmToolNewEdit>(QStringLiteral("frmToolNewEdit"), [&messages](frmToolNewEdit *window) {
            auto press = [window] { child<QPushButton>(window, "cmdOK")->click(); };
            press();
            child<QLineEdit>(window, "txtLocation")->setText(QStringLiteral("Tools\\Crib A"));
            press();
            child<QLineEdit>(window, "txtType")->setText(QStringLiteral("Tools\\Cutting"));
            child<QComboBox>(window, "cboMan")->setEditText(QString(256, QLatin1Char('m')));
            press();
            child<QComboBox>(window, "cboMan")->setEditText(QStringLiteral("Acme"));
            child<QLineEdit>(window, "txtDescription")->setText(QStringLiteral("   "));
            press();
            QCOMPARE(messages.texts(), (QStringList{"Location may not be blank!", "Tool Type may not be blank!",
                                                    "Manufacturer may not be longer than 255 characters!",
                                                    "Description may not be blank!"}));
            for (const MessageRequest &shown : messages.shown())
                QCOMPARE(shown.title, QStringLiteral("System Message"));
            window->reject();
        });
        bool saved = true;
        editor.Startup(QStringLiteral("New"), false, false, 0, 0, 0, QString(), QString(), saved);
        QVERIFY(!saved);
    }

    // OK And New keeps the folder of the view, empties the rest and offers the new manufacturer.
    void okAndNewResets() {
        frmTree *tree = open();
        click(tree, QStringLiteral("l2"));
        whenShown<frmToolNewEdit>(QStringLiteral("frmToolNewEdit"), [](frmToolNewEdit *editor) {
            child<QLineEdit>(editor, "txtLocation")->setText(QStringLiteral("Tools\\Crib A\\Drawer 3"));
            child<QLineEdit>(editor, "txtLocationId")->setText(QStringLiteral("2"));
            fillTool(editor, QStringLiteral("Nachi"), QStringLiteral("T-1"), QStringLiteral("M12 Tap"),
                     QStringLiteral("7.25"), 3);
            child<QPushButton>(editor, "cmdOKNew")->click();
            QVERIFY(editor->isVisible());
            QCOMPARE(child<QSpinBox>(editor, "fpQuantity")->value(), 1);
            QCOMPARE(child<MoneyEdit>(editor, "fpCost")->value()->toDouble(), 0.0);
            QVERIFY(child<QLineEdit>(editor, "txtDescription")->text().isEmpty());
            QVERIFY(child<QLineEdit>(editor, "txtPartNumber")->text().isEmpty());
            QVERIFY(child<QComboBox>(editor, "cboMan")->currentText().isEmpty());
            QVERIFY(child<QComboBox>(editor, "cboMan")->findText(QStringLiteral("Nachi")) >= 0);
            QCOMPARE(child<QLineEdit>(editor, "txtType")->text(), QStringLiteral("Tools\\Cutting\\Drills"));
            QVERIFY(child<QLineEdit>(editor, "txtLocation")->text().isEmpty());
            editor->reject();
        });
        emit m_main->TreeNewTool();
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Tools WHERE Description = 'M12 Tap'")).toInt(),
                 3);
        QCOMPARE(rowKeys(tree->rows()).size(), 3);
    }

    // Edit: grey, locked folder boxes, no quantity, no OK And New; only the four fields change.
    void editTool() {
        AddTools(2);
        frmTree *tree = open();
        click(tree, QStringLiteral("l2"));
        selectRow(tree, QStringLiteral("r2"));
        whenShown<frmToolNewEdit>(QStringLiteral("frmToolNewEdit"), [](frmToolNewEdit *editor) {
            QCOMPARE(editor->windowTitle(), QStringLiteral("Edit Tool"));
            QVERIFY(!child<QPushButton>(editor, "cmdOKNew")->isEnabled());
            QVERIFY(!child<QSpinBox>(editor, "fpQuantity")->isVisible());
            QVERIFY(!child<QLabel>(editor, "lblQty")->isVisible());
            QVERIFY(!child<QPushButton>(editor, "cmdTreeType")->isVisible());
            QVERIFY(child<QLineEdit>(editor, "txtType")->isReadOnly());
            QVERIFY(child<QLineEdit>(editor, "txtLocation")->styleSheet().contains(QStringLiteral("#E0E0E0")));
            QCOMPARE(child<QLineEdit>(editor, "txtType")->text(), QStringLiteral("..\\Drills"));
            QCOMPARE(child<QLineEdit>(editor, "txtDescription")->text(), QStringLiteral("1/4 Drill"));
            child<QLineEdit>(editor, "txtDescription")->setText(QStringLiteral("1/4 Cobalt Drill"));
            child<MoneyEdit>(editor, "fpCost")->setText(QStringLiteral("15"));
            child<QPushButton>(editor, "cmdOK")->click();
        });
        gTreeClicked = false;
        tree->cmdEdit_Click();
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Description FROM Tools WHERE ID = 2")).toString(),
                 QStringLiteral("1/4 Cobalt Drill"));
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT PricePer FROM Tools WHERE ID = 2")).toDouble(), 15.0);
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Description FROM Tools WHERE ID = 1")).toString(),
                 QStringLiteral("1/4 Drill"));
    }

    // Edit refuses what it cannot edit, each with its sentence.
    void editRefusals() {
        AddTools(1);
        m_folder->exec(QStringLiteral("UPDATE Tools SET Out = 1 WHERE ID = 1"));
        m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName) VALUES (17, 'Ann', 'Smith')"));
        m_folder->exec(QStringLiteral("INSERT INTO CheckOutIn (Tool_Id, JobOrOH, LineItemTypeID, Employee, DateOut, "
                                      "Active) VALUES (1, 100, 4, 17, '2024-03-04 08:00:00', 1)"));
        frmTree *tree = open();
        MessageRecorder messages;
        click(tree, QStringLiteral("x0"));
        gTreeClicked = true;
        tree->cmdEdit_Click();
        click(tree, QStringLiteral("l2"));
        selectRow(tree, QStringLiteral("co1"));
        gTreeClicked = false;
        tree->cmdEdit_Click();
        QCOMPARE(messages.texts(), (QStringList{"You cannot edit this Node", "A checked out tool cannot be edited!"}));
    }

    // A new type under Cutting, chosen in the tree: its insert's key, its node under Cutting by key.
    void newTypeFromTheTree() {
        frmTree *tree = open();
        click(tree, QStringLiteral("l1"));
        gTreeClicked = true;
        MessageRecorder messages;
        whenShown<frmFolderNewEdit>(QStringLiteral("frmTypeNewEdit"), [&messages](frmFolderNewEdit *editor) {
            QCOMPARE(editor->windowTitle(), QStringLiteral("New Tool Type in Tools\\Cutting"));
            QCOMPARE(child<QGroupBox>(editor, "Frame1")->title(), QStringLiteral("Enter the Type Description"));
            child<QLineEdit>(editor, "txtType")->setText(QStringLiteral("Reamers"));
            child<QPushButton>(editor, "cmdOKNew")->click();
            QVERIFY(child<QLineEdit>(editor, "txtType")->text().isEmpty());
            child<QLineEdit>(editor, "txtType")->setText(QStringLiteral("reamers"));
            child<QPushButton>(editor, "cmdOK")->click();
            QCOMPARE(messages.texts(), QStringList{"Types may not be duplicated."});
            QVERIFY(editor->isVisible());
            editor->reject();
        });
        emit m_main->TreeNewType();
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Parent FROM Types WHERE ID = 4")).toInt(), 1);
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Description FROM Types WHERE ID = 4")).toString(),
                 QStringLiteral("Reamers"));
        QCOMPARE(childKeys(tree, tree->nodeOfKey(QStringLiteral("l1"))), (QStringList{"l2", "l3", "l4"}));
        QVERIFY(rowKeys(tree->rows()).contains(QStringLiteral("t4")));
    }

    // From the list: beside a tool its type is the parent, found by the tool's ID, never its text.
    void newTypeFromAToolRow() {
        AddTools(1);
        m_folder->exec(QStringLiteral("INSERT INTO Tools (Type, Location, Description, Out) VALUES (3, 2, '1/4 Drill', 0)"));
        frmTree *tree = open();
        click(tree, QStringLiteral("l3"));
        selectRow(tree, QStringLiteral("r2"));
        gTreeClicked = false;
        whenShown<frmFolderNewEdit>(QStringLiteral("frmTypeNewEdit"), [](frmFolderNewEdit *editor) {
            QCOMPARE(editor->windowTitle(), QStringLiteral("New Tool Type in Mills"));
            child<QLineEdit>(editor, "txtType")->setText(QStringLiteral("Shell Mills"));
            child<QPushButton>(editor, "cmdOK")->click();
        });
        emit m_main->TreeNewType();
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Parent FROM Types WHERE Description = 'Shell Mills'")).toInt(),
                 3);
        QCOMPARE(tree->keyOfNode(tree->currentNode()), QStringLiteral("l3"));
    }

    // A folder renamed from the list to "Tool": its own node changes, the root "Tools" stays.
    void renameByKey() {
        frmTree *tree = open();
        click(tree, QStringLiteral("l1"));
        selectRow(tree, QStringLiteral("t2"));
        gTreeClicked = false;
        whenShown<frmFolderNewEdit>(QStringLiteral("frmTypeNewEdit"), [](frmFolderNewEdit *editor) {
            QCOMPARE(editor->windowTitle(), QStringLiteral("Edit Tool Type"));
            QVERIFY(!editor->okNewButton()->isEnabled());
            QCOMPARE(editor->box()->text(), QStringLiteral("Drills"));
            editor->box()->setText(QStringLiteral("Tool"));
            child<QPushButton>(editor, "cmdOK")->click();
        });
        tree->cmdEdit_Click();
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Description FROM Types WHERE ID = 2")).toString(),
                 QStringLiteral("Tool"));
        QCOMPARE(tree->nodeOfKey(QStringLiteral("x0")).data().toString(), QStringLiteral("Tools"));
        QCOMPARE(tree->nodeOfKey(QStringLiteral("l2")).data().toString(), QStringLiteral("Tool"));
        QCOMPARE(tree->rows()->text(tree->selectedRow(), 0), QStringLiteral("Tool"));
    }

    // The folder editors' checks in order, and a renamed folder deleted meanwhile.
    void folderChecks() {
        frmTree *tree = open();
        view(tree, 1);
        click(tree, QStringLiteral("l1"));
        gTreeClicked = true;
        MessageRecorder messages;
        whenShown<frmFolderNewEdit>(QStringLiteral("frmLocationNewEdit"), [this, &messages](frmFolderNewEdit *editor) {
            QCOMPARE(editor->windowTitle(), QStringLiteral("Edit Tool Location"));
            QCOMPARE(child<QGroupBox>(editor, "Frame1")->title(), QStringLiteral("Enter the Location Description"));
            QVERIFY(editor->findChild<QPushButton *>(QStringLiteral("cmdOkNew")));
            for (const char *text : {"12", " ", "A\\B", "drawer 3"}) {
                editor->box()->setText(QString::fromLatin1(text));
                child<QPushButton>(editor, "cmdOK")->click();
            }
            editor->box()->setText(QStringLiteral("CRIB A"));
            m_folder->exec(QStringLiteral("DELETE FROM Locations WHERE ID = 1"));
            child<QPushButton>(editor, "cmdOK")->click();
            QVERIFY(editor->isVisible());
            editor->reject();
        });
        tree->cmdEdit_Click();
        QCOMPARE(messages.texts(),
                 (QStringList{"You may not use a number for a Location!", "Please enter a description.",
                              "You may not use a '\\' character for the description.",
                              "Locations may not be duplicated.", FolderGoneMessage(FolderTable::Locations)}));
    }

    // A new location under the root: the tree is built again and the root listed.
    void newLocationAtTheTop() {
        frmTree *tree = open();
        view(tree, 1);
        click(tree, QStringLiteral("x0"));
        gTreeClicked = true;
        whenShown<frmFolderNewEdit>(QStringLiteral("frmLocationNewEdit"), [](frmFolderNewEdit *editor) {
            QCOMPARE(editor->windowTitle(), QStringLiteral("New Tool Location in Tools"));
            editor->box()->setText(QStringLiteral("Crib B"));
            child<QPushButton>(editor, "cmdOK")->click();
        });
        emit m_main->TreeNewLocation();
        QCOMPARE(childKeys(tree, tree->nodeOfKey(QStringLiteral("x0"))), (QStringList{"l1", "l3"}));
        QCOMPARE(rowKeys(tree->rows()), (QStringList{"l1", "l3"}));
    }

    // Dropping r4, r5 on Mills; had tool 5 been checked out meanwhile, only tool 4 moves.
    void dropToolsOnMills_data() {
        QTest::addColumn<bool>("outMeanwhile");
        QTest::newRow("both move") << false;
        QTest::newRow("one checked out meanwhile") << true;
    }
    void dropToolsOnMills() {
        QFETCH(bool, outMeanwhile);
        AddTools(5);
        frmTree *tree = open();
        click(tree, QStringLiteral("l2"));
        tree->list()->clearSelection();
        for (const QString &key : {QStringLiteral("r4"), QStringLiteral("r5")})
            tree->list()->selectionModel()->select(tree->rows()->index(tree->rows()->rowOfKey(key), 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (outMeanwhile)
            m_folder->exec(QStringLiteral("UPDATE Tools SET Out = 1 WHERE ID = 5"));
        MessageRecorder messages;
        messages.answer(QMessageBox::Yes);
        tree->beginListDrag();
        QVERIFY(tree->dropOnTree(tree->nodeOfKey(QStringLiteral("l3"))));
        QCOMPARE(messages.shown().first().text, QStringLiteral("Move the items to Mills?"));
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Tools WHERE Type = 3")).toInt(),
                 outMeanwhile ? 1 : 2);
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Type FROM Tools WHERE ID = 5")).toInt(), outMeanwhile ? 2 : 3);
        QCOMPARE(messages.shown().size(), outMeanwhile ? 2 : 1);
        if (outMeanwhile)
            QCOMPARE(messages.last().text, ToolsStayedMessage(1));
        QCOMPARE(tree->keyOfNode(tree->currentNode()), QStringLiteral("l3"));
        QVERIFY(!tree->listDragging());
        click(tree, QStringLiteral("l2"));
        QCOMPARE(rowKeys(tree->rows()).mid(0, 3), (QStringList{"r1", "r2", "r3"}));
    }

    // Refused drops write nothing.
    void refusedDrops() {
        AddTools(2);
        m_folder->exec(QStringLiteral("UPDATE Tools SET Out = 1 WHERE ID = 2"));
        m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName) VALUES (17, 'Ann', 'Smith')"));
        m_folder->exec(QStringLiteral("INSERT INTO CheckOutIn (Tool_Id, JobOrOH, LineItemTypeID, Employee, DateOut, "
                                      "Active) VALUES (2, 100, 4, 17, '2024-03-04 08:00:00', 1)"));
        frmTree *tree = open();
        click(tree, QStringLiteral("l2"));
        MessageRecorder messages;
        // A checked-out tool among the rows.
        selectRow(tree, QStringLiteral("co2"));
        tree->beginListDrag();
        QVERIFY(!tree->dropOnTree(tree->nodeOfKey(QStringLiteral("l3"))));
        // Tools onto the root.
        selectRow(tree, QStringLiteral("r1"));
        messages.answer(QMessageBox::Yes);
        tree->beginListDrag();
        QVERIFY(!tree->dropOnTree(tree->nodeOfKey(QStringLiteral("x0"))));
        // Onto the folder listed: nothing, not even a question.
        tree->beginListDrag();
        QVERIFY(!tree->dropOnTree(tree->nodeOfKey(QStringLiteral("l2"))));
        QCOMPARE(messages.texts(), (QStringList{"You must Check In the tool before moving.", "Move the items to Tools?",
                                                ToolsOnRootMessage()}));
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Tools WHERE Type = 2")).toInt(), 2);
        // A tree drag begun after a list drag that ended elsewhere moves the folder, not the rows.
        tree->beginListDrag();
        tree->beginTreeDrag(tree->nodeOfKey(QStringLiteral("l3")));
        QVERIFY(!tree->listDragging());
        QVERIFY(tree->dropOnTree(tree->nodeOfKey(QStringLiteral("x0"))));
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Parent FROM Types WHERE ID = 3")).toInt(), 0);
        QCOMPARE(tree->nodeOfKey(QStringLiteral("l3")).parent(), tree->nodeOfKey(QStringLiteral("x0")));
    }

    // A folder dragged onto another node of the tree: moved, its node under the target in the model
    // (and still there once the move's notice is read), or refused with nothing written.
    void folderDrops_data() {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("parent"); // the dragged folder's Parent afterwards
        QTest::addColumn<QStringList>("texts");
        const QStringList ownChild{"A node can't be made a child of its own children."};
        QTest::newRow("under a sibling") << "l3" << "l2" << 2 << QStringList();
        QTest::newRow("to the top") << "l2" << "x0" << 0 << QStringList();
        QTest::newRow("onto itself") << "l2" << "l2" << 1 << ownChild;
        QTest::newRow("under its own sub-folder") << "l1" << "l3" << 0 << ownChild;
        QTest::newRow("the root") << "x0" << "l1" << -1 << ownChild;
    }
    void folderDrops() {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(int, parent);
        QFETCH(QStringList, texts);
        frmTree *tree = open();
        click(tree, QStringLiteral("l1"));
        MessageRecorder messages;
        tree->beginTreeDrag(tree->nodeOfKey(dragged));
        QCOMPARE(tree->dropOnTree(tree->nodeOfKey(target)), texts.isEmpty());
        QCOMPARE(messages.texts(), texts);
        QVERIFY(!tree->treeDragging());
        const std::optional<qint64> id = KeyNumber(dragged);
        if (parent >= 0)
            QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Parent FROM Types WHERE ID = ?"), {*id}).toInt(), parent);
        for (int pass = 0; pass < 2; ++pass) {
            if (parent >= 0)
                QCOMPARE(tree->keyOfNode(tree->folders()->indexOfFolder(*id).parent()), FolderNodeKey(parent));
            QCOMPARE(tree->keyOfNode(tree->currentNode()), QStringLiteral("l1"));
            QCoreApplication::processEvents();
        }
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Types")).toInt(), 3);
    }

    // Top folders A and B; B moved under A at another workstation; A dropped on B here is refused and
    // both stay visible.
    void folderDropOnAStaleTree() {
        m_folder->exec(QStringLiteral("INSERT INTO Types (Description, Parent) VALUES ('A', 0)"));
        m_folder->exec(QStringLiteral("INSERT INTO Types (Description, Parent) VALUES ('B', 0)"));
        frmTree *tree = open();
        QVERIFY(tree->nodeOfKey(QStringLiteral("l4")).isValid() && tree->nodeOfKey(QStringLiteral("l5")).isValid());
        m_folder->exec(QStringLiteral("UPDATE Types SET Parent = 4 WHERE ID = 5"));
        MessageRecorder messages;
        tree->beginTreeDrag(tree->nodeOfKey(QStringLiteral("l4")));
        QVERIFY(!tree->dropOnTree(tree->nodeOfKey(QStringLiteral("l5"))));
        QCOMPARE(messages.texts(), QStringList{"A node can't be made a child of its own children."});
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Parent FROM Types WHERE ID = 4")).toInt(), 0);
        QCOMPARE(tree->nodeOfKey(QStringLiteral("l4")).parent(), tree->nodeOfKey(QStringLiteral("x0")));
        QCOMPARE(tree->nodeOfKey(QStringLiteral("l5")).parent(), tree->nodeOfKey(QStringLiteral("l4")));
        // Onto its own sub-folder in this tree: refused before the database is asked.
        messages.clear();
        tree->beginTreeDrag(tree->nodeOfKey(QStringLiteral("l1")));
        QVERIFY(!tree->dropOnTree(tree->nodeOfKey(QStringLiteral("l2"))));
        QCOMPARE(messages.texts(), QStringList{"A node can't be made a child of its own children."});
    }

private:
    frmTree *open() {
        m_main = std::make_unique<mdiMain>();
        m_main->show();
        m_main->Load(false);
        return m_main->explorer();
    }
    void click(frmTree *tree, const QString &key) {
        const QModelIndex node = tree->nodeOfKey(key);
        QVERIFY2(node.isValid(), qPrintable(key));
        tree->selectNode(node);
    }
    void view(frmTree *tree, int option) {
        child<QRadioButton>(tree, QStringLiteral("optMode%1").arg(option))->click();
    }
    void selectRow(frmTree *tree, const QString &key) { QVERIFY2(tree->selectListRow({key}), qPrintable(key)); }
    void AddTools(int count) {
        for (int i = 0; i < count; ++i)
            m_folder->exec(QStringLiteral("INSERT INTO Tools (Type, Location, Manufacturer, PartNumber, Description, "
                                          "PricePer, Out) VALUES (2, 2, 'Acme', 'D-250', '1/4 Drill', 12.4, 0)"));
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<mdiMain> m_main;
};

QTEST_MAIN(TestCribEditors)
#include "tst_cribeditors.moc"
