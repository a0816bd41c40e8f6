#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmRFQDelete;
}

// "Delete": the whole group shown, or only the vendor request shown (offered while the stored group
// has more than one). Each goes in one transaction after its question; a failure is said and nothing
// is deleted. The quotation window reads back what went and where to go: the group before the
// deleted one (else the one after it), or the same group without the request; with no group left
// it opens again as on an empty table. A plain QDialog: a choice, deleted by the rules.
class frmRFQDelete : public QDialog {
    Q_OBJECT
public:
    // The group shown and its request shown (empty when it has none).
    frmRFQDelete(qint64 group, const QString &vOrderKey, QWidget *parent = nullptr);
    ~frmRFQDelete() override;

    // Whether OK deleted, and the group to show afterwards: the same group when only the request
    // went, 0 when no group is left.
    bool deleted = false;
    qint64 nextGroup = 0;

    // Reads how many requests the group has; false (said) when that cannot be read.
    bool Form_Load();

    void cmdSelect_Click();
    void cmdCancel_Click();

private:
    std::unique_ptr<Ui::frmRFQDelete> ui;
    qint64 m_group;
    QString m_vOrderKey;
};
