#include "frmItemQueryTree.h"

#include "FolderTreeModel.h"
#include "frmQueryTypeLoc.h"

frmItemQueryTree::frmItemQueryTree(frmQueryTypeLoc *query, QWidget *parent)
    : ItemFolderPicker(parent), m_query(query) {
    setObjectName(QStringLiteral("frmItemQueryTree"));
    // A double click opens and closes a folder here; the choice is Select's.
    selectOnDoubleClick = false;
}

frmItemQueryTree::~frmItemQueryTree() = default;

void frmItemQueryTree::startUp(qint16 pair, const QString &treeMode) {
    cboNum = pair;
    mode = treeMode;
    const InventoryView view = InventoryViewOfMode(mode);
    setWindowTitle(view == InventoryView::Type ? QStringLiteral("Select a Type")
                                               : QStringLiteral("Select a Location"));
    loadTree(view);
    exec();
}

void frmItemQueryTree::pick(const QModelIndex &node) {
    if (m_query)
        m_query->setFolder(InventoryViewOfMode(mode), cboNum == 1 ? 1 : 2, node.data().toString(),
                           treeModel()->keyOf(node).mid(1));
    accept();
}
