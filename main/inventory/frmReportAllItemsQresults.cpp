#include "frmReportAllItemsQresults.h"

#include "Globals.h"
#include "ListedItemModel.h"
#include "MessageBox.h"
#include "ReportPreview.h"
#include "WaitCursor.h"
#include "WindowCatalogue.h"
#include "WindowPlacement.h"
#include "ui_frmReportAllItemsQresults.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace {

enum Column {
    DescriptionColumn,
    LocationColumn,
    TypeColumn,
    PartNumberColumn,
    ManufacturerColumn,
    QuantityColumn,
    IdColumn
};

const QString kNoDefaultText = QStringLiteral(
    "You do not have a Default Report specified for this Module or the Default Report is missing!");

void sayNoDefault() {
    ShowMessage(kNoDefaultText, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("No Default Report"));
}

} // namespace

frmReportAllItemsQresults::frmReportAllItemsQresults(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmReportAllItemsQresults>()) {
    ui->setupUi(this);
    using Field = ListedItemModel::Field;
    m_model = new ListedItemModel({{Field::Description, QStringLiteral("Description")},
                                   {Field::Location, QStringLiteral("Location")},
                                   {Field::Type, QStringLiteral("Type")},
                                   {Field::PartNumber, QStringLiteral("Part Number")},
                                   {Field::Manufacturer, QStringLiteral("Manufacturer")},
                                   {Field::Quantity, QStringLiteral("Quantity")},
                                   {Field::ID, QStringLiteral("ID")}},
                                  this);
    m_model->attach(ui->sprItemFound, QAbstractItemView::ExtendedSelection);
    // The ID is there for the report selection, not to be read.
    ui->sprItemFound->setColumnHidden(m_model->columnOf(Field::ID), true);

    connect(ui->dbcReport, &QComboBox::currentIndexChanged, this,
            &frmReportAllItemsQresults::dbcReport_Change);
    connect(ui->cmdPrintScr, &QPushButton::clicked, this, &frmReportAllItemsQresults::cmdPrintScr_Click);
    connect(ui->cmdPrintSel, &QPushButton::clicked, this, &frmReportAllItemsQresults::cmdPrintSel_Click);
    connect(ui->cmdRedo, &QPushButton::clicked, this, &frmReportAllItemsQresults::cmdRedo_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

frmReportAllItemsQresults::~frmReportAllItemsQresults() = default;

QTableView *frmReportAllItemsQresults::grid() const {
    return ui->sprItemFound;
}

void frmReportAllItemsQresults::showEvent(QShowEvent *event) {
    if (!m_placed) {
        m_placed = true;
        CentreInWorkspace(this);
    }
    QWidget::showEvent(event);
}

bool frmReportAllItemsQresults::startUp(const ItemResults &results) {
    m_results = results;
    m_model->setRows(results.rows);
    ui->fraResults->setTitle(QStringLiteral(" %1 Records Found Matching Query.").arg(results.rows.size()));

    QString error;
    std::optional<QList<InventoryReport>> reports = ReadInventoryReports(MainDatabase(), &error);
    {
        const QSignalBlocker quiet(ui->dbcReport);
        ui->dbcReport->clear();
        m_reports = reports.value_or(QList<InventoryReport>());
        for (const InventoryReport &report : std::as_const(m_reports))
            ui->dbcReport->addItem(report.name);
        ui->dbcReport->setCurrentIndex(-1);
    }
    ui->lbldesc->clear();
    dbcReport_Change();
    if (!reports) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("System Message"));
        return false;
    }
    const int preset = DefaultInventoryReport(m_reports);
    if (preset < 0) {
        sayNoDefault();
        return false;
    }
    ui->dbcReport->setCurrentIndex(preset);
    return true;
}

const InventoryReport *frmReportAllItemsQresults::chosenReport() const {
    const int index = ui->dbcReport->currentIndex();
    return index >= 0 && index < m_reports.size() ? &m_reports[index] : nullptr;
}

void frmReportAllItemsQresults::dbcReport_Change() {
    const InventoryReport *report = chosenReport();
    ui->lbldesc->setText(report ? report->description : QString());
    const bool chosen = report && !ui->dbcReport->currentText().trimmed().isEmpty();
    ui->cmdPrintScr->setEnabled(chosen);
    ui->cmdPrintSel->setEnabled(chosen);
}

QString frmReportAllItemsQresults::selectionFormula(const QList<int> &rows) const {
    const InventoryReport *report = chosenReport();
    QList<qint64> ids;
    ids.reserve(rows.size());
    for (const int row : rows)
        ids << m_model->itemId(row);
    return ItemReportFormula(ids, report ? report->module : QString(), m_results.dates);
}

void frmReportAllItemsQresults::print(const QList<int> &rows, const QString &title) {
    const InventoryReport *report = chosenReport();
    if (!report)
        return;
    WaitCursor wait;
    PreviewReport(m_crp, report->fileName, selectionFormula(rows), title);
}

void frmReportAllItemsQresults::cmdPrintScr_Click() {
    // A formula without a term would print every item, not the ones listed.
    if (m_model->rowCount() == 0) {
        ShowMessage(QStringLiteral("There are no Records Displayed to Print!"), QMessageBox::Warning,
                    QMessageBox::Ok, QStringLiteral("Error!"));
        return;
    }
    QList<int> rows;
    for (int row = 0; row < m_model->rowCount(); ++row)
        rows << row;
    print(rows, QStringLiteral("Query Results"));
}

void frmReportAllItemsQresults::cmdPrintSel_Click() {
    // In the order of the list, whatever the order they were selected in.
    QList<int> rows;
    for (const QModelIndex &index : ui->sprItemFound->selectionModel()->selectedIndexes()) {
        if (!rows.contains(index.row()))
            rows << index.row();
    }
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty()) {
        ShowMessage(QStringLiteral("No Records Selected!"), QMessageBox::Information, QMessageBox::Ok,
                    QStringLiteral("System Message"));
        return;
    }
    print(rows, QStringLiteral("Selected Records"));
}

void frmReportAllItemsQresults::cmdRedo_Click() {
    QWidget *opener = parentWidget() ? parentWidget()->window() : nullptr;
    close();
    OpenWindow(QStringLiteral("frmQueryTypeLoc"), opener);
}

bool OpenItemResults(const ItemResults &results, QWidget *parent) {
    // Without a default report the window is not opened at all, and its caller stays as it was.
    QString error;
    const std::optional<QList<InventoryReport>> reports = ReadInventoryReports(MainDatabase(), &error);
    if (!reports) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("System Message"));
        return false;
    }
    if (DefaultInventoryReport(*reports) < 0) {
        sayNoDefault();
        return false;
    }
    auto *window = OpenWindow<frmReportAllItemsQresults>(kItemResultsWindow.toString(), parent);
    return window && window->startUp(results);
}
