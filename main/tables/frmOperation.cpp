#include "frmOperation.h"

#include "CodedValues.h"
#include "Globals.h"
#include "Help.h"
#include "MessageBox.h"
#include "OperationRules.h"
#include "TavexLibrary.h"
#include "WaitCursor.h"
#include "WindowPlacement.h"
#include "frmOperAddEdit.h"
#include "frmOperDeptAddEdit.h"
#include "ui_frmOperation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QShortcut>
#include <cmath>

namespace {
constexpr int kHelpTopic = 5010;
constexpr int kInhouseTab = 0;
constexpr int kOverheadTab = 1;
constexpr int kContractedTab = 2;
// More operations of a type than this leave room for the list's scroll bar.
constexpr int kManyOperations = 16;

const QString kInHouse = QString::fromLatin1(OperType::InHouse);
const QString kOverhead = QString::fromLatin1(OperType::Overhead);
const QString kContracted = QString::fromLatin1(OperType::Contractor);

// A row or node that sorts by the value a column holds (numbers, rates) where it has one, and
// otherwise by its text.
class CatalogueItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant mine = data(column, frmOperation::SortRole);
        const QVariant theirs = other.data(column, frmOperation::SortRole);
        if (mine.isValid() && theirs.isValid())
            return mine.toLongLong() < theirs.toLongLong();
        return text(column) < other.text(column);
    }
};

QIcon drawImage(int kind) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case 1: // a department: a folder
        p.setPen(QColor(150, 110, 20));
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(1, 4, 14, 10);
        p.drawRect(1, 2, 6, 2);
        break;
    case 2: // an operation: a cog
        p.setPen(QColor(40, 70, 130));
        p.setBrush(QColor(90, 140, 210));
        p.drawEllipse(2, 2, 12, 12);
        p.setBrush(Qt::white);
        p.drawEllipse(6, 6, 4, 4);
        break;
    default: // a list row: a sheet, written on when the operation has a note
        p.setPen(QColor(90, 90, 90));
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 10, 14);
        if (kind == 3) {
            p.setPen(QColor(30, 90, 170));
            for (int y = 4; y <= 12; y += 3)
                p.drawLine(5, y, 11, y);
        }
        break;
    }
    return QIcon(pixmap);
}

// The number as the "No." column shows it: whole, right-aligned in at least four characters.
QString numberText(qint64 number) {
    return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char(' '));
}
} // namespace

frmOperation::frmOperation(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmOperation>()) {
    ui->setupUi(this);
    setFixedSize(size());
    CentreInWorkspaceWhenFirstShown(this);
    for (int i = 1; i <= 4; ++i)
        m_images.insert(QStringLiteral("image %1").arg(i), drawImage(i));

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, this, [] { ShowHelp(ProgramFolder, kHelpTopic); });

    SetupOperationList(ui->lvwIN);
    SetupOperationList(ui->lvwOH);
    SetupOperationList(ui->lvwCO);

    QTreeWidget *tree = ui->tvwOper;
    tree->hide();
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setRootIsDecorated(true);
    tree->setItemsExpandable(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(tree, &QTreeWidget::currentItemChanged, this, [this] { EnableNewOperation(); });

    connect(ui->lvwIN, &QTreeWidget::itemDoubleClicked, this, [this] { cmdEdit_Click(); });
    connect(ui->lvwOH, &QTreeWidget::itemDoubleClicked, this, [this] { cmdOHedit_Click(); });
    connect(ui->lvwCO, &QTreeWidget::itemDoubleClicked, this, [this] { cmdCOedit_Click(); });

    connect(ui->cmdNewDept, &QPushButton::clicked, this, &frmOperation::cmdNewDept_Click);
    connect(ui->cmdNewOper, &QPushButton::clicked, this, &frmOperation::cmdNewOper_Click);
    connect(ui->cmdEdit, &QPushButton::clicked, this, &frmOperation::cmdEdit_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmOperation::cmdDelete_Click);
    connect(ui->cmdView, &QPushButton::clicked, this, &frmOperation::cmdView_Click);
    connect(ui->cmdOHnew, &QPushButton::clicked, this, &frmOperation::cmdOHnew_Click);
    connect(ui->cmdOHedit, &QPushButton::clicked, this, &frmOperation::cmdOHedit_Click);
    connect(ui->cmdOHdelete, &QPushButton::clicked, this, &frmOperation::cmdOHdelete_Click);
    connect(ui->cmdCOnew, &QPushButton::clicked, this, &frmOperation::cmdCOnew_Click);
    connect(ui->cmdCOedit, &QPushButton::clicked, this, &frmOperation::cmdCOedit_Click);
    connect(ui->cmdCOdelete, &QPushButton::clicked, this, &frmOperation::cmdCOdelete_Click);
    for (QPushButton *done : {ui->cmdClose1, ui->cmdClose2, ui->cmdClose3})
        connect(done, &QPushButton::clicked, this, &frmOperation::cmdClose_Click);

    viewByDepartment = false;
    ui->SSTabOper->setCurrentIndex(kInhouseTab);
    SSTabOper_Click(kInhouseTab);
    connect(ui->SSTabOper, &QTabWidget::currentChanged, this, &frmOperation::SSTabOper_Click);
}

frmOperation::~frmOperation() = default;

void frmOperation::SetupOperationList(QTreeWidget *list) {
    list->show();
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetupListView(list);
    // Always ascending: a header click chooses the column, never the direction.
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicatorShown(false);
    list->header()->setStretchLastSection(false);
    m_sortColumn.insert(list, 0);
    list->installEventFilter(this);
    connect(list->header(), &QHeaderView::sectionClicked, this,
            [this, list](int column) { sortBy(list, column); });
}

void frmOperation::applyWidths(QTreeWidget *list) {
    const QList<double> shares = m_widthShares.value(list);
    const int width = list->width();
    for (int column = 0; column < shares.size(); ++column)
        list->setColumnWidth(column, static_cast<int>(std::lround(width * shares.at(column))));
}

bool frmOperation::eventFilter(QObject *watched, QEvent *event) {
    // A list gets its real width only when its tab is first laid out.
    if (event->type() == QEvent::Resize)
        if (auto *list = qobject_cast<QTreeWidget *>(watched); list && m_widthShares.contains(list))
            applyWidths(list);
    return QWidget::eventFilter(watched, event);
}

void frmOperation::sortBy(QTreeWidget *list, int column) {
    m_sortColumn.insert(list, column);
    list->sortItems(column, Qt::AscendingOrder);
}

void frmOperation::LoadList(QTreeWidget *list, const QString &type) {
    int remembered = 0; // 1 for the first row
    if (QTreeWidgetItem *current = list->currentItem(); current && current->isSelected())
        remembered = list->indexOfTopLevelItem(current) + 1;

    QString error;
    const std::optional<QList<OperationListRow>> rows = OperationsOfType(MainDatabase(), type, &error);
    list->clear();
    if (!rows) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    const bool many = rows->size() > kManyOperations;
    const bool inHouse = type == kInHouse;
    if (inHouse) {
        list->setColumnCount(4);
        list->setHeaderLabels({QStringLiteral("Operation"),
                               QStringLiteral("Rate ") + CurrencySymbol + QStringLiteral("/hr"),
                               QStringLiteral("Department"), QStringLiteral("No.")});
        m_widthShares.insert(list, {0.3, 0.14, many ? 0.26 : 0.3, 0.05});
        list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        list->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    } else {
        list->setColumnCount(2);
        list->setHeaderLabels({QStringLiteral("Description"), QStringLiteral("No.")});
        m_widthShares.insert(list, {many ? 0.75 : 0.8, 0.09});
        list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    applyWidths(list);

    const int numberColumn = inHouse ? 3 : 1;
    QList<QTreeWidgetItem *> items;
    for (const OperationListRow &row : *rows) {
        auto *item = new CatalogueItem;
        item->setText(0, row.description);
        item->setData(0, KeyTextRole, QStringLiteral("O%1").arg(row.operNo));
        item->setData(0, KeyRole, row.operNo);
        item->setIcon(0, m_images.value(row.hasNote ? QStringLiteral("image 3") : QStringLiteral("image 4")));
        if (inHouse) {
            item->setText(1, row.shopRate.format(CurrencySymbol, 2));
            item->setData(1, SortRole, row.shopRate.units());
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            item->setText(2, row.department);
        }
        item->setText(numberColumn, numberText(row.operNo));
        item->setData(numberColumn, SortRole, row.operNo);
        item->setTextAlignment(numberColumn, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    list->addTopLevelItems(items);
    list->sortItems(m_sortColumn.value(list, 0), Qt::AscendingOrder);

    const int count = list->topLevelItemCount();
    if (count == 0)
        return;
    const int row = remembered == 0 ? 0 : std::min(remembered, count) - 1;
    list->setCurrentItem(list->topLevelItem(row));
    list->topLevelItem(row)->setSelected(true);
}

void frmOperation::LoadTree() {
    QTreeWidget *tree = ui->tvwOper;
    QString error;
    const std::optional<QList<OperDepartmentRow>> departments = OperDepartments(MainDatabase(), &error);
    const std::optional<QList<OperationTreeRow>> operations =
        departments ? OperationsByDepartment(MainDatabase(), &error) : std::nullopt;
    tree->clear();
    if (!departments || !operations) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    if (departments->isEmpty()) {
        auto *placeholder = new CatalogueItem(tree);
        placeholder->setText(0, QStringLiteral("There are no items to view"));
        placeholder->setData(0, KeyTextRole, QStringLiteral("K1"));
        placeholder->setData(0, KeyRole, 0);
        return;
    }
    tree->setUpdatesEnabled(false);
    for (const OperDepartmentRow &d : *departments) {
        auto *node = new CatalogueItem(tree);
        node->setText(0, d.department);
        node->setData(0, KeyTextRole, QStringLiteral("D%1").arg(d.id));
        node->setData(0, KeyRole, d.id);
        node->setIcon(0, m_images.value(QStringLiteral("image 1")));
        for (const OperationTreeRow &o : *operations) {
            if (o.departmentId != d.id)
                continue;
            auto *child = new CatalogueItem(node);
            child->setText(0, o.description);
            child->setData(0, KeyTextRole, QStringLiteral("O%1").arg(o.operNo));
            child->setData(0, KeyRole, o.operNo);
            child->setIcon(0, m_images.value(QStringLiteral("image 2")));
        }
        node->setExpanded(node->childCount() > 0);
    }
    tree->scrollToTop();
    tree->setUpdatesEnabled(true);
}

void frmOperation::ShowInhouseView(bool byDepartment) {
    ui->lvwIN->setVisible(!byDepartment);
    ui->tvwOper->setVisible(byDepartment);
    if (byDepartment) {
        ui->cmdView->setText(QStringLiteral("&View by Operation"));
        LoadTree();
    } else {
        ui->cmdView->setText(QStringLiteral("&View by Department"));
        LoadList(ui->lvwIN, kInHouse);
    }
    EnableNewOperation();
}

void frmOperation::EnableNewOperation() {
    if (!viewByDepartment) {
        ui->cmdNewOper->setEnabled(true);
        return;
    }
    const QTreeWidgetItem *node = selectedNode();
    ui->cmdNewOper->setEnabled(node && node->data(0, KeyTextRole).toString().startsWith(QLatin1Char('D')));
}

void frmOperation::SSTabOper_Click(int tab) {
    switch (tab) {
    case kInhouseTab:
        ShowInhouseView(viewByDepartment);
        break;
    case kOverheadTab:
        LoadList(ui->lvwOH, kOverhead);
        break;
    case kContractedTab:
        LoadList(ui->lvwCO, kContracted);
        break;
    default:
        break;
    }
    QCoreApplication::processEvents();
}

qint64 frmOperation::selectedKey(const QTreeWidget *list) {
    const QTreeWidgetItem *item = list->currentItem();
    if (!item || !item->isSelected())
        return 0;
    return item->data(0, KeyRole).toLongLong();
}

QTreeWidgetItem *frmOperation::selectedNode() const {
    QTreeWidgetItem *node = ui->tvwOper->currentItem();
    return node && node->isSelected() ? node : nullptr;
}

void frmOperation::cmdNewDept_Click() {
    frmOperDeptAddEdit dialog(this);
    if (dialog.startUp(FormMode::Add, 0))
        ShowInhouseView(viewByDepartment);
}

void frmOperation::cmdNewOper_Click() {
    qint64 department = 0;
    if (viewByDepartment) {
        const QTreeWidgetItem *node = selectedNode();
        if (!node || !node->data(0, KeyTextRole).toString().startsWith(QLatin1Char('D')))
            return;
        department = node->data(0, KeyRole).toLongLong();
    }
    frmOperAddEdit dialog(this);
    if (dialog.startUp(FormMode::Add, 0, department, QString()))
        ShowInhouseView(viewByDepartment);
}

void frmOperation::cmdEdit_Click() {
    if (!viewByDepartment) {
        const qint64 operNo = selectedKey(ui->lvwIN);
        if (operNo == 0)
            return;
        frmOperAddEdit dialog(this);
        if (dialog.startUp(FormMode::Edit, operNo, 0, QString()))
            LoadList(ui->lvwIN, kInHouse);
        return;
    }
    const QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    const QString key = node->data(0, KeyTextRole).toString();
    const qint64 id = node->data(0, KeyRole).toLongLong();
    bool changed = false;
    if (key.startsWith(QLatin1Char('D'))) {
        frmOperDeptAddEdit dialog(this);
        changed = dialog.startUp(FormMode::Edit, id);
    } else if (key.startsWith(QLatin1Char('O'))) {
        frmOperAddEdit dialog(this);
        changed = dialog.startUp(FormMode::Edit, id, 0, QString());
    }
    if (changed)
        ShowInhouseView(viewByDepartment);
}

void frmOperation::cmdDelete_Click() {
    bool changed = false;
    if (!viewByDepartment) {
        const qint64 operNo = selectedKey(ui->lvwIN);
        if (operNo == 0)
            return;
        changed = deleteOperation(operNo, kInHouse);
    } else {
        const QTreeWidgetItem *node = selectedNode();
        if (!node)
            return;
        const QString key = node->data(0, KeyTextRole).toString();
        const qint64 id = node->data(0, KeyRole).toLongLong();
        if (key.startsWith(QLatin1Char('D')))
            changed = deleteDepartment(id);
        else if (key.startsWith(QLatin1Char('O')))
            changed = deleteOperation(id, kInHouse);
    }
    if (changed)
        ShowInhouseView(viewByDepartment);
}

bool frmOperation::deleteOperation(qint64 operNo, const QString &type) {
    const QString title = QStringLiteral("Delete");
    QString refusal;
    {
        WaitCursor hourglass;
        QString error;
        refusal = OperationDeleteRefusal(MainDatabase(), operNo, type, &error);
        if (!error.isEmpty()) {
            hourglass.restore();
            ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, title);
            return false;
        }
    }
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, QMessageBox::Information, QMessageBox::Ok, title);
        return false;
    }
    if (ShowMessage(QStringLiteral("Delete this operation?"), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No, title) != QMessageBox::Yes)
        return false;
    // Tested again with the delete: a job may have taken the operation meanwhile.
    QString error;
    switch (DeleteOperation(MainDatabase(), operNo, type, &refusal, &error)) {
    case CatalogueDelete::Deleted:
    case CatalogueDelete::NotFound:
        return true;
    case CatalogueDelete::InUse:
        ShowMessage(refusal, QMessageBox::Information, QMessageBox::Ok, title);
        return false;
    case CatalogueDelete::Failed:
        break;
    }
    ShowMessage(QStringLiteral("The operation could not be deleted.\n\n") + error, QMessageBox::Critical,
                QMessageBox::Ok, title);
    return true; // the lists show what is stored
}

bool frmOperation::deleteDepartment(qint64 id) {
    const QString title = QStringLiteral("Delete");
    QString error;
    QString refusal = OperDepartmentDeleteRefusal(MainDatabase(), id, &error);
    if (!error.isEmpty()) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, title);
        return false;
    }
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, QMessageBox::Information, QMessageBox::Ok, title);
        return false;
    }
    if (ShowMessage(QStringLiteral("Delete this department?"), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No, title) != QMessageBox::Yes)
        return false;
    switch (DeleteOperDepartment(MainDatabase(), id, &refusal, &error)) {
    case CatalogueDelete::Deleted:
    case CatalogueDelete::NotFound:
        return true;
    case CatalogueDelete::InUse:
        ShowMessage(refusal, QMessageBox::Information, QMessageBox::Ok, title);
        return false;
    case CatalogueDelete::Failed:
        break;
    }
    ShowMessage(QStringLiteral("The department could not be deleted.\n\n") + error, QMessageBox::Critical,
                QMessageBox::Ok, title);
    return true;
}

void frmOperation::cmdView_Click() {
    viewByDepartment = !viewByDepartment;
    ShowInhouseView(viewByDepartment);
}

// The overhead and outside-contractor tabs each list one kind of operation with the same three
// commands; the kind decides what the dialog makes and what list is filled again.
void frmOperation::newOperationOf(QTreeWidget *list, const QString &type) {
    frmOperAddEdit dialog(this);
    if (dialog.startUp(FormMode::Add, 0, 0, type))
        LoadList(list, type);
}

void frmOperation::editOperationOf(QTreeWidget *list, const QString &type) {
    const qint64 operNo = selectedKey(list);
    if (operNo == 0)
        return;
    frmOperAddEdit dialog(this);
    if (dialog.startUp(FormMode::Edit, operNo, 0, type))
        LoadList(list, type);
}

void frmOperation::deleteOperationOf(QTreeWidget *list, const QString &type) {
    const qint64 operNo = selectedKey(list);
    if (operNo != 0 && deleteOperation(operNo, type))
        LoadList(list, type);
}

void frmOperation::cmdOHnew_Click() {
    newOperationOf(ui->lvwOH, kOverhead);
}

void frmOperation::cmdOHedit_Click() {
    editOperationOf(ui->lvwOH, kOverhead);
}

void frmOperation::cmdOHdelete_Click() {
    deleteOperationOf(ui->lvwOH, kOverhead);
}

void frmOperation::cmdCOnew_Click() {
    newOperationOf(ui->lvwCO, kContracted);
}

void frmOperation::cmdCOedit_Click() {
    editOperationOf(ui->lvwCO, kContracted);
}

void frmOperation::cmdCOdelete_Click() {
    deleteOperationOf(ui->lvwCO, kContracted);
}

void frmOperation::cmdClose_Click() {
    close();
}
