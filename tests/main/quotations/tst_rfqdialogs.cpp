// The dialogs that make, copy, convert, delete and find requests for quotation, driven by their
// controls over an open quotation window: what each writes and where the window stands afterwards.
#include "CurrentUser.h"
#include "DateEdit.h"
#include "Globals.h"
#include "Grid.h"
#include "LineChoiceTree.h"
#include "MessageRecorder.h"
#include "PurchasingWindows.h"
#include "QuotationsWindows.h"
#include "ReportControl.h"
#include "ReportPreview.h"
#include "ReportPreviewWindow.h"
#include "RfqCreation.h"
#include "RfqCreationShop.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmPO.h"
#include "frmRFQ.h"
#include "frmRFQ2POtree.h"
#include "frmRFQCopyTree.h"
#include "frmRFQDelete.h"
#include "frmRFQGoto.h"
#include "frmRFQNew.h"
#include "frmRfqVendorSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace RfqCreationShop;

class TestRfqDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void choice_data();
    void choice();
    void everyVendorUsed();
    void newGroupThenCancel();
    void newVendor_data();
    void newVendor();
    void vendorAddedElsewhere();
    void groupChangedElsewhere_data();
    void groupChangedElsewhere();
    void copyTemplate();
    void purchaseOrder_data();
    void purchaseOrder();
    void deleteGroup_data();
    void deleteGroup();
    void deleteOnlyGroup();
    void deleteRequest();
    void goTo_data();
    void goTo();
    void print();
    void firstGroup_data();
    void firstGroup();
    void commandsNeedARequest();
    void printButton();
    void buttonsOpenTheirDialogs();

private:
    frmRFQ *open() { return OpenWindow<frmRFQ>(QStringLiteral("frmRFQ")); }
    void click(QWidget *window, const char *name) {
        child<QPushButton>(window, QLatin1String(name))->click();
    }
    QString text(QWidget *window, const char *name) {
        return child<QLineEdit>(window, QLatin1String(name))->text();
    }
    QString total(frmRFQ *window) { return child<QLabel>(window, QStringLiteral("txtTotal"))->text(); }
    // "&New" of the window with that option (and tick), then `act` on the dialog that follows.
    template <class Next>
    void newThroughWindow(frmRFQ *window, int option, bool ticked, const QString &next,
                          const std::function<void(Next *)> &act) {
        whenShown<frmRFQNew>(QStringLiteral("frmRFQNew"), [option, ticked, next, act](frmRFQNew *dialog) {
            child<QRadioButton>(dialog, QStringLiteral("optSelect_%1").arg(option))->setChecked(true);
            child<QCheckBox>(dialog, QStringLiteral("Check1"))->setChecked(ticked);
            whenShown<Next>(next, act);
            child<QPushButton>(dialog, QStringLiteral("cmdSelect"))->click();
        });
        click(window, "cmdAdd");
    }
    int count(const QString &sql, const QVariantList &values = {}) {
        return m_folder->scalar(sql, values).toInt();
    }
    QStringList column(const QString &sql, const QVariantList &values = {}) {
        QSqlQuery q = m_folder->exec(sql, values);
        QStringList found;
        while (q.next())
            found << q.value(0).toString();
        return found;
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QMdiArea> m_area;
};

void TestRfqDialogs::initTestCase() {
    RegisterQuotationsWindows(WindowCatalogue::instance());
    RegisterPurchasingWindows(WindowCatalogue::instance());
}

void TestRfqDialogs::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    CurrencySymbol = QStringLiteral("$");
    fill(*m_folder);
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1280, 900);
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
}

void TestRfqDialogs::cleanup() {
    {
        MessageRecorder recorder; // a window left in Edit is let go without saving
        recorder.answer(QMessageBox::No);
        WindowRegistry::instance().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    WindowRegistry::instance().setMdiArea(nullptr);
    m_area.reset();
    ClearCurrentUser();
    m_folder.reset();
}

// ----- The choice -----

void TestRfqDialogs::choice_data() {
    QTest::addColumn<bool>("groupShown");
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("next");
    QTest::newRow("no group: straight on") << false << -1 << false << kRfqAllNew << "frmRfqVendorSelect";
    QTest::newRow("new group") << true << 0 << false << kRfqAllNew << "frmRfqVendorSelect";
    QTest::newRow("new group, ticked before") << true << 0 << true << kRfqAllNew << "frmRfqVendorSelect";
    QTest::newRow("template") << true << 1 << true << kRfqNewGroupCopy << "frmRFQCopyTree";
    QTest::newRow("vendor") << true << 2 << false << kRfqNewVendor << "frmRfqVendorSelect";
    QTest::newRow("vendor with lines") << true << 2 << true << kRfqNewVendorCopy << "frmRfqVendorSelect";
}

void TestRfqDialogs::choice() {
    QFETCH(bool, groupShown);
    QFETCH(int, option);
    QFETCH(bool, ticked);
    QFETCH(QString, style);
    QFETCH(QString, next);
    // A window that shows no group is one not opened on a group.
    QPointer<frmRFQ> window = groupShown ? open() : new frmRFQ;
    QVERIFY(window);
    const QStringList before = column(QStringLiteral("SELECT VOrderKey FROM RFQVendor ORDER BY VOrderKey"));
    bool nextShown = false;
    // The next dialog is looked for once the choice has gone.
    const auto expectNext = [&nextShown, next, style] {
        if (next == QLatin1String("frmRFQCopyTree"))
            whenShown<frmRFQCopyTree>(next, [&nextShown](frmRFQCopyTree *d) {
                nextShown = true;
                d->cmdCancel_Click();
            });
        else
            whenShown<frmRfqVendorSelect>(next, [&nextShown, style](frmRfqVendorSelect *d) {
                nextShown = true;
                QCOMPARE(d->NewStyle, style);
                d->cmdCancel_Click();
            });
    };
    if (groupShown) {
        whenShown<frmRFQNew>(
            QStringLiteral("frmRFQNew"), [option, ticked, style, expectNext](frmRFQNew *dialog) {
                QVERIFY(child<QRadioButton>(dialog, QStringLiteral("optSelect_0"))->isChecked());
                auto *check = child<QCheckBox>(dialog, QStringLiteral("Check1"));
                QVERIFY(!check->isEnabled() && !check->isChecked());
                // Ticked with option 2, then another option: disabled, still ticked.
                child<QRadioButton>(dialog, QStringLiteral("optSelect_2"))->setChecked(true);
                QVERIFY(check->isEnabled());
                check->setChecked(ticked);
                child<QRadioButton>(dialog, QStringLiteral("optSelect_%1").arg(option))->setChecked(true);
                QCOMPARE(check->isEnabled(), option == 2);
                QCOMPARE(check->isChecked(), ticked);
                expectNext();
                child<QPushButton>(dialog, QStringLiteral("cmdSelect"))->click();
                QCOMPARE(dialog->NewStyle, style);
            });
    } else {
        expectNext();
    }
    window->cmdAdd_Click();
    QVERIFY(nextShown);
    QCOMPARE(column(QStringLiteral("SELECT VOrderKey FROM RFQVendor ORDER BY VOrderKey")), before);
    if (!groupShown)
        delete window.data();
}

void TestRfqDialogs::everyVendorUsed() {
    addRequest(*m_folder, kGroup, kCobalt, QStringLiteral("Cobalt Supply"));
    frmRFQ *window = open();
    QVERIFY(window->goToRecord(kGroup, QStringLiteral("12-7")));
    const QStringList before = column(QStringLiteral("SELECT VOrderKey FROM RFQVendor ORDER BY VOrderKey"));
    MessageRecorder recorder;
    whenShown<frmRFQNew>(QStringLiteral("frmRFQNew"), [](frmRFQNew *dialog) {
        child<QRadioButton>(dialog, QStringLiteral("optSelect_2"))->setChecked(true);
        child<QPushButton>(dialog, QStringLiteral("cmdSelect"))->click();
    });
    click(window, "cmdAdd");
    QCOMPARE(recorder.texts(), QStringList{kRfqNoVendorLeft});
    QCOMPARE(recorder.last().title, QStringLiteral("Error!"));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(column(QStringLiteral("SELECT VOrderKey FROM RFQVendor ORDER BY VOrderKey")), before);
    QCOMPARE(window->mode(), FormMode::Browse);
}

// ----- Making a group or a request -----

void TestRfqDialogs::newGroupThenCancel() {
    frmRFQ *window = open();
    QVERIFY(window->goToRecord(kGroup, QStringLiteral("12-9")));
    RfqWrite made;
    newThroughWindow<frmRfqVendorSelect>(
        window, 0, false, QStringLiteral("frmRfqVendorSelect"), [this, &made](frmRfqVendorSelect *select) {
            QCOMPARE(select->vendorCount(), 3);
            QCOMPARE(child<QComboBox>(select, QStringLiteral("dbcVendor"))->currentText(),
                     QStringLiteral("Apex Metals"));
            QCOMPARE(text(select, "txtNum"), QStringLiteral("7"));
            select->cmdSelect_Click();
            made = select->Made;
        });
    QVERIFY2(made.done(), qPrintable(made.message));
    const qint64 g = made.number;
    QCOMPARE(window->mode(), FormMode::Edit);
    QVERIFY(window->newOne);
    QCOMPARE(window->currentKey(), g);
    QCOMPARE(window->vOrderKey(), QString::number(g) + QStringLiteral("-7"));
    QCOMPARE(text(window, "txtShip2Name"), QStringLiteral("Tavex Works"));
    QCOMPARE(text(window, "txtVMailCity"), QStringLiteral("Dayton"));
    QCOMPARE(total(window), QStringLiteral("Total Cost = $0.00"));
    // Cancel takes both rows back; the window shows the highest group left.
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdCancel");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQ WHERE PONumber = ?"), {g}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQVendor WHERE OrderNumber = ?"), {g}), 0);
    QCOMPARE(window->mode(), FormMode::Browse);
    QCOMPARE(window->currentKey(), kSixLines);
}

void TestRfqDialogs::newVendor_data() {
    QTest::addColumn<bool>("carry");
    QTest::addColumn<bool>("save");
    QTest::newRow("without lines, cancelled") << false << false;
    QTest::newRow("with lines, cancelled") << true << false;
    QTest::newRow("with lines, saved") << true << true;
}

void TestRfqDialogs::newVendor() {
    QFETCH(bool, carry);
    QFETCH(bool, save);
    frmRFQ *window = open();
    QVERIFY(window->goToRecord(kGroup, QStringLiteral("12-7")));
    RfqWrite made;
    newThroughWindow<frmRfqVendorSelect>(window, 2, carry, QStringLiteral("frmRfqVendorSelect"),
                                         [&made](frmRfqVendorSelect *select) {
                                             // Only the vendor not asked in the group yet.
                                             QCOMPARE(select->vendorCount(), 1);
                                             select->cmdSelect_Click();
                                             made = select->Made;
                                         });
    QVERIFY2(made.done(), qPrintable(made.message));
    QCOMPARE(window->mode(), FormMode::Edit);
    QVERIFY(window->newVend);
    QCOMPARE(text(window, "txtRFQNum"), QStringLiteral("12-11"));
    QCOMPARE(text(window, "txtVMailCity"), QStringLiteral("Flint"));
    QCOMPARE(window->lines().size(), carry ? 4 : 0);
    QCOMPARE(total(window),
             carry ? QStringLiteral("Total Cost = $530.69") : QStringLiteral("Total Cost = $0.00"));
    MessageRecorder recorder;
    if (save) {
        click(window, "cmdSave");
        QVERIFY2(recorder.shown().isEmpty(), qPrintable(recorder.texts().join(u'\n')));
        QCOMPARE(
            column(QStringLiteral("SELECT ItemKey || ' ' || VendorID || ' ' || PartNumber FROM RFQItem WHERE "
                                  "VOrderKey = '12-11' ORDER BY ItemNumber")),
            QStringList(
                {"12-11-1 11 AL-6061", "12-11-2 11 SS-304", "12-11-3 11 BR-360", "12-11-4 11 DELRIN"}));
        // The request the lines came from keeps its own.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQItem WHERE VOrderKey = '12-7'")), 4);
        return;
    }
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdCancel");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQVendor WHERE VOrderKey = '12-11'")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQItem WHERE VOrderKey = '12-11'")), 0);
    QCOMPARE(window->mode(), FormMode::Browse);
    QCOMPARE(window->currentKey(), kGroup);
}

void TestRfqDialogs::vendorAddedElsewhere() {
    frmRFQ *window = open();
    QVERIFY(window->goToRecord(kGroup, QStringLiteral("12-7")));
    frmRfqVendorSelect select(window->currentKey(), kRfqNewVendor, window);
    QVERIFY(select.Form_Load());
    // Another workstation asks the vendor after the list was read.
    addRequest(*m_folder, kGroup, kCobalt, QStringLiteral("Cobalt Supply"));
    MessageRecorder recorder;
    select.cmdSelect_Click();
    QCOMPARE(recorder.texts(), QStringList{kRfqVendorTaken});
    QVERIFY(!select.Made.done());
    QCOMPARE(window->mode(), FormMode::Browse);
    QCOMPARE(window->vOrderKey(), QStringLiteral("12-7"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQVendor WHERE OrderNumber = 12")), 3);
}

// A request added to the group shown by another window's write: the window in Browse shows the
// group again with it, on the request it stood on; in Edit it keeps what is on screen.
void TestRfqDialogs::groupChangedElsewhere_data() {
    QTest::addColumn<bool>("editing");
    QTest::newRow("Browse") << false;
    QTest::newRow("Edit") << true;
}

void TestRfqDialogs::groupChangedElsewhere() {
    QFETCH(bool, editing);
    frmRFQ *window = open();
    QVERIFY(window->goToRecord(kGroup, QStringLiteral("12-9")));
    if (editing)
        click(window, "cmdEdit");
    auto *vendors = child<Grid>(window, QStringLiteral("sprVendor"));
    QCOMPARE(vendors->rowCount(), 2);
    const RfqWrite made = AddRfqVendorRequest(MainDatabase(), kGroup, kCobalt);
    QVERIFY2(made.done(), qPrintable(made.message));
    QCOMPARE(vendors->rowCount(), editing ? 2 : 3);
    QCOMPARE(window->vOrderKey(), QStringLiteral("12-9"));
    QCOMPARE(window->mode(), editing ? FormMode::Edit : FormMode::Browse);
}

// ----- The template copy -----

void TestRfqDialogs::copyTemplate() {
    frmRFQ *window = open();
    QVERIFY(window->goToRecord(kGroup, QStringLiteral("12-9")));
    qint64 c = 0;
    newThroughWindow<frmRFQCopyTree>(
        window, 1, false, QStringLiteral("frmRFQCopyTree"), [&c](frmRFQCopyTree *tree) {
            auto *lines = child<LineChoiceTree>(tree, QStringLiteral("tvMain"));
            QCOMPARE(lines->groupCount(), 2);
            QCOMPARE(lines->lineKey(0, 1), QStringLiteral("12-7-2"));
            lines->setChosen(0, 1, false);
            // Every line of Birch off, then one back: OK follows.
            lines->setChosen(1, 0, false);
            lines->setChosen(1, 1, false);
            lines->setChosen(0, 0, false);
            lines->setChosen(0, 2, false);
            lines->setChosen(0, 3, false);
            QVERIFY(!child<QPushButton>(tree, QStringLiteral("cmdSelect"))->isEnabled());
            for (const auto &[g, l] : {std::pair{0, 0}, {0, 2}, {0, 3}, {1, 0}, {1, 1}})
                lines->setChosen(g, l, true);
            QVERIFY(child<QPushButton>(tree, QStringLiteral("cmdSelect"))->isEnabled());
            tree->cmdSelect_Click();
            c = tree->newGroup();
        });
    QVERIFY(c != 0 && c != kGroup);
    QCOMPARE(window->currentKey(), c);
    QCOMPARE(window->mode(), FormMode::Browse);
    const QString n = QString::number(c);
    QCOMPARE(
        column(QStringLiteral("SELECT ItemKey FROM RFQItem WHERE OrderNumber = ? ORDER BY ItemKey"), {c}),
        QStringList({n + "-7-1", n + "-7-3", n + "-7-4", n + "-9-1", n + "-9-2"}));
    QVERIFY(window->showVendorRequest(n + QStringLiteral("-7")));
    QCOMPARE(total(window), QStringLiteral("Total Cost = $286.19"));
    QCOMPARE(child<DateEdit>(window, QStringLiteral("txtPODate"))->date(), QDate());
    // The template stays whole.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQItem WHERE OrderNumber = 12")), 6);
}

// ----- The purchase order -----

void TestRfqDialogs::purchaseOrder_data() {
    QTest::addColumn<bool>("poEditing");
    QTest::newRow("order window in Browse") << false;
    QTest::newRow("order window in Edit") << true;
}

void TestRfqDialogs::purchaseOrder() {
    QFETCH(bool, poEditing);
    // An order of its own that the order window shows first.
    const qint64 shown =
        m_folder->insert(QStringLiteral("INSERT INTO PO (Title, Active, Complete) VALUES ('Shown', 1, 0)"),
                         {}, QStringLiteral("PONumber"));
    m_folder->exec(
        QStringLiteral("INSERT INTO POVendor (OrderNumber, VendorID, Company) VALUES (?, 9, 'Birch Tool')"),
        {shown});
    m_folder->exec(
        QStringLiteral("INSERT INTO POItem (ItemKey, ItemNumber, PONumber, PartNumber, Quantity, UnitPrice, "
                       "ItemTotal) VALUES (?, 1, ?, 'X-1', 1, 1, 1)"),
        {QString::number(shown) + QStringLiteral("-1"), shown});
    frmPO *po = OpenWindow<frmPO>(QStringLiteral("frmPO"));
    QVERIFY(po);
    QCOMPARE(po->currentKey(), shown);
    if (poEditing) {
        click(po, "cmdEdit");
        QCOMPARE(po->mode(), FormMode::Edit);
    }
    frmRFQ *window = OpenWindow<frmRFQ>(QStringLiteral("frmRFQ"));
    QVERIFY(window->goToRecord(kGroup, QStringLiteral("12-7")));
    frmRFQ2POtree tree(window->currentKey(), window->vOrderKey(), window);
    QVERIFY(tree.loadVendorTree());
    auto *lines = child<LineChoiceTree>(&tree, QStringLiteral("tvMain"));
    QCOMPARE(lines->lineCount(0), 4);
    lines->setChosen(0, 2, false);
    child<DateEdit>(&tree, QStringLiteral("txtDate"))->setDate(QDate(2025, 10, 15));
    tree.cmdSelect_Click();
    const qint64 p = tree.newOrder();
    QVERIFY(p != 0);
    QCOMPARE(
        column(QStringLiteral("SELECT ItemKey || ' ' || PartNumber FROM POItem WHERE PONumber = ? ORDER BY "
                              "ItemNumber"),
               {p}),
        QStringList({QString::number(p) + "-1 AL-6061", QString::number(p) + "-2 SS-304",
                     QString::number(p) + "-3 DELRIN"}));
    QCOMPARE(column(QStringLiteral("SELECT ReqDate FROM PO WHERE PONumber = ?"), {p}).value(0).left(10),
             QStringLiteral("2025-10-15"));
    // The order window learns of the order from its notice, and moves only when nothing is being
    // edited there.
    QCOMPARE(po->currentKey(), poEditing ? shown : p);
    QCOMPARE(po->mode(), poEditing ? FormMode::Edit : FormMode::Browse);
    if (!poEditing)
        QCOMPARE(child<QLabel>(po, QStringLiteral("txtTotal"))->text(),
                 QStringLiteral("Total Cost = $521.00"));
    // The request is not touched.
    QCOMPARE(window->vOrderKey(), QStringLiteral("12-7"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQItem WHERE VOrderKey = '12-7'")), 4);
}

// ----- Deleting -----

void TestRfqDialogs::deleteGroup_data() {
    QTest::addColumn<qint64>("deleted");
    QTest::addColumn<qint64>("next");
    QTest::newRow("groups before and after") << qint64(13) << qint64(12);
    QTest::newRow("lowest") << qint64(12) << qint64(13);
    QTest::newRow("highest") << qint64(14) << qint64(13);
}

void TestRfqDialogs::deleteGroup() {
    QFETCH(qint64, deleted);
    QFETCH(qint64, next);
    m_folder->exec(QStringLiteral("INSERT INTO RFQ (PONumber, Title, Complete) VALUES (13, 'Sheet', 0)"));
    addRequest(*m_folder, 13, kCobalt, QStringLiteral("Cobalt Supply"));
    frmRFQ *window = open();
    QVERIFY(window->goToRecord(deleted));
    MessageRecorder recorder;
    whenShown<frmRFQDelete>(QStringLiteral("frmRFQDelete"), [&](frmRFQDelete *dialog) {
        QCOMPARE(child<QRadioButton>(dialog, QStringLiteral("optSelect_1"))->isEnabled(), deleted == kGroup);
        recorder.answer(QMessageBox::No);
        dialog->cmdSelect_Click();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQ WHERE PONumber = ?"), {deleted}), 1);
        recorder.answer(QMessageBox::Yes);
        dialog->cmdSelect_Click();
    });
    click(window, "cmdDelete");
    QCOMPARE(recorder.texts(), QStringList({"Delete Current Group?", "Delete Current Group?"}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQ WHERE PONumber = ?"), {deleted}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQVendor WHERE OrderNumber = ?"), {deleted}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQItem WHERE OrderNumber = ?"), {deleted}), 0);
    QCOMPARE(window->currentKey(), next);
}

// The only group gone: the window opens again as on an empty table, and goes when asked not to add.
void TestRfqDialogs::deleteOnlyGroup() {
    for (const char *sql :
         {"DELETE FROM RFQItem WHERE OrderNumber = 12", "DELETE FROM RFQVendor WHERE OrderNumber = 12",
          "DELETE FROM RFQ WHERE PONumber = 12"})
        m_folder->exec(QLatin1String(sql));
    QPointer<frmRFQ> window = open();
    QVERIFY(window);
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    recorder.answer(QMessageBox::No);
    whenShown<frmRFQDelete>(QStringLiteral("frmRFQDelete"), [](frmRFQDelete *dialog) {
        QVERIFY(!child<QRadioButton>(dialog, QStringLiteral("optSelect_1"))->isEnabled());
        dialog->cmdSelect_Click();
    });
    window->cmdDelete_Click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQ")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQItem")), 0);
    QCOMPARE(recorder.shown().size(), 2);
    QCOMPARE(recorder.last().title, QStringLiteral("No Records!"));
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmRFQ")));
}

void TestRfqDialogs::deleteRequest() {
    addRequest(*m_folder, kGroup, kCobalt, QStringLiteral("Cobalt Supply"));
    frmRFQ *window = open();
    QVERIFY(window->goToRecord(kGroup, QStringLiteral("12-9")));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    whenShown<frmRFQDelete>(QStringLiteral("frmRFQDelete"), [](frmRFQDelete *dialog) {
        QVERIFY(child<QRadioButton>(dialog, QStringLiteral("optSelect_1"))->isEnabled());
        child<QRadioButton>(dialog, QStringLiteral("optSelect_1"))->setChecked(true);
        dialog->cmdSelect_Click();
    });
    click(window, "cmdDelete");
    QCOMPARE(recorder.texts(), QStringList({"Delete Current RFQ (Vendor)?"}));
    QCOMPARE(
        column(QStringLiteral("SELECT VOrderKey FROM RFQVendor WHERE OrderNumber = 12 ORDER BY VOrderKey")),
        QStringList({"12-11", "12-7"}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQItem WHERE VOrderKey = '12-9'")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQItem WHERE VOrderKey = '12-7'")), 4);
    QCOMPARE(window->currentKey(), kGroup);
    QCOMPARE(window->vOrderKey(), QStringLiteral("12-7"));
}

// ----- Go to -----

void TestRfqDialogs::goTo_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("shown");
    QTest::newRow("a group") << "12" << qint64(12);
    QTest::newRow("no such group") << "13" << qint64(14);
    QTest::newRow("past 64 bits") << "99999999999999999999" << qint64(14);
}

void TestRfqDialogs::goTo() {
    QFETCH(QString, typed);
    QFETCH(qint64, shown);
    frmRFQ *window = open();
    QCOMPARE(window->currentKey(), kSixLines);
    MessageRecorder recorder;
    recorder.answer(QMessageBox::No);
    whenShown<frmRFQGoto>(QStringLiteral("frmRFQGoto"), [typed](frmRFQGoto *box) {
        auto *entry = child<QLineEdit>(box, QStringLiteral("selString"));
        QVERIFY(!child<QPushButton>(box, QStringLiteral("cmdOK"))->isEnabled());
        QTest::keyClicks(entry, QStringLiteral("ab"));
        QVERIFY(entry->text().isEmpty());
        entry->setText(typed);
        child<QPushButton>(box, QStringLiteral("cmdOK"))->click();
    });
    click(window, "cmdGoto");
    QCOMPARE(recorder.texts(), shown == 12
                                   ? QStringList()
                                   : QStringList{"No Group numbers match! Would you like to try a different "
                                                 "number?"});
    QCOMPARE(window->currentKey(), shown);
}

// ----- Printing -----

// The shipped default of the module prints the one request of the selection, within its group.
void TestRfqDialogs::print() {
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("RFQ.rpt")));
    ReportControl crp1;
    MessageRecorder recorder;
    PreviewDefaultReport(crp1, kRfqReportModule, RfqReportFormula(kGroup, QStringLiteral("12-7")),
                         kRfqReportTitle);
    QVERIFY2(recorder.shown().isEmpty(), qPrintable(recorder.texts().join(u'\n')));
    QCOMPARE(crp1.WindowTitle, QStringLiteral("RFQ Report"));
    ReportPreviewWindow *preview = crp1.previewWindow();
    QVERIFY(preview);
    const QString text = preview->report().plainText();
    for (const QString &shown :
         {QStringLiteral("Request For Quotation 12-7"), QStringLiteral("Apex Metals"),
          QStringLiteral("Bar stock"), QStringLiteral("Plant 2"), QStringLiteral("AL-6061"),
          QStringLiteral("DELRIN"), QStringLiteral("234.50"), QStringLiteral("530.69")})
        QVERIFY2(text.contains(shown), qPrintable(shown));
    // Birch's request of the same group is not printed.
    QVERIFY(!text.contains(QStringLiteral("12-9")));
    QVERIFY(!text.contains(QStringLiteral("Birch Tool")));
    delete preview;
}

// ----- Through the window -----

void TestRfqDialogs::firstGroup_data() {
    QTest::addColumn<bool>("select");
    QTest::newRow("cancelled") << false;
    QTest::newRow("selected, then cancelled in the window") << true;
}

// An empty table: "No Records!", Yes, and the vendor of the first group is chosen; the new group
// shows in Edit, and its Cancel takes everything back and closes the window.
void TestRfqDialogs::firstGroup() {
    QFETCH(bool, select);
    for (const char *sql : {"DELETE FROM RFQItem", "DELETE FROM RFQVendor", "DELETE FROM RFQ",
                            "DELETE FROM Vendor WHERE VendID = 11"})
        m_folder->exec(QLatin1String(sql));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    qint64 made = 0;
    whenShown<frmRfqVendorSelect>(
        QStringLiteral("frmRfqVendorSelect"), [select, &made](frmRfqVendorSelect *d) {
            QCOMPARE(d->NewStyle, kRfqAllNew);
            QCOMPARE(child<QComboBox>(d, QStringLiteral("dbcVendor"))->currentText(),
                     QStringLiteral("Apex Metals"));
            QCOMPARE(d->vendorCount(), 2);
            if (!select) {
                d->cmdCancel_Click();
                return;
            }
            d->cmdSelect_Click();
            made = d->Made.number;
        });
    frmRFQ *window = open();
    QCOMPARE(recorder.shown().size(), 1);
    QCOMPARE(recorder.last().title, QStringLiteral("No Records!"));
    if (!select) {
        QVERIFY(!window);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQ")), 0);
        return;
    }
    QVERIFY(window);
    QCOMPARE(window->mode(), FormMode::Edit);
    QVERIFY(window->newOne);
    QCOMPARE(window->currentKey(), made);
    QCOMPARE(text(window, "txtRFQNum"), QString::number(made) + QStringLiteral("-7"));
    QCOMPARE(text(window, "txtShip2Name"), QStringLiteral("Tavex Works"));
    QCOMPARE(text(window, "txtShip2City"), QStringLiteral("Akron"));
    QPointer<frmRFQ> alive = window;
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdCancel");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQ")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQVendor")), 0);
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmRFQ")));
}

// Printing and ordering need a request shown; a group without one offers neither.
void TestRfqDialogs::commandsNeedARequest() {
    m_folder->exec(
        QStringLiteral("INSERT INTO RFQ (PONumber, Title, Complete) VALUES (15, 'Nobody asked', 0)"));
    frmRFQ *window = open();
    QCOMPARE(window->currentKey(), qint64(15));
    QVERIFY(!child<QPushButton>(window, QStringLiteral("cmdCreatePO"))->isEnabled());
    QVERIFY(!child<QPushButton>(window, QStringLiteral("cmdPrint"))->isEnabled());
    QVERIFY(child<QPushButton>(window, QStringLiteral("cmdDelete"))->isEnabled());
    QVERIFY(window->goToRecord(kGroup, QStringLiteral("12-7")));
    QVERIFY(child<QPushButton>(window, QStringLiteral("cmdCreatePO"))->isEnabled());
    QVERIFY(child<QPushButton>(window, QStringLiteral("cmdPrint"))->isEnabled());
}

void TestRfqDialogs::printButton() {
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("RFQ.rpt")));
    frmRFQ *window = open();
    QVERIFY(window->goToRecord(kGroup, QStringLiteral("12-9")));
    MessageRecorder recorder;
    click(window, "cmdPrint");
    QVERIFY2(recorder.shown().isEmpty(), qPrintable(recorder.texts().join(u'\n')));
    QCOMPARE(window->crp1.SelectionFormula,
             QStringLiteral("({rfq.ponumber} = 12) and ({RFQVendor.vorderkey} = '12-9')"));
    QCOMPARE(window->crp1.WindowTitle, QStringLiteral("RFQ Report"));
    QVERIFY(window->crp1.previewWindow());
    delete window->crp1.previewWindow();
}

// "&New" (a template copy), "Create a &PO", "&Goto" and "&Delete" through the window's buttons.
void TestRfqDialogs::buttonsOpenTheirDialogs() {
    frmRFQ *window = open();
    QVERIFY(window->goToRecord(kGroup, QStringLiteral("12-7")));
    whenShown<frmRFQNew>(QStringLiteral("frmRFQNew"), [](frmRFQNew *choice) {
        whenShown<frmRFQCopyTree>(QStringLiteral("frmRFQCopyTree"), [](frmRFQCopyTree *tree) {
            child<QPushButton>(tree, QStringLiteral("cmdSelect"))->click();
        });
        child<QRadioButton>(choice, QStringLiteral("optSelect_1"))->setChecked(true);
        child<QPushButton>(choice, QStringLiteral("cmdSelect"))->click();
    });
    click(window, "cmdAdd");
    const qint64 copy = window->currentKey();
    QVERIFY(copy != kGroup && copy != kSixLines);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQItem WHERE OrderNumber = ?"), {copy}), 6);

    whenShown<frmRFQ2POtree>(QStringLiteral("frmRFQ2POtree"), [](frmRFQ2POtree *tree) {
        child<QPushButton>(tree, QStringLiteral("cmdSelect"))->click();
    });
    // From the copy's first request by company, Apex's, with all its lines.
    click(window, "cmdCreatePO");
    QCOMPARE(window->vOrderKey(), QString::number(copy) + QStringLiteral("-7"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM POItem")), 4);

    whenShown<frmRFQGoto>(QStringLiteral("frmRFQGoto"), [](frmRFQGoto *box) {
        child<QLineEdit>(box, QStringLiteral("selString"))->setText(QStringLiteral("12"));
        child<QPushButton>(box, QStringLiteral("cmdOK"))->click();
    });
    click(window, "cmdGoto");
    QCOMPARE(window->currentKey(), kGroup);

    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    whenShown<frmRFQDelete>(QStringLiteral("frmRFQDelete"), [](frmRFQDelete *dialog) {
        child<QPushButton>(dialog, QStringLiteral("cmdSelect"))->click();
    });
    click(window, "cmdDelete");
    QCOMPARE(recorder.texts(), QStringList{"Delete Current Group?"});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQ WHERE PONumber = 12")), 0);
    // The group before the deleted one, or else the one after it.
    QVERIFY(window->currentKey() != kGroup && window->currentKey() != 0);
}

QTEST_MAIN(TestRfqDialogs)
#include "tst_rfqdialogs.moc"
