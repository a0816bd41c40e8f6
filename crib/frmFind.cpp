#include "frmFind.h"

#include "ui_frmFind.h"

#include "MessageBox.h"
#include "clsTools.h"
#include "frmTree.h"
#include "mdiMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTreeWidget>

namespace Crib {

namespace {

const QString kSystemMessage = QStringLiteral("System Message");
constexpr int kTargetRole = Qt::UserRole + 10;

constexpr int px(int twips) {
    return twips / 15;
}

struct ColumnSpec {
    const char *title;
    int twips;
};

QList<ColumnSpec> findColumns(const QString &mode) {
    if (mode == kTypeMode || mode == kLocationMode)
        return {{"Description", 2000},
                {"Part Number", 1440},
                {"Type", 2000},
                {"Location", 2000},
                {"Manufacturer", 1500}};
    if (mode == kCheckedOutMode)
        return {{"Description", 2000}, {"Part Number", 1440}, {"Employee", 2000}, {"Date Out", 1440}};
    if (mode == kScrapMode)
        return {{"Description", 2000},
                {"Part Number", 1440},
                {"Type", 1440},
                {"Job or OH", 1440},
                {"Date Scrapped", 1440}};
    return {};
}

} // namespace

frmFind::frmFind(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmFind>()) {
    ui->setupUi(this);
    m_txtFind = ui->txtFind;
    m_cmdStart = ui->cmdStart;
    m_cmdStop = ui->cmdStop;
    m_cmdGoto = ui->cmdGoto;
    m_list = ui->lstFind;
    m_status = new QLabel(ui->sbrFind);
    m_status->setObjectName(QStringLiteral("sbr1"));
    ui->sbrFind->addWidget(m_status, 1);
    SetFindColumns(kTypeMode);

    connect(m_cmdStart, &QPushButton::clicked, this, &frmFind::cmdStart_Click);
    connect(m_txtFind, &QLineEdit::returnPressed, this, &frmFind::cmdStart_Click);
    connect(m_cmdStop, &QPushButton::clicked, this, &frmFind::cmdStop_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &frmFind::cmdClose_Click);
    connect(m_cmdGoto, &QPushButton::clicked, this, &frmFind::cmdGoto_Click);
    // Esc is the Go To button's, as the window's cancel button.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &frmFind::cmdGoto_Click);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &frmFind::updateGoto);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!m_list->selectedItems().isEmpty())
            GoToFoundItem();
    });
    connect(m_list, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem *item) {
        m_list->setToolTip(item ? QStringLiteral("Double click to go to ") + item->text(0) : QString());
    });
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_sortColumn = column;
        m_sortOn = true;
        m_list->sortItems(m_sortColumn, m_sortOrder);
    });
    resize(px(7000), px(5100));
}

frmFind::~frmFind() = default;

bool frmFind::searching() const {
    return m_tools && m_tools->searching();
}

void frmFind::Startup(const QString &treeMode, mdiMain *mdi) {
    QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    const QSize size(px(7000), px(5100));
    frame->resize(size);
    m_mode = treeMode;
    if (m_started)
        return;
    m_started = true;
    m_tools = new clsTools(this);
    connect(m_tools, &clsTools::ChangeList, this,
            [this] { setStatus(QStringLiteral("Searching... Found: %1").arg(m_list->topLevelItemCount())); });
    if (mdi && frame != this) {
        const QSize client = mdi->workspace()->size();
        frame->move(std::max(0, (client.width() - size.width()) / 2),
                    std::max(0, (client.height() - mdi->toolbarHeight() - size.height()) / 2));
    }
}

void frmFind::SetFindColumns(const QString &mode) {
    const QList<ColumnSpec> columns = findColumns(mode);
    if (columns.isEmpty())
        return;
    QStringList titles;
    for (const ColumnSpec &column : columns)
        titles << QString::fromLatin1(column.title);
    m_list->setColumnCount(int(titles.size()));
    m_list->setHeaderLabels(titles);
    for (int i = 0; i < columns.size(); ++i)
        m_list->setColumnWidth(i, px(columns.at(i).twips));
}

void frmFind::setStatus(const QString &text) {
    m_status->setText(text);
}

void frmFind::updateGoto() {
    m_cmdGoto->setEnabled(!m_list->selectedItems().isEmpty());
}

void frmFind::addRow(const FoundRow &found) {
    auto *item = new QTreeWidgetItem;
    item->setText(0, found.row.text);
    for (int i = 0; i < found.row.cells.size(); ++i)
        item->setText(i + 1, found.row.cells.at(i));
    item->setData(0, frmTree::KeyRole, found.row.key);
    item->setData(0, frmTree::ImageRole, found.row.image);
    item->setData(0, kTargetRole, int(m_targets.size()));
    item->setIcon(0, CribImage(found.row.image));
    m_targets.append(found.target);
    m_list->addTopLevelItem(item);
    if (m_sortOn)
        m_list->sortItems(m_sortColumn, m_sortOrder);
}

void frmFind::cmdStart_Click() {
    if (searching())
        return;
    const QString text = m_txtFind->text();
    if (text.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Please enter the text to find."), QMessageBox::Information,
                    QMessageBox::Ok, kSystemMessage);
        return;
    }
    if (!m_tools)
        return;
    m_cmdStart->setEnabled(false);
    m_cmdStop->setEnabled(true);
    m_list->clear();
    m_targets.clear();
    updateGoto();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QString error;
    const bool ok = m_tools->Find(
        text, m_mode, [this](const FoundRow &row) { addRow(row); },
        [this](const QString &columns) { SetFindColumns(columns); }, &error);
    QApplication::restoreOverrideCursor();
    if (m_closeAsked) {
        close();
        return;
    }
    setStatus(QStringLiteral("%1 item(s) found.").arg(m_list->topLevelItemCount()));
    m_cmdStart->setEnabled(true);
    m_cmdStop->setEnabled(false);
    if (!ok)
        ShowMessage(error, QMessageBox::Information, QMessageBox::Ok, kSystemMessage);
}

void frmFind::cmdStop_Click() {
    if (m_tools)
        m_tools->stop();
    m_cmdStart->setEnabled(true);
    m_cmdStop->setEnabled(false);
}

void frmFind::cmdGoto_Click() {
    if (m_list->selectedItems().isEmpty()) {
        m_cmdGoto->setEnabled(false);
        return;
    }
    GoToFoundItem();
}

void frmFind::GoToFoundItem() {
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const int index = selected.first()->data(0, kTargetRole).toInt();
    if (index < 0 || index >= m_targets.size())
        return;
    emit goToFound(m_targets.at(index));
}

void frmFind::setTreeMode(const QString &mode) {
    m_mode = mode;
}

void frmFind::cmdClose_Click() {
    close();
}

void frmFind::closeEvent(QCloseEvent *event) {
    if (searching()) {
        // The search is still on the stack: it stops at its next check, and the window goes then.
        m_tools->stop();
        m_closeAsked = true;
        event->ignore();
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->hide();
        else
            hide();
        return;
    }
    m_started = false;
    QWidget::closeEvent(event);
}

} // namespace Crib
