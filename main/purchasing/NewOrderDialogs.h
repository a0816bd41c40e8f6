#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmPONew;
class frmPOcopyTree;
} // namespace Ui

// "&New" of the purchase-order window ("New"): a blank order, or a copy of the order shown, read
// back as copyChosen; the window then goes its own Add or opens frmPOcopyTree. A plain QDialog: a
// choice, nothing of its own to save.
class frmPONew : public QDialog {
    Q_OBJECT
public:
    // Whether an order is shown (only then is there one to copy).
    explicit frmPONew(bool orderShown, QWidget *parent = nullptr);
    ~frmPONew() override;

    // What the last OK chose: a copy of the order shown, or a blank order.
    bool copyChosen = false;

    // Shows the dialog modally; true when a way was chosen.
    bool startUp();

    void cmdSelect_Click();
    void cmdCancel_Click();

private:
    std::unique_ptr<Ui::frmPONew> ui;
};

// "Select Items to copy.": the order shown (the template) as a tree of its vendor copy and its
// lines, every line chosen, and the date the new order is required (today to start with). OK
// writes the new order in one transaction, which announces it: the purchase-order window moves to
// it from that notice. A plain QDialog: a choice of lines, written by one rule.
class frmPOcopyTree : public QDialog {
    Q_OBJECT
public:
    // The order copied.
    explicit frmPOcopyTree(qint64 templateNumber, QWidget *parent = nullptr);
    ~frmPOcopyTree() override;

    // Reads the template into the tree; false (said) when it cannot be read.
    bool LoadItemTree();
    // The number of the order written; 0 while none is.
    qint64 newOrder() const { return m_newOrder; }

    void cmdSelect_Click();
    void cmdCancel_Click();

private:
    void applyOk();

    std::unique_ptr<Ui::frmPOcopyTree> ui;
    qint64 m_template;
    qint64 m_newOrder = 0;
};
