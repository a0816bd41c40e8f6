#include "frmJob.h"

#include "ColumnFit.h"
#include "DateEdit.h"
#include "Globals.h"
#include "Grid.h"
#include "JobGridRules.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "MoneyEdit.h"
#include "OperationLines.h"
#include "RecordNavigator.h"
#include "Rights.h"
#include "StoredDate.h"
#include "TavexLibrary.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmDefSet.h"
#include "frmJobNew.h"
#include "frmJobOperNote.h"
#include "frmSelOper.h"
#include "ui_frmJob.h"

#include <QApplication>
#include <QHeaderView>
#include <QSqlQuery>

#include <algorithm>
#include <utility>

namespace {
QString number(double value, const QString &pattern) {
    return FormatNumber(value, pattern, QLocale::c());
}

QString money(Money value, const QString &pattern) {
    return number(value.toDouble(), pattern);
}
} // namespace

frmJob::frmJob(QWidget *parent) : RecordWindow(parent), ui(std::make_unique<Ui::frmJob>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmJob"));
    ui->datJob->setCaption(QStringLiteral("Move"));
    QFont modeFont = ui->lblJobMode->font();
    modeFont.setBold(true);
    modeFont.setPointSize(12);
    ui->lblJobMode->setFont(modeFont);

    // The hourly rate and the invoice amount are money boxes: they take "$" and grouping as typed.
    KeyFilter::install(ui->txtQuantity, FilterSets::DecimalNumber);
    KeyFilter::install(ui->txtPartno, FilterSets::AnyCharacter, true, FilterSets::NoSqlBreakers);
    KeyFilter::install(ui->txtPONo, FilterSets::AnyCharacter, true, FilterSets::NoSqlBreakers);
    ui->txtPONo->setMaxLength(kJobPONoLength);
    ui->txtPartno->setMaxLength(kJobPartNoLength);
    ui->txtDescription->setMaxLength(kJobDescriptionLength);

    setUpGrids();
    // A click on an operation's note cell opens its note; the note comes back onto the row and is
    // stored with the job.
    connect(ui->sprOper, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        const int row = index.row();
        if (index.column() != OperNoteCol || row < 0 || row >= m_opers.size() ||
            !MayOpenWindow(QStringLiteral("frmJobOperNote")))
            return;
        frmJobOperNote editor(this);
        if (editor.startUp(mode(), ui->lblJobNo->text(), row + 1, m_opers.at(row).description, operNote(row)))
            setOperNote(row, editor.OperNotes);
    });

    m_customers = new LookupList(ui->dbcCustomer, LookupList::source(QStringLiteral("Customer")));
    m_customers->reload();
    connect(m_customers, &LookupList::currentKeyChanged, this, [this](const QVariant &key) {
        ui->lblCustID->setText(key.isNull() ? QString() : key.toString());
    });

    for (QLabel *value : {ui->lblQtyQuotedPrice, ui->lblInvoiceTotal, ui->lblTotalHours, ui->lblCalc_OutContr,
                          ui->lblCalc_Fixed, ui->lblJobShopCost})
        value->setProperty("moneyValue", true);

    Controls c;
    c.cmdSave = ui->cmdSave;
    c.cmdDelete = ui->cmdDelete;
    c.cmdCancel = ui->cmdCancel;
    c.cmdClose = ui->cmdClose;
    c.browseOnly = {ui->cmdNew,   ui->cmdEdit,   ui->cmdFind,    ui->cmdGotoPart,
                    ui->cmdQuery, ui->cmdQryRpt, ui->cmdTraveler};
    c.fields = {ui->txtPONo,          ui->txtPartno,      ui->txtDescription, ui->txtQuantity,
                ui->txtJobShopRate,   ui->txtInvoiceEach, ui->txtMaterial,    ui->txtJobNotes,
                ui->txtTravelerNotes, ui->dbcCustomer,    ui->chkSequential,  ui->txtJobDateIn,
                ui->txtJobDueDate};
    c.money = {ui->cmdInvoice,     ui->cmdQuery,      ui->cmdQryRpt,     ui->fraFixedCost,
               ui->fraPriceBreaks, ui->cmdOperRate_0, ui->cmdOperRate_1, ui->txtJobShopRate,
               ui->lblInhouseOper, ui->lblHourlyRate};
    c.navigator = ui->datJob;
    c.modeLabel = ui->lblJobMode;
    Setup setup;
    setup.table = QStringLiteral("Job");
    setup.keyColumn = QStringLiteral("JobNo");
    setup.module = QStringLiteral("Job");
    setup.helpBrowse = kHelpBrowse;
    setup.helpAdd = kHelpAdd;
    setup.helpEdit = kHelpEdit;
    setup.fingerprint = JobFingerprintSources();
    setUp(setup, c);
    // Browse locks both grids; in Add and Edit the operations open by the shared rule, the
    // fixed-cost lines wherever their columns take typing.
    addLineGrid({ui->sprOper, [this](int row, int column) { return operCellEditable(row, column); }});
    addLineGrid({ui->sprMisc, {}});
    ui->optShow_0->setChecked(true);
    navigator()->setSource(QStringLiteral("Job"), QStringLiteral("JobNo"), QStringLiteral("Shipped = 0"));

    connect(this, &RecordWindow::modeChanged, this, &frmJob::applyJobControls);
    connect(this, &RecordWindow::recordSaved, this, &frmJob::afterSave);
    connect(this, &RecordWindow::recordDeleted, this, &frmJob::afterDelete);
    connect(&WindowRegistry::instance(), &WindowRegistry::dataChanged, this, &frmJob::showChanges);
    connect(ui->cmdNew, &QPushButton::clicked, this, &frmJob::cmdNew_Click);
    connect(ui->cmdEdit, &QPushButton::clicked, this, &frmJob::cmdEdit_Click);
    connect(ui->optShow_0, &QRadioButton::clicked, this, [this] { optShow_Click(0); });
    connect(ui->optShow_1, &QRadioButton::clicked, this, [this] { optShow_Click(1); });
    connect(ui->chkShipped, &QCheckBox::clicked, this, &frmJob::chkShipped_Click);
    ConnectLineButtons(this, ui.get());
    // Each box has put its amount in its own form by then.
    connect(ui->txtInvoiceEach, &QLineEdit::editingFinished, this, &frmJob::computeJobTotals);
    connect(ui->txtJobShopRate, &QLineEdit::editingFinished, this, &frmJob::computeJobTotals);
    connect(ui->txtQuantity, &QLineEdit::editingFinished, this, [this] {
        FormatControlValue(ui->txtQuantity, QStringLiteral("N"), QStringLiteral("#####0"), 0);
        computeJobTotals();
    });
    connect(ui->txtJobDateIn, &DateEdit::dateChanged, this, [this] { markDirty(); });
    connect(ui->txtJobDueDate, &DateEdit::dateChanged, this, [this] { markDirty(); });
    connect(ui->txtJobDueDate, &DateEdit::committed, this, [this] {
        // A due date typed before the date in becomes the date in once it is committed, never while
        // it is being typed; stored dates are left alone.
        const QDate due = dateOf(ui->txtJobDueDate);
        const QDate in = dateOf(ui->txtJobDateIn);
        if (mode() != FormMode::Browse && due.isValid() && in.isValid() && due < in)
            ui->txtJobDueDate->setDate(in);
    });

    connectLinkButtons();

    // The pickers live in another library: opened by name, they hand their choice back through the
    // client interface.
    pickItems = [this](const QStringList &) {
        m_pickedItems = {};
        OpenWindow(QStringLiteral("frmInsItem"), this);
        return std::exchange(m_pickedItems, {});
    };
    pickOperation = [this](const QStringList &) {
        m_pickedOperation = {};
        OpenWindow(QStringLiteral("frmInsOper"), this);
        return std::exchange(m_pickedOperation, {});
    };
    newJobDialog = [this]() -> std::optional<NewJobChoice> {
        frmJobNew dialog(this);
        dialog.exec();
        if (dialog.SelChoice() < 0)
            return std::nullopt;
        return dialog.choice();
    };
    pickDefaultSet = [this]() -> qint64 {
        frmDefSet sets(this);
        sets.startUp();
        return sets.SelectedSetno;
    };
    pickOperations = [this]() -> std::optional<QList<std::array<qint64, 2>>> {
        frmSelOper picker(this);
        picker.startUp();
        if (!picker.SelOK)
            return std::nullopt;
        return picker.SelOpers;
    };
}

frmJob::~frmJob() = default;

QString frmJob::JobMode() const {
    const QString text = modeText();
    if (mode() == FormMode::Browse)
        return text.isEmpty() ? QString() : QStringLiteral("Browse");
    return mode() == FormMode::Add ? QStringLiteral("Add") : QStringLiteral("Edit");
}

void frmJob::setJobMode(const QString &mode) {
    if (mode == QLatin1String("Add"))
        setMode(FormMode::Add);
    else if (mode == QLatin1String("Edit"))
        cmdEdit_Click();
    else
        setMode(FormMode::Browse);
}

QString frmJob::operNote(int row) const {
    return row >= 0 && row < m_opers.size() ? m_opers.at(row).note : QString();
}

bool frmJob::setOperNote(int row, const QString &note) {
    if (mode() == FormMode::Browse || row < 0 || row >= m_opers.size())
        return false;
    m_opers[row].note = note;
    showOperRow(row);
    markDirty();
    return true;
}

void frmJob::setOneRateMode(bool one) {
    m_oneRate = one;
    ui->cmdOperRate_0->setChecked(one);
    ui->cmdOperRate_1->setChecked(!one);
    // The bold button is the mode in force.
    ShowRateChoice(ui->cmdOperRate_0, ui->cmdOperRate_1, one);
    // One rate for the job leaves the operations' own rates out of sight.
    ui->sprOper->setColumnHidden(OperRateCol, one);
    sizeOperColumns();
    // Whether an operation's own rate may be typed follows the mode.
    applyLineLocks();
}

void frmJob::resizeEvent(QResizeEvent *event) {
    RecordWindow::resizeEvent(event);
    // The grid takes the window's growth; its columns share the new width.
    sizeOperColumns();
}

void frmJob::sizeOperColumns() {
    Grid *grid = ui->sprOper;
    grid->setUpdatesEnabled(false);
    // The description column stretches over what the others leave.
    const int w = std::max(grid->viewport()->width(), 400);
    auto share = [w](double part) { return std::max(24, static_cast<int>(part * w)); };
    // A figure's column is never narrower than its caption and its values.
    const ColumnFit *fit = ColumnFit::of(grid);
    auto figure = [grid, fit, &share](int column, double part) {
        grid->setColumnWidth(column, std::max(share(part), fit->neededWidth(column)));
    };
    grid->setColumnWidth(OperSeqCol, std::max(30, fit->neededWidth(OperSeqCol)));
    // The marks take no more than they show, leaving the rest to the description.
    for (int c : {OperNoteCol, OperKindCol, OperStatusCol, OperUnitCol})
        grid->setColumnWidth(c, fit->neededWidth(c));
    figure(OperTimeCol, 0.13);
    if (m_oneRate) {
        figure(OperEstimatedCol, 0.15);
    } else {
        figure(OperEstimatedCol, 0.125);
        figure(OperRateCol, 0.125);
    }
    grid->setUpdatesEnabled(true);
}

JobEntry frmJob::entry() const {
    JobEntry e;
    e.custId = ui->lblCustID->text().toLongLong();
    e.poNo = ui->txtPONo->text();
    e.partNo = ui->txtPartno->text();
    e.description = ui->txtDescription->text();
    e.quantityText = ui->txtQuantity->text();
    // Text that is no amount (the box shows it red) counts as the number it begins with.
    const auto amount = [](const MoneyEdit *box) {
        return box->value().value_or(Money::fromDouble(LeadingDecimal(box->text())));
    };
    e.jobShopRate = amount(ui->txtJobShopRate);
    e.dateIn = dateOf(ui->txtJobDateIn);
    e.dueDate = dateOf(ui->txtJobDueDate);
    e.sequential = ui->chkSequential->isChecked();
    e.quotedPrice = Money::fromDouble(LeadingDecimal(ui->lblQtyQuotedPrice->text()));
    e.invoiceEach = amount(ui->txtInvoiceEach);
    e.shipped = ui->chkShipped->isChecked();
    e.shipDate = dateOf(ui->txtShipDate);
    e.material = ui->txtMaterial->text();
    e.jobNotes = ui->txtJobNotes->toPlainText();
    e.travelerNotes = ui->txtTravelerNotes->toPlainText();
    e.oneRate = m_oneRate;
    e.opers = m_opers;
    e.misc = m_misc;
    // Which lines were read from the job and which of those went, as the record window kept them.
    for (qsizetype i = 0; i < e.misc.size(); ++i)
        e.misc[i].stored = isStoredLine(ui->sprMisc, int(i));
    e.removedMisc = removedLines(ui->sprMisc);
    return e;
}

void frmJob::computeJobTotals() {
    if (!showsMoney())
        return; // the figures stand in the hidden frame and are never filled
    const JobTotals totals = ComputeEntryTotals(entry());
    ui->lblCalc_OutContr->setText(money(totals.contractorCost, QStringLiteral("######0.00")));
    ui->lblCalc_Fixed->setText(money(totals.fixedCost, QStringLiteral("######0.00")));
    ui->lblJobShopCost->setText(money(totals.jobShopCost, QStringLiteral("######0.0000")));
    ui->lblTotalHours->setText(number(totals.totalHours, QStringLiteral("######0.00")));
    ui->lblInvoiceTotal->setText(money(totals.invoiceTotal.value_or(Money()), QStringLiteral("######0.00")));
}

QDate frmJob::dateOf(const DateEdit *box) {
    return box->date();
}

void frmJob::showDate(DateEdit *box, const QDate &date, bool limitToToday) {
    // The limit keeps new dates out of the future, never moves a stored one.
    if (limitToToday)
        box->setMaximumDate(date.isValid() ? std::max(QDate::currentDate(), date) : QDate::currentDate());
    box->setDate(date);
}

void frmJob::ShowRecord(const QSqlRecord &r) {
    auto text = [&r](const char *name) { return r.value(QLatin1String(name)).toString(); };
    const qint64 jobNo = r.value(QStringLiteral("JobNo")).toLongLong();
    ui->lblJobNo->setText(QString::number(jobNo));
    const qint64 estNo = r.value(QStringLiteral("EstNo")).toLongLong();
    ui->lblEstno->setText(estNo > 0 ? QString::number(estNo) : QString());
    ui->txtPONo->setText(text("PONo"));
    ui->txtPartno->setText(text("PartNo"));
    ui->txtDescription->setText(text("Description"));
    ui->lblAssembly->setText(
        AssemblyText(MainDatabase(), r.value(QStringLiteral("AssemblyJobNo")).toLongLong(), jobNo));
    if (showsMoney()) {
        ui->txtJobShopRate->setValue(Money::fromSql(r.value(QStringLiteral("JobShopRate"))));
        ui->lblQtyQuotedPrice->setText(
            money(Money::fromSql(r.value(QStringLiteral("QtyQuotedPrice"))), QStringLiteral("#####0.0000")));
        ui->txtInvoiceEach->setValue(Money::fromSql(r.value(QStringLiteral("InvoiceEach"))));
    }
    ui->txtQuantity->setText(text("Quantity"));
    showDate(ui->txtJobDateIn, ReadStoredDate(r.value(QStringLiteral("JobDateIn"))), true);
    showDate(ui->txtJobDueDate, ReadStoredDate(r.value(QStringLiteral("JobDueDate"))), false);
    ui->chkSequential->setChecked(r.value(QStringLiteral("OrderRequired")).toLongLong() != 0);
    ui->txtMaterial->setText(text("Material"));
    ui->txtJobNotes->setPlainText(text("JobNotes"));
    ui->txtTravelerNotes->setPlainText(text("TravelerNotes"));
    ui->chkShipped->setChecked(r.value(QStringLiteral("Shipped")).toLongLong() != 0);
    showDate(ui->txtShipDate, ReadStoredDate(r.value(QStringLiteral("shipdate"))), true);
    setOneRateMode(r.value(QStringLiteral("OneShopRate")).toLongLong() != 0);
    if (!m_customers->setCurrentKey(r.value(QStringLiteral("CustID")))) {
        m_customers->reload();
        m_customers->setCurrentKey(r.value(QStringLiteral("CustID")));
    }
    ui->lblCustID->setText(text("CustID"));
    LoadJobOpers(MainDatabase(), jobNo, &m_opers);
    LoadJobMisc(MainDatabase(), jobNo, &m_misc);
    fillOperGrid();
    fillMiscGrid();
    linesLoaded(ui->sprOper);
    linesLoaded(ui->sprMisc);
    computeJobTotals();
}

void frmJob::PrepareNewRecord() {
    ui->lblJobNo->setText(QStringLiteral("New"));
    ui->lblEstno->clear();
    ui->lblAssembly->clear();
    ui->chkShipped->setChecked(false);
    showDate(ui->txtShipDate, QDate(), true);
    showDate(ui->txtJobDateIn, QDate::currentDate(), true);
    showDate(ui->txtJobDueDate, QDate(), false);
    if (showsMoney())
        ui->lblQtyQuotedPrice->setText(QStringLiteral("0.0000"));
    if (m_copying) {
        // A copy keeps what describes the work and starts afresh on what belongs to the source job.
        if (showsMoney())
            ui->txtInvoiceEach->setValue(Money());
        // The source's fixed-cost lines are new lines of the copy.
        fillMiscGrid();
        computeJobTotals();
        return;
    }
    for (QLineEdit *box : {ui->txtPONo, ui->txtPartno, ui->txtDescription, ui->txtMaterial})
        box->clear();
    ui->txtJobNotes->clear();
    ui->txtTravelerNotes->clear();
    ui->txtQuantity->setText(QStringLiteral("0"));
    if (showsMoney()) {
        ui->txtJobShopRate->setValue(DefaultJobRate(MainDatabase()));
        ui->txtInvoiceEach->setValue(Money());
    }
    ui->chkSequential->setChecked(false);
    setOneRateMode(false);
    m_customers->reload();
    ui->dbcCustomer->setCurrentIndex(ui->dbcCustomer->count() > 0 ? 0 : -1);
    ui->lblCustID->setText(m_customers->currentKey().toString());
    m_opers.clear();
    m_misc.clear();
    fillOperGrid();
    fillMiscGrid();
    computeJobTotals();
    focusField(ui->txtPONo);
}

void frmJob::applyJobControls() {
    const FormMode m = mode();
    const bool browse = m == FormMode::Browse;
    const bool adding = m == FormMode::Add;
    ui->fraBrowse->setVisible(browse);
    ui->fraEdit->setVisible(!browse);
    ui->fraShow->setEnabled(browse);
    for (QWidget *w : {static_cast<QWidget *>(ui->cmdPONo), static_cast<QWidget *>(ui->cmdPartno),
                       static_cast<QWidget *>(ui->cmdOper_0), static_cast<QWidget *>(ui->cmdOper_1),
                       static_cast<QWidget *>(ui->cmdMisc_0), static_cast<QWidget *>(ui->cmdMisc_1)})
        w->setVisible(!browse);
    ui->cmdPrintBOM->setVisible(browse);
    ui->cmdOperRate_0->setEnabled(!browse);
    ui->cmdOperRate_1->setEnabled(!browse);
    ui->chkShipped->setEnabled(m == FormMode::Edit);
    ui->txtShipDate->setEnabled(m == FormMode::Edit && ui->chkShipped->isChecked());
    ui->cmdShippingHistory->setEnabled(!adding);
    ui->cmdAssembly->setEnabled(!adding);
    if (m == FormMode::Edit && !ui->chkSequential->isChecked() &&
        HasTimeRecords(MainDatabase(), ui->lblJobNo->text().toLongLong()))
        // Time already logged out of order: the job cannot be made sequential now.
        ui->chkSequential->setEnabled(false);
    if (m_copying)
        ui->lblJobMode->setText(QStringLiteral("COPYJOB"));
    ui->cmdInvoice->setEnabled(showsMoney());
}

bool frmJob::event(QEvent *e) {
    if (e->type() == QEvent::WindowActivate) {
        // Coming back to the window: the job list is read again, the job and anything typed stay.
        if (m_activated && mode() == FormMode::Browse) {
            const qint64 key = currentKey();
            if (key != 0 && navigator()->exists(key))
                navigator()->moveTo(key);
        }
        m_activated = true;
        // A customer chosen in Add or Edit stays; the list follows the table by itself.
        if (mode() == FormMode::Browse)
            m_customers->setCurrentKey(currentRecord().value(QStringLiteral("CustID")));
    }
    return RecordWindow::event(e);
}

void frmJob::startWithoutActiveJobs() {
    setMode(FormMode::Add);
}

void frmJob::optShow_Click(int index) {
    if (index == 0)
        ui->optShow_0->setChecked(true);
    else
        ui->optShow_1->setChecked(true);
    navigator()->setSource(QStringLiteral("Job"), QStringLiteral("JobNo"),
                           index == 0 ? QStringLiteral("Shipped = 0") : QString());
    if (!navigator()->moveLast())
        navigator()->clear();
}

bool frmJob::listsActiveOnly() const {
    return ui->optShow_0->isChecked();
}

void frmJob::cmdEdit_Click() {
    if (mode() != FormMode::Browse || currentKey() == 0)
        return;
    if (WindowRegistry::instance().isOpen(QStringLiteral("frmSchedule"))) {
        ShowMessage(QStringLiteral("Cannot edit jobs while Job Scheduler is open."), QMessageBox::NoIcon,
                    QMessageBox::Ok, QStringLiteral("System Message"));
        return;
    }
    // The record window takes the job as it stands now; its save refuses the job when another
    // workstation changes it meanwhile.
    setMode(FormMode::Edit);
}

void frmJob::cmdNew_Click() {
    if (mode() != FormMode::Browse)
        return;
    m_keptPONo = ui->txtPONo->text();
    m_keptCustomer = m_customers->currentKey();
    const std::optional<NewJobChoice> choice = newJobDialog ? newJobDialog() : std::nullopt;
    if (!choice || choice->selChoice < 0 || choice->selChoice > 2)
        return;
    if (choice->selChoice == 0) {
        const qint64 setNo = pickDefaultSet ? pickDefaultSet() : 0;
        if (setNo == 0)
            return;
        startBlankJob(*choice, OperRowsFromSet(MainDatabase(), setNo, choice->useDefault));
        return;
    }
    if (choice->selChoice == 1) {
        const auto chosen = pickOperations ? pickOperations() : std::nullopt;
        if (!chosen)
            return;
        startBlankJob(*choice, OperRowsFromChoice(MainDatabase(), *chosen));
        return;
    }
    if (ShowMessage(QStringLiteral("You are about to copy the current Job into a new Job. Are you sure?"),
                    QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const QList<JobOperRow> rows = OperRowsForCopy(MainDatabase(), m_opers, *choice);
    m_copying = true;
    setMode(FormMode::Add);
    m_copying = false;
    ui->lblJobMode->setText(QStringLiteral("COPYJOB"));
    if (!choice->carryCust) {
        ui->dbcCustomer->setCurrentIndex(-1);
        ui->lblCustID->clear();
    }
    setOperRows(rows);
    computeJobTotals();
    focusField(ui->txtPONo);
}

void frmJob::startBlankJob(const NewJobChoice &choice, const QList<JobOperRow> &rows) {
    setMode(FormMode::Add);
    setOperRows(rows);
    ui->chkSequential->setEnabled(true);
    ui->chkSequential->setChecked(false);
    if (choice.carryCust) {
        ui->txtPONo->setText(m_keptPONo);
        m_customers->setCurrentKey(m_keptCustomer);
        ui->lblCustID->setText(m_keptCustomer.toString());
    } else {
        ui->dbcCustomer->setCurrentIndex(-1);
        ui->lblCustID->clear();
    }
    computeJobTotals();
}

void frmJob::chkShipped_Click(bool checked) {
    if (mode() == FormMode::Browse)
        return;
    if (checked) {
        showDate(ui->txtShipDate, QDate::currentDate(), true);
        ui->txtShipDate->setEnabled(true);
        ui->txtShipDate->setFocus();
    } else {
        showDate(ui->txtShipDate, QDate(), true);
        ui->txtShipDate->setEnabled(false);
    }
    markDirty();
}

void frmJob::cmdOper_Click(int index) {
    if (mode() != FormMode::Browse) {
        if (index == 0)
            insertOperation();
        else
            removeOperation();
    }
    updateRemoveButtons();
}

void frmJob::cmdMisc_Click(int index) {
    if (mode() != FormMode::Browse) {
        if (index == 0)
            insertMiscLines();
        else
            removeMiscLine();
    }
    updateRemoveButtons();
}

void frmJob::cmdOperRate_Click(int index) {
    // The button of the mode in force does nothing; the check marks stay with the mode.
    const bool wantOne = index == 0;
    if (mode() == FormMode::Browse || wantOne == m_oneRate ||
        ShowMessage(RateModeQuestion(), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes) {
        setOneRateMode(m_oneRate);
        return;
    }
    // A rate being typed counts before the operations' rates go out of sight.
    ui->sprOper->commitPending();
    setOneRateMode(wantOne);
    computeJobTotals();
    markDirty();
}

bool frmJob::CheckRecord() {
    const qint64 jobNo = mode() == FormMode::Edit ? currentKey() : 0;
    const JobCheck check = ValidateJob(MainDatabase(), entry(), jobNo);
    if (check.ok())
        return true;
    ShowMessage(check.message, QMessageBox::Warning, QMessageBox::Ok);
    if (!isVisible())
        show();
    focusField(findChild<QWidget *>(check.focus));
    return false;
}

bool frmJob::WriteRecord(QSqlDatabase &db, qint64 *key) {
    const bool adding = mode() == FormMode::Add;
    // The record window has made sure nobody changed the job since Edit began.
    const JobSaveOutcome out = SaveJob(db, entry(), adding ? 0 : currentKey(), showsMoney());
    switch (out.status) {
    case JobSaveOutcome::Done:
        *key = out.jobNo;
        return true;
    case JobSaveOutcome::Refused:
        ShowMessage(out.message, QMessageBox::Information, QMessageBox::Ok, windowTitle());
        return false;
    case JobSaveOutcome::Failed:
        break;
    }
    return fail(out.message);
}

void frmJob::afterSave(qint64 jobNo) {
    // A job saved as shipped leaves the list of active jobs: the list has moved to a neighbour.
    // With no active job left, the list takes every job and shows the saved one.
    if (navigator()->currentKey() == 0) {
        navigator()->setSource(QStringLiteral("Job"), QStringLiteral("JobNo"));
        navigator()->moveTo(jobNo);
    }
}

// The job shown or its operations written elsewhere (its schedule saved with its dates, stock
// issued to it) are read again in Browse; in Add and Edit what the user typed stays, and the
// save's own check finds the change.
void frmJob::showChanges(const DataChangeList &changes) {
    const qint64 jobNo = currentKey();
    if (mode() != FormMode::Browse || jobNo == 0)
        return;
    bool shown = Touches(changes, QStringLiteral("Job"), jobNo) || AnyRowOf(changes, QStringLiteral("JobOper"));
    const QList<qint64> opers = KeysOf(changes, QStringLiteral("JobOper"));
    for (const JobOperRow &row : std::as_const(m_opers))
        shown = shown || (row.id != 0 && opers.contains(row.id));
    if (shown)
        goToRecord(jobNo);
}

bool frmJob::ConfirmDelete(qint64 key) {
    QString error;
    const std::optional<QString> refusal = JobDeleteRefusal(MainDatabase(), key, &error);
    if (!refusal) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok);
        return false;
    }
    if (!refusal->isEmpty()) {
        ShowMessage(*refusal, QMessageBox::Information, QMessageBox::Ok, QStringLiteral("Delete"));
        return false;
    }
    return ShowMessage(QStringLiteral("You are about to delete the current Job. Are you sure?"),
                       QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                       QStringLiteral("Delete")) == QMessageBox::Yes;
}

bool frmJob::DeleteRecord(QSqlDatabase &db, qint64 key) {
    // The refusals are asked again inside the delete's transaction: a time record the floor wrote
    // after the question keeps the job.
    const JobDeleteOutcome out = DeleteJob(db, key);
    switch (out.status) {
    case JobDeleteOutcome::Done:
        return true;
    case JobDeleteOutcome::Refused:
        ShowMessage(out.message, QMessageBox::Information, QMessageBox::Ok, QStringLiteral("Delete"));
        return false;
    case JobDeleteOutcome::Failed:
        break;
    }
    return fail(out.message);
}

void frmJob::afterDelete() {
    // The window goes on with the last job of its list.
    navigator()->moveLast();
}
