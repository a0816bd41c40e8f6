#include "frmEstimate.h"

#include "DateEdit.h"
#include "EstimatePricing.h"
#include "EstimatePrinting.h"
#include "EstimateStore.h"
#include "Globals.h"
#include "Grid.h"
#include "JobFromEstimate.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "MoneyEdit.h"
#include "OperationLines.h"
#include "RecordNavigator.h"
#include "ReportPreview.h"
#include "Rights.h"
#include "TavexLibrary.h"
#include "WindowCatalogue.h"
#include "frmAssemblyInfo.h"
#include "frmCreatJob.h"
#include "frmTblPopup.h"
#include "ui_frmEstimate.h"

#include <QCheckBox>
#include <QDate>
#include <QSqlQuery>

namespace {
// Which note box each "enlarge" check box stands beside: Traveler, Quote, R.F.Q., Job.
constexpr std::array<int, 4> kNoteOfCheck = {1, 0, 2, 3};

QString wholeText(qint64 value) {
    return QString::number(value);
}
} // namespace

frmEstimate::frmEstimate(QWidget *parent) : RecordWindow(parent), ui(std::make_unique<Ui::frmEstimate>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmEstimate"));
    ui->datEstimate->setCaption(QStringLiteral("Estimates"));
    ui->hboxTop->setStretch(0, 3);
    ui->hboxTop->setStretch(1, 2);

    m_qtyBreak = {ui->txtQtyBreak_0, ui->txtQtyBreak_1, ui->txtQtyBreak_2, ui->txtQtyBreak_3,
                  ui->txtQtyBreak_4};
    m_qtyDiscount = {ui->txtQtyDiscount_0, ui->txtQtyDiscount_1, ui->txtQtyDiscount_2, ui->txtQtyDiscount_3,
                     ui->txtQtyDiscount_4};
    m_qtyPrice = {ui->fpQtyPrice_0, ui->fpQtyPrice_1, ui->fpQtyPrice_2, ui->fpQtyPrice_3, ui->fpQtyPrice_4};
    m_qtyQP = {ui->fpQtyQP_0, ui->fpQtyQP_1, ui->fpQtyQP_2, ui->fpQtyQP_3, ui->fpQtyQP_4};
    m_qtyTotal = {ui->fpQtyTotal_0, ui->fpQtyTotal_1, ui->fpQtyTotal_2, ui->fpQtyTotal_3, ui->fpQtyTotal_4};
    m_notes = {ui->txtNotes_0, ui->txtNotes_1, ui->txtNotes_2, ui->txtNotes_3};
    m_noteChecks = {ui->chkNotes_0, ui->chkNotes_1, ui->chkNotes_2, ui->chkNotes_3};

    m_customers = new LookupList(ui->dbcCustomer, LookupList::source(QStringLiteral("Customer")));
    m_customers->reload();
    connect(m_customers, &LookupList::currentKeyChanged, this, &frmEstimate::customerChosen);

    // Characters that would break part and RFQ numbers out of the finds' patterns and reports.
    for (QLineEdit *box : {ui->txtPartno, ui->txtRfqno})
        KeyFilter::install(box, FilterSets::AnyCharacter, true, FilterSets::NoSqlBreakers);
    ui->txtRfqno->setMaxLength(kEstimateRfqNoLength);
    ui->txtPartno->setMaxLength(kEstimatePartNoLength);
    ui->txtDescription->setMaxLength(kEstimateDescriptionLength);
    // The hourly rate and the quoted prices are money boxes: they take "$" and grouping as typed, so
    // no key of those is dropped there.
    QList<QLineEdit *> numbers{ui->txtQuantity};
    for (int i = 0; i < kPriceBreakCount; ++i)
        numbers << m_qtyBreak[i] << m_qtyDiscount[i];
    for (QLineEdit *box : numbers)
        KeyFilter::install(box, FilterSets::DecimalNumber, true);

    setUpGrids();

    connect(ui->txtRfqno, &QLineEdit::editingFinished, this, &frmEstimate::txtRfqno_LostFocus);
    connect(ui->txtQuantity, &QLineEdit::editingFinished, this, [this] {
        FormatControlValue(ui->txtQuantity, QStringLiteral("N"), QStringLiteral("#####0"), 0);
        computeEstimateTotals();
    });
    connect(ui->txtEstShopRate, &QLineEdit::editingFinished, this, [this] {
        if (!showsMoney())
            return;
        // The box has put its amount in its own form by then.
        computeEstimateTotals();
    });
    for (int i = 1; i < kPriceBreakCount; ++i) {
        connect(m_qtyDiscount[i], &QLineEdit::editingFinished, this, [this, i] {
            if (mode() == FormMode::Browse)
                return;
            m_qtyDiscount[i]->setText(FormatDiscountText(m_qtyDiscount[i]->text()));
            computeEstimateTotals();
        });
        connect(m_qtyBreak[i], &QLineEdit::editingFinished, this, [this, i] {
            if (mode() == FormMode::Browse)
                return;
            FormatControlValue(m_qtyBreak[i], QStringLiteral("N"), QStringLiteral("#####0"), 0);
            computeBreakTotals();
        });
    }
    for (MoneyEdit *box : m_qtyQP)
        connect(box, &QLineEdit::editingFinished, this, [this] { computeBreakTotals(); });

    connect(ui->cmdFind, &QPushButton::clicked, this, &frmEstimate::cmdFind_Click);
    connect(ui->cmdGotoPart, &QPushButton::clicked, this, &frmEstimate::cmdGotoPart_Click);
    connect(ui->cmdPartno, &QPushButton::clicked, this, &frmEstimate::cmdPartno_Click);
    connect(ui->cmdRfqno, &QPushButton::clicked, this, &frmEstimate::cmdRfqno_Click);
    ConnectLineButtons(this, ui.get());
    connect(ui->cmdAssembly, &QPushButton::clicked, this, &frmEstimate::cmdAssembly_Click);
    connect(ui->cmdPrintScr, &QPushButton::clicked, this, &frmEstimate::cmdPrintScr_Click);
    connect(ui->cmdPrintBOM, &QPushButton::clicked, this, &frmEstimate::cmdPrintBOM_Click);
    connect(ui->cmdCreateJob, &QPushButton::clicked, this, &frmEstimate::cmdCreateJob_Click);
    for (int k = 0; k < 4; ++k)
        connect(m_noteChecks[k], &QCheckBox::toggled, this, [this, k] { chkNotes_Click(k); });
    // The query builder opens in Browse mode, where the program has it.
    connect(ui->cmdQuery, &QPushButton::clicked, this, [this] {
        if (mode() == FormMode::Browse)
            OpenWindow(QStringLiteral("frmEstQuery"), this);
    });

    Controls c;
    c.cmdNew = ui->cmdNew;
    c.cmdEdit = ui->cmdEdit;
    c.cmdSave = ui->cmdSave;
    c.cmdDelete = ui->cmdDelete;
    c.cmdCancel = ui->cmdCancel;
    c.cmdClose = ui->cmdClose;
    c.browseOnly = {ui->cmdFind, ui->cmdGotoPart, ui->cmdPrintScr};
    c.editOnly = {ui->cmdOperRate_0, ui->cmdOperRate_1};
    c.fields = {ui->txtRfqno,       ui->txtPartno,   ui->txtDescription, ui->txtQuantity,
                ui->txtEstShopRate, ui->txtMaterial, ui->dbcCustomer,    ui->txtEstDate};
    // Text that is no date stays typed for correction when the box is left.
    for (QPlainTextEdit *box : m_notes)
        c.fields << box;
    for (int i = 0; i < kPriceBreakCount; ++i) {
        if (i > 0)
            c.fields << m_qtyBreak[i] << m_qtyDiscount[i];
        c.fields << m_qtyQP[i];
    }
    c.money = {ui->fraPriceBreaks, ui->fraFixedCost, ui->cmdOperRate_0, ui->cmdOperRate_1, ui->txtEstShopRate,
               ui->fpOutContr,     ui->fpFixed,      ui->lblRateUse,    ui->lblHourlyRate, ui->lblOutContr,
               ui->lblFixed,       ui->cmdPrintScr,  ui->cmdQuery};
    c.navigator = ui->datEstimate;
    c.modeLabel = ui->lblEstimateMode;
    setUp({QStringLiteral("Estimate"),
           QStringLiteral("EstNo"),
           QStringLiteral("Estimate"),
           8000,
           8010,
           8130,
           {{QStringLiteral("Estimate"), QStringLiteral("EstNo"), {}, {}},
            {QStringLiteral("EstOper"), QStringLiteral("EstNo"), {}, QStringLiteral("ID")},
            {QStringLiteral("EstOperNote"), QStringLiteral("EstNo"), {}, QStringLiteral("ID")},
            {QStringLiteral("EstMiscCost"), QStringLiteral("EstNo"), {}, QStringLiteral("ItemNo")}}},
          c);
    // New asks how the estimate begins before it switches to Add.
    disconnect(ui->cmdNew, &QPushButton::clicked, this, nullptr);
    connect(ui->cmdNew, &QPushButton::clicked, this, &frmEstimate::cmdNew_Click);
}

frmEstimate::~frmEstimate() = default;

// ----- Mode -----

QString frmEstimate::EstimateMode() const {
    return modeText().isEmpty() ? QString() : formModeText(mode());
}

void frmEstimate::setEstimateMode(const QString &text) {
    if (text == QLatin1String("Add"))
        setMode(FormMode::Add, text);
    else if (text == QLatin1String("Edit"))
        setMode(FormMode::Edit, text);
    else if (text == QLatin1String("CopyEst"))
        setMode(FormMode::Add, text);
    else
        setMode(FormMode::Browse, text);
}

bool frmEstimate::adding() const {
    return mode() == FormMode::Add;
}

void frmEstimate::cmdEdit_Click() {
    if (mode() == FormMode::Browse && currentKey() != 0)
        setMode(FormMode::Edit);
}

void frmEstimate::LockFields() {
    RecordWindow::LockFields();
    setModeControls();
}

void frmEstimate::UnlockFields() {
    RecordWindow::UnlockFields();
    setModeControls();
}

void frmEstimate::setModeControls() {
    const bool browse = mode() == FormMode::Browse;
    ui->fraBrowse->setVisible(browse);
    ui->fraEdit->setVisible(!browse);
    ui->datEstimate->setVisible(browse);
    for (QWidget *w : {static_cast<QWidget *>(ui->cmdRfqno), static_cast<QWidget *>(ui->cmdPartno),
                       static_cast<QWidget *>(ui->fraAssignedOp), static_cast<QWidget *>(ui->cmdMisc_0),
                       static_cast<QWidget *>(ui->cmdMisc_1)})
        w->setVisible(!browse);
    ui->cmdOper_1->setEnabled(m_est.hasOperations());
    ui->cmdMisc_1->setEnabled(m_est.hasFixedCosts());
    ui->dbcJobsCreated->setVisible(!adding());
    ui->dbcJobsCreated->setEnabled(!adding());
    ui->Label8->setVisible(!adding());
    ui->cmdPrintBOM->setVisible(browse);
    ui->cmdAssembly->setEnabled(!adding());
    // Break A is the estimate's own quantity and carries no discount.
    m_qtyBreak[0]->setReadOnly(true);
    m_qtyDiscount[0]->setReadOnly(true);
    ui->cmdQuery->setEnabled(browse && WindowCatalogue::instance().isRegistered(QStringLiteral("frmEstQuery")));
    ui->cmdCreateJob->setEnabled(UserMayUse(QStringLiteral("mnuFileJob")));
    if (modeText() == QLatin1String("CopyEst"))
        ui->lblEstimateMode->setText(QStringLiteral("COPYEST"));
}

// ----- Showing -----

void frmEstimate::ShowRecord(const QSqlRecord &record) {
    const qint64 estNo = record.value(QStringLiteral("EstNo")).toLongLong();
    QString error;
    std::optional<EstimateRecord> loaded = LoadEstimate(MainDatabase(), estNo, &error);
    if (!loaded) {
        if (!error.isEmpty())
            ShowMessage(error, QMessageBox::Critical);
        return;
    }
    m_est = std::move(*loaded);
    showEstimate();
    // The rows shown are the stored lines, each with its key: what an edit removes is deleted by key.
    linesLoaded(ui->sprOper);
    linesLoaded(ui->sprMisc);
}

void frmEstimate::showEstimate() {
    const bool showing = m_showing;
    m_showing = true;
    ui->lblEstno->setText(m_est.estNo > 0 ? wholeText(m_est.estNo) : QStringLiteral("New"));
    if (!m_customers->setCurrentKey(m_est.custId)) {
        // A customer added since the list was read is found after reading it again.
        m_customers->reload();
        m_customers->setCurrentKey(m_est.custId);
    }
    ui->lblCustID->setText(m_est.custId > 0 ? wholeText(m_est.custId) : QString());
    ui->txtRfqno->setText(m_est.rfqNo);
    ui->txtPartno->setText(m_est.partNo);
    ui->txtDescription->setText(m_est.description);
    showAssembly();
    ui->txtEstDate->setDate(m_est.estDate.isValid() ? m_est.estDate : QDate::currentDate());
    if (showsMoney())
        ui->txtEstShopRate->setValue(m_est.shopRate);
    else
        ui->txtEstShopRate->clear();
    ui->txtQuantity->setText(wholeText(m_est.quantity));
    ui->txtMaterial->setPlainText(m_est.material);
    ui->txtNotes_0->setPlainText(m_est.estNotes);
    ui->txtNotes_1->setPlainText(m_est.travelerNotes);
    ui->txtNotes_2->setPlainText(m_est.rfqNotes);
    ui->txtNotes_3->setPlainText(m_est.jobNotes);
    setOneRateChoice(m_est.oneShopRate);
    showOperations();
    showFixedCosts();
    ui->cmdOper_1->setEnabled(m_est.hasOperations());
    ui->cmdMisc_1->setEnabled(m_est.hasFixedCosts());
    computeEstimateTotals();
    refreshJobsCreated();
    m_showing = showing;
}

void frmEstimate::showAssembly() {
    if (m_est.estNo == 0) {
        ui->lblAssembly->clear();
        return;
    }
    if (m_est.assemblyEstNo != 0) {
        ui->lblAssembly->setText(wholeText(m_est.assemblyEstNo));
        return;
    }
    // The top estimate of an assembly is the parent of another.
    QSqlQuery query(MainDatabase());
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM Estimate WHERE AssemblyEstno = ?"));
    query.addBindValue(m_est.estNo);
    const bool top = query.exec() && query.next() && query.value(0).toLongLong() > 0;
    ui->lblAssembly->setText(top ? QStringLiteral("ASSY") : QString());
}

void frmEstimate::refreshJobsCreated() {
    ui->dbcJobsCreated->clear();
    if (m_est.estNo == 0)
        return;
    QSqlQuery query(MainDatabase());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT JobNo FROM Job WHERE EstNo = ? ORDER BY JobNo DESC"));
    query.addBindValue(m_est.estNo);
    if (query.exec())
        while (query.next())
            ui->dbcJobsCreated->addItem(query.value(0).toString(), query.value(0));
    // The newest job shows; none, nothing.
    ui->dbcJobsCreated->setCurrentIndex(ui->dbcJobsCreated->count() > 0 ? 0 : -1);
}

void frmEstimate::showPricing() {
    const bool money = showsMoney();
    for (int i = 0; i < kPriceBreakCount; ++i) {
        const PriceBreak &b = m_est.breaks[i];
        m_qtyBreak[i]->setText(wholeText(b.quantity));
        m_qtyDiscount[i]->setText(FormatNumber(b.discount, QStringLiteral("##0.00")));
        for (auto [box, amount] : {std::pair{m_qtyPrice[i], b.priceEach},
                                   std::pair{m_qtyQP[i], b.quotedPrice}, std::pair{m_qtyTotal[i], b.total}}) {
            if (money)
                box->setValue(amount);
            else
                box->clear();
        }
    }
    if (money) {
        ui->fpOutContr->setValue(m_outContr);
        ui->fpFixed->setValue(m_fixed);
    } else {
        ui->fpOutContr->clear();
        ui->fpFixed->clear();
    }
}

// ----- What the user types -----

void frmEstimate::commitTyping() {
    ui->sprOper->commitPending();
    ui->sprMisc->commitPending();
    if (!m_showing && mode() != FormMode::Browse)
        readHeader();
}

void frmEstimate::readHeader() {
    const QVariant customer = m_customers->currentKey();
    m_est.custId = customer.isNull() ? 0 : customer.toLongLong();
    m_est.rfqNo = ui->txtRfqno->text();
    m_est.partNo = ui->txtPartno->text();
    m_est.description = ui->txtDescription->text();
    m_est.quantity = ReadWholeText(ui->txtQuantity->text());
    m_est.estDate = ui->txtEstDate->date();
    m_est.material = ui->txtMaterial->toPlainText();
    m_est.estNotes = ui->txtNotes_0->toPlainText();
    m_est.travelerNotes = ui->txtNotes_1->toPlainText();
    m_est.rfqNotes = ui->txtNotes_2->toPlainText();
    m_est.jobNotes = ui->txtNotes_3->toPlainText();
    // The secured boxes are empty for a user who may not see money: the record keeps its amounts.
    if (!showsMoney())
        return;
    // Text that is no amount (the box shows it red) counts as the number it begins with.
    m_est.shopRate = ui->txtEstShopRate->value().value_or(ReadMoneyText(ui->txtEstShopRate->text()));
    for (int i = 0; i < kPriceBreakCount; ++i) {
        PriceBreak &b = m_est.breaks[i];
        if (i > 0) {
            b.quantity = ReadWholeText(m_qtyBreak[i]->text());
            b.discount = ClampDiscount(ReadNumberText(m_qtyDiscount[i]->text()));
        }
        b.quotedPrice = m_qtyQP[i]->value().value_or(ReadMoneyText(m_qtyQP[i]->text()));
    }
}

void frmEstimate::customerChosen() {
    const QVariant key = m_customers->currentKey();
    ui->lblCustID->setText(key.isNull() ? QString() : key.toString());
    if (m_showing || mode() == FormMode::Browse)
        return;
    m_est.custId = key.isNull() ? 0 : key.toLongLong();
    // The RFQ notes belong to the customer's request: another customer, other notes.
    txtRfqno_LostFocus();
}

void frmEstimate::txtRfqno_LostFocus() {
    if (m_showing || mode() == FormMode::Browse)
        return;
    const std::optional<QString> notes =
        LoadRfqNotes(MainDatabase(), m_est.custId, ui->txtRfqno->text().trimmed());
    // Notes typed before the RFQ number carry over to a pair that has none yet.
    if (notes) {
        ui->txtNotes_2->setPlainText(*notes);
        m_est.rfqNotes = *notes;
    }
}

void frmEstimate::chkNotes_Click(int index) {
    const bool enlarge = m_noteChecks[index]->isChecked();
    for (int k = 0; k < 4; ++k) {
        if (k == index)
            continue;
        m_noteChecks[k]->setVisible(!enlarge);
        m_notes[kNoteOfCheck[k]]->setVisible(!enlarge);
    }
}

// ----- Pricing -----

void frmEstimate::computeEstimateTotals() {
    commitTyping();
    reprice();
}

void frmEstimate::computeBreakTotals() {
    commitTyping();
    reprice();
}

void frmEstimate::reprice() {
    const EstimateTotals totals = ::computeEstimateTotals(m_est);
    m_outContr = totals.outsideContract;
    m_fixed = totals.fixed;
    const std::optional<int> refused = ::computeBreakTotals(m_est);
    if (refused && !m_showing)
        ShowMessage(BreakTotalTooLargeMessage(*refused), QMessageBox::Warning);
    const bool showing = m_showing;
    m_showing = true;
    showPricing();
    m_showing = showing;
}

void frmEstimate::cmdOperRate_Click(int index) {
    if (mode() == FormMode::Browse || (index == 0) == m_est.oneShopRate)
        return;
    if (ShowMessage(RateModeQuestion(), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    commitTyping();
    setOneRateChoice(!m_est.oneShopRate);
    markDirty();
    computeEstimateTotals();
}

// ----- Look-ups and finds -----

void frmEstimate::cmdFind_Click() {
    if (mode() != FormMode::Browse)
        return;
    // It asks for the number and moves this window there, or says the estimate does not exist.
    OpenWindow(QStringLiteral("frmEstFind"), this);
}

void frmEstimate::cmdGotoPart_Click() {
    if (mode() != FormMode::Browse)
        return;
    // It asks for the part number, lists the estimates of matching part numbers and moves this
    // window to the one chosen.
    OpenWindow(QStringLiteral("frmEstFound"), this);
}

void frmEstimate::cmdPartno_Click() {
    if (mode() == FormMode::Browse)
        return;
    QSqlQuery query(MainDatabase());
    if (!query.exec(QStringLiteral("SELECT DISTINCT PartNo FROM Estimate ORDER BY PartNo")) ||
        !query.next()) {
        ShowMessage(QStringLiteral("There is no Part No. list to select from!"), QMessageBox::Warning);
        return;
    }
    if (!MayOpenWindow(QStringLiteral("frmTblPopup")))
        return;
    frmTblPopup popup(this);
    if (popup.startUp(QStringLiteral("SELECT DISTINCT PartNo FROM Estimate ORDER BY PartNo"), {},
                      QStringLiteral("Select Part No."))) {
        ui->txtPartno->setText(popup.SelValue);
        markDirty();
    }
}

void frmEstimate::cmdRfqno_Click() {
    if (mode() == FormMode::Browse)
        return;
    if (!MayOpenWindow(QStringLiteral("frmTblPopup")))
        return;
    frmTblPopup popup(this);
    if (popup.startUp(QStringLiteral("SELECT DISTINCT RFQNo FROM Estimate WHERE CustID = ? ORDER BY RFQNo"),
                      {m_est.custId}, QStringLiteral("Select RFQ No."),
                      QStringLiteral("No RFQs for the selected Customer!"))) {
        ui->txtRfqno->setText(popup.SelValue);
        markDirty();
        txtRfqno_LostFocus();
    }
}

// ----- Buttons of other windows -----

void frmEstimate::cmdAssembly_Click() {
    if (mode() == FormMode::Add || m_est.estNo <= 0 || !MayOpenWindow(QStringLiteral("frmAssemblyInfo")))
        return;
    frmAssemblyInfo tree(this);
    tree.startUp(ui->lblEstno->text().toLongLong(), m_est.custId, ui->txtRfqno->text(),
                 QStringLiteral("Estimate"), false);
}

void frmEstimate::cmdPrintScr_Click() {
    if (mode() == FormMode::Browse)
        PrintEstimateShown(crp1, ui->lblEstno->text().toLongLong());
}

void frmEstimate::cmdPrintBOM_Click() {
    if (mode() == FormMode::Browse)
        PrintEstimateBom(crp1, ui->lblEstno->text().toLongLong());
}

void frmEstimate::cmdCreateJob_Click() {
    if (mode() != FormMode::Browse || m_est.estNo == 0)
        return;
    // The job right is asked now, not when the window opened: it may have changed since.
    if (!MayOpenWindow(QStringLiteral("frmCreatJob")))
        return;
    QSqlQuery used(MainDatabase());
    used.setForwardOnly(true);
    used.prepare(QStringLiteral("SELECT EstNo FROM Job WHERE EstNo = ?"));
    used.addBindValue(m_est.estNo);
    if (used.exec() && used.next() &&
        ShowMessage(QStringLiteral("This estimate has been previously used for a job. Do you want ") +
                        QStringLiteral("to create a new job based on this estimate?"),
                    QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                    QStringLiteral("Create a Job")) != QMessageBox::Yes)
        return;
    used.finish();
    if (!m_createJob)
        m_createJob = std::make_unique<frmCreatJob>(this);
    if (!m_createJob->startUp(BreakTableOf(m_est), ui->txtNotes_1->toPlainText(),
                              ui->txtNotes_3->toPlainText()))
        return;
    createJobFromEstimate();
    refreshJobsCreated();
}

void frmEstimate::createJobFromEstimate() {
    QString error;
    const std::optional<qint64> jobNo =
        CreateJobFromEstimate(MainDatabase(), m_est, m_createJob->answers(), &error);
    if (!jobNo) {
        ShowMessage(error, QMessageBox::Critical);
        return;
    }
    if (m_createJob->PrintTraveler)
        printNewJobTraveler(QString::number(*jobNo));
    ShowMessage(QStringLiteral("Job # %1 has been created from Estimate # %2").arg(*jobNo).arg(m_est.estNo),
                QMessageBox::Information, QMessageBox::Ok, QStringLiteral("Create a Job"));
}

void frmEstimate::printNewJobTraveler(const QString &jobNo) {
    // The traveler is picked by its file name, whichever report the module has as its default.
    const QString wanted = m_createJob && m_createJob->PrintNotes ? QStringLiteral("Job_Traveler_Notes.rpt")
                                                                  : QStringLiteral("Job_Traveler.rpt");
    QSqlQuery report(MainDatabase());
    report.setForwardOnly(true);
    report.prepare(
        QStringLiteral("SELECT FileName FROM Reports WHERE Module = 'Jobs' AND FileName = ? ORDER BY ID"));
    report.addBindValue(wanted);
    if (!report.exec() || !report.next()) {
        ShowMessage(QStringLiteral("The Job Traveler Report is missing!"), QMessageBox::Critical,
                    QMessageBox::Ok, QStringLiteral("No Job Traveler Report"));
        return;
    }
    const QString fileName = report.value(0).toString();
    report.finish();
    PreviewReport(crp1, fileName, QStringLiteral("{Job.jobno} = ") + jobNo,
                  QStringLiteral("Traveler Report"));
}

// ----- New, checks, save and delete -----

void frmEstimate::PrepareNewRecord() {
    if (modeText() == QLatin1String("CopyEst")) {
        // A copy keeps what was set up on screen and becomes a new estimate, with lines of its own.
        m_est.estNo = 0;
        m_est.assemblyEstNo = 0;
        m_est.forgetLineKeys();
        showEstimate();
        focusField(ui->txtRfqno);
        return;
    }
    const bool oneRate = currentKey() != 0 && m_est.oneShopRate;
    m_est = EstimateRecord();
    m_est.oneShopRate = oneRate;
    m_est.estDate = QDate::currentDate();
    m_est.shopRate = readDefaultEstimateRate(MainDatabase());
    m_customers->reload();
    if (m_customers->count() > 0) {
        ui->dbcCustomer->setCurrentIndex(0);
        const QVariant first = m_customers->currentKey();
        m_est.custId = first.isNull() ? 0 : first.toLongLong();
    }
    showEstimate();
    focusField(ui->txtRfqno);
}

bool frmEstimate::CheckRecord() {
    commitTyping();
    const EstimateCheck check = CheckEstimate(m_est);
    if (check == EstimateCheck::Passed)
        return true;
    ShowMessage(EstimateCheckMessage(check), QMessageBox::Warning);
    if (QWidget *control = findChild<QWidget *>(EstimateCheckControl(check)))
        focusField(control);
    return false;
}

bool frmEstimate::WriteRecord(QSqlDatabase &db, qint64 *key) {
    commitTyping();
    // The estimate shown, whatever the navigation bar may have read meanwhile.
    EstimateRecord written = m_est;
    // A new estimate (a copy too) has no stored lines; an edit deletes the stored ones removed.
    EstimateRemovedLines removed;
    if (mode() == FormMode::Add)
        written.estNo = 0;
    else
        removed = {removedLines(ui->sprOper), removedLines(ui->sprMisc)};
    const EstimateSaveOutcome outcome = SaveEstimate(db, written, removed);
    switch (outcome.result) {
    case EstimateSaveResult::Saved:
        *key = written.estNo;
        m_est = std::move(written);
        return true;
    case EstimateSaveResult::Refused:
        ShowMessage(EstimateCheckMessage(outcome.check), QMessageBox::Warning);
        if (QWidget *control = findChild<QWidget *>(EstimateCheckControl(outcome.check)))
            focusField(control);
        return false;
    case EstimateSaveResult::Missing:
    case EstimateSaveResult::Failed:
        break;
    }
    return fail(outcome.error);
}

bool frmEstimate::ConfirmDelete(qint64) {
    return ShowMessage(QStringLiteral("You are about to delete the current Estimate. Are you sure?"),
                       QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No,
                       QStringLiteral("Delete Estimate")) == QMessageBox::Yes;
}

bool frmEstimate::DeleteRecord(QSqlDatabase &db, qint64 key) {
    QString error;
    switch (DeleteEstimate(db, key, &error)) {
    case EstimateDeleteResult::Deleted:
        return true;
    case EstimateDeleteResult::Missing:
        return fail(QStringLiteral("This Estimate has been deleted by another user."));
    case EstimateDeleteResult::Failed:
        break;
    }
    return fail(error);
}
