#include "frmRFQ.h"

#include "DateEdit.h"
#include "Globals.h"
#include "Grid.h"
#include "MessageBox.h"
#include "PurchaseAddressBoxes.h"
#include "PurchaseLineGrids.h"
#include "RecordNavigator.h"
#include "RfqLineDialogs.h"
#include "Statements.h"
#include "TavexLibrary.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmRfqVendorSelect.h"
#include "ui_frmRFQ.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPlainTextEdit>

#include <algorithm>

namespace {
// The vendor list's columns.
enum VendorColumn { VendorIdCol, CompanyCol };

// The payload of a vendor list row's request.
const QString kRequestKey = QStringLiteral("VOrderKey");
} // namespace

frmRFQ::frmRFQ(QWidget *parent)
    : RecordWindow(parent), ui(std::make_unique<Ui::frmRFQ>()), m_today(QDate::currentDate()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmRFQ"));
    m_lineGrids = std::make_unique<PurchaseLineGrids>(ui->sprRFQItem, ui->sprNotes, false);
    m_boxes = std::make_unique<PurchaseAddressBoxes>(PurchaseAddressBoxes::of(ui.get()));
    ui->datRFQ->setCaption(QStringLiteral("Move"));
    QFont modeFont = ui->lblEditMode->font();
    modeFont.setBold(true);
    modeFont.setPointSize(12);
    ui->lblEditMode->setFont(modeFont);
    for (DateEdit *box : {ui->txtPODate, ui->txtReqDate}) {
        box->setLongDisplay(true);
        connect(box, &DateEdit::dateChanged, this, [this] { markDirty(); });
    }
    showDates(QDate(), QDate());
    // Characters that would break these boxes out of the texts a request is printed and sent in.
    for (QLineEdit *box : {ui->txtEmail, ui->txtShip2Email})
        KeyFilter::install(box, FilterSets::AnyCharacter, true, FilterSets::NoSqlBreakers);
    for (QLineEdit *box : {ui->txtZip, ui->txtShip2Zip, ui->txtvPhone, ui->txtvFax})
        KeyFilter::install(box, FilterSets::AnyCharacter, true, FilterSets::NoBarOrQuotes);

    setUpGrids();
    setUpLists();

    // The query builder opens in Browse mode, where the program has it.
    offerWindowInBrowse(ui->cmdQuery, QStringLiteral("frmRfqQuery"));

    Controls c;
    c.cmdEdit = ui->cmdEdit;
    c.cmdSave = ui->cmdSave;
    c.cmdCancel = ui->cmdCancel;
    c.cmdClose = ui->cmdClose;
    // The request shown stays the one being edited.
    c.browseOnly = {ui->sprVendor, ui->cmdAdd, ui->cmdDelete, ui->cmdGoto};
    c.fields = {ui->txtTitle,         ui->txtPODate,        ui->txtReqDate,       ui->txtShip2Name,
                ui->txtShip2Address1, ui->txtShip2Address2, ui->txtShip2Address3, ui->txtShip2City,
                ui->dbcShip2State,    ui->txtShip2Zip,      ui->dbcShip2Country,  ui->txtShip2Email,
                ui->txtVMailAddress1, ui->txtVMailAddress2, ui->txtVMailAddress3, ui->txtVMailCity,
                ui->dbcState,         ui->txtZip,           ui->dbcMailCountry,   ui->txtVContact,
                ui->dbcTerms,         ui->txtVShipping,     ui->txtVFOB,          ui->txtvPhone,
                ui->txtvFax,          ui->txtEmail,         ui->txtVNotes};
    c.navigator = ui->datRFQ;
    c.modeLabel = ui->lblEditMode;
    // Bright red and bright green, as the order windows have always drawn their mode.
    c.browseColour = QColor(255, 0, 0);
    c.editColour = QColor(0, 255, 0);
    Setup setup;
    setup.table = QStringLiteral("RFQ");
    setup.keyColumn = QStringLiteral("PONumber");
    setup.module = QStringLiteral("RFQ");
    setup.helpBrowse = kRfqHelpBrowse;
    setup.helpAdd = kRfqHelpNew;
    setup.helpEdit = kRfqHelpEdit;
    // The whole group: its header is every request's. A vendor renamed rewrites its requests'
    // company, and the line dialogs may make a description or unit common to all of a vendor's lines
    // of a part, this group's too; neither is what a save writes over, so neither refuses one.
    setup.fingerprint = {
        {QStringLiteral("RFQ"), QStringLiteral("PONumber"), {}, {}},
        {QStringLiteral("RFQVendor"), QStringLiteral("OrderNumber"), {QStringLiteral("Company")},
         QStringLiteral("VOrderKey")},
        {QStringLiteral("RFQItem"), QStringLiteral("OrderNumber"),
         {QStringLiteral("Description"), QStringLiteral("UnitOfMeasure")}, QStringLiteral("ItemKey")}};
    setUp(setup, c);
    addLineGrid({ui->sprRFQItem, {}});
    addLineGrid({ui->sprNotes, {}});

    connect(this, &RecordWindow::modeChanged, this, [this](FormMode m) {
        if (m == FormMode::Edit) {
            // Whoever made a new record marks it after this.
            newOne = false;
            newVend = false;
            m_editedGroup = m_group;
            m_editedRequest = m_request.vOrderKey;
        }
        applyLineButtons();
    });
    connect(this, &RecordWindow::recordSaved, this,
            [] { WindowRegistry::instance().notifyLookupChanged(QStringLiteral("RFQItem")); });
    m_lineGrids->connectButtons(this, ui.get(), [this] { applyLineButtons(); });
    connect(ui->sprVendor, &Grid::currentRowChanged, this, [this](int row) {
        if (!m_showing && mode() == FormMode::Browse)
            showRequestAt(row);
    });
    connect(&WindowRegistry::instance(), &WindowRegistry::dataChanged, this, &frmRFQ::othersChanged);
    connect(&WindowRegistry::instance(), &WindowRegistry::lookupChanged, this, [this](const QString &table) {
        if (table.compare(QLatin1String("Vendor"), Qt::CaseInsensitive) == 0)
            vendorsChanged();
    });
    connect(ui->cmdAdd, &QPushButton::clicked, this, &frmRFQ::cmdAdd_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmRFQ::cmdDelete_Click);
    connect(ui->cmdGoto, &QPushButton::clicked, this, &frmRFQ::cmdGoto_Click);
    connect(ui->cmdPrint, &QPushButton::clicked, this, &frmRFQ::cmdPrint_Click);
    connect(ui->cmdCreatePO, &QPushButton::clicked, this, &frmRFQ::cmdCreatePO_Click);
    applyLineButtons();
}

frmRFQ::~frmRFQ() = default;

void frmRFQ::setUpGrids() {
    // Each width is the least a column has; it grows to its caption and values. The texts take
    // what the window has to spare.
    auto column = [](const char *name, const char *caption, int width, GridType type = GridType::Text) {
        GridColumn c{QLatin1String(name), QLatin1String(caption), type, true};
        c.width = width;
        return c;
    };
    m_lineGrids->setColumns({40, 90, 160, 90, 50, 50, 40, 40, 80, 40, 75}, {90, 120, 120, 120});
    GridColumn vendorId = column("VendorID", "", 30, GridType::Integer);
    vendorId.marker = true;
    ui->sprVendor->setColumns({vendorId, column("Company", "Company", 120)});
    ui->sprVendor->verticalHeader()->hide();
    ui->sprVendor->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->sprVendor->setSelectionMode(QAbstractItemView::SingleSelection);
    // Widening the window widens the texts; the numbers keep the width they need.
    ui->sprRFQItem->horizontalHeader()->setSectionResizeMode(PurchaseLineGrids::DescriptionCol,
                                                             QHeaderView::Stretch);
    for (int text : {PurchaseLineGrids::NoteDescriptionCol, PurchaseLineGrids::DeliveryCol,
                     PurchaseLineGrids::ItemNotesCol})
        ui->sprNotes->horizontalHeader()->setSectionResizeMode(text, QHeaderView::Stretch);
    ui->sprVendor->horizontalHeader()->setSectionResizeMode(CompanyCol, QHeaderView::Stretch);
}

void frmRFQ::setUpLists() {
    for (const QString &error : m_boxes->reloadCodes())
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
}

// ----- The lines -----

void frmRFQ::showLines() {
    m_lineGrids->showLines(m_lines);
    applyLineLocks();
}

void frmRFQ::ReNumber() {
    m_lineGrids->renumber(&m_lines);
}

void frmRFQ::MakeTotal() {
    // No request shown, no total: nothing on screen belongs to another group's request.
    if (m_request.vOrderKey.isEmpty())
        ui->txtTotal->clear();
    else
        ui->txtTotal->setText(OrderTotalText(OrderTotal(m_lines), CurrencySymbol));
}

int frmRFQ::currentLine() const {
    return m_lineGrids->currentLine(m_lines);
}

void frmRFQ::applyLineButtons() {
    // Lines are added, changed and taken out on the line tab while a request is being edited; a line
    // is changed or taken out once one is chosen.
    const bool onLines = mode() != FormMode::Browse && ui->tab1->currentIndex() == 0;
    ui->cmdAddItem->setEnabled(onLines && !m_request.vOrderKey.isEmpty());
    ui->cmdEditItem->setEnabled(onLines && currentLine() >= 0);
    ui->cmdDelItem->setEnabled(onLines && currentLine() >= 0);
    // A request is printed or ordered from while one is shown and nothing is being edited.
    const bool requestShown = mode() == FormMode::Browse && !m_request.vOrderKey.isEmpty();
    ui->cmdPrint->setEnabled(requestShown);
    ui->cmdCreatePO->setEnabled(requestShown);
}

void frmRFQ::addLine(const PurchaseLine &typed) {
    if (mode() == FormMode::Browse || m_request.vOrderKey.isEmpty())
        return;
    const int row = AppendNewLine(&m_lines, typed);
    showLines();
    ReNumber();
    m_lineGrids->setCurrentLine(row);
    MakeTotal();
    markDirty();
    applyLineButtons();
}

void frmRFQ::cmdAddItem_Click() {
    if (!ui->cmdAddItem->isEnabled() || !MayOpenWindow(QStringLiteral("frmRFQaddItem")))
        return;
    frmRFQaddItem dialog(this);
    if (dialog.startUp(m_request.vendor.vendorId))
        addLine(dialog.Line);
}

void frmRFQ::cmdEditItem_Click() {
    const int row = currentLine();
    if (!ui->cmdEditItem->isEnabled() || row < 0 || !MayOpenWindow(QStringLiteral("frmRFQEditItem")))
        return;
    frmRFQEditItem dialog(this);
    if (!dialog.startUp(m_lines.at(row), m_request.vendor.vendorId))
        return;
    // The line keeps its place and number.
    TakeTypedLine(&m_lines[row], dialog.Line);
    m_lineGrids->showLine(m_lines, row);
    MakeTotal();
    markDirty();
}

void frmRFQ::cmdDelItem_Click() {
    const int row = currentLine();
    if (!ui->cmdDelItem->isEnabled() || row < 0)
        return;
    if (ShowMessage(QStringLiteral("Are you sure you want to delete Item %1?").arg(m_lines.at(row).itemNumber),
                    QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                    QStringLiteral("Delete Item")) != QMessageBox::Yes)
        return;
    // The line goes from the database with the next save; until then it is a hidden row.
    m_lineGrids->removeLine(&m_lines, row);
    MakeTotal();
    markDirty();
    applyLineButtons();
}

// ----- The vendor requests -----

void frmRFQ::showVendorList() {
    const bool showing = m_showing;
    m_showing = true;
    Grid *list = ui->sprVendor;
    list->clearRows();
    list->setRowCount(int(m_requests.size()));
    for (int row = 0; row < m_requests.size(); ++row) {
        const RfqVendorRequest &r = m_requests.at(row);
        list->setValue(row, VendorIdCol, r.vendor.vendorId);
        list->setValue(row, CompanyCol, r.vendor.company);
        list->setRowData(row, kRequestKey, r.vOrderKey);
    }
    m_showing = showing;
}

void frmRFQ::clearRequest() {
    m_request = RfqVendorRequest();
    ui->txtRFQNum->clear();
    ui->txtVID->clear();
    m_boxes->clearVendor();
    m_lines.clear();
    showLines();
    const bool showing = m_showing;
    m_showing = true;
    ui->sprVendor->setCurrentIndex(QModelIndex());
    ui->sprVendor->clearSelection();
    m_showing = showing;
    MakeTotal();
    applyLineButtons();
}

void frmRFQ::showRequestAt(int row) {
    if (row < 0 || row >= m_requests.size()) {
        clearRequest();
        return;
    }
    m_request = m_requests.at(row);
    const VendorCopy &v = m_request.vendor;
    ui->txtRFQNum->setText(m_request.vOrderKey);
    m_boxes->showVendor(v);
    ui->txtVID->setText(QString::number(v.vendorId));

    QString error;
    QList<PurchaseLine> lines;
    if (!LoadRfqLines(MainDatabase(), m_request.vOrderKey, &lines, &error))
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    m_lines = lines;
    showLines();
    if (!m_lines.isEmpty())
        m_lineGrids->setCurrentLine(0);

    const bool showing = m_showing;
    m_showing = true;
    if (ui->sprVendor->currentRow() != row)
        ui->sprVendor->setCurrentCell(row, CompanyCol);
    m_showing = showing;
    MakeTotal();
    applyLineButtons();
}

bool frmRFQ::showVendorRequest(const QString &vOrderKey) {
    if (mode() != FormMode::Browse)
        return false;
    for (int row = 0; row < m_requests.size(); ++row)
        if (m_requests.at(row).vOrderKey.compare(vOrderKey, Qt::CaseInsensitive) == 0) {
            showRequestAt(row);
            return true;
        }
    return false;
}

void frmRFQ::vendorsChanged() {
    if (m_group == 0)
        return;
    QString error;
    const std::optional<QList<RfqVendorRequest>> requests = LoadVendorRequests(MainDatabase(), m_group, &error);
    if (!requests) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return;
    }
    // Only the names change: the request shown keeps what it shows and what was typed into it.
    m_requests = *requests;
    int shownRow = -1;
    for (int row = 0; row < m_requests.size(); ++row)
        if (m_requests.at(row).vOrderKey == m_request.vOrderKey) {
            m_request.vendor.company = m_requests.at(row).vendor.company;
            shownRow = row;
        }
    showVendorList();
    if (shownRow >= 0) {
        const bool showing = m_showing;
        m_showing = true;
        ui->sprVendor->setCurrentCell(shownRow, CompanyCol);
        m_showing = showing;
    }
}

// ----- Dates -----

void frmRFQ::showDates(const QDate &issued, const QDate &required) {
    // No request is issued after the day the window opened, nor asks for answers before it; a stored
    // date past those limits still shows and is saved as it is.
    ui->txtPODate->setMaximumDate(issued.isValid() ? std::max(m_today, issued) : m_today);
    ui->txtReqDate->setMinimumDate(required.isValid() ? std::min(m_today, required) : m_today);
    ui->txtPODate->setDate(issued);
    ui->txtReqDate->setDate(required);
}

// ----- The record -----

void frmRFQ::ShowRecord(const QSqlRecord &record) {
    const qint64 group = record.value(QStringLiteral("PONumber")).toLongLong();
    const PurchaseOrderHeader h = RfqHeaderFromRecord(record);
    ui->txtGroupNumber->setText(QString::number(group));
    ui->txtTitle->setText(h.title);
    showDates(h.poDate, h.reqDate);
    m_boxes->showShipTo(h);

    // The same group shown again (after a save, at Edit) keeps its request; another group opens on
    // its first request by company, unless a go-to names one.
    QString wanted = m_nextRequest;
    m_nextRequest.clear();
    if (wanted.isEmpty() && group == m_group)
        wanted = m_request.vOrderKey;
    m_group = group;

    QString error;
    const std::optional<QList<RfqVendorRequest>> requests = LoadVendorRequests(MainDatabase(), group, &error);
    if (!requests)
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    m_requests = requests.value_or(QList<RfqVendorRequest>());
    showVendorList();
    int row = m_requests.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_requests.size(); ++r)
        if (m_requests.at(r).vOrderKey.compare(wanted, Qt::CaseInsensitive) == 0)
            row = r;
    showRequestAt(row);
}

void frmRFQ::PrepareNewRecord() {
    // Groups are made elsewhere; an empty display stands for none.
    m_group = 0;
    ui->txtGroupNumber->clear();
    ui->txtTitle->clear();
    showDates(QDate(), QDate());
    m_boxes->showShipTo(PurchaseOrderHeader());
    m_requests.clear();
    showVendorList();
    clearRequest();
    // The first group of an empty table: its vendor is chosen now, and the window shows the group
    // once it is back in Browse (AddFirstRecord).
    if (m_makingFirst && MayOpenWindow(QStringLiteral("frmRfqVendorSelect"))) {
        frmRfqVendorSelect select(0, kRfqAllNew, this);
        select.Form_Load();
        select.exec();
        m_firstMade = select.Made;
    }
}

RfqShown frmRFQ::shown() const {
    RfqShown s;
    s.group = m_group;
    PurchaseOrderHeader &h = s.header;
    h.title = ui->txtTitle->text();
    h.poDate = ui->txtPODate->date();
    h.reqDate = ui->txtReqDate->date();
    m_boxes->readShipTo(&h);
    s.request = m_request;
    m_boxes->readVendor(&s.request.vendor);
    s.lines = m_lines;
    return s;
}

bool frmRFQ::CheckRecord() {
    const RfqCheck check = CheckRfq(m_lines);
    if (check == RfqCheck::Ok)
        return true;
    ShowMessage(RfqCheckMessage(check), QMessageBox::Warning, QMessageBox::Ok, kRfqCheckTitle);
    return false;
}

bool frmRFQ::WriteRecord(QSqlDatabase &db, qint64 *key) {
    const RfqShown s = shown();
    const RfqSave out = saveRFQ(db, s);
    switch (out.status) {
    case RfqSave::Done:
        *key = s.group;
        return true;
    case RfqSave::Refused:
        ShowMessage(out.message, QMessageBox::Warning, QMessageBox::Ok, windowTitle());
        return false;
    case RfqSave::Failed:
        break;
    }
    return fail(out.message);
}

bool frmRFQ::ConfirmDelete(qint64) {
    // Groups and requests are deleted by a command of their own, which asks what goes.
    return false;
}

bool frmRFQ::DeleteRecord(QSqlDatabase &, qint64) {
    return false;
}

bool frmRFQ::AddFirstRecord() {
    QString error;
    const std::optional<bool> vendors =
        StatementHasRow(MainDatabase(), QStringLiteral("SELECT VendID FROM Vendor"), {}, &error);
    if (!vendors)
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    else if (!*vendors)
        ShowMessage(QStringLiteral("You must have at least one Vendor before you can use the RFQ module!"),
                    QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Warning"));
    if (!vendors.value_or(false))
        return false;
    // Add, whose fresh display runs the vendor choice; the group it made is then shown for editing.
    m_makingFirst = true;
    m_firstMade = RfqWrite();
    RecordWindow::AddFirstRecord();
    m_makingFirst = false;
    setMode(FormMode::Browse);
    return showMade(kRfqAllNew, m_firstMade);
}

bool frmRFQ::removeNewRecord() {
    QString error;
    // The keys as Edit began: what is shown since may be another request.
    const bool removed = newOne ? RemoveNewGroup(MainDatabase(), m_editedGroup, &error)
                                : RemoveNewVendorRequest(MainDatabase(), m_editedRequest, &error);
    if (!removed) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    newOne = false;
    newVend = false;
    return true;
}

void frmRFQ::AfterCancel() {
    const bool newGroup = newOne;
    if (!newOne && !newVend) {
        // Shown again as stored, from the group's first request.
        if (!m_closing && !m_requests.isEmpty() && m_request.vOrderKey != m_requests.first().vOrderKey)
            showRequestAt(0);
        return;
    }
    if (!removeNewRecord()) {
        m_removalFailed = true;
        return;
    }
    if (m_closing)
        return;
    if (newGroup) {
        // The highest group, or nothing left to show.
        if (!navigator()->moveLast()) {
            navigator()->clear();
            close();
        }
        return;
    }
    // The group again, without the request taken back.
    navigator()->refresh();
}

void frmRFQ::closeEvent(QCloseEvent *event) {
    const bool closing = m_closing;
    m_closing = true;
    m_removalFailed = false;
    RecordWindow::closeEvent(event);
    m_closing = closing;
    // A new record that could not be taken back stays on screen, said.
    if (m_removalFailed) {
        m_removalFailed = false;
        event->ignore();
    }
}

// ----- Going to a request -----

bool frmRFQ::goToRecord(qint64 group, const QString &vOrderKey) {
    if (mode() != FormMode::Browse)
        return false;
    // A request that is not there (deleted meanwhile) leaves the window where it was.
    QString error;
    const std::optional<bool> stored = StatementHasRow(
        MainDatabase(), QStringLiteral("SELECT VOrderKey FROM RFQVendor WHERE VOrderKey = ? AND OrderNumber = ?"),
        {vOrderKey, group}, &error);
    if (!stored)
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    if (!stored.value_or(false))
        return false;
    m_nextRequest = vOrderKey;
    const bool moved = RecordWindow::goToRecord(group);
    m_nextRequest.clear();
    return moved && m_request.vOrderKey.compare(vOrderKey, Qt::CaseInsensitive) == 0;
}

bool frmRFQ::goToRecordByText(const QString &key) {
    // A line's key names its request too.
    const std::optional<RfqKey> read = RfqKey::read(key.trimmed());
    if (!read)
        return false;
    return goToRecord(read->group, RfqKey::vOrderKey(read->group, read->vendId));
}
