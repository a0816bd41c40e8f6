#pragma once

#include "RfqCreation.h"

#include <QDialog>
#include <QString>
#include <memory>

class LookupList;
class frmRFQ;

namespace Ui {
class frmRfqVendorSelect;
}

// "Creating New Group": the vendor a new request goes to. For a new group ("allnew") every vendor
// is offered, for one more request in the group shown ("newvendor", "newvendorcopy") those not asked
// in it yet, by company, the first chosen. Select writes the group and request (CreateRfqGroup,
// AddRfqVendorRequest) and, while the quotation window is in Browse, shows the new record there in
// Edit, flagged new; "newvendorcopy" carries the lines shown into it. Otherwise (the window's first
// group, made while it opens) the window reads Made and shows it itself.
class frmRfqVendorSelect : public QDialog {
    Q_OBJECT
public:
    frmRfqVendorSelect(frmRFQ *rfq, const QString &newStyle, QWidget *parent = nullptr);
    ~frmRfqVendorSelect() override;

    QString NewStyle;
    // What Select wrote; not done until then.
    RfqWrite Made;

    // Reads the vendor list; false when it has no vendor (said) or cannot be read (said).
    bool Form_Load();
    // The vendors offered.
    int vendorCount() const;

    void cmdSelect_Click();
    void cmdCancel_Click();

private:
    void vendorChosen();
    // Shows what Select made in the quotation window; false when it could not (taken back).
    bool showMade();

    std::unique_ptr<Ui::frmRfqVendorSelect> ui;
    frmRFQ *m_rfq;
    qint64 m_group; // the group a request is added to; 0 for a new group
    LookupList *m_vendors = nullptr;
};
