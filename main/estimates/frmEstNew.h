#pragma once

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;

namespace Ui {
class frmEstNew;
}

// The new-estimate dialog ("New"): how a new estimate begins, from a default set, from operations
// picked one by one, as a copy of the estimate shown or from a job's operations, with the
// carry-forward options each way offers. It only collects the answers; the caller reads the
// members below after it closed.
// Stands on a plain QDialog: it only collects how a new estimate begins.
class frmEstNew : public QDialog {
    Q_OBJECT
public:
    explicit frmEstNew(QWidget *parent = nullptr);
    ~frmEstNew() override;

    // -1 no choice (cancelled, or OK without one); 0 a default set; 1 operations picked; 2 a copy of
    // the estimate shown; 3 a copy of a job.
    int SelChoice = -1;
    // "Carry Forward Customer Info" of the chosen way.
    bool CarryCust = false;
    // The job typed or picked under choice 3; 0 when none was given.
    qint64 SelJobno = 0;
    // "Carry Forward Operation Notes" (choices 2 and 3).
    bool CarryNotes = false;
    // "Use Default Notes" (choices 0, 2 and 3).
    bool Default = false;

    // Shows the dialog modally; returns QDialog's result.
    int startUp();

    void Option_Click(int choice); // Option1..Option4 are choices 0..3
    void chkCarryCus_Click(int index);
    void chkNotes_Click(int index);
    void chkDefault_Click(int index);
    void Command1_Click(); // OK
    void cmdCancel_Click();

    // The close box and Escape are Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void txtJobno_Change(const QString &text);

    std::unique_ptr<Ui::frmEstNew> ui;
    std::array<QCheckBox *, 4> m_carryCus{};
    std::array<QCheckBox *, 2> m_notes{};
    std::array<QCheckBox *, 3> m_default{};
};
