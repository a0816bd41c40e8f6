#pragma once

#include "OperNoteEditor.h"

#include <memory>

namespace Ui {
class frmJobOperNote;
}

// The note of one operation of the job window ("Job Operation Notes"). The job window hands it the
// row's note and keeps what comes back on the row, to be written by the job's save in its own
// transaction under the operation's ID (see OperNoteEditor): nothing is parked under job 0.
// Stands on OperNoteEditor, a RecordDialog.
class frmJobOperNote : public OperNoteEditor {
    Q_OBJECT
public:
    explicit frmJobOperNote(QWidget *parent = nullptr);
    ~frmJobOperNote() override;

private:
    std::unique_ptr<Ui::frmJobOperNote> ui;
};
