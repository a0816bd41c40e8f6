#include "ItemFolderPicker.h"

#include "FolderTreeModel.h"
#include "MessageBox.h"
#include "TreeKeys.h"
#include "WindowPlacement.h"
#include "ui_frmItemTreeSelect.h"

#include <QItemSelectionModel>
#include <QPushButton>

ItemFolderPicker::ItemFolderPicker(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmItemTreeSelect>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_tree = new FolderTreeModel(FolderTableOf(InventoryView::Type), RootTextOf(InventoryView::Type), this);
    m_tree->attach(ui->tvMain);
    // A read that fails while the tree is open is said once control is back in the event loop:
    // the view may ask for a level while it lays itself out, no place for a modal box. One still
    // pending when the picker has closed is no longer worth saying.
    connect(
        m_tree, &FolderTreeModel::readFailed, this,
        [this](const QString &error) {
            if (isVisible())
                showReadFailure(error);
        },
        Qt::QueuedConnection);

    // The path follows the selected node, whether a click or the keys chose it.
    connect(ui->tvMain->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ItemFolderPicker::showPath);
    connect(ui->tvMain, &QTreeView::clicked, this, &ItemFolderPicker::showPath);
    connect(ui->tvMain, &QTreeView::doubleClicked, this, &ItemFolderPicker::tvMain_DblClick);
    connect(ui->cmdSelect, &QPushButton::clicked, this, &ItemFolderPicker::cmdSelect_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

ItemFolderPicker::~ItemFolderPicker() = default;

bool ItemFolderPicker::tvNodeExists(const QString &key) const {
    return m_tree->hasNode(key);
}

void ItemFolderPicker::showEvent(QShowEvent *event) {
    CentreOverMainWindow(this);
    QDialog::showEvent(event);
}

void ItemFolderPicker::loadTree(InventoryView view) {
    // Each opening starts afresh: the tree asked for, read now, with nothing of an earlier
    // opening expanded, selected or shown in the path.
    m_failureShown = false;
    m_tree->setTable(FolderTableOf(view), RootTextOf(view));
    ui->txtPath->setText(RootTextOf(view));
    if (!m_tree->load())
        showReadFailure(m_tree->lastError());
    ui->tvMain->expand(m_tree->rootIndex());
    ui->tvMain->selectionModel()->clear();
    ui->tvMain->setFocus(Qt::OtherFocusReason);
}

QModelIndex ItemFolderPicker::selectedNode() const {
    const QModelIndexList selected = ui->tvMain->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

QString ItemFolderPicker::pathText() const {
    return ui->txtPath->text();
}

void ItemFolderPicker::showPath() {
    const QModelIndex node = selectedNode();
    if (node.isValid())
        ui->txtPath->setText(m_tree->pathText(node));
}

void ItemFolderPicker::tvMain_DblClick() {
    const QModelIndex node = selectedNode();
    if (selectOnDoubleClick && node.isValid() && m_tree->keyOf(node) != kRootKey)
        cmdSelect_Click();
}

void ItemFolderPicker::cmdSelect_Click() {
    // With nothing selected Select does nothing and the picker stays open.
    const QModelIndex node = selectedNode();
    if (!node.isValid())
        return;
    showPath();
    pick(node);
}

void ItemFolderPicker::showReadFailure(const QString &error) {
    if (m_failureShown)
        return;
    m_failureShown = true;
    ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("System Message"));
}
