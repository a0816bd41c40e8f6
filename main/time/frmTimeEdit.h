#pragma once

#include "RecordDialog.h"

#include <memory>

namespace Ui {
class frmTimeEdit;
}
class QLineEdit;

// Corrects the parts completed and scrapped of one time record; nothing else of the record changes.
// It only edits (FormMode Edit).
// Stands on RecordDialog: captions by mode, OK and OK and New, the checks before a write.
class frmTimeEdit : public RecordDialog {
    Q_OBJECT
public:
    explicit frmTimeEdit(QWidget *parent = nullptr);
    ~frmTimeEdit() override;

    // Shows the quantities of the time record modally. True when they were saved; false when the
    // dialog was cancelled, or at once when the record is gone.
    bool Update(qint64 timeLogID);

    bool LoadPartsQuantities(qint64 timeLogID);

protected:
    bool SaveRecord() override;

private:
    void cutToFour(QLineEdit *field);
    bool checkQuantity(QLineEdit *field, const QString &name, qint64 *quantity);

    std::unique_ptr<Ui::frmTimeEdit> ui;
    qint64 m_timeLogID = 0;
    bool m_saved = false;
};
