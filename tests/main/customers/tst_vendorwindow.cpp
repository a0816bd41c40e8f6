#include "CurrentUser.h"
#include "CustomersWindows.h"
#include "Globals.h"
#include "MessageRecorder.h"
#include "RecordNavigator.h"
#include "TestProgramFolder.h"
#include "TestQueries.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmVendor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {
// What a field's look is: locked fields take no typing.
bool locked(const QWidget *field) {
    if (auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->isReadOnly() || !edit->isEnabled();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->isReadOnly();
    return !field->isEnabled();
}

// Triggers that make every later update of a table fail inside the database, after it wrote.
void refuseUpdates(const TestProgramFolder &folder, const QString &table) {
    QString error;
    if (!RefuseWrites(folder.db(), table, QStringLiteral("UPDATE"), QStringLiteral("rows are locked"), {},
                      &error))
        qFatal("trigger: %s", qPrintable(error));
}

const QStringList kBrowseButtons = {"cmdNew",  "cmdEdit",     "cmdDelete",
                                    "cmdFind", "cmdPrintScr", "cmdPrintAll"};
const QStringList kCopyButtons = {"cmdSendtoBill", "Command3"};
const QStringList kLineFields = {"txtAdd1",    "txtAdd2",      "txtAdd3",      "txtCity",      "txtEmail",
                                 "txtContact", "etxtPhone",    "etxtFax",      "txtAttention", "txtShip",
                                 "txtFOB",     "BillAddress1", "BillAddress2", "BillAddress3", "BillCity",
                                 "BillZip",    "BillContact",  "BillPhone",    "BillEmail",    "BillFax",
                                 "AltPhone",   "AltContact"};
const QStringList kCombos = {"dbcState", "dbcCountry", "txtTerms", "dbcBillState", "dbcBillCountry"};
} // namespace

// The vendor record window, driven by its controls.
class TestVendorWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuItemOpensItOnTheLastVendor();
    void emptyTableAsksNoRecords_data();
    void emptyTableAsksNoRecords();
    void modeSetsControls_data();
    void modeSetsControls();
    void vendorModeReadsAsWritten_data();
    void vendorModeReadsAsWritten();
    void showRecordWithNulls();
    void lookupChangeKeepsRecordAndMode_data();
    void lookupChangeKeepsRecordAndMode();
    void addSavesAndShowsNewVendor();
    void tabRunsFromTheNameToTheAddress();
    void boxesTakeTheSavesLimits();
    void pastedTextIsStoredClean_data();
    void pastedTextIsStoredClean();
    void emptyNameRefusedKeepsMode_data();
    void emptyNameRefusedKeepsMode();
    void editSaveKeepsSentFlagAndRenamesCopies();
    void editOfDeletedVendorSaysSoAndStaysInEdit();
    void unlistedCodeIsKeptUnlessChosen();
    void failingSaveRollsBackKeepingModeAndValues();
    void deleteRefusals_data();
    void deleteRefusals();
    void deleteAnsweredNoKeepsVendor();
    void deletingTheLastVendorAsksNoRecords();
    void nameListMovesByKey();
    void cancelRestoresStoredValues();
    void closeInAddAsksAndEmptyNameKeepsWindow();
    void enterAndEscPressNothing();

private:
    frmVendor *open();
    qint64 addVendor(const QString &company, const QVariantList &more = {});
    qint64 count(const QString &sql, const QVariantList &values = {}) const {
        return m_folder->scalar(sql, values).toLongLong();
    }

    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestVendorWindow::initTestCase() {
    RegisterVendorWindows(WindowCatalogue::instance());
}

void TestVendorWindow::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_folder->exec(
        QStringLiteral("INSERT INTO States (Code, Description) VALUES ('OH', 'Ohio'), ('ON', 'Ontario')"));
    m_folder->exec(QStringLiteral("INSERT INTO Country (Code, Country) VALUES ('US', 'United States'), "
                                  "('CA', 'Canada')"));
    m_folder->exec(QStringLiteral("INSERT INTO Terms (Description) VALUES ('Net 30'), ('Net 45')"));
    m_folder->exec(QStringLiteral("UPDATE SystemSettings SET vShipping = 'Freight', vTerms = 'Net 45', "
                                  "vFOB = 'Origin', Shipping = 'Customer ship'"));
}

void TestVendorWindow::cleanup() {
    {
        MessageRecorder recorder; // a window left in Add or Edit is let go without saving
        recorder.answer(QMessageBox::No);
        WindowRegistry::instance().closeAll();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ClearCurrentUser();
    m_folder.reset();
}

frmVendor *TestVendorWindow::open() {
    auto *window = OpenWindow<frmVendor>(QStringLiteral("frmVendor"));
    if (!window)
        qFatal("frmVendor did not open");
    return window;
}

qint64 TestVendorWindow::addVendor(const QString &company, const QVariantList &more) {
    // more: State, Country, Terms, City
    QVariantList values{company};
    for (int i = 0; i < 4; ++i)
        values << (i < more.size() ? more.at(i) : QVariant(QStringLiteral("")));
    return m_folder->insert(
        QStringLiteral(
            "INSERT INTO Vendor (Company, State, Country, Terms, City, QBSent) VALUES (?, ?, ?, ?, ?, 1)"),
        values, QStringLiteral("VendID"));
}

void TestVendorWindow::menuItemOpensItOnTheLastVendor() {
    QCOMPARE(WindowCatalogue::instance().windowForMenuItem(QStringLiteral("mnuFileVendor")),
             QStringLiteral("frmVendor"));
    addVendor(QStringLiteral("Acme Steel"));
    addVendor(QStringLiteral("Brite Plating"), {"OH", "CA", "Net 30", "Dayton"});
    frmVendor *window = open();
    QCOMPARE(window->windowTitle(), QStringLiteral("Vendor/Contractor"));
    QCOMPARE(window->VendorMode(), QStringLiteral("Browse"));
    QCOMPARE(box(window, "txtVendID")->text(), QStringLiteral("2"));
    QCOMPARE(combo(window, "dbcVendor")->currentText(), QStringLiteral("Brite Plating"));
    QCOMPARE(combo(window, "dbcState")->currentText(), QStringLiteral("Ohio"));
    QCOMPARE(combo(window, "dbcCountry")->currentText(), QStringLiteral("Canada"));
    QCOMPARE(combo(window, "txtTerms")->currentText(), QStringLiteral("Net 30"));
    QCOMPARE(box(window, "txtCity")->text(), QStringLiteral("Dayton"));
    QCOMPARE(child<QTabWidget>(window, "SSTab2")->currentIndex(), 0);
    QCOMPARE(child<QTabWidget>(window, "SSTab2")->tabText(0), QStringLiteral("Address/Contact"));
    QCOMPARE(child<QLabel>(window, "lblVendorMode")->text(), QStringLiteral("BROWSE"));
    QCOMPARE(child<QLabel>(window, "lblVendorMode")->palette().color(QPalette::WindowText),
             QColor(250, 0, 0));
    // The name list holds every vendor, by name.
    QComboBox *names = combo(window, "dbcVendor");
    QCOMPARE(names->count(), 2);
    QCOMPARE(names->itemText(0), QStringLiteral("Acme Steel"));
    // Asked again, the same window comes to the front.
    QCOMPARE(OpenWindow(QStringLiteral("frmVendor")), window);
}

void TestVendorWindow::emptyTableAsksNoRecords_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

void TestVendorWindow::emptyTableAsksNoRecords() {
    QFETCH(bool, yes);
    MessageRecorder recorder;
    recorder.answer(yes ? QMessageBox::Yes : QMessageBox::No);
    auto *window = OpenWindow<frmVendor>(QStringLiteral("frmVendor"));
    QCOMPARE(
        recorder.texts(),
        QStringList{"There are no records in the database. Before you can use the Vendor module you must "
                    "add at least one Vendor. Would you like to do so now?"});
    QCOMPARE(recorder.last().title, QStringLiteral("No Records!"));
    QCOMPARE(recorder.last().icon, QMessageBox::Warning);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!yes) {
        QVERIFY(!window);
        QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmVendor")));
        return;
    }
    QVERIFY(window);
    QCOMPARE(window->VendorMode(), QStringLiteral("Add"));
    QCOMPARE(box(window, "txtVendID")->text(), QStringLiteral("???"));
    QCOMPARE(child<QLabel>(window, "lblVendorMode")->text(), QStringLiteral("ADD"));
    QCOMPARE(child<QLabel>(window, "lblVendorMode")->palette().color(QPalette::WindowText),
             QColor(0, 250, 0));
    // The new-vendor defaults, not the customer's.
    QCOMPARE(box(window, "txtShip")->text(), QStringLiteral("Freight"));
    QCOMPARE(combo(window, "txtTerms")->currentText(), QStringLiteral("Net 45"));
    QCOMPARE(box(window, "txtFOB")->text(), QStringLiteral("Origin"));
    QCOMPARE(box(window, "txtAdd1")->text(), QString());
    QCOMPARE(QApplication::focusWidget() == box(window, "txtVendor") || !window->isActiveWindow(), true);

    // Cancel in that first Add closes the window: there is nothing to browse.
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdCancel");
    QCOMPARE(recorder.last().text, QStringLiteral("Are you sure you want to cancel?"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmVendor")));
}

void TestVendorWindow::modeSetsControls_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("browse");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("help");
    QTest::newRow("Browse") << "Browse" << true << "BROWSE" << 15000;
    QTest::newRow("Add") << "Add" << false << "ADD" << 15010;
    QTest::newRow("Edit") << "Edit" << false << "EDIT" << 15040;
}

void TestVendorWindow::modeSetsControls() {
    QFETCH(QString, mode);
    QFETCH(bool, browse);
    QFETCH(QString, label);
    QFETCH(int, help);
    addVendor(QStringLiteral("Acme Steel"), {"OH", "US", "Net 30", "Dayton"});
    frmVendor *window = open();
    window->show();
    window->setVendorMode(mode);

    QCOMPARE(window->helpContext(), help);
    QCOMPARE(child<QLabel>(window, "lblVendorMode")->text(), label);
    for (const QString &name : kBrowseButtons)
        QVERIFY2(button(window, qPrintable(name))->isEnabled() == browse, qPrintable(name));
    for (const QString &name : kCopyButtons)
        QVERIFY2(button(window, qPrintable(name))->isEnabled() == !browse, qPrintable(name));
    QCOMPARE(button(window, "cmdSave")->isEnabled(), !browse);
    QCOMPARE(button(window, "cmdClose")->isVisible(), browse);
    QCOMPARE(button(window, "cmdCancel")->isVisible(), !browse);
    QVERIFY(!button(window, "cmdList")->isEnabled()); // no query builder in this program
    QCOMPARE(child<RecordNavigator>(window, "datVendor")->isEnabled(), browse);
    // Neither Done nor Save is a default button, in any mode.
    for (QPushButton *b : window->findChildren<QPushButton *>())
        QVERIFY2(!b->isDefault(), qPrintable(b->objectName()));

    QCOMPARE(box(window, "txtVendor")->isVisible(), !browse);
    QCOMPARE(combo(window, "dbcVendor")->isVisible(), browse);
    QVERIFY(box(window, "txtVendID")->isReadOnly());
    QCOMPARE(child<QCheckBox>(window, "chkCotr")->isEnabled(), !browse);
    for (const QString &name : kLineFields)
        QVERIFY2(locked(box(window, qPrintable(name))) == browse, qPrintable(name));
    QVERIFY(locked(child<QPlainTextEdit>(window, "txtVnote")) == browse);
    for (const QString &name : kCombos)
        QVERIFY2(combo(window, qPrintable(name))->isEnabled() == !browse, qPrintable(name));
    // The postal code is greyed, not read-only.
    QCOMPARE(box(window, "txtZip1")->isEnabled(), !browse);

    // Edit keeps what is shown; Add empties it.
    QCOMPARE(box(window, "txtCity")->text(),
             mode == QLatin1String("Add") ? QString() : QStringLiteral("Dayton"));
    QCOMPARE(box(window, "txtVendID")->text(), mode == QLatin1String("Add") ? QStringLiteral("???") : "1");
}

void TestVendorWindow::vendorModeReadsAsWritten_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::newRow("Add") << "Add" << int(FormMode::Add);
    QTest::newRow("Edit") << "Edit" << int(FormMode::Edit);
    QTest::newRow("add") << "add" << int(FormMode::Browse);
    QTest::newRow("EDIT") << "EDIT" << int(FormMode::Browse);
    QTest::newRow("BROWSE") << "BROWSE" << int(FormMode::Browse);
}

void TestVendorWindow::vendorModeReadsAsWritten() {
    QFETCH(QString, text);
    QFETCH(int, mode);
    addVendor(QStringLiteral("Acme Steel"));
    frmVendor *window = open();
    window->setProperty("VendorMode", text);
    QCOMPARE(window->property("VendorMode").toString(), text);
    QCOMPARE(int(window->mode()), mode);
}

void TestVendorWindow::showRecordWithNulls() {
    m_folder->exec(
        QStringLiteral("INSERT INTO Vendor (Company, Address1, State, Zip, Country, Terms, Cotr, "
                       "BillState, BillCountry, AltPhone) "
                       "VALUES ('Full', 'Main St', 'OH', '44101', 'US', 'Net 30', 1, 'ON', 'CA', '555')"));
    // Only the name: every other column has no value.
    m_folder->exec(
        QStringLiteral("INSERT INTO Vendor (Company, Address1, AltPhone) VALUES ('Bare', NULL, '777')"));
    frmVendor *window = open();
    QCOMPARE(box(window, "txtVendor")->text(), QStringLiteral("Bare"));
    for (const QString &name : kLineFields)
        if (name != QLatin1String("AltPhone"))
            QVERIFY2(box(window, qPrintable(name))->text().isEmpty(), qPrintable(name));
    QVERIFY(box(window, "txtZip1")->text().isEmpty());
    QVERIFY(child<QPlainTextEdit>(window, "txtVnote")->toPlainText().isEmpty());
    for (const QString &name : kCombos)
        QVERIFY2(combo(window, qPrintable(name))->currentText().isEmpty(), qPrintable(name));
    QVERIFY(!child<QCheckBox>(window, "chkCotr")->isChecked());
    // A null does not stop the columns after it.
    QCOMPARE(box(window, "AltPhone")->text(), QStringLiteral("777"));

    // Back to the full vendor: everything it had shows, and Edit then Save stores nulls as empty text.
    child<RecordNavigator>(window, "datVendor")->movePrevious();
    QCOMPARE(box(window, "txtAdd1")->text(), QStringLiteral("Main St"));
    QCOMPARE(combo(window, "dbcBillState")->currentText(), QStringLiteral("Ontario"));
    QVERIFY(child<QCheckBox>(window, "chkCotr")->isChecked());
    child<RecordNavigator>(window, "datVendor")->moveNext();
    click(window, "cmdEdit");
    click(window, "cmdSave");
    QCOMPARE(window->VendorMode(), QStringLiteral("BROWSE"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Vendor WHERE Company = 'Bare' AND (City IS NULL OR "
                                  "State IS NULL OR Terms IS NULL OR OurNotes IS NULL)")),
             0);
}

void TestVendorWindow::lookupChangeKeepsRecordAndMode_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("Browse") << "Browse";
    QTest::newRow("Edit") << "Edit";
    QTest::newRow("Add") << "Add";
}

void TestVendorWindow::lookupChangeKeepsRecordAndMode() {
    QFETCH(QString, mode);
    addVendor(QStringLiteral("Acme Steel"));
    const qint64 second = addVendor(QStringLiteral("Brite Plating"), {"OH", "CA", "Net 30", "Dayton"});
    addVendor(QStringLiteral("Cold Forge"));
    frmVendor *window = open();
    QVERIFY(window->goToRecord(second));
    window->setVendorMode(mode);
    if (mode != QLatin1String("Browse")) {
        box(window, "txtCity")->setText(QStringLiteral("Typed city"));
        combo(window, "txtTerms")->setEditText(QStringLiteral("Due on receipt"));
        combo(window, "dbcState")
            ->setCurrentIndex(combo(window, "dbcState")->findText(QStringLiteral("Ontario")));
    }
    const QString city = box(window, "txtCity")->text();
    const QString terms = combo(window, "txtTerms")->currentText();
    const QString state = combo(window, "dbcState")->currentText();

    m_folder->exec(QStringLiteral("INSERT INTO States (Code, Description) VALUES ('AB', 'Alberta')"));
    m_folder->exec(QStringLiteral("INSERT INTO Country (Code, Country) VALUES ('MX', 'Mexico')"));
    m_folder->exec(QStringLiteral("INSERT INTO Terms (Description) VALUES ('Net 60')"));
    for (const char *table : {"States", "Country", "Terms", "Vendor"})
        WindowRegistry::instance().notifyLookupChanged(QLatin1String(table));

    QCOMPARE(window->VendorMode(), mode);
    QCOMPARE(window->currentKey(), second);
    QCOMPARE(box(window, "txtCity")->text(), city);
    QCOMPARE(combo(window, "txtTerms")->currentText(), terms);
    QCOMPARE(combo(window, "dbcState")->currentText(), state);
    QVERIFY(combo(window, "dbcBillState")->findText(QStringLiteral("Alberta")) >= 0);
    QVERIFY(combo(window, "dbcCountry")->findText(QStringLiteral("Mexico")) >= 0);
    QVERIFY(combo(window, "txtTerms")->findText(QStringLiteral("Net 60")) >= 0);
}

// Tab as a person fills in a new vendor: from the name straight into the address, top to bottom.
void TestVendorWindow::tabRunsFromTheNameToTheAddress() {
    addVendor(QStringLiteral("Acme Steel"));
    frmVendor *window = open();
    click(window, "cmdNew");
    QWidget *top = window->window();
    top->show();
    top->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(top));
    box(window, "txtVendor")->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"txtVendor", "txtAdd1", "txtAdd2", "txtAdd3", "txtCity", "dbcState"}));
}

void TestVendorWindow::addSavesAndShowsNewVendor() {
    addVendor(QStringLiteral("Acme Steel"));
    frmVendor *window = open();
    QSignalSpy announced(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);
    click(window, "cmdNew");
    box(window, "txtVendor")->setText(QStringLiteral("Zenith Heat Treat"));
    child<QCheckBox>(window, "chkCotr")->setChecked(true);
    combo(window, "dbcState")->setCurrentIndex(combo(window, "dbcState")->findText(QStringLiteral("Ohio")));
    click(window, "cmdSave");

    QCOMPARE(window->VendorMode(), QStringLiteral("BROWSE"));
    QVERIFY(!window->SaveFailed);
    QCOMPARE(window->currentKey(), 2);
    QCOMPARE(box(window, "txtVendID")->text(), QStringLiteral("2"));
    QCOMPARE(combo(window, "dbcVendor")->currentText(), QStringLiteral("Zenith Heat Treat"));
    QSqlQuery row =
        m_folder->exec(QStringLiteral("SELECT Company, Cotr, State, Shipping, QBSent, Address1 FROM "
                                      "Vendor WHERE VendID = 2"));
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toString(), QStringLiteral("Zenith Heat Treat"));
    QCOMPARE(row.value(1).toInt(), 1);
    QCOMPARE(row.value(2).toString(), QStringLiteral("OH"));
    QCOMPARE(row.value(3).toString(), QStringLiteral("Freight"));
    QCOMPARE(row.value(4).toInt(), 0);
    QVERIFY(!row.value(5).isNull());
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.first().at(0).toString(), QStringLiteral("Vendor"));
}

void TestVendorWindow::boxesTakeTheSavesLimits() {
    addVendor(QStringLiteral("Acme Steel"));
    frmVendor *window = open();
    for (const VendorTextColumn &text : VendorTextColumns())
        if (text.limit > 0)
            QCOMPARE(box(window, text.control)->maxLength(), text.limit);
}

void TestVendorWindow::pastedTextIsStoredClean_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("stored");
    const QChar high(0xD83D), low(0xDE00);
    QTest::newRow("NUL") << QStringLiteral("Zen") + QChar(0) + QStringLiteral("ith") << "Zenith";
    QTest::newRow("lone high surrogate") << QStringLiteral("Zen") + high + QStringLiteral("ith") << "Zenith";
    QTest::newRow("lone low surrogate") << QStringLiteral("Zenith") + low << "Zenith";
    QTest::newRow("a pair is kept") << QStringLiteral("Zen") + high + low
                                    << QStringLiteral("Zen") + high + low;
}

void TestVendorWindow::pastedTextIsStoredClean() {
    QFETCH(QString, pasted);
    QFETCH(QString, stored);
    addVendor(QStringLiteral("Acme Steel"));
    frmVendor *window = open();
    click(window, "cmdNew");
    box(window, "txtVendor")->insert(pasted); // what a paste does to the box
    box(window, "txtCity")->insert(pasted);
    click(window, "cmdSave");
    QCOMPARE(window->VendorMode(), QStringLiteral("BROWSE"));
    QSqlQuery row = m_folder->exec(QStringLiteral("SELECT Company, City FROM Vendor WHERE VendID = 2"));
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toString(), stored);
    QCOMPARE(row.value(1).toString(), stored);
    QCOMPARE(box(window, "txtVendor")->text(), stored);
}

void TestVendorWindow::emptyNameRefusedKeepsMode_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("Add") << "Add";
    QTest::newRow("Edit") << "Edit";
}

void TestVendorWindow::emptyNameRefusedKeepsMode() {
    QFETCH(QString, mode);
    addVendor(QStringLiteral("Acme Steel"));
    frmVendor *window = open();
    window->setVendorMode(mode);
    box(window, "txtVendor")->clear();
    box(window, "txtCity")->setText(QStringLiteral("Typed"));
    MessageRecorder recorder;
    click(window, "cmdSave");
    QCOMPARE(recorder.texts(), QStringList{"Vendor Name must be Present!"});
    QCOMPARE(recorder.last().title, QStringLiteral("Need Vendor Name!"));
    QCOMPARE(recorder.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(recorder.last().icon, QMessageBox::NoIcon);
    QVERIFY(window->SaveFailed);
    QCOMPARE(window->VendorMode(), mode);
    QCOMPARE(box(window, "txtCity")->text(), QStringLiteral("Typed"));
    QCOMPARE(column(MainDatabase(), QStringLiteral("SELECT Company FROM Vendor")), QStringList{"Acme Steel"});
}

void TestVendorWindow::editSaveKeepsSentFlagAndRenamesCopies() {
    addVendor(QStringLiteral("Acme Steel"));
    const qint64 key = addVendor(QStringLiteral("Brite Plating"));
    m_folder->exec(
        QStringLiteral("INSERT INTO POVendor (OrderNumber, VendorID, Company) VALUES (1, ?, 'Brite'), "
                       "(2, 1, 'Acme Steel')"),
        {key});
    m_folder->exec(
        QStringLiteral("INSERT INTO RFQVendor (VOrderKey, VendorID, Company) VALUES ('1-1', ?, 'Brite')"),
        {key});
    frmVendor *window = open();
    click(window, "cmdEdit");
    box(window, "txtVendor")->setText(QStringLiteral("Brite Plating Co."));
    click(window, "cmdSave");
    QCOMPARE(window->VendorMode(), QStringLiteral("BROWSE"));
    QCOMPARE(window->currentKey(), key);
    QCOMPARE(count(QStringLiteral("SELECT QBSent FROM Vendor WHERE VendID = ?"), {key}), 1);
    QCOMPARE(column(MainDatabase(), QStringLiteral("SELECT Company FROM POVendor ORDER BY OrderNumber")),
             (QStringList{"Brite Plating Co.", "Acme Steel"}));
    QCOMPARE(column(MainDatabase(), QStringLiteral("SELECT Company FROM RFQVendor")),
             QStringList{"Brite Plating Co."});
    QCOMPARE(combo(window, "dbcVendor")->currentText(), QStringLiteral("Brite Plating Co."));
}

void TestVendorWindow::editOfDeletedVendorSaysSoAndStaysInEdit() {
    addVendor(QStringLiteral("Acme Steel"));
    const qint64 key = addVendor(QStringLiteral("Brite Plating"));
    frmVendor *window = open();
    click(window, "cmdEdit");
    box(window, "txtVendor")->setText(QStringLiteral("Renamed"));
    m_folder->exec(QStringLiteral("DELETE FROM Vendor WHERE VendID = ?"), {key});
    MessageRecorder recorder;
    click(window, "cmdSave");
    QCOMPARE(recorder.texts(),
             QStringList{"This Vendor no longer exists. It may have been deleted on another workstation."});
    QCOMPARE(window->VendorMode(), QStringLiteral("Edit"));
    QVERIFY(window->SaveFailed);
    QCOMPARE(box(window, "txtVendor")->text(), QStringLiteral("Renamed"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Vendor")), 1);
}

void TestVendorWindow::unlistedCodeIsKeptUnlessChosen() {
    // A state since deleted from the list stays with the vendor when other boxes are edited.
    const qint64 key = addVendor(QStringLiteral("Acme Steel"), {"ZZ", "US", "Net 30", "Dayton"});
    frmVendor *window = open();
    QCOMPARE(combo(window, "dbcState")->currentText(), QString());
    click(window, "cmdEdit");
    box(window, "txtCity")->setText(QStringLiteral("Akron"));
    click(window, "cmdSave");
    QCOMPARE(window->VendorMode(), QStringLiteral("BROWSE"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT State FROM Vendor WHERE VendID = ?"), {key}).toString(),
             QStringLiteral("ZZ"));

    // Choosing in the box replaces it, the empty entry included.
    click(window, "cmdEdit");
    QComboBox *state = combo(window, "dbcState");
    state->setCurrentIndex(0);
    emit state->activated(0);
    click(window, "cmdSave");
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT State FROM Vendor WHERE VendID = ?"), {key}).toString(),
             QString());
}

void TestVendorWindow::failingSaveRollsBackKeepingModeAndValues() {
    const qint64 key = addVendor(QStringLiteral("Brite Plating"));
    m_folder->exec(
        QStringLiteral("INSERT INTO POVendor (OrderNumber, VendorID, Company) VALUES (1, ?, 'Brite')"),
        {key});
    refuseUpdates(*m_folder, QStringLiteral("POVendor"));
    frmVendor *window = open();
    click(window, "cmdEdit");
    box(window, "txtVendor")->setText(QStringLiteral("Renamed"));
    box(window, "txtCity")->setText(QStringLiteral("Typed city"));
    MessageRecorder recorder;
    click(window, "cmdSave");
    QCOMPARE(recorder.shown().size(), 1);
    QVERIFY2(recorder.last().text.contains(QStringLiteral("rows are locked")),
             qPrintable(recorder.last().text));
    QVERIFY(window->SaveFailed);
    QCOMPARE(window->VendorMode(), QStringLiteral("Edit"));
    QCOMPARE(box(window, "txtVendor")->text(), QStringLiteral("Renamed"));
    QCOMPARE(box(window, "txtCity")->text(), QStringLiteral("Typed city"));
    QCOMPARE(column(MainDatabase(), QStringLiteral("SELECT Company FROM Vendor")),
             QStringList{"Brite Plating"});
    QCOMPARE(column(MainDatabase(), QStringLiteral("SELECT Company FROM POVendor")), QStringList{"Brite"});
    QCOMPARE(TransactionDepth(QString::fromLatin1(kMainConnection)), 0);

    // Nothing stays half done: once the trigger is gone the same save goes through.
    QString error;
    QVERIFY2(AllowWrites(m_folder->db(), QStringLiteral("POVendor"), &error), qPrintable(error));
    click(window, "cmdSave");
    QCOMPARE(window->VendorMode(), QStringLiteral("BROWSE"));
    QCOMPARE(column(MainDatabase(), QStringLiteral("SELECT Company FROM POVendor")), QStringList{"Renamed"});
}

void TestVendorWindow::deleteRefusals_data() {
    QTest::addColumn<QString>("related");
    QTest::newRow("contracted time") << "TimeLog";
    QTest::newRow("purchase order") << "POVendor";
    QTest::newRow("quotation request") << "RFQVendor";
    QTest::newRow("none") << "";
}

void TestVendorWindow::deleteRefusals() {
    QFETCH(QString, related);
    const qint64 first = addVendor(QStringLiteral("Acme Steel"));
    const qint64 key = addVendor(QStringLiteral("Brite Plating"));
    addVendor(QStringLiteral("Cold Forge"));
    if (related == QLatin1String("TimeLog"))
        m_folder->exec(QStringLiteral("INSERT INTO TimeLog (EmpID, CotrNo) VALUES (1, ?)"), {key});
    else if (related == QLatin1String("POVendor"))
        m_folder->exec(QStringLiteral("INSERT INTO POVendor (OrderNumber, VendorID) VALUES (1, ?)"), {key});
    else if (related == QLatin1String("RFQVendor"))
        m_folder->exec(QStringLiteral("INSERT INTO RFQVendor (VOrderKey, VendorID) VALUES ('1-1', ?)"),
                       {key});
    // Rows of another vendor never matter.
    m_folder->exec(QStringLiteral("INSERT INTO POVendor (OrderNumber, VendorID) VALUES (9, ?)"), {first});

    frmVendor *window = open();
    QVERIFY(window->goToRecord(key));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdDelete");
    QCOMPARE(recorder.last().title, QStringLiteral("Delete"));
    if (!related.isEmpty()) {
        QCOMPARE(recorder.texts(),
                 QStringList{"This Vendor has related records in one of the following: RFQ; Job; "
                             "Timelog. It cannot be deleted!"});
        QCOMPARE(recorder.last().icon, QMessageBox::Information);
        QCOMPARE(window->currentKey(), key);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Vendor")), 3);
    } else {
        QCOMPARE(recorder.texts(),
                 QStringList{"Once Deleted, Vendor data will be unrecoverable.  Continue?"});
        QCOMPARE(recorder.last().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Vendor WHERE VendID = ?"), {key}), 0);
        QVERIFY(window->currentKey() != key);
        QCOMPARE(combo(window, "dbcVendor")->findText(QStringLiteral("Brite Plating")), -1);
    }
    QCOMPARE(window->VendorMode(), QStringLiteral("Browse"));
}

void TestVendorWindow::deleteAnsweredNoKeepsVendor() {
    addVendor(QStringLiteral("Acme Steel"));
    const qint64 key = addVendor(QStringLiteral("Brite Plating"));
    frmVendor *window = open();
    MessageRecorder recorder;
    recorder.answer(QMessageBox::No);
    click(window, "cmdDelete");
    QCOMPARE(recorder.shown().size(), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Vendor")), 2);
    QCOMPARE(window->currentKey(), key);
}

void TestVendorWindow::deletingTheLastVendorAsksNoRecords() {
    addVendor(QStringLiteral("Only One"));
    frmVendor *window = open();
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes); // delete
    recorder.answer(QMessageBox::Yes); // add one now
    click(window, "cmdDelete");
    QCOMPARE(recorder.shown().size(), 2);
    QCOMPARE(recorder.last().title, QStringLiteral("No Records!"));
    QCOMPARE(window->VendorMode(), QStringLiteral("Add"));
    QCOMPARE(box(window, "txtVendID")->text(), QStringLiteral("???"));
}

void TestVendorWindow::nameListMovesByKey() {
    const qint64 first = addVendor(QStringLiteral("Twin Tool"), {"", "", "", "Akron"});
    const qint64 second = addVendor(QStringLiteral("Twin Tool"), {"", "", "", "Boston"});
    addVendor(QStringLiteral("Zeta"));
    frmVendor *window = open();
    QComboBox *names = combo(window, "dbcVendor");
    for (qint64 key : {first, second}) {
        const int row = names->findData(QVariant(key));
        QVERIFY(row >= 0);
        names->setCurrentIndex(row);
        QCOMPARE(window->currentKey(), key);
        QCOMPARE(box(window, "txtCity")->text(),
                 key == first ? QStringLiteral("Akron") : QStringLiteral("Boston"));
        QCOMPARE(names->currentIndex(), row);
    }
    // Paging puts each vendor's own entry into the list, never moving the window elsewhere.
    child<RecordNavigator>(window, "datVendor")->moveFirst();
    QCOMPARE(window->currentKey(), first);
    QCOMPARE(names->currentData().toLongLong(), first);

    // A vendor deleted elsewhere since the list was read leaves the window where it is.
    m_folder->exec(QStringLiteral("DELETE FROM Vendor WHERE VendID = ?"), {second});
    MessageRecorder recorder;
    names->setCurrentIndex(names->findData(QVariant(second)));
    QCOMPARE(recorder.shown().size(), 1);
    QCOMPARE(window->currentKey(), first);
    QCOMPARE(names->currentData().toLongLong(), first);
}

void TestVendorWindow::cancelRestoresStoredValues() {
    addVendor(QStringLiteral("Acme Steel"), {"OH", "US", "Net 30", "Dayton"});
    frmVendor *window = open();
    click(window, "cmdEdit");
    box(window, "txtCity")->setText(QStringLiteral("Typed"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::No);
    click(window, "cmdCancel");
    QCOMPARE(window->VendorMode(), QStringLiteral("Edit"));
    QCOMPARE(box(window, "txtCity")->text(), QStringLiteral("Typed"));
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdCancel");
    QCOMPARE(window->VendorMode(), QStringLiteral("Browse"));
    QCOMPARE(box(window, "txtCity")->text(), QStringLiteral("Dayton"));
}

void TestVendorWindow::closeInAddAsksAndEmptyNameKeepsWindow() {
    addVendor(QStringLiteral("Acme Steel"));
    frmVendor *window = open();
    click(window, "cmdNew");
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes); // save and exit
    QVERIFY(!window->close());
    QCOMPARE(recorder.texts(), (QStringList{"Would you like to save the current record before closing?",
                                            "Vendor Name must be Present!"}));
    QCOMPARE(recorder.shown().first().title, QStringLiteral("Save & Exit?"));
    QCOMPARE(window->VendorMode(), QStringLiteral("Add"));
    QVERIFY(WindowRegistry::instance().isOpen(QStringLiteral("frmVendor")));
}

void TestVendorWindow::enterAndEscPressNothing() {
    addVendor(QStringLiteral("Acme Steel"));
    frmVendor *window = open();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    MessageRecorder recorder;
    for (const char *mode : {"Browse", "Edit"}) {
        window->setVendorMode(QLatin1String(mode));
        QLineEdit *field = box(window, "txtAdd1");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(window->VendorMode(), QLatin1String(mode));
        QVERIFY(recorder.shown().isEmpty());
        QVERIFY(WindowRegistry::instance().isOpen(QStringLiteral("frmVendor")));
    }
}

QTEST_MAIN(TestVendorWindow)
#include "tst_vendorwindow.moc"
