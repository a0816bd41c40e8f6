#pragma once

#include "JobRules.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmJobNew;
}

// The choice dialog of the job window's New button: a blank job from a default set or from chosen
// operations, or a copy of the job shown, each with its boxes. Made anew for each New.
// Stands on a plain QDialog: it only collects how a new job begins.
class frmJobNew : public QDialog {
    Q_OBJECT
public:
    explicit frmJobNew(QWidget *parent = nullptr);
    ~frmJobNew() override;

    // -1 no choice (or cancelled), 0 default set, 1 select operations, 2 copy current record.
    int SelChoice() const { return m_choice.selChoice; }
    bool CarryCust() const { return m_choice.carryCust; }
    bool CopyEstTimeAmt() const { return m_choice.copyEstTimeAmt; }
    bool Notes() const { return m_choice.notes; }
    bool Default() const { return m_choice.useDefault; }
    NewJobChoice choice() const { return m_choice; }

    void Option_Click(int choice);
    void Command1_Click();
    void cmdCancel_Click();

private:
    std::unique_ptr<Ui::frmJobNew> ui;
    NewJobChoice m_choice;
};
