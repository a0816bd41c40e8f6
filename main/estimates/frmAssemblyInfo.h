#pragma once

#include "AssemblyTree.h"

#include <QDialog>
#include <QPointer>
#include <QTreeWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

// The tree control of the assembly window: a node is dragged onto another node to re-link it.
// It never moves a node itself; it hands the drop to the window, which decides.
class AssemblyTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    explicit AssemblyTreeWidget(QWidget *parent = nullptr);

    // Whether the node being dragged may be dropped on the node under the pointer.
    std::function<bool(QTreeWidgetItem *drag, QTreeWidgetItem *target)> mayDrop;

signals:
    // Any click in the tree, on a node or on empty space, that did not start a drag.
    void treeClicked();
    void nodeDropped(QTreeWidgetItem *drag, QTreeWidgetItem *target);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QPointer<QObject> m_dragSource;
    QTreeWidgetItem *m_pressed = nullptr;
};

// "Job Assembly Information" / "Estimate Assembly Information": one customer's jobs or estimates
// as a tree of their assembly links, narrowed to one PO (jobs) or RFQ (estimates) number or
// "ALL". Dragging a node onto another re-links the record at once; clicking a node moves the job
// or estimate window to it while that window is in Browse. A node's item data: its key
// (Qt::UserRole) and its picture (Qt::UserRole + 1).
// Stands on a plain QDialog: a tree of assembly links, re-linked by dragging, with no record modes.
class frmAssemblyInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmAssemblyInfo(QWidget *parent = nullptr);

    // Builds the window for the record, the customer, the PO or RFQ number and the kind ("Job";
    // anything else is "Estimate"), shows it modally and returns true once it has been closed.
    bool startUp(qint64 number, qint64 custId, const QString &poOrRfq, const QString &kind, bool activeOnly);
    // Everything startUp does before it shows the window.
    void prepare(qint64 number, qint64 custId, const QString &poOrRfq, const QString &kind, bool activeOnly);

    // The handlers, for code that works the window as a user would.
    void cboCustomer_Click();
    void cboPoOrRfq_Click();
    void cmdClose_Click();
    void tvwAssembly_Click();
    // Drops the node `drag` on the node `target`: re-links the record when that is allowed.
    // True when it was.
    bool tvwAssembly_DragDrop(QTreeWidgetItem *drag, QTreeWidgetItem *target);

    // The node of a key ("ROOT", "K12"), or null.
    QTreeWidgetItem *node(const QString &key) const;
    AssemblyKind kind() const { return m_kind; }
    qint64 customer() const { return m_customer; }
    QString poOrRfq() const { return m_choice; }

private:
    void LoadCustomers();
    void LoadPoOrRfq();
    void BuildAssemblyTree();
    void SelectRecordNode(qint64 number);
    bool MoveDraggedNode(QTreeWidgetItem *drag, QTreeWidgetItem *target);
    // The record window the clicks move, or null when it is not open.
    QWidget *recordWindow() const;
    // False (after the lock message) when the record window is open but not in Browse.
    bool recordWindowBrowsing() const;
    bool mayDrop(QTreeWidgetItem *drag, QTreeWidgetItem *target) const;
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &key, const QString &text, int picture);

    QComboBox *cboCustomer = nullptr;
    QComboBox *cboPoOrRfq = nullptr;
    QLabel *lblPoOrRfq = nullptr;
    QLabel *lblDescription = nullptr;
    AssemblyTreeWidget *tvwAssembly = nullptr;
    QPushButton *cmdClose = nullptr;

    AssemblyKind m_kind = AssemblyKind::Estimate;
    qint64 m_number = 0;
    qint64 m_customer = 0;
    QString m_choice;
    bool m_activeOnly = false;
    bool m_loading = false;
};
