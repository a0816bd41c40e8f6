#pragma once

#include "FormMode.h"
#include "ListMember.h"

#include <QWidget>
#include <memory>

class ListDialog;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class ListWindow;
}

// The list window of a lookup table: every row of the member's table in a sortable list, with
// New, Edit, Delete and Close. Each row carries its table's key, and the commands act on that
// key. It lives as one child window of the main window and reloads its list after each change
// it makes, keeping the selection at the same position.
// Stands on a plain QWidget: a list of a lookup table's rows has no modes; its add/edit dialogs
// stand on RecordDialog (ListDialog).
class ListWindow : public QWidget {
    Q_OBJECT
public:
    ~ListWindow() override;

    const ListMember &member() const;
    QTreeWidget *list() const;

    // Reads the rows again.
    void LoadList();
    // The column the list sorts by (the first until a header is clicked).
    int sortColumn() const { return m_sortColumn; }
    // The key of the selected row, 0 when none is selected.
    qint64 selectedKey() const;

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void lvwMI_ColumnClick(int column);
    void lvwMI_DblClick();

protected:
    ListWindow(ListKind kind, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeWidgetItem *selectedItem() const;
    void setColumnWidths();
    // Runs the member's dialog; true when the list is to be read again.
    bool runDialog(FormMode mode, qint64 key);

    ListKind m_kind;
    std::unique_ptr<Ui::ListWindow> ui;
    int m_sortColumn = 0;
    int m_rowCount = 0;
};

// The member's add/edit dialog, as its own class.
std::unique_ptr<ListDialog> MakeListDialog(ListKind kind, QWidget *parent = nullptr);
