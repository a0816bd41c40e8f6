#include "frmItemQueryTree.h"

#include "FolderTreeModel.h"

frmItemQueryTree::frmItemQueryTree(QWidget *parent) : ItemFolderPicker(parent) {
    setObjectName(QStringLiteral("frmItemQueryTree"));
    // A double click opens and closes a folder here; the choice is Select's.
    selectOnDoubleClick = false;
}

frmItemQueryTree::~frmItemQueryTree() = default;

void frmItemQueryTree::startUp(qint16 pair, const QString &treeMode) {
    cboNum = pair;
    mode = treeMode;
    chosenName.clear();
    chosenId.clear();
    const InventoryView view = InventoryViewOfMode(mode);
    setWindowTitle(view == InventoryView::Type ? QStringLiteral("Select a Type")
                                               : QStringLiteral("Select a Location"));
    loadTree(view);
    exec();
}

void frmItemQueryTree::pick(const QModelIndex &node) {
    chosenName = node.data().toString();
    chosenId = treeModel()->keyOf(node).mid(1);
    accept();
}
