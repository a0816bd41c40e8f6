#pragma once

#include "ItemFolderPicker.h"

#include <QString>

// The folder picker ("Select a Type" / "Select a Location"): one folder of the item types or the
// storage locations, chosen in a tree read lazily as the inventory browser's is, handed back as
// its path text and its ID. It writes nothing. The root may be chosen ("0"); callers that must
// not take it refuse it themselves. It stands on ItemFolderPicker (a FolderTreeModel view).
class frmItemTreeSelect : public ItemFolderPicker {
    Q_OBJECT
public:
    explicit frmItemTreeSelect(QWidget *parent = nullptr);
    ~frmItemTreeSelect() override;

    // "Type" or "Location": the tree shown.
    QString mode;
    // The chosen folder's path text and ID ("0" for the root); set by Select, empty otherwise.
    QString path;
    QString ID;

    // Loads the tree asked for, runs the picker modally and, when a folder was chosen, puts its
    // path and ID into the caller's; otherwise they stay as they were.
    void startUp(QString &callerPath, QString &callerId, bool isType);

    // A picker as the item dialogs open it: a new frmItemTreeSelect over `parent`, run once. Tests
    // put another in its place so the dialogs can be driven without a modal tree.
    using Runner = void (*)(QWidget *parent, QString &path, QString &id, bool isType);
    static void run(QWidget *parent, QString &path, QString &id, bool isType);
    static void setRunner(Runner runner); // nullptr: the real picker again

protected:
    void pick(const QModelIndex &node) override;
};
