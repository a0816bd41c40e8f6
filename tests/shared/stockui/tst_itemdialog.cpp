// The item dialog driven by its controls: the checks before a save, the minimum quantity, the root
// refusals, where a new item goes, the fixed-cost copy, an edit that meets a stock move made
// elsewhere, and what the window that opened it reads back.
#include "InventorySelection.h"
#include "ItemRecords.h"
#include "MessageRecorder.h"
#include "SetupGuidance.h"
#include "MoneyEdit.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "TreeKeys.h"
#include "frmItemNewEdit.h"
#include "frmItemTreeSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QtTest>

namespace {

// The folder picker's answer: the path and ID it hands back, and which trees it was opened on.
QString g_pickPath;
QString g_pickId;
QList<bool> g_picked;

void Picker(QWidget *, QString &path, QString &id, bool isType) {
    g_picked << isType;
    path = g_pickPath;
    id = g_pickId;
}

const QString kName = QStringLiteral("frmItemNewEdit");
const QString kTitle = QStringLiteral("System Message");

void chooseUnits(frmItemNewEdit *dialog, const QString &code) {
    auto *units = child<QComboBox>(dialog, "dbcUnits");
    units->setCurrentIndex(units->findText(code));
}

} // namespace

class TestItemDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void validDataInOrder_data();
    void validDataInOrder();
    void noUnitsYet();
    void noLocationsYet();
    void typedCharacters();
    void minimumQuantity_data();
    void minimumQuantity();
    void editOpensWithItsFigures_data();
    void editOpensWithItsFigures();
    void rootRefusedAtOpening();
    void pickedRootRefusedAtSave();
    void newItemBesideSelectedItem();
    void newItemInSelectedSubFolder();
    void okAndNewClearsForTheNext();
    void fixedCostCopy_data();
    void fixedCostCopy();
    void quantityChangedElsewhereIsRefused();
    void editWithoutQuantityKeepsAStockMove();
    void databaseFailureKeepsTheDialogOpen();

private:
    qint64 addFolder(const char *table, const QString &name, qint64 parent = 0);
    qint64 addItem(const QString &description, qint64 type, qint64 location, QVariant flag = 0);
    // The browser on the type tree, its tree used last on Bolts.
    InventorySelection onBolts() const;
    InventorySelection onItem(qint64 item) const;
    // Runs the dialog, acting on it once it shows; false when it was not shown.
    bool run(const InventorySelection &selection, bool edit,
             const std::function<void(frmItemNewEdit *)> &act);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    // What the dialogs run read back: the items added, and each edit saved (item, folder).
    QList<qint64> m_added;
    QList<std::pair<qint64, qint64>> m_saved;
    qint64 m_fasteners = 0, m_bolts = 0, m_nuts = 0, m_shelf = 0, m_bin = 0, m_bin9 = 0;
};

qint64 TestItemDialog::addFolder(const char *table, const QString &name, qint64 parent) {
    return m_folder->insert(
        QStringLiteral("INSERT INTO %1 (Description, Parent) VALUES (?, ?)").arg(QLatin1String(table)),
        {name, parent}, QStringLiteral("ID"));
}

qint64 TestItemDialog::addItem(const QString &description, qint64 type, qint64 location, QVariant flag) {
    return m_folder->insert(
        QStringLiteral("INSERT INTO Items (Description, PartNumber, Manufacturer, Location, Type, "
                       "Quantity, Units, FlagQuantity, PricePer) VALUES (?, 'P-1', 'Acme', ?, ?, "
                       "10, 'EA', ?, 1.5)"),
        {description, location, type, flag}, QStringLiteral("ID"));
}

InventorySelection TestItemDialog::onBolts() const {
    InventorySelection selection;
    selection.view = InventoryView::Type;
    selection.treeClick = true;
    selection.parentKey = FolderNodeKey(m_bolts);
    selection.nodeKey = selection.parentKey;
    selection.parentText = QStringLiteral("Bolts");
    selection.pathText = QStringLiteral("Item Types\\Fasteners\\Bolts");
    return selection;
}

InventorySelection TestItemDialog::onItem(qint64 item) const {
    InventorySelection selection = onBolts();
    selection.treeClick = false;
    selection.rowKey = ItemRowKey(item);
    selection.rowText = QStringLiteral("Hex Bolt");
    return selection;
}

bool TestItemDialog::run(const InventorySelection &selection, bool edit,
                         const std::function<void(frmItemNewEdit *)> &act) {
    frmItemNewEdit dialog(selection);
    bool acted = false;
    whenShown<frmItemNewEdit>(kName, [&](frmItemNewEdit *shown) {
        acted = true;
        act(shown);
    });
    const bool shown = dialog.startUp(edit ? FormMode::Edit : FormMode::Add);
    m_added += dialog.addedItems;
    if (dialog.savedItemId)
        m_saved << std::pair{dialog.savedItemId, dialog.savedFolderId};
    if (!shown)
        QTest::qWait(0); // a refused dialog: the act still pending fails here, not in a later test
    return shown && acted;
}

void TestItemDialog::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    m_added.clear();
    m_saved.clear();
    m_fasteners = addFolder("ItemTypes", QStringLiteral("Fasteners"));
    m_bolts = addFolder("ItemTypes", QStringLiteral("Bolts"), m_fasteners);
    m_nuts = addFolder("ItemTypes", QStringLiteral("Nuts"), m_fasteners);
    m_shelf = addFolder("ItemLocations", QStringLiteral("Shelf A"));
    m_bin = addFolder("ItemLocations", QStringLiteral("Bin 3"), m_shelf);
    m_bin9 = addFolder("ItemLocations", QStringLiteral("Bin 9"), m_shelf);
    m_folder->exec(QStringLiteral(
        "INSERT INTO UnitOfMeasure (Code, Description) VALUES ('EA', 'Each'), ('BOX', 'Box')"));
    m_folder->exec(QStringLiteral("INSERT INTO Manufacturer (Company) VALUES ('Bolt Co'), ('Acme')"));
    g_pickPath = QStringLiteral("Item Locations\\Shelf A\\Bin 3");
    g_pickId = QString::number(m_bin);
    g_picked.clear();
    frmItemTreeSelect::setRunner(&Picker);
}

void TestItemDialog::cleanup() {
    frmItemTreeSelect::setRunner(nullptr);
    m_messages.reset();
    m_folder.reset();
}

void TestItemDialog::validDataInOrder_data() {
    QTest::addColumn<bool>("pickLocation");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("minimum"); // ticked with this text; null: unticked
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("location") << false << "Nut"
                              << "EA" << QString() << ""
                              << "Location may not be blank!"
                              << "txtLocation";
    QTest::newRow("description") << true << "  "
                                 << "EA" << QString() << ""
                                 << "Description may not be blank!"
                                 << "txtDescription";
    QTest::newRow("units") << true << "Nut"
                           << "" << QString() << ""
                           << "Units may not be blank!"
                           << "dbcUnits";
    QTest::newRow("minimum") << true << "Nut"
                             << "EA"
                             << "2.5"
                             << ""
                             << "Minimum Quantity must be a whole number from 0 to 2147483647!"
                             << "txtFlagQuantity";
    QTest::newRow("price") << true << "Nut"
                           << "EA"
                           << "3"
                           << "1000000"
                           << "Unit Price must be an amount from 0 to 999,999!"
                           << "fpCost";
    QTest::newRow("all good") << true << "Nut"
                              << "EA"
                              << "3"
                              << "999999" << QString() << QString();
}

// A fresh database without units: said as the dialog opens, and again under the refusal, which
// leaves what was typed in the open dialog.
void TestItemDialog::noUnitsYet() {
    m_folder->exec(QStringLiteral("DELETE FROM UnitOfMeasure"));
    QVERIFY(run(onBolts(), false, [&](frmItemNewEdit *dialog) {
        QCOMPARE(m_messages->texts(), QStringList{SetupGuidance::UnitsOfMeasure});
        QCOMPARE(m_messages->last().title, kTitle);
        m_messages->clear();
        click(dialog, "cmdTreeLoc");
        QTest::keyClicks(child<QLineEdit>(dialog, "txtDescription"), QStringLiteral("Hex Nut"));
        click(dialog, "cmdOK");
        QCOMPARE(m_messages->texts(),
                 QStringList{QStringLiteral("Units may not be blank!\n\n") + SetupGuidance::UnitsOfMeasure});
        QVERIFY(dialog->isVisible());
        QCOMPARE(child<QLineEdit>(dialog, "txtDescription")->text(), QStringLiteral("Hex Nut"));
        click(dialog, "cmdCancel");
    }));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).toInt(), 0);
}

// A fresh database without storage locations: an item opened from a type cannot be placed, which
// is said as the dialog opens, before anything is typed.
void TestItemDialog::noLocationsYet() {
    m_folder->exec(QStringLiteral("DELETE FROM ItemLocations"));
    QVERIFY(run(onBolts(), false, [&](frmItemNewEdit *dialog) {
        QCOMPARE(m_messages->texts(), QStringList{SetupGuidance::ItemLocations});
        QCOMPARE(m_messages->last().title, kTitle);
        click(dialog, "cmdCancel");
    }));
}

void TestItemDialog::validDataInOrder() {
    QFETCH(bool, pickLocation);
    QFETCH(QString, description);
    QFETCH(QString, units);
    QFETCH(QString, minimum);
    QFETCH(QString, price);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QVERIFY(run(onBolts(), false, [&](frmItemNewEdit *dialog) {
        QCOMPARE(child<QLineEdit>(dialog, "txtType")->text(), QStringLiteral("Item Types\\Fasteners\\Bolts"));
        QCOMPARE(child<QLineEdit>(dialog, "txtTypeId")->text(), QString::number(m_bolts));
        if (pickLocation)
            click(dialog, "cmdTreeLoc");
        child<QLineEdit>(dialog, "txtDescription")->setText(description);
        chooseUnits(dialog, units);
        if (!minimum.isNull()) {
            child<QCheckBox>(dialog, "chkFlag")->setChecked(true);
            child<QLineEdit>(dialog, "txtFlagQuantity")->setText(minimum);
        }
        child<MoneyEdit>(dialog, "fpCost")->setText(price);
        QCOMPARE(dialog->ValidData(), message.isNull());
        if (!message.isNull()) {
            QCOMPARE(m_messages->texts(), QStringList{message});
            QCOMPARE(m_messages->last().title, kTitle);
            QCOMPARE(m_messages->last().icon, QMessageBox::Information);
            QCOMPARE(dialog->focusWidget()->objectName(), focus);
        } else {
            QVERIFY(m_messages->texts().isEmpty());
        }
        click(dialog, "cmdCancel");
    }));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).toInt(), 0);
}

void TestItemDialog::typedCharacters() {
    QVERIFY(run(onBolts(), false, [&](frmItemNewEdit *dialog) {
        for (const char *name : {"txtDescription", "txtPartNumber"}) {
            auto *text = child<QLineEdit>(dialog, name);
            QTest::keyClicks(text, QStringLiteral("a|b'c\\d\"e"));
            QCOMPARE(text->text(), QStringLiteral("abcde"));
        }
        QCOMPARE(child<QLineEdit>(dialog, "txtDescription")->maxLength(), 40);
        QCOMPARE(child<QLineEdit>(dialog, "txtPartNumber")->maxLength(), 25);
        click(dialog, "cmdCancel");
    }));
}

void TestItemDialog::minimumQuantity_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stored");
    QTest::newRow("box disabled") << false << "7" << 0;
    QTest::newRow("ticked, empty") << true << "" << 0;
    QTest::newRow("ticked, a figure") << true << "7" << 7;
}

void TestItemDialog::minimumQuantity() {
    QFETCH(bool, ticked);
    QFETCH(QString, text);
    QFETCH(int, stored);
    QVERIFY(run(onBolts(), false, [&](frmItemNewEdit *dialog) {
        auto *flag = child<QCheckBox>(dialog, "chkFlag");
        auto *minimum = child<QLineEdit>(dialog, "txtFlagQuantity");
        QVERIFY(!flag->isChecked());
        QVERIFY(!minimum->isEnabled());
        QVERIFY(!child<QLabel>(dialog, "lblMinQuan")->isEnabled());
        flag->setChecked(true);
        QVERIFY(minimum->isEnabled());
        QVERIFY(child<QLabel>(dialog, "lblMinQuan")->isEnabled());
        minimum->setText(text);
        flag->setChecked(ticked);
        QCOMPARE(minimum->isEnabled(), ticked);
        click(dialog, "cmdTreeLoc");
        child<QLineEdit>(dialog, "txtDescription")->setText(QStringLiteral("Hex Bolt"));
        chooseUnits(dialog, QStringLiteral("EA"));
        click(dialog, "cmdOK");
        QVERIFY(!dialog->isVisible());
    }));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT FlagQuantity FROM Items")).toInt(), stored);
    QVERIFY(m_messages->texts().isEmpty());
}

void TestItemDialog::editOpensWithItsFigures_data() {
    QTest::addColumn<QVariant>("flag");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("no minimum") << QVariant(0) << false;
    QTest::newRow("missing minimum") << QVariant() << false;
    QTest::newRow("a minimum") << QVariant(5) << true;
}

void TestItemDialog::editOpensWithItsFigures() {
    QFETCH(QVariant, flag);
    QFETCH(bool, ticked);
    const qint64 item = addItem(QStringLiteral("Hex Bolt"), m_bolts, m_bin, flag);
    const qint64 other = addItem(QStringLiteral("Other"), m_bolts, m_bin, QVariant());
    m_folder->exec(QStringLiteral("UPDATE Items SET Manufacturer = 'Gone Inc' WHERE ID = ?"), {other});
    QVERIFY(run(onItem(item), true, [&](frmItemNewEdit *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Item"));
        QVERIFY(!child<QPushButton>(dialog, "cmdOKNew")->isEnabled());
        QVERIFY(child<QCheckBox>(dialog, "chkFixedCost")->isHidden());
        QVERIFY(child<QPushButton>(dialog, "cmdTreeType")->isEnabled());
        QVERIFY(child<QPushButton>(dialog, "cmdTreeLoc")->isEnabled());
        QCOMPARE(child<QLineEdit>(dialog, "txtType")->text(), QStringLiteral("Bolts"));
        QCOMPARE(child<QLineEdit>(dialog, "txtLocation")->text(), QStringLiteral("Bin 3"));
        QCOMPARE(child<QComboBox>(dialog, "cboMan")->currentText(), QStringLiteral("Acme"));
        QCOMPARE(child<QComboBox>(dialog, "dbcUnits")->currentText(), QStringLiteral("EA"));
        QCOMPARE(child<QSpinBox>(dialog, "fpQuantity")->value(), 10);
        QCOMPARE(child<QCheckBox>(dialog, "chkFlag")->isChecked(), ticked);
        QCOMPARE(child<QLineEdit>(dialog, "txtFlagQuantity")->isEnabled(), ticked);
        click(dialog, "cmdOK");
        QVERIFY(!dialog->isVisible());
    }));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT FlagQuantity FROM Items WHERE ID = ?"), {item}).toInt(),
             flag.toInt());
    // Opening one item leaves another's missing minimum alone.
    QVERIFY(
        m_folder->scalar(QStringLiteral("SELECT FlagQuantity FROM Items WHERE ID = ?"), {other}).isNull());
    QCOMPARE(m_saved, (QList<std::pair<qint64, qint64>>{{item, m_bolts}}));
}

void TestItemDialog::rootRefusedAtOpening() {
    InventorySelection selection = onBolts();
    selection.parentKey = kRootKey.toString();
    selection.nodeKey = kRootKey.toString();
    frmItemNewEdit dialog(selection);
    QVERIFY(!dialog.startUp(FormMode::Add));
    QCOMPARE(m_messages->texts(),
             QStringList{QStringLiteral("Inventory Items cannot be assigned to the root type or location.")});
    QCOMPARE(m_messages->last().title, kTitle);
    QCOMPARE(m_messages->last().icon, QMessageBox::NoIcon);
    QCOMPARE(m_messages->last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestItemDialog::pickedRootRefusedAtSave() {
    g_pickPath = QStringLiteral("Item Locations");
    g_pickId = QStringLiteral("0");
    QVERIFY(run(onBolts(), false, [&](frmItemNewEdit *dialog) {
        QVERIFY(!child<QPushButton>(dialog, "cmdTreeType")->isEnabled());
        QVERIFY(child<QPushButton>(dialog, "cmdTreeLoc")->isEnabled());
        click(dialog, "cmdTreeLoc");
        QCOMPARE(g_picked, QList<bool>{false});
        QCOMPARE(child<QLineEdit>(dialog, "txtLocation")->text(), QStringLiteral("Item Locations"));
        child<QLineEdit>(dialog, "txtDescription")->setText(QStringLiteral("Hex Bolt"));
        chooseUnits(dialog, QStringLiteral("EA"));
        click(dialog, "cmdOK");
        QVERIFY(dialog->isVisible());
        QCOMPARE(
            m_messages->texts(),
            QStringList{QStringLiteral("Inventory Items cannot be assigned to the root type or location.")});
        QCOMPARE(m_messages->last().icon, QMessageBox::NoIcon);
        QCOMPARE(child<QLineEdit>(dialog, "txtDescription")->text(), QStringLiteral("Hex Bolt"));
        click(dialog, "cmdCancel");
    }));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).toInt(), 0);
    QVERIFY(m_added.isEmpty());
}

void TestItemDialog::newItemBesideSelectedItem() {
    // The list shows Bolts, but the selected item lies in Nuts (a list of found items, say).
    const qint64 nut = addItem(QStringLiteral("Hex Nut"), m_nuts, m_bin9);
    QVERIFY(run(onItem(nut), false, [&](frmItemNewEdit *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("New Item"));
        QVERIFY(child<QPushButton>(dialog, "cmdOKNew")->isEnabled());
        QCOMPARE(child<QLineEdit>(dialog, "txtTypeId")->text(), QString::number(m_nuts));
        click(dialog, "cmdTreeLoc");
        child<QLineEdit>(dialog, "txtDescription")->setText(QStringLiteral("Lock Nut"));
        child<QComboBox>(dialog, "cboMan")
            ->setCurrentIndex(child<QComboBox>(dialog, "cboMan")->findText("Bolt Co"));
        chooseUnits(dialog, QStringLiteral("BOX"));
        child<QSpinBox>(dialog, "fpQuantity")->setValue(4);
        click(dialog, "cmdOK");
        QVERIFY(!dialog->isVisible());
    }));
    const qint64 made =
        m_folder->scalar(QStringLiteral("SELECT ID FROM Items WHERE Description = 'Lock Nut'")).toLongLong();
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Type FROM Items WHERE ID = ?"), {made}).toLongLong(),
             m_nuts);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Location FROM Items WHERE ID = ?"), {made}).toLongLong(),
             m_bin);
    QCOMPARE(m_added.size(), 1);
    QCOMPARE(m_added.first(), made);
    const std::optional<ItemEntry> entry = ReadItemEntry(m_folder->db(), made);
    QVERIFY(entry);
    QCOMPARE(entry->manufacturer, QStringLiteral("Bolt Co"));
    QCOMPARE(entry->units, QStringLiteral("BOX"));
    QCOMPARE(entry->type, QStringLiteral("Nuts"));
}

void TestItemDialog::newItemInSelectedSubFolder() {
    InventorySelection selection;
    selection.view = InventoryView::Location;
    selection.treeClick = false;
    selection.parentKey = FolderNodeKey(m_shelf);
    selection.nodeKey = selection.parentKey;
    selection.pathText = QStringLiteral("Item Locations\\Shelf A");
    selection.rowKey = FolderRowKey(m_bin9);
    selection.rowText = QStringLiteral("Bin 9");
    g_pickPath = QStringLiteral("Item Types\\Fasteners\\Nuts");
    g_pickId = QString::number(m_nuts);
    QVERIFY(run(selection, false, [&](frmItemNewEdit *dialog) {
        QCOMPARE(child<QLineEdit>(dialog, "txtLocation")->text(),
                 QStringLiteral("Item Locations\\Shelf A\\Bin 9"));
        QVERIFY(child<QPushButton>(dialog, "cmdTreeType")->isEnabled());
        QVERIFY(!child<QPushButton>(dialog, "cmdTreeLoc")->isEnabled());
        click(dialog, "cmdTreeType");
        QCOMPARE(g_picked, QList<bool>{true});
        QCOMPARE(child<QLineEdit>(dialog, "txtType")->text(), QStringLiteral("Item Types\\Fasteners\\Nuts"));
        child<QLineEdit>(dialog, "txtDescription")->setText(QStringLiteral("Wing Nut"));
        chooseUnits(dialog, QStringLiteral("EA"));
        click(dialog, "cmdOK");
        QVERIFY(!dialog->isVisible());
    }));
    QSqlQuery q =
        m_folder->exec(QStringLiteral("SELECT Type, Location FROM Items WHERE Description = 'Wing Nut'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), m_nuts);
    QCOMPARE(q.value(1).toLongLong(), m_bin9);
    QCOMPARE(m_added.size(), 1);
}

void TestItemDialog::okAndNewClearsForTheNext() {
    QVERIFY(run(onBolts(), false, [&](frmItemNewEdit *dialog) {
        click(dialog, "cmdTreeLoc");
        auto *description = child<QLineEdit>(dialog, "txtDescription");
        for (const QString &name : {QStringLiteral("Hex Bolt"), QStringLiteral("Hex Bolt")}) {
            description->setText(name);
            child<QLineEdit>(dialog, "txtPartNumber")->setText(QStringLiteral("HB-8"));
            child<QComboBox>(dialog, "cboMan")
                ->setCurrentIndex(child<QComboBox>(dialog, "cboMan")->findText("Acme"));
            chooseUnits(dialog, QStringLiteral("EA"));
            child<QSpinBox>(dialog, "fpQuantity")->setValue(3);
            child<MoneyEdit>(dialog, "fpCost")->setValue(Money::fromUnits(25000));
            child<QCheckBox>(dialog, "chkFlag")->setChecked(true);
            child<QLineEdit>(dialog, "txtFlagQuantity")->setText(QStringLiteral("2"));
            click(dialog, "cmdOKNew");
            QVERIFY(dialog->isVisible());
            QCOMPARE(description->text(), QString());
            QCOMPARE(child<QLineEdit>(dialog, "txtPartNumber")->text(), QString());
            QCOMPARE(child<QComboBox>(dialog, "cboMan")->currentText(), QString());
            QCOMPARE(child<QComboBox>(dialog, "dbcUnits")->currentText(), QString());
            QCOMPARE(child<QSpinBox>(dialog, "fpQuantity")->value(), 0);
            QCOMPARE(child<MoneyEdit>(dialog, "fpCost")->value(), std::optional<Money>(Money()));
            QCOMPARE(child<QLineEdit>(dialog, "txtFlagQuantity")->text(), QStringLiteral("0"));
            QVERIFY(child<QCheckBox>(dialog, "chkFlag")->isChecked());
            QCOMPARE(child<QLineEdit>(dialog, "txtLocationId")->text(), QString::number(m_bin));
        }
        click(dialog, "cmdCancel");
    }));
    // The same description and part number twice in one folder: both kept.
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM Items WHERE Description = 'Hex Bolt' AND "
                                         "FlagQuantity = 2 AND Quantity = 3 AND Type = ?"),
                          {m_bolts})
                 .toInt(),
             2);
    QCOMPARE(m_added.size(), 2);
    QVERIFY(m_added[0] != m_added[1]);
}

void TestItemDialog::fixedCostCopy_data() {
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("answer"); // to the overwrite question
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("updated");
    QTest::newRow("none: one added") << 0 << int(QMessageBox::NoButton) << 1 << 1;
    QTest::newRow("twice, Yes") << 2 << int(QMessageBox::Yes) << 2 << 2;
    QTest::newRow("twice, No") << 2 << int(QMessageBox::No) << 2 << 0;
}

void TestItemDialog::fixedCostCopy() {
    QFETCH(int, existing);
    QFETCH(int, answer);
    QFETCH(int, rows);
    QFETCH(int, updated);
    for (int i = 0; i < existing; ++i)
        m_folder->exec(QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES "
                                      "('HEX BOLT', 'BOX', 9)"));
    if (answer != QMessageBox::NoButton)
        m_messages->answer(QMessageBox::StandardButton(answer));
    QVERIFY(run(onBolts(), false, [&](frmItemNewEdit *dialog) {
        click(dialog, "cmdTreeLoc");
        child<QLineEdit>(dialog, "txtDescription")->setText(QStringLiteral("Hex Bolt"));
        chooseUnits(dialog, QStringLiteral("EA"));
        child<MoneyEdit>(dialog, "fpCost")->setValue(Money::fromUnits(12500));
        child<QCheckBox>(dialog, "chkFixedCost")->setChecked(true);
        click(dialog, "cmdOK");
        QVERIFY(!dialog->isVisible());
    }));
    if (existing) {
        QCOMPARE(m_messages->texts(),
                 QStringList{QStringLiteral("Item already exists in Fixed Cost Item table.  Overwrite?")});
        QCOMPARE(m_messages->last().title, kTitle);
        QCOMPARE(m_messages->last().icon, QMessageBox::NoIcon);
        QCOMPARE(m_messages->last().buttons, QMessageBox::Yes | QMessageBox::No);
    } else {
        QVERIFY(m_messages->texts().isEmpty());
    }
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM MiscItems")).toInt(), rows);
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM MiscItems WHERE Description = 'hex bolt' AND "
                                         "UnitOfMeasure = 'EA' AND UnitPrice = 1.25"))
                 .toInt(),
             updated);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).toInt(), 1);
    QCOMPARE(m_added.size(), 1);
}

void TestItemDialog::quantityChangedElsewhereIsRefused() {
    const qint64 item = addItem(QStringLiteral("Hex Bolt"), m_bolts, m_bin);
    QVERIFY(run(onItem(item), true, [&](frmItemNewEdit *dialog) {
        auto *quantity = child<QSpinBox>(dialog, "fpQuantity");
        quantity->setValue(12);
        child<QLineEdit>(dialog, "txtDescription")->setText(QStringLiteral("Hex Bolt M10"));
        // Stock taken out at another workstation meanwhile.
        m_folder->exec(QStringLiteral("UPDATE Items SET Quantity = Quantity - 3 WHERE ID = ?"), {item});
        click(dialog, "cmdOK");
        QVERIFY(dialog->isVisible());
        QCOMPARE(m_messages->texts(),
                 QStringList{QStringLiteral("The quantity of this item was changed by another user; "
                                            "it is now 7. Check the quantity and save again.")});
        QCOMPARE(quantity->value(), 7);
        QCOMPARE(
            m_folder->scalar(QStringLiteral("SELECT Description FROM Items WHERE ID = ?"), {item}).toString(),
            QStringLiteral("Hex Bolt"));
        QCOMPARE(dialog->savedItemId, 0);
        // Saved again as it now stands: the stored figure stays, the rest is written.
        click(dialog, "cmdOK");
        QVERIFY(!dialog->isVisible());
    }));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {item}).toInt(), 7);
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT Description FROM Items WHERE ID = ?"), {item}).toString(),
        QStringLiteral("Hex Bolt M10"));
    QCOMPARE(m_saved, (QList<std::pair<qint64, qint64>>{{item, m_bolts}}));
}

void TestItemDialog::editWithoutQuantityKeepsAStockMove() {
    const qint64 item = addItem(QStringLiteral("Hex Bolt"), m_bolts, m_bin);
    g_pickPath = QStringLiteral("Item Types\\Fasteners\\Nuts");
    g_pickId = QString::number(m_nuts);
    QVERIFY(run(onItem(item), true, [&](frmItemNewEdit *dialog) {
        click(dialog, "cmdTreeType");
        child<QLineEdit>(dialog, "txtPartNumber")->setText(QStringLiteral("HB-10"));
        m_folder->exec(QStringLiteral("UPDATE Items SET Quantity = Quantity + 5 WHERE ID = ?"), {item});
        click(dialog, "cmdOK");
        QVERIFY(!dialog->isVisible());
    }));
    QVERIFY(m_messages->texts().isEmpty());
    QSqlQuery q =
        m_folder->exec(QStringLiteral("SELECT Quantity, PartNumber, Type FROM Items WHERE ID = ?"), {item});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 15);
    QCOMPARE(q.value(1).toString(), QStringLiteral("HB-10"));
    QCOMPARE(q.value(2).toLongLong(), m_nuts);
    // Moved to another type folder of the tree shown: the browser goes there.
    QCOMPARE(m_saved, (QList<std::pair<qint64, qint64>>{{item, m_nuts}}));
}

void TestItemDialog::databaseFailureKeepsTheDialogOpen() {
    QVERIFY(run(onBolts(), false, [&](frmItemNewEdit *dialog) {
        click(dialog, "cmdTreeLoc");
        child<QLineEdit>(dialog, "txtDescription")->setText(QStringLiteral("Hex Bolt"));
        chooseUnits(dialog, QStringLiteral("EA"));
        child<QCheckBox>(dialog, "chkFixedCost")->setChecked(true);
        QSqlQuery drop(m_folder->db());
        QVERIFY2(drop.exec(QStringLiteral("DROP TABLE MiscItems")), qPrintable(drop.lastError().text()));
        click(dialog, "cmdOK");
        QVERIFY(dialog->isVisible());
        QCOMPARE(m_messages->shown().size(), 1);
        QVERIFY(m_messages->last().text.startsWith(QStringLiteral("New Item could not be completed.")));
        QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
        QCOMPARE(child<QLineEdit>(dialog, "txtDescription")->text(), QStringLiteral("Hex Bolt"));
        click(dialog, "cmdCancel");
    }));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).toInt(), 0);
    QVERIFY(m_added.isEmpty());
}

QTEST_MAIN(TestItemDialog)
#include "tst_itemdialog.moc"
