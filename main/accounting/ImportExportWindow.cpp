#include "ImportExportWindow.h"

#include "ExchangeMessages.h"
#include "Globals.h"
#include "Grid.h"
#include "MessageBox.h"
#include "Statements.h"
#include "WaitCursor.h"
#include "ui_ImportExportWindow.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSqlQuery>

#include <algorithm>

namespace {
// The import list's field of the original flag of a management row, to write only what changed.
const QString kReadFlag = QStringLiteral("readflag");
// The import list's field of the cells a row carries past the list's columns.
const QString kBeyondColumns = QStringLiteral("beyondcolumns");
} // namespace

ImportExportWindow::ImportExportWindow(const Setup &setup, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::ImportExportWindow>()), m_setup(setup),
      m_exchange(setup.exchange) {
    ui->setupUi(this);
    setObjectName(setup.name);
    setWindowTitle(setup.caption);
    for (QGroupBox *frame : {ui->Frame1, ui->Frame2, ui->Frame3})
        frame->setTitle(setup.frameCaption);
    // The member windows name the management tab's two buttons the other way round.
    ui->Command8->setObjectName(setup.updateButton);
    ui->Command9->setObjectName(setup.closeButton);

    const GridColumn key{setup.keyField, setup.keyCaption, GridType::Integer, true};
    const GridColumn name{setup.nameField, setup.nameCaption, GridType::Text, true};
    ui->vaSpread1->setColumns(
        {{QStringLiteral("Tick"), QStringLiteral("Export"), GridType::Check}, key, name});
    ui->vaSpread3->setColumns(
        {{QStringLiteral("QBSent"), QStringLiteral("Exported"), GridType::Check}, key, name});
    if (setup.keyHidden) {
        ui->vaSpread1->setColumnHidden(1, true);
        ui->vaSpread3->setColumnHidden(1, true);
    }
    QList<GridColumn> importColumns;
    for (qsizetype c = 0; c < setup.importCaptions.size(); ++c)
        importColumns.append({QStringLiteral("c%1").arg(c + 1), setup.importCaptions[c],
                              c == 0 ? GridType::Check : GridType::Text, c != 0});
    ui->vaSpread2->setColumns(importColumns);
    // Only the first columns (the tick and the name) are for the user; the rest travels with the row.
    for (int c = setup.importShown; c < ui->vaSpread2->columnCount(); ++c)
        ui->vaSpread2->setColumnHidden(c, true);
    ui->SSTab1->setCurrentIndex(0);
    // The name takes what width the window has.
    for (Grid *grid : {ui->vaSpread1, ui->vaSpread2, ui->vaSpread3})
        grid->horizontalHeader()->setStretchLastSection(true);

    connect(ui->Command1, &QPushButton::clicked, this, [this] { tickAll(ui->vaSpread2, true); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { tickAll(ui->vaSpread2, false); });
    connect(ui->cmdSelAll, &QPushButton::clicked, this, [this] { tickAll(ui->vaSpread1, true); });
    connect(ui->cmdSelNone, &QPushButton::clicked, this, [this] { tickAll(ui->vaSpread1, false); });
    connect(ui->Command11, &QPushButton::clicked, this, [this] { tickAll(ui->vaSpread3, true); });
    connect(ui->Command10, &QPushButton::clicked, this, [this] { tickAll(ui->vaSpread3, false); });
    connect(ui->Command3, &QPushButton::clicked, this, &ImportExportWindow::Command3_Click);
    connect(ui->cmdExport, &QPushButton::clicked, this, &ImportExportWindow::cmdExport_Click);
    connect(ui->Command8, &QPushButton::clicked, this, &ImportExportWindow::UpdateRecords_Click);
    for (QPushButton *refresh : {ui->Command5, ui->Command6, ui->Command7})
        connect(refresh, &QPushButton::clicked, this, &ImportExportWindow::Refresh_Click);
    for (QPushButton *closer : {ui->Command2, ui->cmdExit, ui->Command9})
        connect(closer, &QPushButton::clicked, this, &QWidget::close);
}

ImportExportWindow::~ImportExportWindow() = default;

Grid *ImportExportWindow::exportList() const {
    return ui->vaSpread1;
}

Grid *ImportExportWindow::importList() const {
    return ui->vaSpread2;
}

Grid *ImportExportWindow::manageList() const {
    return ui->vaSpread3;
}

bool ImportExportWindow::startUp() {
    WaitCursor cursor;
    m_exchange.clear();
    readExportList();
    readManageList();
    return readImportList();
}

bool ImportExportWindow::ask(const ExchangeMessage &message) {
    MessageParent parent(this);
    // The run's hourglass stays; the box itself wants the normal pointer.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const QMessageBox::StandardButton pressed = ShowExchangeMessage(message);
    QGuiApplication::restoreOverrideCursor();
    return pressed == QMessageBox::Ok || pressed == QMessageBox::Yes;
}

void ImportExportWindow::centre() {
    QWidget *frame = parentWidget();
    if (!frame || !frame->parentWidget())
        return;
    const QSize area = frame->parentWidget()->size();
    frame->move(std::max(0, (area.width() - frame->width()) / 2),
                std::max(0, (area.height() - frame->height()) / 2));
}

void ImportExportWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        centre();
    }
}

void ImportExportWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (m_setup.recentres && m_centred)
        centre();
}

void ImportExportWindow::tickAll(Grid *grid, bool ticked) {
    for (int row = 0; row < grid->rowCount(); ++row)
        grid->setValue(row, 0, ticked);
}

void ImportExportWindow::readExportList() {
    QSqlQuery query(MainDatabase());
    QString error;
    if (!RunStatement(query, MainDatabase(), m_setup.exportSql, {}, &error)) {
        ask({error, kErrorTitle, ExchangeMessage::Icon::Exclamation, ExchangeMessage::Buttons::Ok});
        return;
    }
    ui->vaSpread1->loadRows(query);
    for (int row = 0; row < ui->vaSpread1->rowCount(); ++row)
        ui->vaSpread1->setRowKey(row, ui->vaSpread1->integer(row, 1));
}

void ImportExportWindow::readManageList() {
    QSqlQuery query(MainDatabase());
    QString error;
    if (!RunStatement(query, MainDatabase(), m_setup.manageSql, {}, &error)) {
        ask({error, kErrorTitle, ExchangeMessage::Icon::Exclamation, ExchangeMessage::Buttons::Ok});
        return;
    }
    Grid *grid = ui->vaSpread3;
    grid->loadRows(query);
    for (int row = 0; row < grid->rowCount(); ++row) {
        grid->setRowKey(row, grid->integer(row, 1));
        grid->setRowData(row, kReadFlag, grid->text(row, 0));
    }
}

bool ImportExportWindow::readImportList() {
    ui->vaSpread2->clearRows();
    QList<ImportRow> rows;
    const bool reached = queryImport(&rows);
    fillImportList(rows);
    return reached;
}

void ImportExportWindow::fillImportList(const QList<ImportRow> &rows) {
    Grid *grid = ui->vaSpread2;
    grid->clearRows();
    for (const ImportRow &cells : rows) {
        const int row = grid->appendRow();
        grid->setValue(row, 0, false);
        for (int c = 1; c < grid->columnCount() && c < cells.size(); ++c)
            grid->setValue(row, c, cells[c]);
        // What a row carries past the list's columns (the package's whole name) stays beside it.
        if (cells.size() > grid->columnCount())
            grid->setRowData(row, kBeyondColumns, cells.mid(grid->columnCount()));
    }
}

void ImportExportWindow::Refresh_Click() {
    WaitCursor cursor;
    m_exchange.setTicket(QString());
    readExportList();
    readManageList();
    // The vendor window goes when the package cannot be reached, as at its opening.
    if (!readImportList() && m_setup.exchange.closes)
        close();
}

void ImportExportWindow::cmdExport_Click() {
    Grid *grid = ui->vaSpread1;
    QList<qint64> ticked;
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->text(row, 0) == QLatin1String("1"))
            ticked.append(grid->rowKey(row));
    ExportReport report;
    {
        WaitCursor cursor;
        report = exportTicked(grid->rowCount(), ticked);
        if (report.marked > 0) {
            readExportList();
            readManageList();
        }
    }
    for (const ExchangeMessage &message : report.messages)
        ask(message);
    if (report.closeWindow)
        close();
}

void ImportExportWindow::Command3_Click() {
    Grid *grid = ui->vaSpread2;
    QList<ImportRow> rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        ImportRow cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells.append(grid->text(row, c));
        cells.append(grid->rowData(row, kBeyondColumns).toStringList());
        rows.append(cells);
    }
    ImportReport report;
    {
        WaitCursor cursor;
        report = importTicked(rows);
    }
    for (const ExchangeMessage &message : report.messages)
        ask(message);
    if (report.closeWindow) {
        close();
        return;
    }
    // Rebuilt after every run, so a stored row can never be ticked for a second import.
    if (report.refreshLists) {
        WaitCursor cursor;
        readImportList();
        readExportList();
        readManageList();
    }
}

void ImportExportWindow::UpdateRecords_Click() {
    Grid *grid = ui->vaSpread3;
    QList<SentFlag> changed;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QString now = grid->text(row, 0);
        // Only what the user changed: a row left alone may have been sent elsewhere meanwhile.
        if (now != grid->rowData(row, kReadFlag).toString())
            changed.append({grid->rowKey(row), now == QLatin1String("1")});
    }
    const ExchangeMessage said = writeFlags(changed);
    ask(said);
    if (said.title == kSuccessTitle)
        for (int row = 0; row < grid->rowCount(); ++row)
            grid->setRowData(row, kReadFlag, grid->text(row, 0));
    readExportList();
}

// ----- The customer and vendor windows -----

NameExchangeWindow::NameExchangeWindow(NameList list, QWidget *parent)
    : ImportExportWindow(
          [list] {
              const NameListTexts &t = TextsOf(list);
              const bool customers = list == NameList::Customers;
              Setup setup;
              setup.name =
                  customers ? QStringLiteral("frmImportCustomer") : QStringLiteral("frmImportVendor");
              setup.caption = customers ? QStringLiteral("Import/Export Customers")
                                        : QStringLiteral("Import/Export Vendors");
              setup.frameCaption =
                  customers ? QStringLiteral("Select Customers") : QStringLiteral("Select Vendors");
              setup.keyField = t.key;
              setup.keyCaption = customers ? QStringLiteral("Customer #") : QStringLiteral("Vendor #");
              setup.nameCaption = customers ? QStringLiteral("Customer") : QStringLiteral("Vendor");
              setup.exportSql = ExportListSql(list);
              setup.manageSql = ManageListSql(list);
              setup.importCaptions = t.importCaptions;
              setup.updateButton = customers ? QStringLiteral("Command8") : QStringLiteral("Command9");
              setup.closeButton = customers ? QStringLiteral("Command9") : QStringLiteral("Command8");
              setup.exchange = t.window;
              setup.recentres = customers;
              return setup;
          }(),
          parent),
      m_list(list) {}

ExportReport NameExchangeWindow::exportTicked(int listRows, const QList<qint64> &ticked) {
    return RunExport(MainDatabase(), exchange(), m_list, listRows, ticked,
                     [this](const ExchangeMessage &message) { return ask(message); });
}

ImportReport NameExchangeWindow::importTicked(const QList<ImportRow> &rows) {
    return RunImport(MainDatabase(), exchange(), m_list, rows,
                     [this](const ExchangeMessage &message) { return ask(message); });
}

bool NameExchangeWindow::queryImport(QList<ImportRow> *rows) {
    const ImportQuery query = QueryNames(MainDatabase(), exchange(), m_list);
    if (!query.sent.message.isEmpty())
        ask(query.sent.message);
    if (!query.error.isEmpty())
        ask({query.error, kErrorTitle, ExchangeMessage::Icon::Exclamation, ExchangeMessage::Buttons::Ok});
    *rows = query.rows;
    return query.sent.outcome != ExchangeOutcome::Unreachable;
}

ExchangeMessage NameExchangeWindow::writeFlags(const QList<SentFlag> &changed) {
    return UpdateSentFlags(MainDatabase(), m_list, changed);
}
