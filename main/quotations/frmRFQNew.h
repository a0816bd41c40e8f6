#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmRFQNew;
}

// "&New" of the quotation window ("New"): how the new request is made, read back as NewStyle
// ("allnew", "newgroupcopy", "newvendor", "newvendorcopy"); the quotation window then opens the
// dialog that makes it. With no group shown there is nothing to copy or add to: OK is pressed at
// once, for a new group. A plain QDialog: a choice, nothing of its own to save.
class frmRFQNew : public QDialog {
    Q_OBJECT
public:
    // The group shown; 0 for none.
    explicit frmRFQNew(qint64 group, QWidget *parent = nullptr);
    ~frmRFQNew() override;

    // The way chosen by the last OK; kept after the dialog has closed.
    QString NewStyle;

    // Shows the dialog modally (or presses OK at once); true when a way was chosen.
    bool startUp();

    void optSelect_Click();
    void cmdSelect_Click();
    void cmdCancel_Click();

private:
    std::unique_ptr<Ui::frmRFQNew> ui;
    qint64 m_group;
};
