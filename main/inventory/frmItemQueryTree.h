#pragma once

#include "ItemFolderPicker.h"

#include <QString>

class frmQueryTypeLoc;

// The folder picker of the inventory query ("Select a Type" / "Select a Location"): Select writes
// the chosen node's text and ID ("0" for the root) into one pair of the query window's folder
// boxes, chosen by mode and cboNum, and closes; Close writes nothing.
class frmItemQueryTree : public ItemFolderPicker {
    Q_OBJECT
public:
    explicit frmItemQueryTree(frmQueryTypeLoc *query, QWidget *parent = nullptr);
    ~frmItemQueryTree() override;

    // "Type": the item types; any other text the locations.
    QString mode;
    // The pair of boxes that receives the choice: 1 the first, any other the second.
    qint16 cboNum = 1;

    // Loads the tree of `mode` and runs the picker modally.
    void startUp(qint16 pair, const QString &treeMode);

protected:
    void pick(const QModelIndex &node) override;

private:
    frmQueryTypeLoc *m_query;
};
