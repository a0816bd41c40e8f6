#pragma once

#include <QHash>
#include <QIcon>
#include <QWidget>
#include <memory>

namespace Ui {
class frmOperation;
}
class QTreeWidget;
class QTreeWidgetItem;

// The operations catalogue: in-house, overhead and contracted operations on three tabs, and
// the departments that group the in-house ones, shown as a tree in place of the in-house list
// when asked. New and Edit open the operation and department dialogs; Delete refuses what is
// still in use.
// Stands on a plain QWidget: a catalogue of three lists without modes; its add/edit dialogs stand
// on RecordDialog.
class frmOperation : public QWidget {
    Q_OBJECT
public:
    // The data roles of list rows and tree nodes: the key as the user-visible text names it
    // ("O12", "D3", "K1"), the 64-bit number the commands act on, and the value a column sorts by.
    static constexpr int KeyTextRole = Qt::UserRole;
    static constexpr int KeyRole = Qt::UserRole + 1;
    static constexpr int SortRole = Qt::UserRole + 2;

    explicit frmOperation(QWidget *parent = nullptr);
    ~frmOperation() override;

    // Whether the "Inhouse" tab shows the department tree rather than the operation list.
    bool viewByDepartment = false;

    // The pictures of ImageList1 by key ("image 1" to "image 4").
    QIcon image(const QString &key) const { return m_images.value(key); }

    void SetupOperationList(QTreeWidget *list);
    void LoadList(QTreeWidget *list, const QString &type);
    void LoadTree();
    void ShowInhouseView(bool byDepartment);
    void EnableNewOperation();

    void SSTabOper_Click(int tab);
    void cmdNewDept_Click();
    void cmdNewOper_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdView_Click();
    void cmdOHnew_Click();
    void cmdOHedit_Click();
    void cmdOHdelete_Click();
    void cmdCOnew_Click();
    void cmdCOedit_Click();
    void cmdCOdelete_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The 64-bit key of the list's selected row, 0 when none.
    static qint64 selectedKey(const QTreeWidget *list);
    // The tree's selected node, null when none.
    QTreeWidgetItem *selectedNode() const;
    void sortBy(QTreeWidget *list, int column);
    // Gives the list's columns their shares of its width.
    void applyWidths(QTreeWidget *list);
    // Runs the delete of an operation of one type; true when the catalogue changed.
    bool deleteOperation(qint64 operNo, const QString &type);
    void newOperationOf(QTreeWidget *list, const QString &type);
    void editOperationOf(QTreeWidget *list, const QString &type);
    void deleteOperationOf(QTreeWidget *list, const QString &type);
    bool deleteDepartment(qint64 id);

    std::unique_ptr<Ui::frmOperation> ui;
    QHash<QString, QIcon> m_images;
    QHash<const QTreeWidget *, int> m_sortColumn;
    QHash<const QTreeWidget *, QList<double>> m_widthShares;
};
