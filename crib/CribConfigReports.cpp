#include "CribConfigReports.h"

#include "CribQueries.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ReportCatalogue.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"
#include "frmNewReport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Crib {

namespace {

enum Column { ColId, ColName, ColDescription, ColOem, ColDefault, ColumnCount };

const QString kProgramTitle = QStringLiteral("Cribhall");

QTableWidgetItem *cell(const QString &text, bool editable) {
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | (editable ? Qt::ItemIsEditable : Qt::NoItemFlags));
    return item;
}

QString yesNo(bool value) {
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

void showError(const QString &error) {
    ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("System Message"));
}

QPushButton *button(const QString &text, const QString &name, QWidget *parent) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmConfigReports::frmConfigReports(QWidget *parent)
    : QWidget(parent), m_modules(new QComboBox(this)), m_grid(new QTableWidget(0, ColumnCount, this)) {
    setObjectName(QStringLiteral("frmConfigReports"));
    setWindowTitle(QStringLiteral("Configure Reports"));
    CentreInWorkspaceWhenFirstShown(this);
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *label = new QLabel(QStringLiteral("Report Type"), frame);
    label->setObjectName(QStringLiteral("Label1"));
    m_modules->setObjectName(QStringLiteral("dbcRtype"));
    m_modules->addItems(CribReportModules());
    m_grid->setObjectName(QStringLiteral("dbgReport"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Description"),
                                       QStringLiteral("OEM"), QStringLiteral("Default")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // The design's column widths, twips at the screen's resolution.
    const int twipsColumns[ColumnCount] = {870, 1995, 3735, 870, 855};
    for (int c = 0; c < ColumnCount; ++c)
        m_grid->setColumnWidth(c, twipsColumns[c] * logicalDpiX() / 1440);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_modules, 0, 1);
    grid->addWidget(m_grid, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    auto *add = button(QStringLiteral("&Import"), QStringLiteral("cmdAdd"), this);
    auto *remove = button(QStringLiteral("&Remove"), QStringLiteral("cmdRemove"), this);
    auto *makeDefault = button(QStringLiteral("&Set as Default"), QStringLiteral("cmdDefault"), this);
    auto *done = button(QStringLiteral("&Done"), QStringLiteral("cmdDone"), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {add, remove, makeDefault, done})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &frmConfigReports::cmdAdd_Click);
    connect(remove, &QPushButton::clicked, this, &frmConfigReports::cmdRemove_Click);
    connect(makeDefault, &QPushButton::clicked, this, &frmConfigReports::cmdDefault_Click);
    connect(done, &QPushButton::clicked, this, &frmConfigReports::cmdDone_Click);
    connect(m_grid, &QTableWidget::itemChanged, this, &frmConfigReports::cellEdited);

    // Twips of the design (client area 8580 x 4440) at the screen's resolution.
    setMinimumSize(8580 * logicalDpiX() / 1440, 4440 * logicalDpiY() / 1440);
    m_modules->setCurrentIndex(-1);
    connect(m_modules, &QComboBox::currentIndexChanged, this, &frmConfigReports::dbcRtype_Click);
    m_modules->setCurrentText(kToolsOutModule);
}

frmConfigReports::~frmConfigReports() = default;

QString frmConfigReports::module() const {
    return m_modules->currentText();
}

void frmConfigReports::dbcRtype_Click() {
    refresh();
}

void frmConfigReports::refresh() {
    const QString listed = module();
    if (listed.isEmpty())
        return;
    const int selected = selectedRow();
    const qint64 keep = selected < 0 ? 0 : rowId(selected);
    m_filling = true;
    m_grid->clearSelection();
    m_grid->setRowCount(0);
    QString error;
    const std::optional<QList<ReportEntry>> reports = ReportsOfModule(MainDatabase(), listed, &error);
    if (!reports) {
        m_filling = false;
        showError(error);
        return;
    }
    m_grid->setRowCount(int(reports->size()));
    const QLocale locale;
    for (int row = 0; row < reports->size(); ++row) {
        const ReportEntry &r = reports->at(row);
        QTableWidgetItem *id = cell(locale.toString(double(r.id), 'f', 2), false);
        id->setData(Qt::UserRole, r.id);
        id->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(row, ColId, id);
        m_grid->setItem(row, ColName, cell(r.name, true));
        m_grid->setItem(row, ColDescription, cell(r.description, true));
        m_grid->setItem(row, ColOem, cell(yesNo(r.oem), false));
        m_grid->setItem(row, ColDefault, cell(yesNo(r.isDefault), false));
        if (keep != 0 && r.id == keep)
            m_grid->selectRow(row);
    }
    m_filling = false;
}

int frmConfigReports::selectedRow() const {
    QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    // Several rows selected: the first of them.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    return rows.first().row();
}

qint64 frmConfigReports::rowId(int row) const {
    const QTableWidgetItem *item = m_grid->item(row, ColId);
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

void frmConfigReports::cellEdited(QTableWidgetItem *item) {
    if (m_filling || !item || (item->column() != ColName && item->column() != ColDescription))
        return;
    const int row = item->row();
    QString error;
    if (!RenameReport(MainDatabase(), rowId(row), m_grid->item(row, ColName)->text(),
                      m_grid->item(row, ColDescription)->text(), &error)) {
        showError(error);
        refresh();
    }
}

void frmConfigReports::cmdDefault_Click() {
    const int row = selectedRow();
    if (row < 0) {
        ShowMessage(QStringLiteral("Nothing Selected!."), QMessageBox::Information, QMessageBox::Ok,
                    QStringLiteral("Selection Error"));
        return;
    }
    // The question names the report it acts on.
    if (ShowMessage(QStringLiteral("Set ") + m_grid->item(row, ColName)->text() + QStringLiteral(" As Default for ") +
                        module() + QStringLiteral("?"),
                    QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel, kProgramTitle) != QMessageBox::Ok)
        return;
    QString error;
    if (!SetDefaultReport(MainDatabase(), module(), rowId(row), &error))
        showError(error);
    refresh();
}

void frmConfigReports::cmdRemove_Click() {
    const int row = selectedRow();
    if (row < 0) {
        ShowMessage(QStringLiteral("Nothing Selected to Remove!."), QMessageBox::Information, QMessageBox::Ok,
                    QStringLiteral("Selection Error"));
        return;
    }
    if (ShowMessage(QStringLiteral("Delete This Record?"), QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                    kProgramTitle) != QMessageBox::Ok)
        return;
    QString error;
    switch (RemoveReport(MainDatabase(), rowId(row), &error)) {
    case RemoveReportResult::Removed:
    case RemoveReportResult::Missing:
        break;
    case RemoveReportResult::Oem:
        ShowMessage(QStringLiteral("You Cannot Delete OEM Reports!."), QMessageBox::Information, QMessageBox::Ok,
                    QStringLiteral("Delete Error"));
        break;
    case RemoveReportResult::Failed:
        showError(error);
        break;
    }
    refresh();
}

void frmConfigReports::cmdAdd_Click() {
    frmNewReport dialog(this);
    dialog.reportType = module();
    dialog.reportTypes = CribReportModules();
    dialog.systemMessages = true;
    dialog.startUp();
    if (dialog.imported)
        refresh();
}

void frmConfigReports::cmdDone_Click() {
    close();
}

frmConfigReports *ShowConfigReports() {
    return WindowRegistry::instance().open<frmConfigReports>(QStringLiteral("frmConfigReports"));
}

} // namespace Crib
