#pragma once

#include <QDialog>
#include <memory>

class frmRFQ;

namespace Ui {
class frmRFQDelete;
}

// "Delete": the whole group shown, or only the vendor request shown (offered while the stored group
// has more than one). Each goes in one transaction after its question; a failure is said and nothing
// is deleted. Afterwards the quotation window shows the group before the deleted one (else the one
// after it), or the same group without the request; with no group left it opens again as on an
// empty table.
class frmRFQDelete : public QDialog {
    Q_OBJECT
public:
    explicit frmRFQDelete(frmRFQ *rfq, QWidget *parent = nullptr);
    ~frmRFQDelete() override;

    // Reads how many requests the group has; false (said) when that cannot be read.
    bool Form_Load();

    void cmdSelect_Click();
    void cmdCancel_Click();

private:
    std::unique_ptr<Ui::frmRFQDelete> ui;
    frmRFQ *m_rfq;
    qint64 m_group;
};
