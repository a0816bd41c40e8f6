#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class frmRFQ;

namespace Ui {
class frmRFQNew;
}

// "&New" of the quotation window ("New"): how the new request is made, handed on as NewStyle
// ("allnew", "newgroupcopy", "newvendor", "newvendorcopy") to the dialog that makes it. With no
// group shown there is nothing to copy or add to: OK is pressed at once, for a new group.
class frmRFQNew : public QDialog {
    Q_OBJECT
public:
    explicit frmRFQNew(frmRFQ *rfq, QWidget *parent = nullptr);
    ~frmRFQNew() override;

    // The way chosen by the last OK; kept after the dialog has closed.
    QString NewStyle;

    // Shows the dialog modally (or presses OK at once) and goes the chosen way.
    void startUp();

    void optSelect_Click();
    void cmdSelect_Click();
    void cmdCancel_Click();

private:
    std::unique_ptr<Ui::frmRFQNew> ui;
    frmRFQ *m_rfq;
};
