#include "ConfigReportsWindow.h"

#include "ColumnFit.h"
#include "Globals.h"
#include "Help.h"
#include "MessageBox.h"
#include "WindowPlacement.h"
#include "frmNewReport.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

enum Column { ColId, ColName, ColDescription, ColOem, ColDefault, ColModule };

// Room the grid keeps for its frame and vertical scroll bar, and for each column's grid line, when
// its columns share its width.
constexpr int kGridChrome = 32;
constexpr int kGridLine = 1;
constexpr int kRowHeaderWidth = 15;

struct Command {
    const char *name;
    const char *caption;
    void (ConfigReportsWindow::*run)();
};

constexpr Command kCommands[] = {
    {"cmdAdd", "&Import", &ConfigReportsWindow::cmdAdd_Click},
    {"cmdRemove", "&Remove", &ConfigReportsWindow::cmdRemove_Click},
    {"cmdDefault", "&Set as Default", &ConfigReportsWindow::cmdDefault_Click},
    {"cmdDone", "&Done", &ConfigReportsWindow::cmdDone_Click},
};

QTableWidgetItem *cell(const QString &text, bool editable) {
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                   (editable ? Qt::ItemIsEditable : Qt::NoItemFlags));
    return item;
}

} // namespace

ConfigReportsWindow::ConfigReportsWindow(const ConfigReportsLook &look, QWidget *parent)
    : QWidget(parent), m_look(look), m_types(new QComboBox(this)), m_grid(new QTableWidget(this)) {
    setObjectName(QStringLiteral("frmConfigReports"));
    setWindowTitle(QStringLiteral("Configure Reports"));
    m_types->setObjectName(QStringLiteral("dbcRtype"));
    m_types->setEditable(false);
    m_types->addItems(m_look.types);
    m_grid->setObjectName(m_look.gridName);
    setUpGrid();
    buildLayout();
    if (m_look.fixedSize.isValid())
        setFixedSize(m_look.fixedSize);
    else
        setMinimumSize(m_look.minimumTwips.width() * logicalDpiX() / 1440,
                       m_look.minimumTwips.height() * logicalDpiY() / 1440);
    CentreInWorkspaceWhenFirstShown(this);

    if (m_look.helpTopic != 0) {
        auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
        help->setContext(Qt::WidgetWithChildrenShortcut);
        connect(help, &QShortcut::activated, this,
                [topic = m_look.helpTopic] { ShowHelp(ProgramFolder, topic); });
    }
    connect(m_grid, &QTableWidget::itemChanged, this, &ConfigReportsWindow::cellEdited);

    m_types->setCurrentIndex(-1);
    connect(m_types, &QComboBox::currentIndexChanged, this, &ConfigReportsWindow::dbcRtype_Click);
    m_types->setCurrentText(m_look.firstType);
}

ConfigReportsWindow::~ConfigReportsWindow() = default;

void ConfigReportsWindow::setUpGrid() {
    QStringList headers{QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Description"),
                        QStringLiteral("OEM"), QStringLiteral("Default")};
    // A type lists several modules; its rows carry theirs, out of sight.
    if (!m_look.exactModules)
        headers << QStringLiteral("Module");
    m_grid->setColumnCount(int(headers.size()));
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(m_look.severalRows ? QAbstractItemView::ExtendedSelection
                                                : QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(m_look.editInPlace
                                ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed
                                : QAbstractItemView::NoEditTriggers);
    if (!m_look.exactModules)
        m_grid->setColumnHidden(ColModule, true);
    if (!m_look.columnTwips.isEmpty()) {
        for (int c = 0; c < m_look.columnTwips.size() && c < m_grid->columnCount(); ++c)
            m_grid->setColumnWidth(c, m_look.columnTwips.at(c) * logicalDpiX() / 1440);
        m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
        return;
    }
    m_grid->setColumnHidden(ColId, true);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->verticalHeader()->setFixedWidth(kRowHeaderWidth);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->installEventFilter(this);
    // Captions and names read whole, wider than their shares when they need it.
    ColumnFit::install(m_grid);
}

void ConfigReportsWindow::buildLayout() {
    auto *label = new QLabel(QStringLiteral("Report Type"));
    label->setObjectName(m_look.labelName);
    label->setBuddy(m_types);
    QWidget *listArea = this;
    auto *layout = new QVBoxLayout(this);
    if (!m_look.frameName.isEmpty()) {
        auto *frame = new QGroupBox(this);
        frame->setObjectName(m_look.frameName);
        layout->addWidget(frame, 1);
        listArea = frame;
    }
    auto *list = new QGridLayout;
    list->addWidget(label, 0, 0);
    list->addWidget(m_types, 0, 1);
    list->addWidget(m_grid, 1, 0, 1, 3);
    if (m_look.typeListWidth > 0) {
        m_types->setMinimumWidth(m_look.typeListWidth);
        list->setColumnStretch(2, 1);
    } else {
        list->setColumnStretch(1, 1);
    }
    if (listArea == this)
        layout->addLayout(list, 1);
    else
        listArea->setLayout(list);

    auto *buttons = new QHBoxLayout;
    for (const QString &name : m_look.buttons) {
        if (name.isEmpty()) {
            buttons->addStretch();
            continue;
        }
        const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                          [&](const Command &c) { return name == QLatin1String(c.name); });
        if (command == std::end(kCommands))
            continue;
        auto *button = new QPushButton(QString::fromLatin1(command->caption), this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, command->run);
    }
    layout->addLayout(buttons);
}

QString ConfigReportsWindow::module() const {
    return m_types->currentText();
}

bool ConfigReportsWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_grid && event->type() == QEvent::Resize)
        Form_Resize();
    return QWidget::eventFilter(watched, event);
}

void ConfigReportsWindow::Form_Resize() {
    const int usable = m_grid->width() - kGridChrome - kGridLine * m_grid->columnCount();
    m_grid->setColumnWidth(ColName, int(std::lround(0.3 * usable)));
    m_grid->setColumnWidth(ColOem, int(std::lround(0.08 * usable)));
    m_grid->setColumnWidth(ColDefault, int(std::lround(0.09 * usable)));
    // Description the rest, of the widths as the grid took them.
    m_grid->setColumnWidth(ColDescription,
                           std::max(0, usable - m_grid->columnWidth(ColName) - m_grid->columnWidth(ColOem) -
                                           m_grid->columnWidth(ColDefault)));
}

void ConfigReportsWindow::dbcRtype_Click() {
    refresh();
}

std::optional<QList<ReportEntry>> ConfigReportsWindow::readReports(const QString &listed,
                                                                   QString *error) const {
    return m_look.exactModules ? ReportsOfModule(MainDatabase(), listed, error)
                               : ReportsOfType(MainDatabase(), listed, error);
}

void ConfigReportsWindow::refresh() {
    const QString listed = module();
    if (listed.isEmpty())
        return;
    const int selected = selectedRow();
    const qint64 keep = selected < 0 ? 0 : rowId(selected);
    m_filling = true;
    m_grid->clearSelection();
    m_grid->setRowCount(0);
    m_rows.clear();
    QString error;
    std::optional<QList<ReportEntry>> reports = readReports(listed, &error);
    if (!reports) {
        m_filling = false;
        showError(error);
        return;
    }
    m_rows = std::move(*reports);
    m_grid->setRowCount(int(m_rows.size()));
    for (int row = 0; row < m_rows.size(); ++row) {
        fillRow(row, m_rows.at(row));
        if (keep != 0 && m_rows.at(row).id == keep)
            m_grid->selectRow(row);
    }
    m_filling = false;
}

void ConfigReportsWindow::fillRow(int row, const ReportEntry &report) {
    const bool idShown = !m_look.columnTwips.isEmpty();
    // A shown ID reads as a number in the "Standard" format; a hidden one is the bare key.
    QTableWidgetItem *id =
        cell(idShown ? QLocale().toString(double(report.id), 'f', 2) : QString::number(report.id), false);
    if (idShown)
        id->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setItem(row, ColId, id);
    m_grid->setItem(row, ColName, cell(report.name, m_look.editInPlace));
    m_grid->setItem(row, ColDescription, cell(report.description, m_look.editInPlace));
    m_grid->setItem(row, ColOem, yesNoCell(report.oem));
    m_grid->setItem(row, ColDefault, yesNoCell(report.isDefault));
    if (!m_look.exactModules)
        m_grid->setItem(row, ColModule, cell(report.module, false));
}

QTableWidgetItem *ConfigReportsWindow::yesNoCell(bool value) const {
    if (!m_look.tickCells)
        return cell(value ? QStringLiteral("Yes") : QStringLiteral("No"), false);
    // A tick box the user sees but cannot change.
    QTableWidgetItem *item = cell(QString(), false);
    item->setCheckState(value ? Qt::Checked : Qt::Unchecked);
    return item;
}

int ConfigReportsWindow::selectedRow() const {
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    return std::min_element(rows.begin(), rows.end(),
                            [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); })
        ->row();
}

qint64 ConfigReportsWindow::rowId(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).id : 0;
}

void ConfigReportsWindow::cellEdited(QTableWidgetItem *item) {
    if (m_filling || !m_look.editInPlace || !item ||
        (item->column() != ColName && item->column() != ColDescription))
        return;
    const int row = item->row();
    QString error;
    if (!RenameReport(MainDatabase(), rowId(row), m_grid->item(row, ColName)->text(),
                      m_grid->item(row, ColDescription)->text(), &error)) {
        showError(error);
        refresh();
    }
}

void ConfigReportsWindow::refuse(const QString &text, const QString &title) const {
    ShowMessage(text, m_look.refusalIcon, QMessageBox::Ok, title);
}

bool ConfigReportsWindow::confirm(const QString &question) const {
    return ShowMessage(question, QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                       m_look.programTitle) == QMessageBox::Ok;
}

void ConfigReportsWindow::showError(const QString &error) const {
    ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok,
                m_look.systemMessages ? QStringLiteral("System Message") : QString());
}

void ConfigReportsWindow::cmdDefault_Click() {
    const int row = selectedRow();
    if (row < 0) {
        refuse(QStringLiteral("Nothing Selected!."), m_look.nothingSelectedTitle);
        return;
    }
    // The question names the report it acts on.
    const QString listed = module();
    if (!confirm(QStringLiteral("Set ") + m_grid->item(row, ColName)->text() +
                 QStringLiteral(" As Default for ") + listed + QStringLiteral("?")))
        return;
    QString error;
    if (!SetDefaultReport(MainDatabase(), listed, rowId(row), &error))
        showError(error);
    refresh();
}

void ConfigReportsWindow::cmdRemove_Click() {
    const int row = selectedRow();
    if (row < 0) {
        refuse(QStringLiteral("Nothing Selected to Remove!."), QStringLiteral("Selection Error"));
        return;
    }
    const auto refuseOem = [this] {
        refuse(QStringLiteral("You Cannot Delete OEM Reports!."), QStringLiteral("Delete Error"));
    };
    const qint64 id = rowId(row);
    QString error;
    if (m_look.oemRefusedBeforeAsking) {
        // The grid is a snapshot; the row as stored now decides as well.
        const std::optional<ReportEntry> stored = FindReport(MainDatabase(), id, &error);
        if (!error.isEmpty()) {
            showError(error);
            return;
        }
        if (m_rows.at(row).oem || (stored && stored->oem)) {
            refuseOem();
            return;
        }
    }
    if (!confirm(QStringLiteral("Delete This Record?")))
        return;
    switch (RemoveReport(MainDatabase(), id, &error)) {
    case RemoveReportResult::Removed:
    case RemoveReportResult::Missing:
        break;
    case RemoveReportResult::Oem:
        refuseOem();
        break;
    case RemoveReportResult::Failed:
        showError(error);
        break;
    }
    refresh();
}

void ConfigReportsWindow::cmdAdd_Click() {
    frmNewReport dialog(this);
    dialog.reportType = module();
    if (m_look.systemMessages) {
        dialog.reportTypes = m_look.types;
        dialog.systemMessages = true;
    }
    dialog.startUp();
    if (dialog.imported)
        refresh();
}

void ConfigReportsWindow::cmdDone_Click() {
    close();
}
