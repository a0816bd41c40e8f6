#include "Globals.h"
#include "MessageRecorder.h"
#include "ReportCatalogue.h"
#include "ReportCodes.h"
#include "TestProgramFolder.h"
#include "TestQueries.h"
#include "TestWindows.h"
#include "Transaction.h"
#include "WindowRegistry.h"
#include "frmConfigReports.h"
#include "frmCreports.h"
#include "frmImportSelected.h"
#include "frmNewReport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {
struct FixtureRow {
    char key;
    const char *name;
    const char *module;
    bool isDefault;
    bool oem;
};

// A small catalogue next to the seeded rows: sub-modules of one type, a name used under
// two types, tool-crib modules, and text with an apostrophe.
constexpr FixtureRow kFixture[] = {
    {'A', "Stock Sheet", "Inventory Stock", true, false},
    {'B', "Issue Slip", "Inventory Issue", true, false},
    {'C', "Inventory Summary", "Inventory", false, false},
    {'D', "Inventory Summary", "Customer", false, false},
    {'E', "Customer List", "customer", true, true},
    {'F', "O'Brien Sheet", "Shop's Floor", false, false},
    {'G', "Tools Out List", "Tools Out", false, false},
    {'H', "Junk Tools List", "Junk Tools", true, false},
    {'I', "Crib Import", "Cribhall", false, false},
};
} // namespace

// The report catalogue: its rules, the catalogue window and the two import dialogs.
class TestReportCatalogue : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reportsOfType_data();
    void reportsOfType();
    void setDefault_data();
    void setDefault();
    void setDefaultInsideASave();
    void remove_data();
    void remove();
    void importTypesLeaveOutCribhall();

    void catalogueOpensOnCustomer();
    void choosingTypeRereads();
    void defaultAsksFirst_data();
    void defaultAsksFirst();
    void refusals_data();
    void refusals();
    void removeDeletesOnlyThatRow();

    void fileListShowsOnlyTemplates();
    void importChecks_data();
    void importChecks();
    void importAddsRowAndCatalogueRereads();
    void newReportSaysWhetherImported_data();
    void newReportSaysWhetherImported();
    void entryLengthsAreLimited();

    void pickerReportsMissingTemplate_data();
    void pickerReportsMissingTemplate();

private:
    QString keysOf(const QString &sql) const; // fixture keys of the rows the statement selects by ID
    frmConfigReports *openCatalogue(const QString &type);
    QTableWidget *grid() const;
    void selectRowOf(char key);
    int reportCount() const;

    std::unique_ptr<TestProgramFolder> m_folder;
    QHash<char, qint64> m_ids;
    frmConfigReports *m_catalogue = nullptr;
};

void TestReportCatalogue::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_ids.clear();
    // The catalogue holds only this fixture's rows, whatever the model ships.
    m_folder->exec(QStringLiteral("DELETE FROM Reports"));
    for (const FixtureRow &r : kFixture)
        m_ids.insert(
            r.key,
            m_folder->insert(QStringLiteral("INSERT INTO Reports (Name, Description, Module, FileName, "
                                            "\"default\", OEM) VALUES (?, 'd', ?, 'x.rpt', ?, ?)"),
                             {QLatin1String(r.name), QLatin1String(r.module), int(r.isDefault), int(r.oem)},
                             QStringLiteral("ID")));
    m_catalogue = nullptr;
}

void TestReportCatalogue::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_folder.reset();
}

QString TestReportCatalogue::keysOf(const QString &sql) const {
    QString keys;
    const QList<qlonglong> ids = columnNumbers(m_folder->exec(sql));
    for (const FixtureRow &r : kFixture)
        if (ids.contains(m_ids.value(r.key)))
            keys += QLatin1Char(r.key);
    return keys;
}

int TestReportCatalogue::reportCount() const {
    return m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Reports")).toInt();
}

frmConfigReports *TestReportCatalogue::openCatalogue(const QString &type) {
    m_catalogue = WindowRegistry::instance().open<frmConfigReports>(QStringLiteral("frmConfigReports"));
    m_catalogue->findChild<QComboBox *>(QStringLiteral("dbcRtype"))->setCurrentText(type);
    return m_catalogue;
}

QTableWidget *TestReportCatalogue::grid() const {
    return m_catalogue->findChild<QTableWidget *>(QStringLiteral("sprReport"));
}

void TestReportCatalogue::selectRowOf(char key) {
    for (int row = 0; row < grid()->rowCount(); ++row)
        if (grid()->item(row, 0)->text().toLongLong() == m_ids.value(key))
            return grid()->selectRow(row);
    QFAIL("the report is not listed");
}

// ---- rules ----

void TestReportCatalogue::reportsOfType_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("keys");
    QTest::newRow("customer, module in other case") << "Customer"
                                                    << "DE";
    QTest::newRow("inventory with its sub-modules") << "Inventory"
                                                    << "ABC";
    QTest::newRow("cribhall lists the tool modules") << "Cribhall"
                                                     << "G";
    QTest::newRow("apostrophe") << "Shop's"
                                << "F";
    QTest::newRow("wildcards in the type are plain text") << "*"
                                                          << "";
    QTest::newRow("type without reports") << "Vendor"
                                          << "";
}

void TestReportCatalogue::reportsOfType() {
    QFETCH(QString, type);
    QFETCH(QString, keys);
    const auto rows = ReportsOfType(MainDatabase(), type);
    QVERIFY(rows);
    QString actual;
    for (const FixtureRow &r : kFixture)
        for (const ReportEntry &e : *rows)
            if (e.id == m_ids.value(r.key))
                actual += QLatin1Char(r.key);
    QCOMPARE(actual, keys);
}

void TestReportCatalogue::setDefault_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<char>("chosen");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("defaults");
    // Each module keeps a default of its own, as each window looks up its own module.
    QTest::newRow("inventory leaves its sub-modules' defaults") << "Inventory" << 'C' << true << "ABCEH";
    QTest::newRow("a sub-module leaves the others' defaults") << "Inventory" << 'B' << true << "ABEH";
    QTest::newRow("same name under another type stays") << "Customer" << 'D' << true << "ABDH";
    QTest::newRow("apostrophe") << "Shop's" << 'F' << true << "ABEFH";
    QTest::newRow("cribhall leaves junk tools alone") << "Cribhall" << 'G' << true << "ABEGH";
    QTest::newRow("row of another type changes nothing") << "Customer" << 'C' << false << "ABEH";
}

void TestReportCatalogue::setDefault() {
    QFETCH(QString, type);
    QFETCH(char, chosen);
    QFETCH(bool, done);
    QFETCH(QString, defaults);
    const qint64 seeded = m_folder
                              ->scalar(QStringLiteral("SELECT COUNT(*) FROM Reports WHERE Module = 'Jobs' "
                                                      "AND \"default\" <> 0"))
                              .toLongLong();
    QString error;
    QCOMPARE(SetDefaultReport(MainDatabase(), type, m_ids.value(chosen), &error), done);
    QCOMPARE(error.isEmpty(), done);
    QCOMPARE(keysOf(QStringLiteral("SELECT ID FROM Reports WHERE \"default\" <> 0")), defaults);
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM Reports WHERE Module = 'Jobs' "
                                         "AND \"default\" <> 0"))
                 .toLongLong(),
             seeded);
}

void TestReportCatalogue::setDefaultInsideASave() {
    // A window's save may call the rule; when it fails, only its own part is undone.
    Transaction save(MainDatabase());
    QVERIFY2(save.isActive(), qPrintable(save.error()));
    QString error;
    QVERIFY(AddReport(MainDatabase(),
                      {QStringLiteral("Saved"), QStringLiteral("d"), QStringLiteral("Vendor"),
                       QStringLiteral("x.rpt")},
                      &error) > 0);
    QVERIFY(!SetDefaultReport(MainDatabase(), QStringLiteral("Customer"), m_ids.value('C'), &error));
    QCOMPARE(error, QStringLiteral("The report is no longer in the catalogue."));
    QVERIFY(save.isActive());
    QVERIFY2(SetDefaultReport(MainDatabase(), QStringLiteral("Inventory"), m_ids.value('C'), &error),
             qPrintable(error));
    QVERIFY(save.commit());
    QCOMPARE(keysOf(QStringLiteral("SELECT ID FROM Reports WHERE \"default\" <> 0")), QStringLiteral("ABCEH"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Reports WHERE Name = 'Saved'")).toInt(),
             1);
}

void TestReportCatalogue::remove_data() {
    QTest::addColumn<char>("chosen");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("remaining");
    QTest::newRow("one row of a shared name") << 'C' << int(RemoveReportResult::Removed) << "ABDEFGHI";
    QTest::newRow("apostrophe") << 'F' << int(RemoveReportResult::Removed) << "ABCDEGHI";
    QTest::newRow("oem report stays") << 'E' << int(RemoveReportResult::Oem) << "ABCDEFGHI";
    QTest::newRow("missing row") << 'Z' << int(RemoveReportResult::Missing) << "ABCDEFGHI";
}

void TestReportCatalogue::remove() {
    QFETCH(char, chosen);
    QFETCH(int, result);
    QFETCH(QString, remaining);
    QCOMPARE(int(RemoveReport(MainDatabase(), m_ids.value(chosen, 999999))), result);
    QCOMPARE(keysOf(QStringLiteral("SELECT ID FROM Reports")), remaining);
}

void TestReportCatalogue::importTypesLeaveOutCribhall() {
    QStringList expected = ReportTypes();
    QCOMPARE(expected.size(), 12);
    QCOMPARE(expected.at(10), QStringLiteral("Cribhall"));
    expected.removeAt(10);
    QCOMPARE(ImportReportTypes(), expected);
}

// ---- catalogue window ----

void TestReportCatalogue::catalogueOpensOnCustomer() {
    m_catalogue = WindowRegistry::instance().open<frmConfigReports>(QStringLiteral("frmConfigReports"));
    QCOMPARE(m_catalogue->windowTitle(), QStringLiteral("Configure Reports"));
    auto *types = m_catalogue->findChild<QComboBox *>(QStringLiteral("dbcRtype"));
    QCOMPARE(types->currentText(), QStringLiteral("Customer"));
    QVERIFY(!types->isEditable());
    QCOMPARE(types->count(), 12);

    QTableWidget *g = grid();
    QStringList headers;
    for (int c = 0; c < g->columnCount(); ++c)
        headers << g->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{"ID", "Name", "Description", "OEM", "Default", "Module"}));
    QVERIFY(g->isColumnHidden(0));
    QVERIFY(g->isColumnHidden(5));
    QCOMPARE(g->rowCount(), 2);
    QCOMPARE(g->item(1, 1)->text(), QStringLiteral("Customer List"));
    QCOMPARE(g->item(1, 3)->checkState(), Qt::Checked);
    QVERIFY(!(g->item(1, 3)->flags() & Qt::ItemIsUserCheckable));
    QCOMPARE(g->item(0, 4)->checkState(), Qt::Unchecked);
    QVERIFY(g->selectionModel()->selectedRows().isEmpty());
    // Name takes a third of the width that Description, OEM and Default share with it.
    QVERIFY(g->columnWidth(1) > 2 * g->columnWidth(3));
    QVERIFY(g->columnWidth(2) > g->columnWidth(1));
}

void TestReportCatalogue::choosingTypeRereads() {
    openCatalogue(QStringLiteral("Inventory"));
    QCOMPARE(grid()->rowCount(), 3);
    openCatalogue(QStringLiteral("Cribhall"));
    QCOMPARE(grid()->rowCount(), 1);
    QCOMPARE(grid()->item(0, 1)->text(), QStringLiteral("Tools Out List"));
}

void TestReportCatalogue::defaultAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("defaults");
    QTest::addColumn<int>("ticks"); // default boxes ticked in the grid afterwards
    // The module's own default; the type's other modules keep theirs.
    QTest::newRow("ok") << int(QMessageBox::Ok) << "ABCEH" << 3;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << "ABEH" << 2;
}

void TestReportCatalogue::defaultAsksFirst() {
    QFETCH(int, answer);
    QFETCH(QString, defaults);
    QFETCH(int, ticks);
    openCatalogue(QStringLiteral("Inventory"));
    selectRowOf('C');
    MessageRecorder messages;
    messages.answer(QMessageBox::StandardButton(answer));
    button(m_catalogue, "cmdDefault")->click();

    QCOMPARE(messages.texts(), QStringList{"Set Inventory Summary As Default for Inventory?"});
    QCOMPARE(messages.last().title, QStringLiteral("Tavex"));
    QCOMPARE(messages.last().icon, QMessageBox::Question);
    QCOMPARE(messages.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(keysOf(QStringLiteral("SELECT ID FROM Reports WHERE \"default\" <> 0")), defaults);
    // The grid shows what is stored.
    int ticked = 0;
    for (int row = 0; row < grid()->rowCount(); ++row)
        ticked += grid()->item(row, 4)->checkState() == Qt::Checked ? 1 : 0;
    QCOMPARE(ticked, ticks);
}

void TestReportCatalogue::refusals_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<char>("selected"); // 0: no row
    QTest::addColumn<bool>("markOemAfterListing");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("default without selection") << "Customer" << char(0) << false << "cmdDefault"
                                               << "Nothing Selected!."
                                               << "Error";
    QTest::newRow("remove without selection") << "Customer" << char(0) << false << "cmdRemove"
                                              << "Nothing Selected to Remove!."
                                              << "Selection Error";
    QTest::newRow("empty type, default") << "Vendor" << char(0) << false << "cmdDefault"
                                         << "Nothing Selected!."
                                         << "Error";
    QTest::newRow("oem report") << "Customer" << 'E' << false << "cmdRemove"
                                << "You Cannot Delete OEM Reports!."
                                << "Delete Error";
    QTest::newRow("oem as stored, not as listed") << "Inventory" << 'C' << true << "cmdRemove"
                                                  << "You Cannot Delete OEM Reports!."
                                                  << "Delete Error";
}

void TestReportCatalogue::refusals() {
    QFETCH(QString, type);
    QFETCH(char, selected);
    QFETCH(bool, markOemAfterListing);
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(QString, title);
    openCatalogue(type);
    if (selected)
        selectRowOf(selected);
    if (markOemAfterListing)
        m_folder->exec(QStringLiteral("UPDATE Reports SET OEM = 1 WHERE ID = ?"), {m_ids.value(selected)});
    const QString before = keysOf(QStringLiteral("SELECT ID FROM Reports WHERE \"default\" <> 0"));
    const int count = reportCount();
    MessageRecorder messages;
    button(m_catalogue, command.toLatin1().constData())->click();
    QCOMPARE(messages.texts(), QStringList{text});
    QCOMPARE(messages.last().title, title);
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    QCOMPARE(reportCount(), count);
    QCOMPARE(keysOf(QStringLiteral("SELECT ID FROM Reports WHERE \"default\" <> 0")), before);
}

void TestReportCatalogue::removeDeletesOnlyThatRow() {
    openCatalogue(QStringLiteral("Inventory"));
    selectRowOf('C');
    MessageRecorder messages;
    messages.answer(QMessageBox::Cancel);
    button(m_catalogue, "cmdRemove")->click();
    QCOMPARE(keysOf(QStringLiteral("SELECT ID FROM Reports")), QStringLiteral("ABCDEFGHI"));

    button(m_catalogue, "cmdRemove")->click();
    QCOMPARE(messages.texts(), (QStringList{"Delete This Record?", "Delete This Record?"}));
    QCOMPARE(messages.last().title, QStringLiteral("Tavex"));
    QCOMPARE(keysOf(QStringLiteral("SELECT ID FROM Reports")), QStringLiteral("ABDEFGHI"));
    QCOMPARE(grid()->rowCount(), 2);
}

// ---- import dialogs ----

void TestReportCatalogue::fileListShowsOnlyTemplates() {
    for (const char *name : {"b.rpt", "A.rpt", "notes.txt", "report.rpt.bak"}) {
        QFile f(m_folder->filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("folder.rpt")));
    frmNewReport dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Report to Import ..."));
    auto *files = dialog.findChild<QListWidget *>(QStringLiteral("filReport"));
    QStringList listed;
    for (int i = 0; i < files->count(); ++i)
        listed << files->item(i)->text();
    QCOMPARE(listed, (QStringList{"A.rpt", "b.rpt"}));

    MessageRecorder messages;
    button(&dialog, "cmdSelect")->click();
    QCOMPARE(messages.texts(), QStringList{"Nothing Selected!."});
    QCOMPARE(messages.last().title, QStringLiteral("Selection Error"));
    QVERIFY(dialog.fname.isEmpty());
}

void TestReportCatalogue::importChecks_data() {
    QTest::addColumn<QString>("catalogueType"); // the import dialog opens on it
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");
    QTest::newRow("cribhall offers no type") << "Cribhall"
                                             << "Tools"
                                             << "d"
                                             << "You must enter a Report Type!"
                                             << "cboRtype";
    QTest::newRow("blank name") << "Jobs"
                                << "   "
                                << "d"
                                << "You must enter a Name!"
                                << "txtName";
    QTest::newRow("blank description") << "Jobs"
                                       << "n"
                                       << " \n "
                                       << "You must enter a Description!"
                                       << "txtDesc";
}

void TestReportCatalogue::importChecks() {
    QFETCH(QString, catalogueType);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    frmImportSelected dialog(QStringLiteral("new.rpt"), catalogueType);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *types = dialog.findChild<QComboBox *>(QStringLiteral("cboRtype"));
    QCOMPARE(types->currentText(), catalogueType == QLatin1String("Cribhall") ? QString() : catalogueType);
    dialog.findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(name);
    dialog.findChild<QPlainTextEdit *>(QStringLiteral("txtDesc"))->setPlainText(description);
    const int count = reportCount();
    MessageRecorder messages;
    button(&dialog, "cmdImport")->click();
    QCOMPARE(messages.texts(), QStringList{text});
    QCOMPARE(messages.last().title, QStringLiteral("Error!"));
    QCOMPARE(reportCount(), count);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.focusWidget()->objectName(), focus);
}

void TestReportCatalogue::importAddsRowAndCatalogueRereads() {
    QFile(m_folder->filePath(QStringLiteral("new.rpt"))).open(QIODevice::WriteOnly);
    openCatalogue(QStringLiteral("Customer"));
    QCOMPARE(grid()->rowCount(), 2);

    QString chosen;
    bool imported = false;
    whenShown<frmNewReport>([&](frmNewReport *d) {
        auto *files = d->findChild<QListWidget *>(QStringLiteral("filReport"));
        files->setCurrentItem(files->findItems(QStringLiteral("new.rpt"), Qt::MatchExactly).value(0));
        whenShown<frmImportSelected>([&](frmImportSelected *i) {
            // Only the import dialog stays over the catalogue.
            QVERIFY(!d->isVisible());
            chosen = d->fname;
            QCOMPARE(i->findChild<QLabel *>(QStringLiteral("lblRpt"))->text(), QStringLiteral("new.rpt"));
            QCOMPARE(i->findChild<QComboBox *>(QStringLiteral("cboRtype"))->currentText(),
                     QStringLiteral("Customer"));
            i->findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral(" O'Neil List "));
            i->findChild<QPlainTextEdit *>(QStringLiteral("txtDesc"))
                ->setPlainText(QStringLiteral("two\nlines"));
            button(i, "cmdImport")->click();
            imported = !i->isVisible();
        });
        button(d, "cmdSelect")->click();
    });
    button(m_catalogue, "cmdAdd")->click();

    QVERIFY(imported);
    QCOMPARE(chosen, QStringLiteral("new.rpt"));
    QSqlQuery q =
        m_folder->exec(QStringLiteral("SELECT Name, Description, Module, FileName, \"default\", OEM "
                                      "FROM Reports ORDER BY ID DESC LIMIT 1"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral(" O'Neil List "));
    QCOMPARE(q.value(1).toString(), QStringLiteral("two\nlines"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("Customer"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("new.rpt"));
    QCOMPARE(q.value(4).toInt(), 0);
    QCOMPARE(q.value(5).toInt(), 0);
    QCOMPARE(grid()->rowCount(), 3);
    QCOMPARE(grid()->item(2, 1)->text(), QStringLiteral(" O'Neil List "));
}

void TestReportCatalogue::newReportSaysWhetherImported_data() {
    QTest::addColumn<bool>("import");
    QTest::newRow("imported") << true;
    QTest::newRow("import cancelled") << false;
}

void TestReportCatalogue::newReportSaysWhetherImported() {
    QFETCH(bool, import);
    QFile(m_folder->filePath(QStringLiteral("new.rpt"))).open(QIODevice::WriteOnly);
    const int count = reportCount();
    // No catalogue window is open: the dialogs work from what their caller gives them.
    frmNewReport dialog;
    dialog.reportType = QStringLiteral("jobs");
    QString shownType;
    whenShown<frmNewReport>([&](frmNewReport *d) {
        auto *files = d->findChild<QListWidget *>(QStringLiteral("filReport"));
        files->setCurrentItem(files->findItems(QStringLiteral("new.rpt"), Qt::MatchExactly).value(0));
        whenShown<frmImportSelected>([&](frmImportSelected *i) {
            shownType = i->findChild<QComboBox *>(QStringLiteral("cboRtype"))->currentText();
            i->findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("Router"));
            i->findChild<QPlainTextEdit *>(QStringLiteral("txtDesc"))->setPlainText(QStringLiteral("d"));
            button(i, import ? "cmdImport" : "cmdCancel")->click();
        });
        button(d, "cmdSelect")->click();
    });
    dialog.startUp();
    QCOMPARE(shownType, QStringLiteral("Jobs"));
    QCOMPARE(dialog.imported, import);
    QCOMPARE(reportCount(), count + (import ? 1 : 0));
}

void TestReportCatalogue::entryLengthsAreLimited() {
    frmImportSelected dialog(QStringLiteral("new.rpt"), QString());
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("txtName"));
    auto *description = dialog.findChild<QPlainTextEdit *>(QStringLiteral("txtDesc"));
    QTest::keyClicks(name, QString(60, QLatin1Char('n')));
    QCOMPARE(name->text().size(), 50);
    description->setPlainText(QString(299, QLatin1Char('d')));
    QTextCursor cursor = description->textCursor();
    cursor.setPosition(10);
    description->setTextCursor(cursor);
    description->insertPlainText(QStringLiteral("xyz"));
    // What does not fit is dropped from the typed text, not from the text after it.
    QCOMPARE(description->toPlainText(),
             QString(10, QLatin1Char('d')) + QLatin1Char('x') + QString(289, QLatin1Char('d')));
}

// ---- report picker ----

void TestReportCatalogue::pickerReportsMissingTemplate_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::newRow("barcode commands") << "cmdPrint_0"
                                      << "bCommands.rpt"
                                      << "Barcode Commands";
    QTest::newRow("badges") << "cmdPrint_1"
                            << "Employee_ID_Badges.rpt"
                            << "Employee ID Badges";
}

void TestReportCatalogue::pickerReportsMissingTemplate() {
    QFETCH(QString, command);
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    auto *picker = WindowRegistry::instance().open<frmCreports>(QStringLiteral("frmCreports"));
    QCOMPARE(picker->windowTitle(), QStringLiteral("Common Reports"));
    MessageRecorder messages;
    button(picker, command.toLatin1().constData())->click();

    QCOMPARE(QFileInfo(picker->crp1.ReportFileName).fileName(), fileName);
    QCOMPARE(picker->crp1.SelectionFormula, QString());
    QCOMPARE(picker->crp1.WindowTitle, title);
    QCOMPARE(messages.texts(), QStringList{CrystalErrorMessage(ReportCode::ReportNotFound)});
    QVERIFY(messages.last().text.startsWith(QLatin1String("20504:  Report Not Found")));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QVERIFY(WindowRegistry::instance().isOpen(QStringLiteral("frmCreports")));

    button(picker, "cmdDone")->click();
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmCreports")));
}

QTEST_MAIN(TestReportCatalogue)
#include "tst_reportcatalogue.moc"
