#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class frmRFQCopyTree;
}

// "New Group Template": the group shown as a tree of its vendor requests (by company) and their
// lines, every line chosen. OK copies the group with each request that keeps a chosen line (or never
// had one) and its chosen lines into a new group (CopyRfqGroup); the quotation window reads newGroup
// and shows it. A plain QDialog: a choice of lines, written by one rule.
class frmRFQCopyTree : public QDialog {
    Q_OBJECT
public:
    // The group copied.
    explicit frmRFQCopyTree(qint64 templateGroup, QWidget *parent = nullptr);
    ~frmRFQCopyTree() override;

    // Reads the template into the tree; false (said) when it cannot be read.
    bool loadGroupTree();
    // The number of the group written; 0 while none is.
    qint64 newGroup() const { return m_newGroup; }

    void cmdSelect_Click();
    void cmdCancel_Click();

private:
    // Whether the request at that place of the tree goes into the copy.
    bool requestIncluded(int group) const;
    void applyOk();

    std::unique_ptr<Ui::frmRFQCopyTree> ui;
    qint64 m_template;
    QStringList m_requests; // the requests' keys in the tree's order
    qint64 m_newGroup = 0;
};
