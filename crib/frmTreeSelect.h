#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class frmTreeSelect;
}
class FolderTreeModel;
class QLineEdit;
class QTreeView;

namespace Crib {

// The folder picker: a tree of the type or the location folders (as gTreeSelectMode says), read a
// level at a time, from which the user picks one folder. OK hands back its path and ID through the
// public members; Cancel hands back nothing.
class frmTreeSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmTreeSelect(QWidget *parent = nullptr);
    ~frmTreeSelect() override;

    // The chosen folder's full path (from the root "Cribhall") and its ID, per tree; empty and 0
    // until OK.
    QString sType;
    qint64 iSelectTypeId = 0;
    QString sLocation;
    qint64 iSelectLocationId = 0;

    void initTreetype();
    void initTreeLocation();
    void tvMain_NodeClick(const QModelIndex &index);
    void cmdOK_Click();
    void cmdCancel_Click();

    QTreeView *tree() const { return m_tree; }
    FolderTreeModel *model() const { return m_model; }

private:
    void build(const QString &table, const QString &caption);

    std::unique_ptr<Ui::frmTreeSelect> ui;
    FolderTreeModel *m_model = nullptr;
    QTreeView *m_tree = nullptr;
    QLineEdit *m_txtDir = nullptr;
    QLineEdit *m_txtId = nullptr;
};

} // namespace Crib
