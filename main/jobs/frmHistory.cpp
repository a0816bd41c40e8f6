#include "frmHistory.h"
#include "ui_frmHistory.h"

#include "DatabaseError.h"
#include "DateText.h"
#include "Globals.h"
#include "Grid.h"
#include "MessageBox.h"
#include "Money.h"
#include "RecordTarget.h"
#include "ReportPreview.h"
#include "Statements.h"
#include "WaitCursor.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmJob.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr HistoryGrid kGrids[] = {HistoryGrid::Job, HistoryGrid::Estimate, HistoryGrid::RFQ, HistoryGrid::PO};

GridColumn column(const char *name, const char *caption, GridType type = GridType::Text, int decimals = 2) {
    GridColumn c;
    c.name = QLatin1String(name);
    c.caption = QLatin1String(caption);
    c.type = type;
    c.readOnly = true;
    c.decimals = decimals;
    return c;
}

QList<GridColumn> columnsOf(HistoryGrid grid) {
    switch (grid) {
    case HistoryGrid::Job:
        // The two amounts carry the currency symbol, so they are written as text.
        return {column("JobNo", "Job #", GridType::Integer),
                column("CustID", "Cust. #", GridType::Integer),
                column("PartNo", "Part #"),
                column("JobDateIn", "Date"),
                column("Quantity", "Quantity", GridType::Integer),
                column("JobShopCost", "Shop Cost Each"),
                column("InvoiceEach", "Invoice Cost Each")};
    case HistoryGrid::Estimate:
        return {column("EstNo", "Est. #", GridType::Integer),
                column("CustID", "Cust. #", GridType::Integer),
                column("PartNo", "Part #"),
                column("EstDate", "Date"),
                column("Quantity", "Qty A", GridType::Integer),
                column("QtyQPA", "Cost Each A", GridType::Money, 4),
                column("QtyBreakB", "Qty B", GridType::Integer),
                column("QtyQPB", "Cost Each B", GridType::Money, 4),
                column("QtyBreakC", "Qty C", GridType::Integer),
                column("QtyQPC", "Cost Each C", GridType::Money, 4),
                column("QtyBreakD", "Qty D", GridType::Integer),
                column("QtyQPD", "Cost Each D", GridType::Money, 4),
                column("QtyBreakE", "Qty E", GridType::Integer),
                column("QtyQPE", "Cost Each E", GridType::Money, 4)};
    case HistoryGrid::RFQ:
    case HistoryGrid::PO:
        break;
    }
    const bool rfq = grid == HistoryGrid::RFQ;
    QList<GridColumn> columns{rfq ? column("VOrderKey", "RFQ #")
                                  : column("PONumber", "PO #", GridType::Integer),
                              column("ItemNumber", "Item #", GridType::Integer),
                              column("PartNumber", "Part #"),
                              column("Quantity", "Quantity"),
                              column("UnitOfMeasure", "Units"),
                              column("UnitPrice", "Cost Each", GridType::Money, 4),
                              column("Type", "Type"),
                              column("Estimate", "Est #", GridType::Integer),
                              column("Job", "Job #", GridType::Integer)};
    if (rfq)
        columns << column("OrderNumber", "Order Number", GridType::Integer);
    return columns;
}

// The width shares of the columns; 0 takes what the others leave.
QList<double> sharesOf(HistoryGrid grid) {
    switch (grid) {
    case HistoryGrid::Job:
        return {0.075, 0.075, 0, 0.15, 0.1, 0.175, 0.175};
    case HistoryGrid::Estimate:
        return {0.05, 0.05, 0.125, 0, 0.05, 0.08, 0.05, 0.08, 0.05, 0.08, 0.05, 0.08, 0.05, 0.08};
    case HistoryGrid::RFQ:
    case HistoryGrid::PO:
        break;
    }
    return {0.075, 0.075, 0, 0.125, 0.12, 0.125, 0.15, 0.075, 0.075};
}

// The columns that show money, which a user without the right sees empty.
QList<int> moneyColumnsOf(HistoryGrid grid) {
    switch (grid) {
    case HistoryGrid::Job:
        return {5, 6};
    case HistoryGrid::Estimate:
        return {5, 7, 9, 11, 13};
    case HistoryGrid::RFQ:
    case HistoryGrid::PO:
        break;
    }
    return {5};
}

// The date column: shown as the day alone.
int dateColumnOf(HistoryGrid grid) {
    return grid == HistoryGrid::Job || grid == HistoryGrid::Estimate ? 3 : -1;
}

QString dayText(const QVariant &value) {
    if (value.isNull())
        return QString();
    QDate day = value.toDate();
    if (!day.isValid()) {
        const QString text = value.toString();
        day = QDate::fromString(text.left(10), Qt::ISODate);
        if (!day.isValid())
            return text;
    }
    return ShortDate(day);
}

// The window a double click opens a row's record in, and the module its lock message names.
// The quotation-request window may not be in the program yet; its rows then open nothing. The
// purchase-order window shows an inactive order too, whichever orders it lists.
RecordOpening targetOf(HistoryGrid grid) {
    switch (grid) {
    case HistoryGrid::Job:
        return {QStringLiteral("frmJob"), QStringLiteral("Job"), [](QWidget *window) {
                    // A shipped job is found only in the list of all jobs.
                    if (auto *job = qobject_cast<frmJob *>(window))
                        job->optShow_Click(1);
                }};
    case HistoryGrid::Estimate:
        return {QStringLiteral("frmEstimate"), QStringLiteral("Estimate"), {}};
    case HistoryGrid::RFQ:
        return {QStringLiteral("frmRFQ"), QStringLiteral("RFQ"), {}};
    case HistoryGrid::PO:
        return {QStringLiteral("frmPO"), QStringLiteral("PO"), {}};
    }
    return {};
}

} // namespace

frmHistory::frmHistory(bool showMoney, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmHistory>()), m_showMoney(showMoney) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmHistory"));
    resize(933, 600);

    QString error;
    m_historyOpen = OpenHistoryTable(MainDatabase(), &error);
    if (!m_historyOpen)
        qWarning("the history list cannot be kept: %s", qPrintable(error));

    for (const HistoryGrid which : kGrids) {
        Grid *g = grid(which);
        g->setColumns(columnsOf(which));
        g->setLocked(true);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::ExtendedSelection);
        g->verticalHeader()->setDefaultSectionSize(20);
        g->verticalHeader()->setFixedWidth(15);
        connect(g, &QAbstractItemView::pressed, this, [this, which] { grid_Click(which); });
        connect(g->horizontalHeader(), &QHeaderView::sectionPressed, this,
                [this, which] { grid_Click(which); });
        connect(g->verticalHeader(), &QHeaderView::sectionPressed, this,
                [this, which] { grid_Click(which); });
        connect(g, &QAbstractItemView::doubleClicked, this,
                [this, which](const QModelIndex &index) { grid_DblClick(which, index.row()); });
    }
    ui->sprJob->installEventFilter(this);
    connect(ui->cmdShow, &QPushButton::clicked, this, &frmHistory::cmdShow_Click);
    connect(ui->cmdClear_0, &QPushButton::clicked, this, [this] { cmdClear_Click(0); });
    connect(ui->cmdClear_1, &QPushButton::clicked, this, [this] { cmdClear_Click(1); });
    connect(ui->cmdHistoryPrint, &QPushButton::clicked, this, &frmHistory::cmdHistoryPrint_Click);
    connect(ui->cmdPrint, &QPushButton::clicked, this, &frmHistory::cmdPrint_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(&WindowRegistry::instance(), &WindowRegistry::lookupChanged, this, &frmHistory::lookupChanged);

    fillCustomers();
    fillParts();
    ui->dbcPart->setEditText(QString());
    connect(ui->dbcCustomer, &QComboBox::editTextChanged, this, &frmHistory::dbcCustomer_Change);

    // Opens on the most recent job: its customer and part number.
    QSqlQuery last(MainDatabase());
    if (last.exec(QStringLiteral("SELECT CustID, PartNo FROM Job ORDER BY JobNo DESC LIMIT 1")) &&
        last.next()) {
        const int index = ui->dbcCustomer->findData(last.value(0).toLongLong());
        ui->dbcCustomer->setCurrentIndex(index);
        if (index < 0)
            ui->dbcCustomer->setEditText(QString());
        dbcCustomer_Change();
        ui->dbcPart->setEditText(last.value(1).toString());
        cmdShow_Click();
    }
}

frmHistory::~frmHistory() {
    dropHistory();
}

Grid *frmHistory::grid(HistoryGrid which) const {
    switch (which) {
    case HistoryGrid::Job:
        return ui->sprJob;
    case HistoryGrid::Estimate:
        return ui->sprEstimate;
    case HistoryGrid::RFQ:
        return ui->sprRFQ;
    case HistoryGrid::PO:
        break;
    }
    return ui->sprPO;
}

QString frmHistory::gridTitle(HistoryGrid which) const {
    switch (which) {
    case HistoryGrid::Job:
        return ui->lblJobTitle->text();
    case HistoryGrid::Estimate:
        return ui->lblEstimateTitle->text();
    case HistoryGrid::RFQ:
        return ui->lblRFQTitle->text();
    case HistoryGrid::PO:
        break;
    }
    return ui->lblPOTitle->text();
}

HistoryCriteria frmHistory::criteria() const {
    HistoryCriteria criteria;
    criteria.customerName = ui->dbcCustomer->currentText();
    const int index = ui->dbcCustomer->findText(criteria.customerName, Qt::MatchFixedString);
    if (!criteria.customerName.isEmpty() && index >= 0)
        criteria.custId = ui->dbcCustomer->itemData(index).toLongLong();
    criteria.part = ui->dbcPart->currentText();
    return criteria;
}

void frmHistory::fillCustomers() {
    const QSignalBlocker blocker(ui->dbcCustomer);
    const QString text = ui->dbcCustomer->currentText();
    ui->dbcCustomer->clear();
    QSqlQuery query(MainDatabase());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT CustID, Company FROM Customer ORDER BY Company"))) {
        ShowMessage(DatabaseErrorText(query.lastError(), MainDatabase()), QMessageBox::Critical);
        return;
    }
    while (query.next())
        ui->dbcCustomer->addItem(query.value(1).toString(), query.value(0).toLongLong());
    ui->dbcCustomer->setCurrentIndex(ui->dbcCustomer->findText(text, Qt::MatchFixedString));
    ui->dbcCustomer->setEditText(text);
}

void frmHistory::dbcCustomer_Change() {
    fillParts();
    ui->dbcPart->setEditText(QString());
}

void frmHistory::fillParts() {
    QString error;
    const QStringList parts = HistoryPartNumbers(MainDatabase(), criteria().custId, &error);
    if (!error.isEmpty())
        ShowMessage(error, QMessageBox::Critical);
    const QString text = ui->dbcPart->currentText();
    const QSignalBlocker blocker(ui->dbcPart);
    ui->dbcPart->clear();
    ui->dbcPart->addItems(parts);
    ui->dbcPart->setEditText(text);
}

void frmHistory::cmdClear_Click(int index) {
    if (index == 0)
        ui->dbcCustomer->setEditText(QString());
    else
        ui->dbcPart->setEditText(QString());
}

void frmHistory::clearGrids() {
    for (const HistoryGrid which : kGrids)
        grid(which)->clearRows();
}

void frmHistory::cmdShow_Click() {
    WaitCursor wait;
    QString error;
    if (m_historyOpen && !ClearHistory(MainDatabase(), &error)) {
        wait.restore();
        ShowMessage(error, QMessageBox::Critical);
        return;
    }
    clearGrids();
    m_listed.reset();
    if (ui->dbcPart->currentText() == QLatin1String("*"))
        ui->dbcPart->setEditText(QString());
    const HistoryCriteria shown = criteria();
    if (ChooseHistoryListing(shown) == HistoryListing::None) {
        wait.restore();
        ShowMessage(QStringLiteral("You must select some criteria before displaying records!"),
                    QMessageBox::Warning, QMessageBox::Ok, QStringLiteral("System Message"));
        return;
    }
    m_listed = shown;
    ui->lblJobTitle->setText(HistoryTitle(HistoryGrid::Job, shown));
    ui->lblEstimateTitle->setText(HistoryTitle(HistoryGrid::Estimate, shown));
    ui->lblRFQTitle->setText(HistoryTitle(HistoryGrid::RFQ, shown));
    ui->lblPOTitle->setText(HistoryTitle(HistoryGrid::PO, shown));
    for (const HistoryGrid which : kGrids)
        loadGrid(which);
    if (m_historyOpen && !WriteHistoryRows(MainDatabase(), shown, &error)) {
        wait.restore();
        ShowMessage(error, QMessageBox::Critical);
    }
}

void frmHistory::loadGrid(HistoryGrid which) {
    Grid *g = grid(which);
    g->clearRows();
    if (!m_listed)
        return;
    const std::optional<HistoryQuery> list = HistoryListQuery(which, *m_listed);
    if (!list)
        return;
    // Kept prepared: on a server each preparation is a round trip, and a listing runs four.
    KeptStatement query(MainDatabase());
    QString error;
    if (!query.run(list->sql, list->values, &error)) {
        ShowMessage(error, QMessageBox::Critical);
        return;
    }
    // The day and the amounts are put as they show while the rows are made, so the grid is filled
    // once rather than told of a change for every cell.
    const int dateColumn = dateColumnOf(which);
    const QList<int> money = moneyColumnsOf(which);
    g->loadRows(query.query(), QString(), [&](GridLoadingRow &row) {
        if (dateColumn >= 0)
            row.setValue(dateColumn, dayText(row.value(dateColumn)));
        for (const int c : money) {
            if (!m_showMoney)
                row.setValue(c, QVariant());
            else if (which == HistoryGrid::Job)
                row.setValue(c, Money::fromSql(row.value(c)).format(CurrencySymbol, 4));
        }
    });
}

void frmHistory::cmdHistoryPrint_Click() {
    if (!m_historyOpen || HistoryRowCount(MainDatabase()) <= 0) {
        ShowMessage(QStringLiteral("There are no Records Displayed to Print!"), QMessageBox::Warning,
                    QMessageBox::Ok, QStringLiteral("Error!"));
        return;
    }
    WaitCursor wait;
    PreviewReport(m_crp, QStringLiteral("History.rpt"), QString(), QStringLiteral("History Records"));
}

void frmHistory::grid_Click(HistoryGrid which) {
    m_reportModule = HistoryReportModule(which);
    ui->dbcReport->clear();
    QSqlQuery query(MainDatabase());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT Name, FileName FROM Reports WHERE Module = ? ORDER BY Name"));
    query.addBindValue(m_reportModule);
    if (!query.exec()) {
        ShowMessage(DatabaseErrorText(query.lastError(), MainDatabase()), QMessageBox::Critical);
        return;
    }
    while (query.next())
        ui->dbcReport->addItem(query.value(0).toString(), query.value(1).toString());
    ui->dbcReport->setCurrentIndex(-1);
    ui->dbcReport->setEditText(QString());
}

void frmHistory::cmdPrint_Click() {
    const QString chosen = ui->dbcReport->currentText();
    if (m_reportModule.isEmpty() || chosen.isEmpty())
        return;
    const std::optional<HistoryGrid> which = HistoryGridOfModule(m_reportModule);
    if (!which)
        return;
    Grid *g = grid(*which);
    const QList<int> rows = g->selectedRows();
    if (rows.isEmpty() || g->rowCount() == 0 || g->value(0, 0).toString().isEmpty()) {
        ShowMessage(QStringLiteral("No Records Selected!"), QMessageBox::Warning, QMessageBox::Ok,
                    QStringLiteral("Error"));
        return;
    }
    QStringList keys;
    for (const int row : rows)
        keys << g->value(row, 0).toString();
    const int index = ui->dbcReport->findText(chosen, Qt::MatchFixedString);
    const QString fileName = index >= 0 ? ui->dbcReport->itemData(index).toString() : QString();
    WaitCursor wait;
    PreviewReport(m_crp, fileName, HistorySelectionFormula(*which, keys), QStringLiteral("Selected Records"));
}

void frmHistory::grid_DblClick(HistoryGrid which, int row) {
    Grid *g = grid(which);
    if (row < 0 || row >= g->rowCount())
        return;
    // A quotation request is keyed by its text ("57-12", the group and the vendor); the group
    // is the text before its first hyphen, so the key alone finds both.
    if (which == HistoryGrid::RFQ)
        OpenRecordIn(targetOf(which), g->text(row, 0), this);
    else
        OpenRecordIn(targetOf(which), g->value(row, 0).toLongLong(), this);
}

void frmHistory::lookupChanged(const QString &table) {
    if (table.compare(QLatin1String("Customer"), Qt::CaseInsensitive) == 0) {
        fillCustomers();
    } else if (table.compare(QLatin1String("Job"), Qt::CaseInsensitive) == 0) {
        loadGrid(HistoryGrid::Job);
        fillParts();
    } else if (table.compare(QLatin1String("Estimate"), Qt::CaseInsensitive) == 0) {
        loadGrid(HistoryGrid::Estimate);
        fillParts();
    } else if (table.compare(QLatin1String("RFQItem"), Qt::CaseInsensitive) == 0) {
        loadGrid(HistoryGrid::RFQ);
    } else if (table.compare(QLatin1String("POItem"), Qt::CaseInsensitive) == 0) {
        loadGrid(HistoryGrid::PO);
    }
}

void frmHistory::dropHistory() {
    if (!m_historyOpen)
        return;
    m_historyOpen = false;
    QString error;
    if (!DropHistoryTable(MainDatabase(), &error))
        qWarning("the history list was not dropped: %s", qPrintable(error));
}

void frmHistory::closeEvent(QCloseEvent *event) {
    dropHistory();
    clearGrids();
    event->accept();
}

bool frmHistory::eventFilter(QObject *watched, QEvent *event) {
    // The columns follow the job grid's width, known once the layout has sized it.
    if (watched == ui->sprJob && event->type() == QEvent::Resize)
        layoutColumns();
    return QWidget::eventFilter(watched, event);
}

void frmHistory::layoutColumns() {
    // Every grid shares out the width of the job grid the same way.
    const int width = ui->sprJob->width() - ui->sprJob->verticalHeader()->width() - 24;
    if (width <= 0)
        return;
    for (const HistoryGrid which : kGrids) {
        Grid *g = grid(which);
        const QList<double> shares = sharesOf(which);
        int used = 0;
        int rest = -1;
        for (int c = 0; c < shares.size(); ++c) {
            if (shares[c] == 0) {
                rest = c;
                continue;
            }
            const int w = qRound(width * shares[c]);
            g->setColumnWidth(c, w);
            used += w;
        }
        if (rest >= 0)
            g->setColumnWidth(rest, qMax(40, width - used));
    }
}
