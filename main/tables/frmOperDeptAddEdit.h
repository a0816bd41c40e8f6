#pragma once

#include "RecordDialog.h"

#include <memory>

namespace Ui {
class frmOperDeptAddEdit;
}

// Adds or renames one department of the in-house operations.
// Stands on RecordDialog: captions by mode, OK and OK and New, the checks before a write.
class frmOperDeptAddEdit : public RecordDialog {
    Q_OBJECT
public:
    explicit frmOperDeptAddEdit(QWidget *parent = nullptr);
    ~frmOperDeptAddEdit() override;

    // Prepares the dialog for the mode (Add, or Edit) and the department (0 for Add) and shows
    // it modally. True when at least one department was saved while it was open; false at once
    // when the department to edit is gone.
    bool startUp(FormMode mode, qint64 id);

protected:
    bool SaveRecord() override;
    void ClearForNext() override;

private:
    bool LoadEntry(qint64 id);
    void ClearEntry();
    bool CheckEntry();
    bool SaveEntry();
    void warn(const QString &text);

    std::unique_ptr<Ui::frmOperDeptAddEdit> ui;
    qint64 m_id = 0;
    QString m_title;
    bool m_changed = false;
};
