#pragma once

#include "RecordDialog.h"
#include "SpellChecker.h"

#include <memory>

namespace Ui {
class frmOperAddEdit;
}
class QAction;
class QMenu;

// Adds or edits one catalogue operation with its default note. The caller says which kind of
// operation ("I" in-house, "O" overhead, "C" contracted) the dialog works on; only in-house
// operations have a shop rate and a department.
// Stands on RecordDialog: captions by mode, OK and OK and New, the checks before a write.
class frmOperAddEdit : public RecordDialog {
    Q_OBJECT
public:
    explicit frmOperAddEdit(QWidget *parent = nullptr);
    ~frmOperAddEdit() override;

    // Prepares the dialog for the mode (Add, or Edit), the operation to edit (0 for Add), the
    // department to preselect for a new in-house operation (0 for none) and the type (empty is
    // in-house), and shows it modally. True when at least one operation was saved
    // while it was open; false at once when it cannot open (the operation is gone, or there is
    // no department for a new in-house operation).
    bool startUp(FormMode mode, qint64 operNo, qint64 departmentId, const QString &operType);

    // Replaces the Spelling dialog's questions (tests); empty restores the dialog.
    void setSpellingDecider(SpellingDecider decide) { m_decide = std::move(decide); }

    QMenu *mnuEdit = nullptr;
    QMenu *mnuTools = nullptr;

    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuDelete_Click();
    void mnuSpelling_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool SaveRecord() override;
    void ClearForNext() override;

private:
    bool isInHouse() const;
    bool LoadEntry(qint64 operNo);
    void ClearEntry();
    bool LoadDepartmentList();
    bool CheckEntry();
    bool SaveEntry();
    void ArrangeForType();
    void warn(const QString &text, QWidget *focus);
    // The note box when it has the focus and may be changed by the Edit menu; otherwise null.
    QWidget *editableFocus(bool allowReadOnly) const;

    std::unique_ptr<Ui::frmOperAddEdit> ui;
    qint64 m_operNo = 0;
    QString m_type;
    QString m_title;
    bool m_changed = false;
    SpellingDecider m_decide;
};
