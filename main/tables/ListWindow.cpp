#include "ListWindow.h"

#include "ColumnFit.h"
#include "CommandFailure.h"
#include "Globals.h"
#include "ListDialog.h"
#include "ListRules.h"
#include "MessageBox.h"
#include "Money.h"
#include "TavexLibrary.h"
#include "WaitCursor.h"
#include "WindowPlacement.h"
#include "ui_ListWindow.h"

#include <QEvent>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

namespace {
// Where an item keeps its row's key, and the value a Money or Number column sorts by.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kSortRole = Qt::UserRole + 1;
// Past this many rows the columns leave room for the list's scroll bar.
constexpr int kRowsWithoutScrollBar = 20;

// A list row that sorts a column by its value when it has one, otherwise by its text without
// regard to case.
class ListItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant mine = data(column, kSortRole);
        const QVariant theirs = other.data(column, kSortRole);
        if (mine.isValid() && theirs.isValid())
            return mine.toLongLong() < theirs.toLongLong();
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

void showDatabaseError(const QString &error) {
    ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok);
}
} // namespace

ListWindow::ListWindow(ListKind kind, QWidget *parent)
    : QWidget(parent), m_kind(kind), ui(std::make_unique<Ui::ListWindow>()) {
    ui->setupUi(this);
    CentreInWorkspaceWhenFirstShown(this);
    const ListMember &m = member();
    setObjectName(m.listName);
    setWindowTitle(m.caption);
    ui->lvwMI->setObjectName(m.listControl);

    // The frame's buttons in the member's order, then the tab order.
    QList<QPushButton *> buttons;
    for (const QString &name : m.buttons)
        if (auto *button = ui->Frame2->findChild<QPushButton *>(name)) {
            ui->buttonLayout->removeWidget(button);
            buttons << button;
        }
    for (int i = 0; i < buttons.size(); ++i)
        ui->buttonLayout->insertWidget(i, buttons.at(i));
    QList<QWidget *> tabOrder(buttons.begin(), buttons.end());
    if (m.buttonsFirst)
        tabOrder.append(ui->lvwMI);
    else
        tabOrder.prepend(ui->lvwMI);
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));

    QTreeWidget *list = ui->lvwMI;
    SetupListView(list);
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicatorShown(false);
    list->header()->setStretchLastSection(false);
    // The shares below are the least a column gets; none is narrower than its heading or values.
    ColumnFit::install(list);
    list->installEventFilter(this);
    connect(list->header(), &QHeaderView::sectionClicked, this, &ListWindow::lvwMI_ColumnClick);
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { lvwMI_DblClick(); });

    connect(ui->cmdNew, &QPushButton::clicked, this, &ListWindow::cmdNew_Click);
    connect(ui->cmdEdit, &QPushButton::clicked, this, &ListWindow::cmdEdit_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &ListWindow::cmdDelete_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &ListWindow::cmdClose_Click);

    LoadList();
}

ListWindow::~ListWindow() = default;

const ListMember &ListWindow::member() const {
    return Member(m_kind);
}

QTreeWidget *ListWindow::list() const {
    return ui->lvwMI;
}

void ListWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    setColumnWidths();
}

bool ListWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui->lvwMI && event->type() == QEvent::Resize)
        setColumnWidths();
    return QWidget::eventFilter(watched, event);
}

void ListWindow::setColumnWidths() {
    const ListMember &m = member();
    QTreeWidget *list = ui->lvwMI;
    int width = list->width() - 2 * list->frameWidth();
    if (m.scrollAllowance && m_rowCount > kRowsWithoutScrollBar)
        width -= list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    for (int i = 0; i < m.columns.size(); ++i) {
        int columnWidth = std::max(0, static_cast<int>(width * m.columns.at(i).share));
        // Amounts and numbers are never cut short: a cut number reads as another number.
        if (m.columns.at(i).format != ListFormat::Text) {
            list->resizeColumnToContents(i);
            columnWidth = std::max(columnWidth, list->columnWidth(i));
        }
        list->setColumnWidth(i, columnWidth);
    }
}

QTreeWidgetItem *ListWindow::selectedItem() const {
    const QList<QTreeWidgetItem *> selected = ui->lvwMI->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

qint64 ListWindow::selectedKey() const {
    const QTreeWidgetItem *item = selectedItem();
    return item ? item->data(0, kKeyRole).toLongLong() : 0;
}

void ListWindow::LoadList() {
    const ListMember &m = member();
    QTreeWidget *list = ui->lvwMI;
    QTreeWidgetItem *selected = selectedItem();
    const int position = selected ? list->indexOfTopLevelItem(selected) : -1;

    QString error;
    const std::optional<QList<ListRow>> rows = ListRules(m_kind).rows(&error);
    list->clear();
    QStringList headings;
    for (const ListColumn &column : m.columns)
        headings << column.heading;
    list->setColumnCount(static_cast<int>(m.columns.size()));
    list->setHeaderLabels(headings);
    for (int i = 0; i < m.columns.size(); ++i)
        list->headerItem()->setTextAlignment(i, m.columns.at(i).alignment | Qt::AlignVCenter);
    if (!rows) {
        m_rowCount = 0;
        showDatabaseError(error);
        return;
    }
    m_rowCount = static_cast<int>(rows->size());
    setColumnWidths();

    QList<QTreeWidgetItem *> items;
    for (const ListRow &row : *rows) {
        auto *item = new ListItem;
        item->setData(0, kKeyRole, row.key);
        for (int i = 0; i < m.columns.size(); ++i) {
            const ListColumn &column = m.columns.at(i);
            const QVariant value = row.values.value(i);
            item->setTextAlignment(i, column.alignment | Qt::AlignVCenter);
            if (value.isNull())
                continue;
            switch (column.format) {
            case ListFormat::Text:
                item->setText(i, value.toString());
                break;
            case ListFormat::Money: {
                const Money amount = Money::fromSql(value);
                item->setText(i, CurrencySymbol + amount.formatNumber(4));
                item->setData(i, kSortRole, amount.units());
                break;
            }
            case ListFormat::Number:
                item->setText(i, QString::number(value.toLongLong()));
                item->setData(i, kSortRole, value.toLongLong());
                break;
            }
        }
        items << item;
    }
    list->addTopLevelItems(items);
    list->sortItems(m_sortColumn, Qt::AscendingOrder);
    setColumnWidths();
    if (items.isEmpty())
        return;
    const int count = list->topLevelItemCount();
    const int select = position < 0 ? 0 : std::min(position, count - 1);
    list->setCurrentItem(list->topLevelItem(select));
    list->topLevelItem(select)->setSelected(true);
    list->scrollToItem(list->topLevelItem(select));
}

void ListWindow::lvwMI_ColumnClick(int column) {
    m_sortColumn = column;
    ui->lvwMI->sortItems(column, Qt::AscendingOrder);
}

void ListWindow::lvwMI_DblClick() {
    if (selectedItem())
        cmdEdit_Click();
}

bool ListWindow::runDialog(FormMode mode, qint64 key) {
    std::unique_ptr<ListDialog> dialog = MakeListDialog(m_kind, window());
    return dialog->startUp(mode, key);
}

void ListWindow::cmdNew_Click() {
    if (runDialog(FormMode::Add, 0))
        LoadList();
}

void ListWindow::cmdEdit_Click() {
    const QTreeWidgetItem *item = selectedItem();
    if (!item)
        return;
    const ListRules rules(m_kind);
    const QString refusal = rules.editRefusal(item->text(0));
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, QMessageBox::Information, QMessageBox::Ok, QStringLiteral("Error"));
        return;
    }
    if (runDialog(FormMode::Edit, item->data(0, kKeyRole).toLongLong()))
        LoadList();
}

void ListWindow::cmdDelete_Click() {
    const QTreeWidgetItem *item = selectedItem();
    if (!item)
        return;
    const ListRules rules(m_kind);
    const QString refusal = rules.deleteRefusal(item->text(0));
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, QMessageBox::Information, QMessageBox::Ok, QStringLiteral("Error"));
        return;
    }
    const qint64 key = item->data(0, kKeyRole).toLongLong();
    const QString deleteTitle = QStringLiteral("Delete");
    {
        WaitCursor wait;
        QString error;
        const std::optional<QString> usedBy = rules.InUseTable(key, &error);
        wait.restore();
        if (!usedBy) {
            ReportCommandFailure(deleteTitle, error);
            return;
        }
        if (!usedBy->isEmpty()) {
            ShowMessage(member().inUseMessage, QMessageBox::Information, QMessageBox::Ok, deleteTitle);
            return;
        }
    }
    if (ShowMessage(QStringLiteral("Delete this item?"), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No, deleteTitle) != QMessageBox::Yes)
        return;
    const ListOutcome outcome = rules.DeleteEntry(key);
    switch (outcome.status) {
    case ListOutcome::Done:
    case ListOutcome::NotFound:
        LoadList();
        break;
    case ListOutcome::Refused:
        // Another workstation used it since the test above.
        ShowMessage(outcome.message, QMessageBox::Information, QMessageBox::Ok, deleteTitle);
        break;
    case ListOutcome::Failed:
        // The row stays, and the list with it.
        ReportCommandFailure(deleteTitle, outcome.message);
        break;
    }
}

void ListWindow::cmdClose_Click() {
    close();
}
