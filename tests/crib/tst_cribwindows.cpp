// The crib program's windows driven by their control names: the start, the menus, the explorer's
// four views, Refresh, the folder picker and find with Go To.
#include "CribGlobals.h"
#include "CribMain.h"
#include "CribMoves.h"
#include "CribShop.h"
#include "DataChanges.h"
#include "DateText.h"
#include "FolderTreeModel.h"
#include "MessageRecorder.h"
#include "TestPaths.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "UpdaterDatabase.h"
#include "WindowRegistry.h"
#include "cUpdateDAO.h"
#include "frmFind.h"
#include "frmTree.h"
#include "frmTreeSelect.h"
#include "mdiMain.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

using namespace Crib;

namespace {

// The rows of the explorer's list or of the find window's: key, picture number, texts.
QStringList rows(const QAbstractItemModel *list, bool withCells = false) {
    QStringList texts;
    for (int i = 0; i < list->rowCount(); ++i) {
        const QModelIndex first = list->index(i, 0);
        QStringList parts{first.data(ToolListModel::KeyRole).toString(),
                          QString::number(first.data(ToolListModel::ImageRole).toInt()), first.data().toString()};
        if (withCells)
            for (int c = 1; c < list->columnCount(); ++c)
                parts << list->index(i, c).data().toString();
        texts << parts.join(QLatin1Char('|'));
    }
    return texts;
}

QStringList childTexts(const QModelIndex &node) {
    QStringList texts;
    for (int i = 0; node.isValid() && i < node.model()->rowCount(node); ++i)
        texts << node.model()->index(i, 0, node).data().toString();
    return texts;
}

// The main window with its explorer loaded, as the start leaves them.
struct CribWindows {
    CribWindows() {
        main.show();
        main.Load(false);
        tree = main.explorer();
    }
    ~CribWindows() { WindowRegistry::instance().closeAll(); }

    void click(const QString &nodeKey) {
        const QModelIndex node = tree->nodeOfKey(nodeKey);
        QVERIFY2(node.isValid(), qPrintable(nodeKey));
        tree->tree()->setCurrentIndex(node);
    }
    void view(int option) { child<QRadioButton>(tree, QStringLiteral("optMode%1").arg(option))->click(); }
    QString listLabel() const { return child<QLabel>(tree, QStringLiteral("lblList"))->text(); }
    QString selectedRowKey() const { return tree->rows()->keyOf(tree->selectedRow()); }

    frmFind *find(const QString &text) {
        child<QPushButton>(tree, QStringLiteral("cmdFind"))->click();
        auto *window = WindowRegistry::instance().find<frmFind>(QStringLiteral("frmFind"));
        if (window) {
            child<QLineEdit>(window, QStringLiteral("txtFind"))->setText(text);
            child<QPushButton>(window, QStringLiteral("cmdStart"))->click();
        }
        return window;
    }
    static void select(frmFind *window, const QString &key) {
        QTreeWidget *list = window->results();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->data(0, frmTree::KeyRole).toString() == key) {
                list->setCurrentItem(list->topLevelItem(i));
                return;
            }
        QFAIL(qPrintable(key + QStringLiteral(" not found")));
    }

    mdiMain main;
    QPointer<frmTree> tree;
};

const QString kGoneNode =
    QStringLiteral(". Make sure that the View mode has not changed since you ran this search. "
                   "If so, please click on the Start button to refresh the results.");

} // namespace

class TestCribWindows : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
        AddCribShop(*m_folder);
        gTreeClicked = false;
    }
    void cleanup() { m_folder.reset(); }

    // A check-out written at another window shows in the open explorer once it is announced: the
    // tool's row is out, with the picture of a tool out, still selected; and in the checked-out
    // view the next one out joins the list.
    void checkOutElsewhereShows() {
        CribWindows crib;
        crib.click(QStringLiteral("l2"));
        QVERIFY(crib.tree->selectListRow({QStringLiteral("r4")}));
        gTreeClicked = false; // as the press on the list leaves it
        auto checkOutElsewhere = [this](qint64 toolId) {
            QVERIFY(CheckOutTool(m_folder->db(), {toolId, 17, 4, 100, QDateTime::currentDateTime()}).done());
            AnnounceChange(m_folder->db(), QStringLiteral("Tools"), toolId);
            AnnounceChange(m_folder->db(), DataChange{QStringLiteral("CheckOutIn"), {}, DataChange::Kind::Added});
            QCoreApplication::processEvents();
        };
        checkOutElsewhere(4);
        const ToolListModel *list = crib.tree->rows();
        const int row = list->rowOfKey(QStringLiteral("co4"));
        QVERIFY(row >= 0);
        QCOMPARE(list->stateOf(row), RowState::CheckedOut);
        QCOMPARE(list->index(row, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey(),
                 CribImage(kImageCheckedOut).cacheKey());
        QCOMPARE(list->text(row, 5), QStringLiteral("17"));
        QCOMPARE(crib.selectedRowKey(), QStringLiteral("co4"));
        QVERIFY(!gTreeClicked);

        crib.view(2);
        crib.click(QStringLiteral("l1"));
        QCOMPARE(rows(list), (QStringList{"co1|1|1/4 Drill", "co2|1|1/4 Drill", "co4|1|1/4 Drill"}));
        checkOutElsewhere(5);
        QCOMPARE(crib.tree->currentNode().data().toString(), QStringLiteral("1/4 Drill"));
        QCOMPARE(rows(list), (QStringList{"co1|1|1/4 Drill", "co2|1|1/4 Drill", "co4|1|1/4 Drill",
                                          "co5|1|1/4 Drill"}));
    }

    // A folder renamed at another window: the tree takes the name and stays on its node, with the
    // nodes that were open still open.
    void folderRenamedElsewhereShows() {
        CribWindows crib;
        crib.click(QStringLiteral("l2"));
        crib.click(QStringLiteral("x0"));
        m_folder->exec(QStringLiteral("UPDATE Types SET Description = 'Face Mills' WHERE ID = 3"));
        AnnounceChange(m_folder->db(), QStringLiteral("Types"), 3);
        QCoreApplication::processEvents();
        QCOMPARE(crib.tree->nodeOfKey(QStringLiteral("l3")).data().toString(), QStringLiteral("Face Mills"));
        QCOMPARE(crib.tree->keyOfNode(crib.tree->currentNode()), QStringLiteral("x0"));
        QVERIFY(crib.tree->tree()->isExpanded(crib.tree->nodeOfKey(QStringLiteral("l1"))));
        QCOMPARE(rows(crib.tree->rows()), QStringList{"t1|3|Cutting"});
    }

    // Mills renamed and moved to the top at another window while selected, under an open Cutting:
    // the tree read again is on the same folder, by its ID, with its new name and place, Cutting
    // still open, and lists it.
    void folderMovedElsewhereStaysSelected() {
        CribWindows crib;
        crib.tree->selectNode(crib.tree->nodeOfKey(QStringLiteral("l3")));
        QVERIFY(crib.tree->tree()->isExpanded(crib.tree->nodeOfKey(QStringLiteral("l1"))));
        m_folder->exec(QStringLiteral("UPDATE Types SET Description = 'End Mills', Parent = 0 WHERE ID = 3"));
        AnnounceChange(m_folder->db(), QStringLiteral("Types"), 3);
        QCoreApplication::processEvents();
        const QModelIndex current = crib.tree->currentNode();
        QCOMPARE(crib.tree->keyOfNode(current), QStringLiteral("l3"));
        QCOMPARE(current.data().toString(), QStringLiteral("End Mills"));
        QCOMPARE(current.parent(), crib.tree->rootNode());
        QVERIFY(crib.tree->tree()->isExpanded(crib.tree->folders()->indexOfFolder(1)));
        QCOMPARE(childTexts(crib.tree->folders()->indexOfFolder(1)), QStringList{"Drills"});
        QCOMPARE(crib.listLabel(), QStringLiteral("Contents of 'Tools\\End Mills'"));
    }

    void theFourViews() {
        MessageRecorder messages;
        CribWindows crib;
        QVERIFY(crib.tree);
        QCOMPARE(crib.tree->TreeMode(), QStringLiteral("type"));
        QCOMPARE(rows(crib.tree->rows()), QStringList{"t1|3|Cutting"});

        // Listing a type folder leaves the clipboard as it was.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        crib.click(QStringLiteral("l2"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QCOMPARE(crib.listLabel(), QStringLiteral("Contents of 'Tools\\Cutting\\Drills'"));
        QCOMPARE(rows(crib.tree->rows(), true),
                 (QStringList{"r4|6|1/4 Drill|D-250|..\\Drills|..\\Drawer 3|Acme|",
                              "r5|6|1/4 Drill|D-250|..\\Drills|..\\Drawer 3|Acme|",
                              "co1|1|1/4 Drill|D-250|..\\Drills|..\\Drawer 3|Acme|17",
                              "co2|1|1/4 Drill|D-250|..\\Drills|..\\Drawer 3|Acme|17"}));

        crib.view(1);
        QCOMPARE(crib.tree->TreeMode(), QStringLiteral("location"));
        crib.click(QStringLiteral("l2"));
        QCOMPARE(crib.listLabel(), QStringLiteral("Contents of 'Tools\\Crib A\\Drawer 3'"));
        QCOMPARE(rows(crib.tree->rows()).size(), 4);

        crib.view(2);
        QModelIndex root = crib.tree->rootNode();
        QCOMPARE(childTexts(root), QStringList{"1/4 Drill"});
        QCOMPARE(rows(crib.tree->rows()), QStringList{"co1|3|1/4 Drill"});
        crib.click(QStringLiteral("l1"));
        QCOMPARE(rows(crib.tree->rows(), true).first().split(QLatin1Char('|')).mid(3, 2),
                 (QStringList{"D-250", "Smith, Ann"}));
        QCOMPARE(rows(crib.tree->rows()).size(), 2);

        crib.view(3);
        root = crib.tree->rootNode();
        QCOMPARE(childTexts(root), (QStringList{"Job", "Overhead"}));
        QCOMPARE(childTexts(crib.tree->nodeOfKey(QStringLiteral("l4"))), QStringList{"100"});
        QCOMPARE(childTexts(crib.tree->nodeOfKey(QStringLiteral("l5"))), QStringList{"Deburr"});
        crib.click(QStringLiteral("C4-100"));
        QCOMPARE(rows(crib.tree->rows(), true),
                 QStringList{"j1|7|1/4 Drill|D-250|..\\Drills|Smith, Ann|" +
                             ShortDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 20)))});
        crib.click(QStringLiteral("C5-100"));
        QCOMPARE(rows(crib.tree->rows()), QStringList{"j2|7|Face Mill"});
        QVERIFY(messages.shown().isEmpty());
    }

    // Root rows open their branch by key, branch rows their job or operation node.
    void scrapRowsOpenByKey() {
        CribWindows crib;
        crib.view(3);
        QCOMPARE(rows(crib.tree->rows()), (QStringList{"s4|3|Job", "s5|3|Overhead"}));
        crib.tree->selectListRow({QStringLiteral("s5")});
        crib.tree->lstToolList_DblClick();
        QCOMPARE(crib.tree->keyOfNode(crib.tree->currentNode()), QStringLiteral("l5"));
        QCOMPARE(rows(crib.tree->rows()), QStringList{"l5-100|3|Deburr"});
        crib.tree->selectListRow({QStringLiteral("l5-100")});
        crib.tree->lstToolList_DblClick();
        QCOMPARE(crib.tree->keyOfNode(crib.tree->currentNode()), QStringLiteral("C5-100"));
        QCOMPARE(rows(crib.tree->rows()), QStringList{"j2|7|Face Mill"});
    }

    void refreshAfterChangesElsewhere_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("selected"); // key and text of the node selected after Refresh

        QTest::newRow("type folder renamed") << 0 << "l3"
                                             << "UPDATE Types SET Description = 'End Mills' WHERE ID = 3"
                                             << "l3 End Mills";
        QTest::newRow("type folder deleted") << 0 << "l3"
                                             << "DELETE FROM Types WHERE ID = 3"
                                             << "x0 Tools";
        QTest::newRow("location listed again, tree kept")
            << 1 << "l2"
            << "UPDATE Locations SET Description = 'Drawer 4' WHERE ID = 2"
            << "l2 Drawer 3";
        QTest::newRow("location deleted") << 1 << "l2"
                                          << "DELETE FROM Locations WHERE ID = 2"
                                          << "x0 Tools";
        QTest::newRow("description still out") << 2 << "l1"
                                               << "UPDATE Tools SET Out = 0 WHERE ID = 1"
                                               << "l1 1/4 Drill";
        QTest::newRow("description all back") << 2 << "l1"
                                              << "UPDATE Tools SET Out = 0"
                                              << "x0 Tools";
        QTest::newRow("scrap node") << 3 << "C5-100"
                                    << "DELETE FROM Scrap WHERE ID = 1"
                                    << "C5-100 Deburr";
        QTest::newRow("scrap node gone") << 3 << "C4-100"
                                         << "DELETE FROM Scrap WHERE ID = 1"
                                         << "x0 Tools";
    }

    void refreshAfterChangesElsewhere() {
        QFETCH(int, view);
        QFETCH(QString, node);
        QFETCH(QString, change);
        QFETCH(QString, selected);
        MessageRecorder messages;
        CribWindows crib;
        crib.view(view);
        crib.click(node);
        m_folder->exec(change);
        child<QPushButton>(crib.tree, QStringLiteral("cmdRefresh"))->click();
        const QModelIndex current = crib.tree->currentNode();
        QVERIFY(current.isValid());
        QCOMPARE(crib.tree->keyOfNode(current) + QLatin1Char(' ') + current.data().toString(), selected);
        QVERIFY(messages.shown().isEmpty());
    }

    void findAndGoTo() {
        MessageRecorder messages;
        CribWindows crib;
        // A sub-folder numbered as the tool comes first in the list: Go To still takes the tool.
        m_folder->exec(QStringLiteral("INSERT INTO Types (ID, Description, Parent) VALUES (5, 'Bits', 2)"));
        crib.view(1);
        crib.view(0);
        frmFind *find = crib.find(QStringLiteral("*drill*"));
        QVERIFY(find);
        QCOMPARE(
            rows(find->results()->model(), true),
            (QStringList{"t2|3|Tools\\Cutting\\Drills||||",
                         "r1|6|1/4 Drill|D-250|Tools\\Cutting\\Drills\\|Tools\\Crib A\\Drawer 3\\|Acme",
                         "r2|6|1/4 Drill|D-250|Tools\\Cutting\\Drills\\|Tools\\Crib A\\Drawer 3\\|Acme",
                         "r4|6|1/4 Drill|D-250|Tools\\Cutting\\Drills\\|Tools\\Crib A\\Drawer 3\\|Acme",
                         "r5|6|1/4 Drill|D-250|Tools\\Cutting\\Drills\\|Tools\\Crib A\\Drawer 3\\|Acme"}));
        QCOMPARE(child<QLabel>(find, QStringLiteral("sbr1"))->text(), QStringLiteral("5 item(s) found."));
        QVERIFY(child<QPushButton>(find, QStringLiteral("cmdStart"))->isEnabled());
        QVERIFY(!child<QPushButton>(find, QStringLiteral("cmdStop"))->isEnabled());

        CribWindows::select(find, QStringLiteral("r5"));
        QVERIFY(child<QPushButton>(find, QStringLiteral("cmdGoto"))->isEnabled());
        child<QPushButton>(find, QStringLiteral("cmdGoto"))->click();
        QCOMPARE(crib.tree->keyOfNode(crib.tree->currentNode()), QStringLiteral("l2"));
        QCOMPARE(rows(crib.tree->rows()).first(), QStringLiteral("t5|3|Bits"));
        QCOMPARE(crib.selectedRowKey(), QStringLiteral("r5"));

        // A checked-out tool found as "r" is selected as the "co" row it is in the list.
        CribWindows::select(find, QStringLiteral("r2"));
        find->cmdGoto_Click();
        QCOMPARE(crib.selectedRowKey(), QStringLiteral("co2"));

        // The folder row opens its parent and selects it.
        CribWindows::select(find, QStringLiteral("t2"));
        find->cmdGoto_Click();
        QCOMPARE(crib.tree->keyOfNode(crib.tree->currentNode()), QStringLiteral("l1"));
        QCOMPARE(crib.selectedRowKey(), QStringLiteral("t2"));

        // In the location view the tool opens its location.
        crib.view(1);
        CribWindows::select(find, QStringLiteral("r4"));
        find->cmdGoto_Click();
        QCOMPARE(crib.tree->currentNode().data().toString(), QStringLiteral("Drawer 3"));
        QCOMPARE(crib.selectedRowKey(), QStringLiteral("r4"));
        QVERIFY(messages.shown().isEmpty());

        // A type folder has no place in the checked-out view.
        crib.view(2);
        CribWindows::select(find, QStringLiteral("t2"));
        find->cmdGoto_Click();
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Unable to find the tree node Tools\\Cutting\\") + kGoneNode});
        QCOMPARE(messages.last().title, QStringLiteral("System Message"));
    }

    void findInTheOtherViews() {
        MessageRecorder messages;
        CribWindows crib;
        crib.view(2);
        frmFind *find = crib.find(QStringLiteral("1/4 drill"));
        QVERIFY(find);
        QCOMPARE(rows(find->results()->model()),
                 (QStringList{"l1|3|Tools\\1/4 Drill", "co1|1|1/4 Drill", "co2|1|1/4 Drill"}));
        QCOMPARE(find->results()->headerItem()->text(2), QStringLiteral("Employee"));
        CribWindows::select(find, QStringLiteral("co2"));
        find->cmdGoto_Click();
        QCOMPARE(crib.tree->keyOfNode(crib.tree->currentNode()), QStringLiteral("l1"));
        QCOMPARE(crib.selectedRowKey(), QStringLiteral("co2"));

        crib.view(3);
        child<QPushButton>(find, QStringLiteral("cmdStart"))->click();
        QCOMPARE(rows(find->results()->model()), QStringList{"j1|7|1/4 Drill"});
        find->results()->setCurrentItem(find->results()->topLevelItem(0));
        find->cmdGoto_Click();
        QCOMPARE(crib.tree->keyOfNode(crib.tree->currentNode()), QStringLiteral("C4-100"));
        QCOMPARE(crib.selectedRowKey(), QStringLiteral("j1"));

        child<QLineEdit>(find, QStringLiteral("txtFind"))->setText(QStringLiteral("100"));
        child<QPushButton>(find, QStringLiteral("cmdStart"))->click();
        QCOMPARE(rows(find->results()->model()), QStringList{"l4-100|3|Tools\\Job\\100"});
        QVERIFY(messages.shown().isEmpty());
    }

    void findRefusalsAndFailures() {
        MessageRecorder messages;
        CribWindows crib;
        frmFind *find = crib.find(QStringLiteral("   "));
        QVERIFY(find);
        QCOMPARE(messages.texts(), QStringList{"Please enter the text to find."});
        messages.clear();
        crib.view(3);
        QVERIFY(QSqlQuery(m_folder->db()).exec(QStringLiteral("DROP TABLE Scrap")));
        child<QLineEdit>(find, QStringLiteral("txtFind"))->setText(QStringLiteral("*"));
        child<QPushButton>(find, QStringLiteral("cmdStart"))->click();
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("System Message"));
        QVERIFY(child<QPushButton>(find, QStringLiteral("cmdStart"))->isEnabled());
        QVERIFY(!child<QPushButton>(find, QStringLiteral("cmdStop"))->isEnabled());
    }

    // Closing the window while its search runs stops the search; the window goes once it has ended.
    void closeDuringTheSearch() {
        for (int i = 10; i < 40; ++i)
            m_folder->exec(QStringLiteral("INSERT INTO Tools (ID, Type, Location, Description, Out) VALUES "
                                          "(?, 3, 1, 'Mill', 0)"),
                           {i});
        CribWindows crib;
        child<QPushButton>(crib.tree, QStringLiteral("cmdFind"))->click();
        QPointer<frmFind> find = WindowRegistry::instance().find<frmFind>(QStringLiteral("frmFind"));
        QVERIFY(find);
        int added = 0;
        connect(find->results()->model(), &QAbstractItemModel::rowsInserted, this, [&] {
            if (++added == 7)
                find->close();
        });
        child<QLineEdit>(find, QStringLiteral("txtFind"))->setText(QStringLiteral("mill"));
        child<QPushButton>(find, QStringLiteral("cmdStart"))->click();
        QCOMPARE(added, 7);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(find.isNull());
        QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmFind")));
        // The explorer closing closes an open find window.
        child<QPushButton>(crib.tree, QStringLiteral("cmdFind"))->click();
        find = WindowRegistry::instance().find<frmFind>(QStringLiteral("frmFind"));
        QVERIFY(find);
        crib.tree->cmdClose_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(find.isNull());
    }

    void explorerCommands() {
        MessageRecorder messages;
        CribWindows crib;
        // Scrap Tool after a tree click refuses and selects the list's first row.
        crib.click(QStringLiteral("l2"));
        child<QPushButton>(crib.tree, QStringLiteral("cmdScrapTool"))->click();
        QCOMPARE(messages.texts(), QStringList{"Please select a tool to scrap."});
        QCOMPARE(crib.selectedRowKey(), QStringLiteral("r4"));
        messages.clear();
        crib.view(3);
        crib.click(QStringLiteral("C4-100"));
        gTreeClicked = false;
        crib.tree->selectListRow({QStringLiteral("j1")});
        crib.tree->cmdScrapTool_Click();
        QCOMPARE(messages.texts(), QStringList{"The selected tool has already been scrapped."});
        messages.clear();
        crib.click(QStringLiteral("x0"));
        crib.tree->selectListRow({QStringLiteral("s4")});
        crib.tree->cmdDelete_Click();
        QCOMPARE(messages.texts(), QStringList{"Please select a tool to delete."});
        messages.clear();
        crib.tree->cmdNew_Press();
        QCOMPARE(
            messages.texts(),
            QStringList{
                "To add a tool use the New button while in the View by Type or View by Location mode. "});

        // Closed, the explorer comes back in the type view; open, File > Tools changes nothing.
        crib.tree->cmdClose_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!crib.main.explorer());
        crib.main.Toolbar1_ButtonClick(1);
        frmTree *again = crib.main.explorer();
        QVERIFY(again);
        QCOMPARE(again->TreeMode(), QStringLiteral("type"));
        again->tree()->setCurrentIndex(again->nodeOfKey(QStringLiteral("l2")));
        crib.main.mnuFileTools_Click();
        QCOMPARE(crib.main.explorer(), again);
        QCOMPARE(again->keyOfNode(again->currentNode()), QStringLiteral("l2"));
    }

    void nodeSearch() {
        CribWindows crib;
        const QModelIndex root = crib.tree->rootNode();
        QCOMPARE(crib.tree->findNode(root, QString(), Qt::CaseInsensitive), root);
        QCOMPARE(crib.tree->findNode(root, QStringLiteral("Tool"), Qt::CaseInsensitive), root);
        QCOMPARE(crib.tree->findNode(root, QStringLiteral("mill"), Qt::CaseInsensitive),
                 crib.tree->nodeOfKey(QStringLiteral("l3")));
        QVERIFY(!crib.tree->findNode(root, QStringLiteral("nothing"), Qt::CaseInsensitive).isValid());
    }

    void folderPicker() {
        m_folder->exec(
            QStringLiteral("INSERT INTO Types (ID, Description, Parent) VALUES (40000, 'Taps', 1)"));
        MessageRecorder messages;
        gTreeSelectMode = QStringLiteral("type");
        frmTreeSelect picker;
        QCOMPARE(picker.windowTitle(), QStringLiteral("Tool Types"));
        picker.cmdOK_Click();
        QCOMPARE(messages.texts(), QStringList{"You must select a Path!"});
        QVERIFY(picker.sType.isEmpty());
        const QModelIndex taps = picker.model()->revealFolder(40000);
        QVERIFY(taps.isValid());
        picker.tree()->setCurrentIndex(taps);
        QCOMPARE(child<QLineEdit>(&picker, QStringLiteral("txtDir"))->text(),
                 QStringLiteral("Tools\\Cutting\\Taps"));
        picker.cmdOK_Click();
        QCOMPARE(picker.sType, QStringLiteral("Tools\\Cutting\\Taps"));
        QCOMPARE(picker.iSelectTypeId, qint64(40000));
        QCOMPARE(picker.result(), int(QDialog::Accepted));

        gTreeSelectMode = QStringLiteral("location");
        frmTreeSelect locations;
        QCOMPARE(locations.windowTitle(), QStringLiteral("Tool Locations"));
        locations.tree()->setCurrentIndex(locations.model()->revealFolder(2));
        locations.cmdCancel_Click();
        QVERIFY(locations.sLocation.isEmpty());
        QCOMPARE(locations.iSelectLocationId, qint64(0));
    }

    void startWithAndWithoutTheOfficeProgram_data() {
        QTest::addColumn<bool>("officeProgram");
        QTest::newRow("Tavex beside: File alone") << true;
        QTest::newRow("alone: File, Tables and Reports") << false;
    }

    void startWithAndWithoutTheOfficeProgram() {
        QFETCH(bool, officeProgram);
        if (officeProgram) {
            QFile tavex(m_folder->filePath(QStringLiteral("Tavex")));
            QVERIFY(tavex.open(QIODevice::WriteOnly));
        }
        MessageRecorder messages;
        SharedConnection connection;
        QVERIFY(OpenCrib(m_folder->path(), QStringLiteral("crib start"), &connection));
        QCOMPARE(gMainProgramPresent, officeProgram);
        CloseProgramDatabase(&connection, QStringLiteral("crib start"));
        mdiMain main;
        main.setMainProgramPresent(gMainProgramPresent);
        QCOMPARE(main.mnuFile->menuAction()->isVisible(), true);
        QCOMPARE(main.mnuTables->menuAction()->isVisible(), !officeProgram);
        QCOMPARE(main.mnuReports->menuAction()->isVisible(), !officeProgram);
        QVERIFY(messages.shown().isEmpty());
        if (!officeProgram) {
            main.mnuScrapReasons_Click();
            QVERIFY(WindowRegistry::instance().isOpen(QStringLiteral("frmScrapReasons")));
            WindowRegistry::instance().closeAll();
        }
    }

    void startWithoutTheDatabase() {
        QTemporaryDir empty;
        MessageRecorder messages;
        SharedConnection connection;
        QVERIFY(!OpenCrib(empty.path(), QStringLiteral("crib start"), &connection));
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY2(messages.last().text.contains(QLatin1String("Tavex.mdb")), qPrintable(messages.last().text));
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        QCOMPARE(QDir(empty.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // An older database gets the crib's indexes from the updater.
    void updaterAddsTheIndexes() {
        SKIP_UNLESS_SQLITE();
        for (const char *index : {"idx_CheckOutIn_Tool_Id_Active", "idx_Scrap_LineItemTypeId_JobOrOH",
                                  "idx_Tools_Out_Description"})
            m_folder->exec(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
        cUpdateDAO dao;
        QVERIFY(dao.Update(masterDatabasePath(), m_folder->databasePath()));
        QStringList indexes;
        QSqlDatabase db = m_folder->db();
        for (const char *table : {"CheckOutIn", "Scrap", "Tools"})
            for (const SchemaObject &index : ListIndexes(db, QLatin1String(table)))
                indexes << index.name;
        QVERIFY(indexes.contains(QStringLiteral("idx_CheckOutIn_Tool_Id_Active")));
        QVERIFY(indexes.contains(QStringLiteral("idx_Scrap_LineItemTypeId_JobOrOH")));
        QVERIFY(indexes.contains(QStringLiteral("idx_Tools_Out_Description")));
    }

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

QTEST_MAIN(TestCribWindows)
#include "tst_cribwindows.moc"
