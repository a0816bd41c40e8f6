#pragma once

#include "ItemFolderPicker.h"

#include <QString>

// The folder picker of the inventory query ("Select a Type" / "Select a Location"): Select keeps
// the chosen node's text and ID ("0" for the root) for the query window that opened it, which
// writes them into its box pair (cboNum) once the picker has closed; Close keeps nothing.
// Stands on ItemFolderPicker (a modal QDialog over FolderTreeModel).
class frmItemQueryTree : public ItemFolderPicker {
    Q_OBJECT
public:
    explicit frmItemQueryTree(QWidget *parent = nullptr);
    ~frmItemQueryTree() override;

    // "Type": the item types; any other text the locations.
    QString mode;
    // The pair of boxes that receives the choice: 1 the first, any other the second.
    qint16 cboNum = 1;

    // After Select: the chosen folder's text and its ID as text; both empty when none was chosen.
    QString chosenName;
    QString chosenId;
    bool hasChoice() const { return !chosenId.isEmpty(); }

    // Loads the tree of `mode` and runs the picker modally.
    void startUp(qint16 pair, const QString &treeMode);

protected:
    void pick(const QModelIndex &node) override;
};
