#include "frmPO.h"

#include "ColumnFit.h"
#include "DateEdit.h"
#include "Globals.h"
#include "Grid.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "SetupGuidance.h"
#include "NewOrderDialogs.h"
#include "PurchaseAddressBoxes.h"
#include "PurchaseLineDialog.h"
#include "PurchaseLineGrids.h"
#include "ReceivingWindows.h"
#include "RecordNavigator.h"
#include "ReportPreview.h"
#include "Rights.h"
#include "Statements.h"
#include "TavexLibrary.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmPOGoto.h"
#include "ui_frmPO.h"

#include <QHeaderView>
#include <QPlainTextEdit>

#include <algorithm>

namespace {
// The share of the line grid's width each column takes, the description the rest.
constexpr double kItemShares[] = {0.04, 0.1, 0, 0.1, 0.06, 0.06, 0.05, 0.05, 0.1, 0.0375, 0.06, 0.08};
constexpr double kNoteShares[] = {0.15, 0.15, 0.3, 0};

// Chooses a filter button without running its click.
void check(QRadioButton *button) {
    const QSignalBlocker blocker(button);
    button->setChecked(true);
}
} // namespace

frmPO::frmPO(QWidget *parent) : RecordWindow(parent), ui(std::make_unique<Ui::frmPO>()) {
    ui->setupUi(this);
    m_lineGrids = std::make_unique<PurchaseLineGrids>(ui->sprPOItem, ui->sprPONotes, true);
    m_boxes = std::make_unique<PurchaseAddressBoxes>(PurchaseAddressBoxes::of(ui.get()));
    setObjectName(QStringLiteral("frmPO"));
    ui->datPO->setCaption(QStringLiteral("Move"));
    QFont modeFont = ui->lblEditMode->font();
    modeFont.setBold(true);
    modeFont.setPointSize(12);
    ui->lblEditMode->setFont(modeFont);
    ui->txtPODate->setLongDisplay(true);
    ui->txtReqDate->setLongDisplay(true);
    for (DateEdit *box : {ui->txtPODate, ui->txtReqDate})
        connect(box, &DateEdit::dateChanged, this, [this] { markDirty(); });
    // Characters that would break these boxes out of the texts the orders are printed and sent in.
    for (QLineEdit *box : {ui->txtEmail, ui->txtShip2Email, ui->txtShip2Zip, ui->txtvFax, ui->txtvPhone})
        KeyFilter::install(box, FilterSets::AnyCharacter, true, FilterSets::NoBarOrQuotes);

    setUpGrids();

    m_vendors = new LookupList(ui->dbcVend, LookupList::source(QStringLiteral("Vendor")));
    m_vendors->reload();
    connect(ui->dbcVend, &QComboBox::activated, this, &frmPO::dbcVend_Change);
    // A vendor deleted elsewhere leaves the choice; the order's copy still names it.
    connect(m_vendors, &LookupList::currentKeyChanged, this, [this](const QVariant &key) {
        if (key.isNull())
            showVendorChoice();
    });
    m_boxes->reloadCodes();

    // The query builder and payables open once their windows are registered (before this window
    // is made, at the program's start).
    QList<QWidget *> registered;
    for (const auto &[button, window] :
         {std::pair{ui->cmdQuery, "frmPOQuery"}, std::pair{ui->cmdAP, "frmAP"}}) {
        if (WindowCatalogue::instance().isRegistered(QLatin1String(window)))
            registered << button;
        else
            button->setEnabled(false);
    }
    // The active flag shows what receiving made of the order; nobody ticks it.
    ui->chkActive->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->chkActive->setFocusPolicy(Qt::NoFocus);
    // Payables only for those who may open them.
    ui->cmdAP->setVisible(UserMayUse(QStringLiteral("mnuAP")));

    Controls c;
    c.cmdEdit = ui->cmdEdit;
    c.cmdSave = ui->cmdSave;
    c.cmdCancel = ui->cmdCancel;
    c.cmdClose = ui->cmdClose;
    c.cmdDelete = ui->cmdDelete;
    // New asks how the order is made (frmPONew) before Add.
    c.browseOnly = {ui->fraActive, ui->cmdAdd, ui->cmdHistory, ui->cmdGoto, ui->cmdPrint};
    c.browseOnly << registered;
    c.fields = {ui->txtTitle,         ui->txtPODate,        ui->txtReqDate,       ui->txtShip2Name,
                ui->txtShip2Address1, ui->txtShip2Address2, ui->txtShip2Address3, ui->txtShip2City,
                ui->dbcShip2State,    ui->txtShip2Zip,      ui->dbcShip2Country,  ui->txtShip2Email,
                ui->dbcVend,          ui->txtVMailAddress1, ui->txtVMailAddress2, ui->txtVMailAddress3,
                ui->txtVMailCity,     ui->dbcState,         ui->txtZip,           ui->dbcMailCountry,
                ui->txtVContact,      ui->dbcTerms,         ui->txtVShipping,     ui->txtVFOB,
                ui->txtvPhone,        ui->txtvFax,          ui->txtEmail,         ui->txtVNotes};
    c.navigator = ui->datPO;
    c.modeLabel = ui->lblEditMode;
    // Bright red and bright green, as the order windows have always drawn their mode.
    c.browseColour = QColor(255, 0, 0);
    c.editColour = QColor(0, 255, 0);
    Setup setup;
    setup.table = QStringLiteral("PO");
    setup.keyColumn = QStringLiteral("PONumber");
    setup.module = QStringLiteral("Purchase Order");
    setup.helpBrowse = kHelpBrowse;
    setup.helpAdd = kHelpAdd;
    setup.helpEdit = kHelpEdit;
    // The active flag is the receiving's; the lines are checked by the save itself, by their IDs,
    // since receipts made elsewhere change their received quantities and must not refuse an edit.
    setup.fingerprint = {{QStringLiteral("PO"), QStringLiteral("PONumber"),
                          {QStringLiteral("Active"), QStringLiteral("Complete")}, {}},
                         {QStringLiteral("POVendor"), QStringLiteral("OrderNumber"), {}, QStringLiteral("VendorID")}};
    setUp(setup, c);
    addLineGrid({ui->sprPOItem, {}});
    addLineGrid({ui->sprPONotes, {}});

    connect(this, &RecordWindow::modeChanged, this, [this](FormMode m) {
        // Add leaves the bar where it stood: the order Cancel goes back to.
        if (m != FormMode::Browse)
            m_editedKey = currentKey();
        applyLineButtons();
    });
    connect(this, &RecordWindow::recordSaved, this, [this] {
        WindowRegistry::instance().notifyLookupChanged(QStringLiteral("POItem"));
        ActiveDetect();
    });
    connect(this, &RecordWindow::recordDeleted, this,
            [] { WindowRegistry::instance().notifyLookupChanged(QStringLiteral("POItem")); });
    connect(&WindowRegistry::instance(), &WindowRegistry::dataChanged, this, &frmPO::receiptsChanged);
    connect(&WindowRegistry::instance(), &WindowRegistry::dataChanged, this, &frmPO::ordersMade);
    connect(ui->cmdAdd, &QPushButton::clicked, this, &frmPO::cmdAdd_Click);
    connect(ui->cmdHistory, &QPushButton::clicked, this, &frmPO::cmdHistory_Click);
    connect(ui->cmdGoto, &QPushButton::clicked, this, &frmPO::cmdGoto_Click);
    connect(ui->cmdPrint, &QPushButton::clicked, this, &frmPO::cmdPrint_Click);
    connect(ui->cmdQuery, &QPushButton::clicked, this, &frmPO::cmdQuery_Click);
    connect(ui->cmdAP, &QPushButton::clicked, this, &frmPO::cmdAP_Click);
    connect(ui->optActivePOsOnly_0, &QRadioButton::clicked, this, [this] { optActivePOsOnly_Click(0); });
    connect(ui->optActivePOsOnly_1, &QRadioButton::clicked, this, [this] { optActivePOsOnly_Click(1); });
    m_lineGrids->connectButtons(this, ui.get(), [this] { applyLineButtons(); });
    applyLineButtons();
}

frmPO::~frmPO() = default;

// ----- The lines -----

void frmPO::setUpGrids() {
    m_lineGrids->setColumns();
    for (Grid *grid : {ui->sprPOItem, ui->sprPONotes})
        grid->viewport()->installEventFilter(this);
}

bool frmPO::eventFilter(QObject *watched, QEvent *event) {
    // The columns share each grid's width as it changes.
    if (event->type() == QEvent::Resize)
        for (Grid *grid : {ui->sprPOItem, ui->sprPONotes})
            if (watched == grid->viewport())
                sizeColumns(grid);
    return RecordWindow::eventFilter(watched, event);
}

void frmPO::sizeColumns(Grid *grid) {
    const bool items = grid == ui->sprPOItem;
    const double *shares = items ? kItemShares : kNoteShares;
    const int count = items ? int(std::size(kItemShares)) : int(std::size(kNoteShares));
    const int width = std::max(grid->viewport()->width(), 400);
    const ColumnFit *fit = ColumnFit::of(grid);
    int used = 0;
    int rest = -1;
    for (int c = 0; c < count; ++c) {
        if (shares[c] == 0) {
            rest = c;
            continue;
        }
        // A column is never narrower than its caption and values.
        const int w = std::max(int(shares[c] * width), fit ? fit->neededWidth(c) : 0);
        grid->setColumnWidth(c, w);
        used += w;
    }
    if (rest >= 0)
        grid->setColumnWidth(rest, std::max(width - used, fit ? fit->neededWidth(rest) : 60));
}

void frmPO::showLines() {
    m_lineGrids->showLines(m_lines);
    applyLineLocks();
}

void frmPO::ReNumber() {
    m_lineGrids->renumber(&m_lines);
}

void frmPO::MakeTotal() {
    ui->txtTotal->setText(OrderTotalText(OrderTotal(m_lines), CurrencySymbol));
}

int frmPO::currentLine() const {
    return m_lineGrids->currentLine(m_lines);
}

void frmPO::applyLineButtons() {
    // Lines are added, changed and taken out on the line tab while an order is being written; a
    // line is changed or taken out once one is chosen.
    const bool onLines = mode() != FormMode::Browse && ui->tab1->currentIndex() == 0;
    ui->cmdAddItem->setEnabled(onLines);
    ui->cmdEditItem->setEnabled(onLines && currentLine() >= 0);
    ui->cmdDelItem->setEnabled(onLines && currentLine() >= 0);
}

void frmPO::cmdAddItem_Click() {
    if (!ui->cmdAddItem->isEnabled() || !MayOpenWindow(QStringLiteral("frmPOaddItem")))
        return;
    frmPOaddItem dialog(this);
    if (!dialog.startUp(m_vendorId))
        return;
    const int row = AppendNewLine(&m_lines, dialog.Line);
    showLines();
    m_lineGrids->setCurrentLine(row);
    MakeTotal();
    markDirty();
    applyLineButtons();
}

void frmPO::cmdEditItem_Click() {
    const int row = currentLine();
    if (!ui->cmdEditItem->isEnabled() || row < 0 || !MayOpenWindow(QStringLiteral("frmPOEditItem")))
        return;
    frmPOEditItem dialog(this);
    if (!dialog.startUp(m_lines.at(row), m_vendorId))
        return;
    TakeTypedLine(&m_lines[row], dialog.Line);
    m_lineGrids->showLine(m_lines, row);
    ReNumber();
    MakeTotal();
    markDirty();
}

void frmPO::cmdDelItem_Click() {
    const int row = currentLine();
    if (!ui->cmdDelItem->isEnabled() || row < 0)
        return;
    // The position counts the rows of lines taken out before, as the grid holds them.
    if (ShowMessage(QStringLiteral("Delete PO item %1?").arg(row + 1), QMessageBox::NoIcon,
                    QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("System Message")) != QMessageBox::Ok)
        return;
    m_lineGrids->removeLine(&m_lines, row);
    MakeTotal();
    markDirty();
    applyLineButtons();
}

// ----- The vendor -----

void frmPO::showVendor(const std::optional<VendorCopy> &copy) {
    if (!copy) {
        m_vendorId = 0;
        m_vendorCompany.clear();
        m_boxes->clearVendor();
        showVendorChoice();
        return;
    }
    m_vendorId = copy->vendorId;
    m_vendorCompany = copy->company;
    m_boxes->showVendor(*copy);
    showVendorChoice();
}

void frmPO::showVendorChoice() {
    const QSignalBlocker blocker(m_vendors);
    if (m_vendorId == 0 || !m_vendors->setCurrentKey(m_vendorId))
        ui->dbcVend->setCurrentIndex(-1);
    // A vendor no longer listed shows by the name the order's copy keeps.
    ui->dbcVend->setPlaceholderText(ui->dbcVend->currentIndex() < 0 ? m_vendorCompany : QString());
    ui->lblVnum->setText(m_vendorId != 0 ? QString::number(m_vendorId) : QString());
}

void frmPO::dbcVend_Change() {
    const QVariant key = m_vendors->currentKey();
    if (key.isNull())
        return;
    const qint64 vendId = key.toLongLong();
    if (mode() == FormMode::Browse) {
        ui->lblVnum->setText(QString::number(vendId));
        return;
    }
    QString error;
    const std::optional<VendorCopy> vendor = VendorCopyFromVendor(MainDatabase(), vendId, &error);
    if (!vendor) {
        ShowMessage(error.isEmpty() ? QStringLiteral("This vendor was deleted on another workstation meanwhile.")
                                    : error,
                    QMessageBox::Warning, QMessageBox::Ok, windowTitle());
        // The choice goes back to the order's vendor; the list drops the vendor that is gone.
        m_vendors->reload();
        showVendorChoice();
        return;
    }
    // What was typed into the boxes gives way to the chosen vendor's record.
    showVendor(vendor);
    markDirty();
}

// ----- The record -----

void frmPO::ShowRecord(const QSqlRecord &record) {
    const qint64 poNumber = record.value(QStringLiteral("PONumber")).toLongLong();
    const PurchaseOrderHeader h = HeaderFromRecord(record);
    ui->txtPONumber->setText(QString::number(poNumber));
    ui->txtTitle->setText(h.title);
    ui->txtPODate->setDate(h.poDate);
    ui->txtReqDate->setDate(h.reqDate);
    m_boxes->showShipTo(h);
    ui->chkActive->setChecked(record.value(QStringLiteral("Active")).toLongLong() != 0);

    QString error;
    const std::optional<VendorCopy> copy = LoadVendorCopy(MainDatabase(), poNumber, &error);
    QList<PurchaseLine> lines;
    if (error.isEmpty())
        LoadPurchaseLines(MainDatabase(), poNumber, &lines, &error);
    if (!error.isEmpty())
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    // A vendor added since the list was read is found after reading it again.
    if (copy && copy->vendorId != 0 && m_vendors->rowOfKey(copy->vendorId) < 0)
        m_vendors->reload();
    showVendor(copy);
    m_lines = lines;
    showLines();
    if (!m_lines.isEmpty())
        m_lineGrids->setCurrentLine(0);
    MakeTotal();
    applyLineButtons();
}

void frmPO::AddNew() {
    setMode(FormMode::Add);
}

void frmPO::PrepareNewRecord() {
    ui->txtPONumber->setText(QStringLiteral("New"));
    ui->txtTitle->clear();
    ui->txtPODate->clearDate();
    ui->txtReqDate->clearDate();
    // A new order is written active.
    ui->chkActive->setChecked(true);
    m_boxes->showShipTo(DefaultShipTo(MainDatabase()));
    showVendor(std::nullopt);
    m_lines.clear();
    showLines();
    ui->txtTotal->clear();
    focusField(ui->txtTitle);
}

PurchaseOrder frmPO::order() const {
    PurchaseOrder o;
    o.poNumber = mode() == FormMode::Add ? 0 : currentKey();
    PurchaseOrderHeader &h = o.header;
    h.title = ui->txtTitle->text();
    h.poDate = ui->txtPODate->date();
    h.reqDate = ui->txtReqDate->date();
    m_boxes->readShipTo(&h);
    VendorCopy &v = o.vendor;
    v.vendorId = m_vendorId;
    v.company = ui->dbcVend->currentIndex() >= 0 ? ui->dbcVend->currentText() : m_vendorCompany;
    m_boxes->readVendor(&v);
    o.lines = m_lines;
    return o;
}

bool frmPO::CheckRecord() {
    const PurchaseOrderCheck check = CheckPurchaseOrder(order());
    if (check == PurchaseOrderCheck::Ok)
        return true;
    ShowMessage(PurchaseOrderCheckMessage(check), QMessageBox::Warning, QMessageBox::Ok, kPurchaseOrderCheckTitle);
    if (check == PurchaseOrderCheck::NoVendor)
        focusField(ui->dbcVend);
    return false;
}

bool frmPO::WriteRecord(QSqlDatabase &db, qint64 *key) {
    m_activeChange = ActiveChange::None;
    const PurchaseOrder o = order();
    const PurchaseOrderSave out = savePurchaseOrder(db, o);
    switch (out.status) {
    case PurchaseOrderSave::Done: {
        *key = out.poNumber;
        m_savedKey = out.poNumber;
        // An edited order's lines may have changed what is still due; a new one is active.
        if (o.poNumber == 0)
            return true;
        QString error;
        const std::optional<ActiveChange> change = ApplyActiveRule(db, out.poNumber, &error);
        if (!change)
            return fail(error);
        m_activeChange = *change;
        return true;
    }
    case PurchaseOrderSave::Refused:
        ShowMessage(out.message, QMessageBox::Warning, QMessageBox::Ok, windowTitle());
        return false;
    case PurchaseOrderSave::Failed:
        break;
    }
    return fail(out.message);
}

bool frmPO::ConfirmDelete(qint64) {
    return ShowMessage(
               QStringLiteral("Once deleted this record will be unrecoverable! Are you sure you want to "
                              "continue?"),
               QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
               QStringLiteral("Delete")) == QMessageBox::Yes;
}

bool frmPO::DeleteRecord(QSqlDatabase &db, qint64 key) {
    QString error;
    if (!deletePurchaseOrder(db, key, &error))
        return fail(error);
    return true;
}

void frmPO::AfterCancel() {
    // Back to the order that was shown; when another workstation deleted it meanwhile, the last one.
    if (m_editedKey != 0 && currentKey() != 0 && currentKey() != m_editedKey)
        navigator()->moveLast();
    m_editedKey = 0;
}

bool frmPO::NothingToSave() const {
    // The line grid's first row shows the first line not taken out; without one there is no order
    // to keep, so closing neither asks nor saves.
    return std::none_of(m_lines.cbegin(), m_lines.cend(), [](const PurchaseLine &line) { return !line.deleted; });
}

// ----- Receiving -----

QString frmPO::orderTitle() const {
    return ui->txtTitle->text();
}

void frmPO::ActiveDetect() {
    const ActiveChange change = m_activeChange;
    m_activeChange = ActiveChange::None;
    if (change != ActiveChange::None)
        ShowMessage(ActiveNoticeText(change), QMessageBox::Information, QMessageBox::Ok, kActiveNoticeTitle);
}

void frmPO::receiptsChanged(const DataChangeList &changes) {
    // Receipts are written and deleted from Browse only; the user's own edits are never shown over.
    if (mode() != FormMode::Browse || currentKey() == 0 || !Touches(changes, QStringLiteral("POReceived")))
        return;
    // The order shown was deleted with its receipts (this window's Delete): the base moves on.
    const qint64 shown = currentKey();
    if (std::any_of(changes.cbegin(), changes.cend(), [shown](const DataChange &change) {
            return change.kind == DataChange::Kind::Removed && change.touches(QStringLiteral("PO"), shown);
        }))
        return;
    // The order's flag is announced only when the active rule changed it.
    showReceivedOrder(Touches(changes, QStringLiteral("PO"), currentKey()));
}

void frmPO::showReceivedOrder(bool activeChanged) {
    const qint64 shown = currentKey();
    if (activeChanged) {
        // The order's new state shows within every order, whichever list was chosen.
        check(ui->optActivePOsOnly_1);
        navigator()->setSource(QStringLiteral("PO"), QStringLiteral("PONumber"));
    }
    goToRecord(shown);
}

void frmPO::cmdAdd_Click() {
    if (mode() != FormMode::Browse)
        return;
    frmPONew choice(currentKey() != 0, this);
    if (!choice.startUp())
        return;
    if (!choice.copyChosen) {
        AddNew();
        return;
    }
    if (!MayOpenWindow(QStringLiteral("frmPOcopyTree")))
        return;
    // The copy is announced as it commits: the window moves to it from that notice (ordersMade).
    frmPOcopyTree tree(currentKey(), this);
    if (tree.LoadItemTree())
        tree.exec();
}

void frmPO::cmdHistory_Click() {
    if (mode() != FormMode::Browse || currentKey() == 0 || !MayOpenWindow(QStringLiteral("frmRecHistory")))
        return;
    QString error;
    const std::optional<bool> employees =
        StatementHasRow(MainDatabase(), QStringLiteral("SELECT EmpID FROM Employee"), {}, &error);
    if (!employees) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return;
    }
    if (!*employees) {
        ShowMessage(QStringLiteral("PO items cannot be received without an employee database.\n\n") +
                        SetupGuidance::Employees,
                    QMessageBox::NoIcon, QMessageBox::Ok, QStringLiteral("System Message"));
        return;
    }
    frmRecHistory history(currentKey(), orderTitle(), this);
    history.startUp();
}

// ----- Moving -----

void frmPO::cmdPrint_Click() {
    if (mode() != FormMode::Browse || currentKey() == 0)
        return;
    PreviewDefaultReport(crp1, kPurchaseOrderReportModule, PurchaseOrderReportFormula(currentKey()),
                         QStringLiteral("PO Report"));
}

void frmPO::cmdQuery_Click() {
    if (mode() == FormMode::Browse && ui->cmdQuery->isEnabled())
        OpenWindow(QStringLiteral("frmPOQuery"), this);
}

void frmPO::cmdAP_Click() {
    if (mode() != FormMode::Browse || !ui->cmdAP->isEnabled() || currentKey() == 0)
        return;
    // The payables window takes the order's vendor before its number, since a vendor chosen
    // empties its order choice; it offers that as one member.
    if (QWidget *payables = OpenWindow(QStringLiteral("frmAP"), this))
        QMetaObject::invokeMethod(payables, "chooseOrder", Q_ARG(qint64, m_vendorId),
                                  Q_ARG(qint64, currentKey()));
}

bool frmPO::showsActiveOnly() const {
    return ui->optActivePOsOnly_0->isChecked();
}

void frmPO::cmdGoto_Click() {
    if (mode() != FormMode::Browse)
        return;
    for (;;) {
        QString answer;
        {
            frmPOGoto box(this);
            box.startUp(frmPOGoto::kKind, answer);
        }
        answer = answer.trimmed();
        if (answer.isEmpty())
            return;
        // A number past the 64-bit range is no order's.
        bool ok = false;
        const qint64 poNumber = answer.toLongLong(&ok);
        if (ok) {
            QString error;
            const std::optional<bool> listed = StatementHasRow(
                MainDatabase(),
                showsActiveOnly()
                    ? QStringLiteral("SELECT PONumber FROM PO WHERE PONumber = ? AND Active <> 0")
                    : QStringLiteral("SELECT PONumber FROM PO WHERE PONumber = ?"),
                {poNumber}, &error);
            if (!listed) {
                ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
                return;
            }
            if (*listed && goToRecord(poNumber))
                return;
        }
        if (ShowMessage(
                QStringLiteral("No PO numbers match or the number you entered is for an inactive job! Would "
                               "you like to try a different number?"),
                QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
                QStringLiteral("No Match!")) != QMessageBox::Yes)
            return;
    }
}

void frmPO::optActivePOsOnly_Click(int index) {
    if (mode() != FormMode::Browse)
        return;
    const qint64 shown = currentKey();
    if (index == 0) {
        check(ui->optActivePOsOnly_0);
        navigator()->setSource(QStringLiteral("PO"), QStringLiteral("PONumber"), QStringLiteral("Active <> 0"));
        if (navigator()->isEmpty()) {
            ShowMessage(QStringLiteral("There are no Active Records in the database! Add a new record or edit an "
                                       "Inactive record to create an Active record."),
                        QMessageBox::Information, QMessageBox::Ok, QStringLiteral("Error"));
            index = 1;
        } else if (!navigator()->moveTo(shown)) {
            navigator()->moveLast();
            return;
        } else {
            return;
        }
    }
    check(ui->optActivePOsOnly_1);
    navigator()->setSource(QStringLiteral("PO"), QStringLiteral("PONumber"));
    if (!navigator()->moveTo(shown))
        navigator()->moveLast();
}

bool frmPO::goToRecord(qint64 key) {
    if (mode() != FormMode::Browse)
        return false;
    // An inactive order is not in the list of active ones: the list takes every order.
    if (ui->optActivePOsOnly_0->isChecked() && !navigator()->exists(key) && recordExists(key)) {
        check(ui->optActivePOsOnly_1);
        navigator()->setSource(QStringLiteral("PO"), QStringLiteral("PONumber"));
    }
    return RecordWindow::goToRecord(key);
}

void frmPO::ordersMade(const DataChangeList &changes) {
    // An order that got a line elsewhere (an item ordered onto it) is shown again with the line.
    const bool linesAdded = std::any_of(changes.cbegin(), changes.cend(), [](const DataChange &change) {
        return change.kind == DataChange::Kind::Added && change.touches(QStringLiteral("POItem"));
    });
    // The last order made elsewhere (a copy, a converted quotation, an order for stock), or given a
    // line there, is the one to go to.
    qint64 made = 0;
    bool lineOnly = false;
    for (const DataChange &change : changes)
        if (change.touches(QStringLiteral("PO")) && !change.keys.isEmpty() &&
            (change.kind == DataChange::Kind::Added ||
             (linesAdded && change.kind == DataChange::Kind::Changed))) {
            made = change.keys.last();
            lineOnly = change.kind == DataChange::Kind::Changed;
        }
    // This window's own save comes back as it commits, while the window is still in Add or Edit:
    // the base shows the saved order itself.
    if (made == 0 || (mode() != FormMode::Browse && made == m_savedKey))
        return;
    if (made != currentKey() || lineOnly)
        orderWritten(made);
}

void frmPO::orderWritten(qint64 poNumber) {
    m_vendors->reload();
    m_boxes->reloadCodes();
    if (mode() == FormMode::Browse)
        goToRecord(poNumber);
}
