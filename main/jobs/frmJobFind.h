#pragma once

#include "FindOneBox.h"
#include "JobRules.h"

#include <QString>
#include <memory>

namespace Ui {
class frmJobFind;
}

// The one-box dialog of the job window's "&Goto Job" and "G&oto Part": it asks for a job number
// (kind "Job": digits only, at most 9, typed or pasted) or a part number (any other kind: any
// character, at most 25 after trimming) and hands the text back as typed. It reads nothing of
// the database; what to do with the answer is the caller's business.
// Stands on FindOneBox.
class frmJobFind : public FindOneBox {
    Q_OBJECT
public:
    explicit frmJobFind(QWidget *parent = nullptr);
    ~frmJobFind() override;

    static constexpr int kNumberLimit = 9;
    static constexpr int kPartLimit = kJobPartNoLength; // as the job window's part box takes it

private:
    std::unique_ptr<Ui::frmJobFind> ui;
};

// What the job window's "&Goto Job" does: asks for a job number and moves the job window to it.
// A number the window's list does not hold is told: "does not exist!", or "is an Inactive Job!"
// when the list shows active jobs only (`activeOnly`, as the window says) and the job is shipped; the window stays where it was.
void GotoJobNumber(QWidget *jobWindow, bool activeOnly);

// What the job window's "G&oto Part" does: asks for a part number and lists the jobs whose part
// number matches it (each hyphen any one character, anything after it), active ones only when the
// window shows active jobs only.
void GotoJobPart(QWidget *jobWindow, bool activeOnly);
