#pragma once

#include "OperNoteEditor.h"

#include <memory>

namespace Ui {
class frmEstOperNote;
}

// The note of one operation line of the estimate window ("Estimate Operation Notes"). The estimate
// window hands it the line's note and keeps what comes back on the line, to be stored when the
// estimate is saved (see OperNoteEditor).
// Stands on OperNoteEditor, a RecordDialog.
class frmEstOperNote : public OperNoteEditor {
    Q_OBJECT
public:
    explicit frmEstOperNote(QWidget *parent = nullptr);
    ~frmEstOperNote() override;

private:
    std::unique_ptr<Ui::frmEstOperNote> ui;
};
