#include "frmItemTreeSelect.h"

#include "FolderTreeModel.h"
#include "InventoryList.h"
#include "MessageBox.h"
#include "TreeKeys.h"
#include "WindowPlacement.h"
#include "ui_frmItemTreeSelect.h"

#include <QItemSelectionModel>
#include <QPushButton>

namespace {

frmItemTreeSelect::Runner replacementRunner = nullptr;

} // namespace

frmItemTreeSelect::frmItemTreeSelect(QWidget *parent)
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
            &frmItemTreeSelect::showPath);
    connect(ui->tvMain, &QTreeView::clicked, this, &frmItemTreeSelect::showPath);
    connect(ui->tvMain, &QTreeView::doubleClicked, this, &frmItemTreeSelect::tvMain_DblClick);
    connect(ui->cmdSelect, &QPushButton::clicked, this, &frmItemTreeSelect::cmdSelect_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

frmItemTreeSelect::~frmItemTreeSelect() = default;

bool frmItemTreeSelect::tvNodeExists(const QString &key) const {
    return m_tree->hasNode(key);
}

void frmItemTreeSelect::startUp(QString &callerPath, QString &callerId, bool isType) {
    path.clear();
    ID.clear();
    const InventoryView view = isType ? InventoryView::Type : InventoryView::Location;
    mode = InventoryModeText(view);
    setWindowTitle(isType ? QStringLiteral("Select a Type") : QStringLiteral("Select a Location"));
    loadTree();
    exec();
    if (!ID.isEmpty() && !path.isEmpty()) {
        callerPath = path;
        callerId = ID;
    }
}

void frmItemTreeSelect::run(QWidget *parent, QString &path, QString &id, bool isType) {
    if (replacementRunner) {
        replacementRunner(parent, path, id, isType);
        return;
    }
    frmItemTreeSelect picker(parent);
    picker.startUp(path, id, isType);
}

void frmItemTreeSelect::setRunner(Runner runner) {
    replacementRunner = runner;
}

void frmItemTreeSelect::showEvent(QShowEvent *event) {
    CentreOverMainWindow(this);
    QDialog::showEvent(event);
}

void frmItemTreeSelect::loadTree() {
    // Each opening starts afresh: the tree asked for, read now, with nothing of an earlier
    // opening expanded, selected or shown in the path.
    m_failureShown = false;
    const InventoryView view = InventoryViewOfMode(mode);
    m_tree->setTable(FolderTableOf(view), RootTextOf(view));
    ui->txtPath->setText(RootTextOf(view));
    if (!m_tree->load())
        showReadFailure(m_tree->lastError());
    ui->tvMain->expand(m_tree->rootIndex());
    ui->tvMain->selectionModel()->clear();
    ui->tvMain->setFocus(Qt::OtherFocusReason);
}

QModelIndex frmItemTreeSelect::selectedNode() const {
    const QModelIndexList selected = ui->tvMain->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

void frmItemTreeSelect::showPath() {
    const QModelIndex node = selectedNode();
    if (node.isValid())
        ui->txtPath->setText(m_tree->pathText(node));
}

void frmItemTreeSelect::tvMain_DblClick() {
    const QModelIndex node = selectedNode();
    if (node.isValid() && m_tree->keyOf(node) != kRootKey)
        cmdSelect_Click();
}

void frmItemTreeSelect::cmdSelect_Click() {
    const QModelIndex node = selectedNode();
    if (!node.isValid())
        return;
    showPath();
    path = ui->txtPath->text();
    ID = m_tree->keyOf(node).mid(1);
    accept();
}

void frmItemTreeSelect::showReadFailure(const QString &error) {
    if (m_failureShown)
        return;
    m_failureShown = true;
    ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("System Message"));
}
