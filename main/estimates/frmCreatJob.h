#pragma once

#include "JobFromEstimate.h"
#include "Money.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <memory>

class QMenuBar;

namespace Ui {
class frmCreatJob;
}

// The modal dialog "Create a Job from Estimate": the user picks or types the job quantity among
// the estimate's price breaks, sees the quoted price each for it, gives the dates and the
// customer's PO number, edits the job and traveler notes and chooses how the job is made and
// printed. It writes nothing; the caller reads the public members after startUp returned true.
// A user without the money right never sees a price here, yet the break's price still travels
// in QtdPrice.
// Stands on a plain QDialog: it collects a new job's answers; the caller makes the job.
class frmCreatJob : public QDialog {
    Q_OBJECT
public:
    explicit frmCreatJob(QWidget *parent = nullptr);
    ~frmCreatJob() override;

    // The answers, valid after startUp returned true.
    QString Choice; // "OK" after OK; empty after Cancel or the close box
    qint32 quantity = 0;
    QString poNo; // the PO number last confirmed while the program runs, proposed on the next use
    QDate DateIn;
    QDate DueDate;
    Money QtdPrice;
    bool OrderRequired = false;
    bool PrintTraveler = false;
    QString trvNotes;
    QString jobNotes;
    bool OperNotes = false;
    bool PrintNotes = false;

    // Fills the dialog from the estimate's breaks and notes and shows it modally; true when it was
    // closed by OK.
    bool startUp(const JobBreakTable &breaks, const QString &travelerNotes, const QString &jobNotesText);

    // The answers as the job is made from them.
    CreateJobAnswers answers() const;

    void showQuotedPrice();
    void cmdOk_Click();
    void cmdCancel_Click();
    void chkPrintTraveler_Click();
    void HideSecuredControls();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void txtPONo_Change();
    QWidget *activeTextBox() const;
    QString dueDateText() const;

    std::unique_ptr<Ui::frmCreatJob> ui;
    QMenuBar *m_menuBar = nullptr;
    JobBreakTable m_breaks;
    bool m_showMoney = false;
    bool m_placed = false;
};
