#include "frmItemTreeSelect.h"

#include "FolderTreeModel.h"

namespace {

frmItemTreeSelect::Runner replacementRunner = nullptr;

} // namespace

frmItemTreeSelect::frmItemTreeSelect(QWidget *parent) : ItemFolderPicker(parent) {}

frmItemTreeSelect::~frmItemTreeSelect() = default;

void frmItemTreeSelect::startUp(QString &callerPath, QString &callerId, bool isType) {
    path.clear();
    ID.clear();
    const InventoryView view = isType ? InventoryView::Type : InventoryView::Location;
    mode = InventoryModeText(view);
    setWindowTitle(isType ? QStringLiteral("Select a Type") : QStringLiteral("Select a Location"));
    loadTree(view);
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

void frmItemTreeSelect::pick(const QModelIndex &node) {
    path = pathText();
    ID = treeModel()->keyOf(node).mid(1);
    accept();
}
