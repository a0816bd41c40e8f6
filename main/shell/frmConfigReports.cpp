#include "frmConfigReports.h"

#include "ColumnFit.h"
#include "Globals.h"
#include "Help.h"
#include "MessageBox.h"
#include "ReportCatalogue.h"
#include "WindowPlacement.h"
#include "frmNewReport.h"
#include "ui_frmConfigReports.h"

#include <QEvent>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <cmath>

namespace {
enum Column { ColId, ColName, ColDescription, ColOem, ColDefault, ColModule, ColumnCount };

constexpr int kHelpTopic = 7000;
// Room the grid keeps for its frame and vertical scroll bar, and for each column's grid line.
constexpr int kGridChrome = 32;
constexpr int kGridLine = 1;
constexpr int kRowHeaderWidth = 15;

QTableWidgetItem *textItem(const QString &text) {
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// A yes/no cell: a check box the user sees but cannot change.
QTableWidgetItem *checkItem(bool checked) {
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

void showDatabaseError(const QString &error) {
    ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok);
}
} // namespace

frmConfigReports::frmConfigReports(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmConfigReports>()) {
    ui->setupUi(this);
    setFixedSize(size());
    CentreInWorkspaceWhenFirstShown(this);

    QTableWidget *grid = ui->sprReport;
    grid->setColumnHidden(ColId, true);
    grid->setColumnHidden(ColModule, true);
    grid->verticalHeader()->setFixedWidth(kRowHeaderWidth);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->installEventFilter(this);
    // Captions and names read whole, wider than their shares when they need it.
    ColumnFit::install(grid);

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, this, [] { ShowHelp(ProgramFolder, kHelpTopic); });

    connect(ui->cmdDefault, &QPushButton::clicked, this, &frmConfigReports::cmdDefault_Click);
    connect(ui->cmdRemove, &QPushButton::clicked, this, &frmConfigReports::cmdRemove_Click);
    connect(ui->cmdDone, &QPushButton::clicked, this, &frmConfigReports::cmdDone_Click);
    connect(ui->cmdAdd, &QPushButton::clicked, this, &frmConfigReports::cmdAdd_Click);

    ui->dbcRtype->addItems(ReportTypes());
    ui->dbcRtype->setCurrentIndex(-1);
    connect(ui->dbcRtype, &QComboBox::currentIndexChanged, this, &frmConfigReports::dbcRtype_Click);
    ui->dbcRtype->setCurrentText(QStringLiteral("Customer"));
}

frmConfigReports::~frmConfigReports() = default;

QString frmConfigReports::reportType() const {
    return ui->dbcRtype->currentText();
}

bool frmConfigReports::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui->sprReport && event->type() == QEvent::Resize)
        Form_Resize();
    return QWidget::eventFilter(watched, event);
}

void frmConfigReports::Form_Resize() {
    // Name, OEM and Default take fixed shares of the grid's usable width; Description the rest.
    QTableWidget *grid = ui->sprReport;
    const int usable = grid->width() - kGridChrome - kGridLine * ColumnCount;
    const int name = static_cast<int>(std::lround(0.3 * usable));
    const int oem = static_cast<int>(std::lround(0.08 * usable));
    const int isDefault = static_cast<int>(std::lround(0.09 * usable));
    grid->setColumnWidth(ColName, name);
    grid->setColumnWidth(ColOem, oem);
    grid->setColumnWidth(ColDefault, isDefault);
    grid->setColumnWidth(ColDescription,
                         std::max(0, usable - grid->columnWidth(ColName) - grid->columnWidth(ColOem) -
                                         grid->columnWidth(ColDefault)));
}

void frmConfigReports::dbcRtype_Click() {
    refresh();
}

void frmConfigReports::refresh() {
    const QString type = reportType();
    if (type.isEmpty())
        return;
    QTableWidget *grid = ui->sprReport;
    const int selected = selectedRow();
    const qint64 keep = selected < 0 ? 0 : rowId(selected);
    grid->clearSelection();
    grid->setRowCount(0);

    QString error;
    const std::optional<QList<ReportEntry>> reports = ReportsOfType(MainDatabase(), type, &error);
    if (!reports) {
        showDatabaseError(error);
        return;
    }
    grid->setRowCount(static_cast<int>(reports->size()));
    for (int row = 0; row < reports->size(); ++row) {
        const ReportEntry &r = reports->at(row);
        QTableWidgetItem *id = textItem(QString::number(r.id));
        id->setData(Qt::UserRole, r.id);
        grid->setItem(row, ColId, id);
        grid->setItem(row, ColName, textItem(r.name));
        grid->setItem(row, ColDescription, textItem(r.description));
        grid->setItem(row, ColOem, checkItem(r.oem));
        grid->setItem(row, ColDefault, checkItem(r.isDefault));
        grid->setItem(row, ColModule, textItem(r.module));
        if (keep != 0 && r.id == keep)
            grid->selectRow(row);
    }
}

int frmConfigReports::selectedRow() const {
    const QModelIndexList rows = ui->sprReport->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

qint64 frmConfigReports::rowId(int row) const {
    const QTableWidgetItem *item = ui->sprReport->item(row, ColId);
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

void frmConfigReports::cmdDefault_Click() {
    const int row = selectedRow();
    if (row < 0) {
        ShowMessage(QStringLiteral("Nothing Selected!."), QMessageBox::Warning, QMessageBox::Ok,
                    QStringLiteral("Error"));
        return;
    }
    const QString type = reportType();
    const QString name = ui->sprReport->item(row, ColName)->text();
    if (ShowMessage(QStringLiteral("Set ") + name + QStringLiteral(" As Default for ") + type +
                        QStringLiteral("?"),
                    QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    QString error;
    if (!SetDefaultReport(MainDatabase(), type, rowId(row), &error))
        showDatabaseError(error);
    refresh();
}

void frmConfigReports::cmdRemove_Click() {
    const int row = selectedRow();
    if (row < 0) {
        ShowMessage(QStringLiteral("Nothing Selected to Remove!."), QMessageBox::Warning, QMessageBox::Ok,
                    QStringLiteral("Selection Error"));
        return;
    }
    const auto refuseOem = [] {
        ShowMessage(QStringLiteral("You Cannot Delete OEM Reports!."), QMessageBox::Warning, QMessageBox::Ok,
                    QStringLiteral("Delete Error"));
    };
    const qint64 id = rowId(row);
    // The grid is a snapshot; the row as stored now decides.
    QString error;
    const std::optional<ReportEntry> stored = FindReport(MainDatabase(), id, &error);
    if (!error.isEmpty()) {
        showDatabaseError(error);
        return;
    }
    if (ui->sprReport->item(row, ColOem)->checkState() == Qt::Checked || (stored && stored->oem)) {
        refuseOem();
        return;
    }
    if (ShowMessage(QStringLiteral("Delete This Record?"), QMessageBox::Question,
                    QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    switch (RemoveReport(MainDatabase(), id, &error)) {
    case RemoveReportResult::Removed:
    case RemoveReportResult::Missing:
        break;
    case RemoveReportResult::Oem:
        refuseOem();
        break;
    case RemoveReportResult::Failed:
        showDatabaseError(error);
        break;
    }
    refresh();
}

void frmConfigReports::cmdDone_Click() {
    close();
}

void frmConfigReports::cmdAdd_Click() {
    frmNewReport dialog(this);
    dialog.reportType = reportType();
    dialog.startUp();
    if (dialog.imported)
        refresh();
}
