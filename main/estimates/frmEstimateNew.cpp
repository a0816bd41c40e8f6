// The estimate window's New: how a new estimate begins.
#include "frmEstimate.h"

#include "Globals.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "NewEstimate.h"
#include "frmDefSet.h"
#include "frmEstNew.h"
#include "frmSelOper.h"
#include "ui_frmEstimate.h"

namespace {
bool confirmed(const QString &question) {
    return ShowMessage(question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}
} // namespace

void frmEstimate::cmdNew_Click() {
    if (mode() != FormMode::Browse)
        return;
    const ShownCustomer shown{m_est.custId, ui->txtRfqno->text()};
    NewEstimateStart start = NewEstimateStart::None;
    bool carryCust = false, carryNotes = false, defaultNotes = false;
    qint64 jobNo = 0;
    {
        frmEstNew answers(this);
        answers.startUp();
        if (answers.SelChoice >= 0 && answers.SelChoice <= 3)
            start = static_cast<NewEstimateStart>(answers.SelChoice);
        carryCust = answers.CarryCust;
        carryNotes = answers.CarryNotes;
        defaultNotes = answers.Default;
        jobNo = answers.SelJobno;
    }

    // Everything is read before the switch to Add: a failed read leaves the window as it was.
    QString error;
    bool started = false;
    switch (start) {
    case NewEstimateStart::None:
        break;
    case NewEstimateStart::DefaultSet: {
        qint64 setNo = 0;
        {
            frmDefSet sets(this);
            sets.startUp();
            setNo = sets.SelectedSetno;
        }
        if (setNo == 0)
            break;
        std::optional<std::vector<EstimateOperation>> operations =
            DefaultSetOperations(MainDatabase(), setNo, defaultNotes, &error);
        if (!operations)
            break;
        setEstimateMode(QStringLiteral("Add"));
        m_est.operations = std::move(*operations);
        m_est.fixedCosts.clear();
        CarryCustomer(m_est, carryCust, shown);
        started = true;
        break;
    }
    case NewEstimateStart::SelectedOperations: {
        QList<std::array<qint64, 2>> chosen;
        {
            frmSelOper picker(this);
            picker.startUp();
            if (!picker.SelOK)
                break;
            chosen = picker.SelOpers;
        }
        std::optional<std::vector<EstimateOperation>> operations =
            ChosenOperations(MainDatabase(), chosen, &error);
        if (!operations)
            break;
        setEstimateMode(QStringLiteral("Add"));
        m_est.operations = std::move(*operations);
        m_est.fixedCosts.clear();
        CarryCustomer(m_est, carryCust, shown);
        started = true;
        break;
    }
    case NewEstimateStart::CopyEstimate: {
        if (currentKey() == 0 ||
            !confirmed(QStringLiteral(
                "You are about to copy the current Estimate into a new Estimate. Are you sure?")))
            break;
        std::optional<EstimateRecord> copy =
            EstimateCopy(MainDatabase(), m_est, defaultNotes, carryNotes, &error);
        if (!copy)
            break;
        CarryCustomer(*copy, carryCust, shown);
        setEstimateMode(QStringLiteral("CopyEst"));
        m_est = std::move(*copy);
        started = true;
        break;
    }
    case NewEstimateStart::CopyJob: {
        JobCopy job;
        switch (ReadJobCopy(MainDatabase(), jobNo, defaultNotes, carryNotes, &job, &error)) {
        case JobCopyRead::Read:
            break;
        case JobCopyRead::Missing:
            ShowMessage(QStringLiteral("Job No. %1 does not exist!").arg(jobNo), QMessageBox::Information);
            return;
        case JobCopyRead::Failed:
            break;
        }
        if (!error.isEmpty() ||
            !confirmed(QStringLiteral("You are about to copy Job No. %1 into a new Estimate. "
                                      "Are you sure?")
                           .arg(jobNo)))
            break;
        setEstimateMode(QStringLiteral("Add"));
        ApplyJobCopy(m_est, job);
        CarryJobCustomer(m_est, carryCust, job, shown.rfqNo);
        started = true;
        break;
    }
    }
    if (!error.isEmpty())
        ShowMessage(error, QMessageBox::Critical);
    if (started) {
        showEstimate();
        setModeControls();
        // A customer and RFQ number carried along bring their request's notes.
        txtRfqno_LostFocus();
        computeBreakTotals();
    }
    const QVariant customer = m_customers->currentKey();
    ui->lblCustID->setText(customer.isNull() ? QString() : customer.toString());
}

bool frmEstimate::InitAddEstOper(qint64 setNo, bool defaultNotes) {
    QString error;
    std::optional<std::vector<EstimateOperation>> operations =
        DefaultSetOperations(MainDatabase(), setNo, defaultNotes, &error);
    if (!operations) {
        ShowMessage(error, QMessageBox::Critical);
        return false;
    }
    m_est.operations = std::move(*operations);
    showOperations();
    setModeControls();
    reprice();
    return true;
}

void frmEstimate::InitAddEstMiscCost() {
    m_est.fixedCosts.clear();
    showFixedCosts();
    setModeControls();
    reprice();
}
