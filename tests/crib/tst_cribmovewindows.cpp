// The explorer's check-out, check-in, scrap, restore and delete commands driven by their control
// names: the refusals with their exact texts, the windows' choices by key, and the list changed in
// place after each write.
#include "CribGlobals.h"
#include "CribMoveWindows.h"
#include "CribMoves.h"
#include "CribShop.h"
#include "MessageRecorder.h"
#include "SetupGuidance.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowRegistry.h"
#include "frmTree.h"
#include "mdiMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeView>
#include <QtTest>

using namespace Crib;

namespace {

void pick(QWidget *window, const char *box, const QString &text) {
    auto *combo = child<QComboBox>(window, QString::fromLatin1(box));
    const int row = combo->findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    combo->setCurrentIndex(row);
}

} // namespace

class TestCribMoveWindows : public QObject {
    Q_OBJECT

private slots:
    // Drills (2) in Drawer 3 (2) holds tools 1 to 5; employee 17 Ann Smith; overhead operations 90
    // "Deburr" and 91 "2024"; tool 5 scrapped for job 100.
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
        AddCribFolders(*m_folder);
        m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus) VALUES (17, "
                                      "'Ann', 'Smith', 'Active')"));
        m_folder->exec(QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType) VALUES (90, 'Deburr', 'O')"));
        m_folder->exec(QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType) VALUES (91, '2024', 'O')"));
        for (int i = 0; i < 5; ++i)
            m_folder->exec(QStringLiteral("INSERT INTO Tools (Type, Location, Manufacturer, PartNumber, Description, "
                                          "PricePer, Out) VALUES (2, 2, 'Acme', 'D-250', '1/4 Drill', 12.4, 0)"));
        ScrapEntry scrap;
        scrap.toolId = 5;
        scrap.employee = 17;
        scrap.lineItemType = kJobLineItemType;
        scrap.jobOrOH = 100;
        scrap.reason = QStringLiteral("Broken");
        scrap.when = QDateTime::currentDateTime();
        QVERIFY(ScrapTool(m_folder->db(), scrap).done());
        gTreeClicked = false;
        gMainProgramPresent = false;
    }
    void cleanup() {
        WindowRegistry::instance().closeAll();
        m_main.reset();
        m_folder.reset();
    }

    void refusals_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("row"); // none selected when empty
        QTest::addColumn<bool>("treeClicked");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("texts");
        const QString scrapGroup = ScrapGroupNodeKey(4, 100);
        QTest::newRow("check-out, nothing selected")
            << 0 << "l3" << "" << false << "out" << QStringList{"Please select a tool to Check Out."};
        QTest::newRow("check-out, checked out") << 0 << "l2" << "co1" << false << "out" << QStringList{AlreadyOutMessage()};
        QTest::newRow("check-out, scrapped") << 3 << scrapGroup << "j1" << false << "out"
                                             << QStringList{"The selected tool is scrapped and cannot be Checked Out!"};
        QTest::newRow("check-in, nothing selected")
            << 0 << "l3" << "" << false << "in" << QStringList{"Please select a tool to Check In."};
        QTest::newRow("check-in, in the crib") << 0 << "l2" << "r3" << false << "in" << QStringList{AlreadyInMessage()};
        QTest::newRow("check-in, scrapped") << 3 << scrapGroup << "j1" << false << "in"
                                            << QStringList{"The selected tool is scrapped and must be restored before using!"};
        QTest::newRow("restore, nothing selected")
            << 3 << "x0" << "" << false << "restore" << QStringList{"Please select a scrapped tool to restore."};
        QTest::newRow("delete, scrap root") << 3 << "x0" << "" << true << "delete"
                                            << QStringList{"You cannot delete the Tools node."};
        QTest::newRow("delete, scrap node") << 3 << scrapGroup << "" << true << "delete"
                                            << QStringList{"Scrapped tools must be deleted individually."};
        QTest::newRow("delete, checked-out tree")
            << 2 << "x0" << "" << true << "delete" << QStringList{"You must check tools in before deleting."};
        QTest::newRow("delete, folder with sub-folders")
            << 0 << "l1" << "" << true << "delete" << QStringList{"Cannot delete folders that contain sub folders"};
        QTest::newRow("delete, the root") << 0 << "x0" << "" << true << "delete"
                                          << QStringList{"Nothing to delete. Please select the item(s) to delete first."};
        QTest::newRow("delete, checked-out row")
            << 0 << "l2" << "co1" << false << "delete" << QStringList{CheckInBeforeDeleteMessage()};
        QTest::newRow("delete, folder with tools")
            << 0 << "l1" << "t2" << false << "delete"
            << QStringList{FolderHasToolsMessage(FolderTable::Types)};
        QTest::newRow("delete, tree folder with tools")
            << 0 << "l2" << "" << true << "delete" << QStringList{FolderHasToolsMessage(FolderTable::Types)};
    }
    void refusals() {
        QFETCH(int, view);
        QFETCH(QString, node);
        QFETCH(QString, row);
        QFETCH(bool, treeClicked);
        QFETCH(QString, command);
        QFETCH(QStringList, texts);
        QVERIFY(CheckOutTool(m_folder->db(), {1, 17, 4, 100, QDateTime::currentDateTime()}).done());
        frmTree *tree = open();
        if (view != 0)
            child<QRadioButton>(tree, QStringLiteral("optMode%1").arg(view))->click();
        const QModelIndex selected = tree->nodeOfKey(node);
        QVERIFY2(selected.isValid(), qPrintable(node));
        tree->selectNode(selected);
        tree->list()->clearSelection();
        tree->list()->setCurrentIndex({});
        if (!row.isEmpty())
            QVERIFY2(tree->selectListRow({row}), qPrintable(row));
        gTreeClicked = treeClicked;
        MessageRecorder messages;
        messages.answer(QMessageBox::Yes);
        if (command == QLatin1String("out"))
            click(tree, "cmdCheckOut");
        else if (command == QLatin1String("in"))
            click(tree, "cmdCheckIn");
        else if (command == QLatin1String("restore"))
            click(tree, "cmdRestoreScrap");
        else
            tree->TreeDeleteItems();
        QCOMPARE(messages.texts(), texts);
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Tools")).toInt(), 4);
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Types")).toInt(), 3);
    }

    // Out for job 100 and for overhead operation "2024" (91, never job 2024), then back in.
    void checkOutAndIn() {
        frmTree *tree = open();
        tree->selectNode(tree->nodeOfKey(QStringLiteral("l2")));
        QVERIFY(tree->selectListRow({QStringLiteral("r1")}));
        MessageRecorder messages;
        whenShown<frmCheckOut>(QStringLiteral("frmCheckOut"), [&messages](frmCheckOut *window) {
            QCOMPARE(window->windowTitle(), QStringLiteral(" Tool Checkout"));
            QCOMPARE(child<QLabel>(window, QStringLiteral("lblTool"))->text(), QStringLiteral("1/4 Drill"));
            QCOMPARE(child<QLabel>(window, QStringLiteral("lblLocation"))->text(), QStringLiteral("Drawer 3"));
            pick(window, "dbcEmp", QStringLiteral("SMITH ANN"));
            QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtEmpNo"))->text(), QStringLiteral("17"));
            click(window, "cmdOK");
            pick(window, "dbcJobType", QStringLiteral("Job"));
            QCOMPARE(child<QLabel>(window, QStringLiteral("Label2"))->text(), QStringLiteral("Job Number"));
            child<QComboBox>(window, QStringLiteral("dbcJob"))->setEditText(QStringLiteral("100"));
            click(window, "cmdOK");
            QCOMPARE(messages.texts(), QStringList{"You must select a Job Number or Overhead Description!"});
        });
        click(tree, "cmdCheckOut");
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM CheckOutIn WHERE Tool_Id = 1 AND JobOrOH = 100 "
                                                 "AND LineItemTypeID = 4 AND Employee = 17 AND Active <> 0"))
                     .toInt(),
                 1);
        QCOMPARE(tree->rows()->text(tree->selectedRow(), 5), QStringLiteral("SMITH ANN"));
        QCOMPARE(tree->rows()->keyOf(tree->selectedRow()), QStringLiteral("co1"));

        QVERIFY(tree->selectListRow({QStringLiteral("r2")}));
        whenShown<frmCheckOut>(QStringLiteral("frmCheckOut"), [](frmCheckOut *window) {
            pick(window, "dbcEmp", QStringLiteral("SMITH ANN"));
            pick(window, "dbcJobType", QStringLiteral("Overhead"));
            pick(window, "dbcJob", QStringLiteral("2024"));
            click(window, "cmdOK");
        });
        click(tree, "cmdCheckOut");
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT JobOrOH FROM CheckOutIn WHERE Tool_Id = 2")).toInt(), 91);
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT LineItemTypeID FROM CheckOutIn WHERE Tool_Id = 2")).toInt(), 5);

        QVERIFY(tree->selectListRow({QStringLiteral("co1")}));
        whenShown<frmCheckIn>(QStringLiteral("frmCheckIn"), [](frmCheckIn *window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Tool Check In"));
            QCOMPARE(child<QLabel>(window, QStringLiteral("lblPartNo"))->text(), QStringLiteral("D-250"));
            click(window, "cmdOK");
        });
        click(tree, "cmdCheckIn");
        QCOMPARE(tree->rows()->keyOf(tree->selectedRow()), QStringLiteral("r1"));
        QVERIFY(tree->rows()->text(tree->selectedRow(), 5).isEmpty());
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Out FROM Tools WHERE ID = 1")).toInt(), 0);
    }

    // A number typed in "Emp No." and left with Tab picks the active employee it names; any other
    // number is said so, and what was typed stays for mending.
    void employeeByNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("active") << "17" << "SMITH ANN" << QStringList();
        QTest::newRow("unknown") << "1" << "" << QStringList{"No active employee has the number 1."};
        QTest::newRow("not active") << "18" << "" << QStringList{"No active employee has the number 18."};
    }
    void employeeByNumber() {
        QFETCH(QString, typed);
        QFETCH(QString, employee);
        QFETCH(QStringList, texts);
        m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus) VALUES (18, "
                                      "'Bo', 'Gone', 'Inactive')"));
        frmTree *tree = open();
        tree->selectNode(tree->nodeOfKey(QStringLiteral("l2")));
        QVERIFY(tree->selectListRow({QStringLiteral("r1")}));
        MessageRecorder messages;
        whenShown<frmCheckOut>(QStringLiteral("frmCheckOut"), [&](frmCheckOut *window) {
            QLineEdit *number = box(window, "txtEmpNo");
            number->setFocus();
            QTest::keyClicks(number, typed);
            QTest::keyClick(number, Qt::Key_Tab);
            QCOMPARE(combo(window, "dbcEmp")->currentText(), employee);
            QCOMPARE(number->text(), typed);
            QCOMPARE(messages.texts(), texts);
            if (employee.isEmpty())
                return window->reject();
            pick(window, "dbcJobType", QStringLiteral("Job"));
            QTest::keyClicks(combo(window, "dbcJob"), QStringLiteral("100"));
            click(window, "cmdOK");
        });
        click(tree, "cmdCheckOut");
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM CheckOutIn WHERE Tool_Id = 1 AND Employee = 17"))
                     .toInt(),
                 employee.isEmpty() ? 0 : 1);
    }

    // A fresh crib: the check-out and scrap windows say what they lack as they open.
    void emptyListsSaidAtOpen_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("emptied");
        QTest::addColumn<QStringList>("texts");
        const QString employees = QStringLiteral("DELETE FROM Employee");
        const QString reasons = QStringLiteral("DELETE FROM ScrapReasons");
        QTest::newRow("check-out, no employees")
            << "cmdCheckOut" << "frmCheckOut" << QStringList{employees} << QStringList{SetupGuidance::CribEmployees};
        QTest::newRow("check-out, employees") << "cmdCheckOut" << "frmCheckOut" << QStringList{reasons} << QStringList();
        QTest::newRow("scrap, nothing")
            << "cmdScrapTool" << "frmScrap" << QStringList{employees, reasons}
            << QStringList{SetupGuidance::CribEmployees + u'\n' + SetupGuidance::ScrapReasons};
        QTest::newRow("scrap, no reasons")
            << "cmdScrapTool" << "frmScrap" << QStringList{reasons} << QStringList{SetupGuidance::ScrapReasons};
    }
    void emptyListsSaidAtOpen() {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QStringList, emptied);
        QFETCH(QStringList, texts);
        for (const QString &sql : std::as_const(emptied))
            m_folder->exec(sql);
        frmTree *tree = open();
        tree->selectNode(tree->nodeOfKey(QStringLiteral("l2")));
        QVERIFY(tree->selectListRow({QStringLiteral("r1")}));
        gTreeClicked = false;
        MessageRecorder messages;
        QStringList shown;
        const auto act = [&](QDialog *dialog) {
            shown = messages.texts();
            dialog->reject();
        };
        if (window == u"frmScrap")
            whenShown<frmScrap>(window, act);
        else
            whenShown<frmCheckOut>(window, act);
        click(tree, command);
        QCOMPARE(shown, texts);
    }

    // Taken at another workstation after the listing: refused, and the row shows it out.
    void checkOutTakenElsewhere() {
        frmTree *tree = open();
        tree->selectNode(tree->nodeOfKey(QStringLiteral("l2")));
        QVERIFY(tree->selectListRow({QStringLiteral("r3")}));
        QVERIFY(CheckOutTool(m_folder->db(), {3, 17, 5, 90, QDateTime::currentDateTime()}).done());
        MessageRecorder messages;
        whenShown<frmCheckOut>(QStringLiteral("frmCheckOut"), [](frmCheckOut *window) {
            pick(window, "dbcEmp", QStringLiteral("SMITH ANN"));
            pick(window, "dbcJobType", QStringLiteral("Overhead"));
            pick(window, "dbcJob", QStringLiteral("Deburr"));
            click(window, "cmdOK");
        });
        click(tree, "cmdCheckOut");
        QCOMPARE(messages.texts(), QStringList{AlreadyOutMessage()});
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM CheckOutIn WHERE Tool_Id = 3")).toInt(), 1);
        QVERIFY(tree->rows()->rowOfKey(QStringLiteral("co3")) >= 0);
    }

    // A checked-out tool scrapped: the window starts from its check-out, the scrap closes it.
    void scrapACheckedOutTool() {
        QVERIFY(CheckOutTool(m_folder->db(), {2, 17, 5, 90, QDateTime::currentDateTime()}).done());
        frmTree *tree = open();
        tree->selectNode(tree->nodeOfKey(QStringLiteral("l2")));
        QVERIFY(tree->selectListRow({QStringLiteral("co2")}));
        gTreeClicked = false;
        whenShown<frmScrap>(QStringLiteral("frmScrap"), [](frmScrap *window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Scrap Tool"));
            QCOMPARE(child<QComboBox>(window, QStringLiteral("dbcEmp"))->currentText(), QStringLiteral("SMITH ANN"));
            QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtEmpNo"))->text(), QStringLiteral("17"));
            QCOMPARE(child<QComboBox>(window, QStringLiteral("dbcJobType"))->currentText(), QStringLiteral("Overhead"));
            QCOMPARE(child<QComboBox>(window, QStringLiteral("dbcJob"))->currentText(), QStringLiteral("Deburr"));
            child<QComboBox>(window, QStringLiteral("dbcScrapReason"))->setEditText(QStringLiteral("Worn"));
            click(window, "cmdOK");
        });
        click(tree, "cmdScrapTool");
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Tools WHERE ID = 2")).toInt(), 0);
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM CheckOutIn WHERE Tool_Id = 2 AND Active = 0 AND "
                                                 "DateIn IS NOT NULL"))
                     .toInt(),
                 1);
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT JobOrOH FROM Scrap WHERE ToolID = 2")).toInt(), 90);
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM ScrapReasons")).toInt(), 2);
        QStringList texts;
        for (int i = 0; i < tree->rows()->size(); ++i)
            texts << tree->rows()->text(i, 0);
        QVERIFY(texts.contains(QStringLiteral("1/4 Drill")));
        QCOMPARE(tree->rows()->rowOfKey(QStringLiteral("co2")), -1);
    }

    // Restore tool 5 from the scrapped view, then delete a scrapped tool for good.
    void restoreAndDeleteScrapped() {
        frmTree *tree = open();
        child<QRadioButton>(tree, QStringLiteral("optMode3"))->click();
        tree->selectNode(tree->nodeOfKey(ScrapGroupNodeKey(4, 100)));
        QVERIFY(tree->selectListRow({QStringLiteral("j1")}));
        gTreeClicked = false;
        MessageRecorder messages;
        whenShown<frmScrapRestore>(QStringLiteral("frmScrapRestore"), [](frmScrapRestore *window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Restore Tool"));
            QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtToolType"))->text(), QStringLiteral("Drills"));
            QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtLocation"))->text(), QStringLiteral("Drawer 3"));
            click(window, "cmdRestore");
        });
        click(tree, "cmdRestoreScrap");
        QCOMPARE(messages.texts(), QStringList{"Tool was successfully restored"});
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Tools WHERE ID = 5 AND Out = 0")).toInt(), 1);
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Scrap")).toInt(), 0);

        // Scrapped again elsewhere, then deleted here from the list.
        ScrapEntry again{5, 17, kJobLineItemType, 100, QStringLiteral("Broken"), QString(), QDateTime::currentDateTime()};
        QVERIFY(ScrapTool(m_folder->db(), again).done());
        tree->cmdRefresh_Click();
        tree->selectNode(tree->nodeOfKey(ScrapGroupNodeKey(4, 100)));
        QVERIFY(tree->selectListRow({QStringLiteral("j2")}));
        gTreeClicked = false;
        messages.clear();
        messages.answer(QMessageBox::Yes);
        tree->TreeDeleteItems();
        QCOMPARE(messages.last().text, QStringLiteral("Selected Scrapped Tool(s) deleted."));
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Scrap")).toInt(), 0);
    }

private:
    frmTree *open() {
        m_main = std::make_unique<mdiMain>();
        m_main->show();
        m_main->Load(false);
        return m_main->explorer();
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<mdiMain> m_main;
};

QTEST_MAIN(TestCribMoveWindows)
#include "tst_cribmovewindows.moc"
