#pragma once

#include <QDialog>
#include <memory>

class frmPO;

namespace Ui {
class frmPONew;
class frmPOcopyTree;
} // namespace Ui

// "&New" of the purchase-order window ("New"): a blank order, or a copy of the order shown. The
// blank one is the window's own Add; the copy goes through frmPOcopyTree.
class frmPONew : public QDialog {
    Q_OBJECT
public:
    explicit frmPONew(frmPO *po, QWidget *parent = nullptr);
    ~frmPONew() override;

    // Shows the dialog modally and goes the chosen way.
    void startUp();

    void cmdSelect_Click();
    void cmdCancel_Click();

private:
    std::unique_ptr<Ui::frmPONew> ui;
    frmPO *m_po;
};

// "Select Items to copy.": the order shown (the template) as a tree of its vendor copy and its
// lines, every line chosen, and the date the new order is required (today to start with). OK
// writes the new order in one transaction and moves the purchase-order window to it.
class frmPOcopyTree : public QDialog {
    Q_OBJECT
public:
    explicit frmPOcopyTree(frmPO *po, QWidget *parent = nullptr);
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
    frmPO *m_po;
    qint64 m_template;
    qint64 m_newOrder = 0;
};
