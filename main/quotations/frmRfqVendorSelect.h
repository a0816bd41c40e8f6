#pragma once

#include "RfqCreation.h"

#include <QDialog>
#include <QString>
#include <memory>

class LookupList;

namespace Ui {
class frmRfqVendorSelect;
}

// "Creating New Group": the vendor a new request goes to. For a new group ("allnew") every vendor
// is offered, for one more request in the group shown ("newvendor", "newvendorcopy") those not asked
// in it yet, by company, the first chosen. Select writes the group and request (CreateRfqGroup,
// AddRfqVendorRequest), which announce them; the quotation window reads Made and shows the new
// record in Edit, flagged new ("newvendorcopy" carrying the lines shown into it). A plain QDialog:
// a choice whose write is one rule's, not a record typed in.
class frmRfqVendorSelect : public QDialog {
    Q_OBJECT
public:
    // The group shown (a request is added to it; unused for "allnew").
    frmRfqVendorSelect(qint64 group, const QString &newStyle, QWidget *parent = nullptr);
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

    std::unique_ptr<Ui::frmRfqVendorSelect> ui;
    qint64 m_group; // the group a request is added to; 0 for a new group
    LookupList *m_vendors = nullptr;
};
