#include "frmRFQ.h"

#include "DateEdit.h"
#include "Globals.h"
#include "Grid.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "RecordNavigator.h"
#include "RfqLineDialogs.h"
#include "Statements.h"
#include "TavexLibrary.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "ui_frmRFQ.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPlainTextEdit>

#include <algorithm>

namespace {
// The item grid's columns.
enum ItemColumn {
    ItemNumberCol,
    PartNumberCol,
    DescriptionCol,
    ManufacturerCol,
    TypeCol,
    EstimateCol,
    JobCol,
    UnitsCol,
    UnitPriceCol,
    QtyCol,
    TotalCol,
};
// The notes grid's columns.
enum NoteColumn { NotePartCol, NoteDescriptionCol, DeliveryCol, ItemNotesCol };
// The vendor list's columns.
enum VendorColumn { VendorIdCol, CompanyCol };

// The payload of a deleted line's rows, and of a vendor list row's request.
const QString kDeleted = QStringLiteral("deleted");
const QString kRequestKey = QStringLiteral("VOrderKey");
} // namespace

frmRFQ::frmRFQ(QWidget *parent)
    : RecordWindow(parent), ui(std::make_unique<Ui::frmRFQ>()), m_today(QDate::currentDate()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmRFQ"));
    ui->datRFQ->setCaption(QStringLiteral("Move"));
    QFont modeFont = ui->lblEditMode->font();
    modeFont.setBold(true);
    modeFont.setPointSize(12);
    ui->lblEditMode->setFont(modeFont);
    for (DateEdit *box : {ui->txtPODate, ui->txtReqDate}) {
        box->setLongDisplay(true);
        connect(box, &DateEdit::refused, this, [this, box](TypedEdit::Problem problem) {
            ShowMessage(box->problemText(problem), QMessageBox::Warning, QMessageBox::Ok, windowTitle());
        });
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

    // Making, deleting, finding, printing and converting requests come with their own windows; until
    // then their buttons stand there disabled.
    for (QPushButton *later : {ui->cmdAdd, ui->cmdDelete, ui->cmdGoto, ui->cmdPrint, ui->cmdCreatePO, ui->cmdQuery})
        later->setEnabled(false);

    Controls c;
    c.cmdEdit = ui->cmdEdit;
    c.cmdSave = ui->cmdSave;
    c.cmdCancel = ui->cmdCancel;
    c.cmdClose = ui->cmdClose;
    // The request shown stays the one being edited.
    c.browseOnly = {ui->sprVendor};
    c.fields = {ui->txtTitle,         ui->txtPODate,        ui->txtReqDate,       ui->txtShip2Name,
                ui->txtShip2Address1, ui->txtShip2Address2, ui->txtShip2Address3, ui->txtShip2City,
                ui->dbcShip2State,    ui->txtShip2Zip,      ui->dbcShip2Country,  ui->txtShip2Email,
                ui->txtVMailAddress1, ui->txtVMailAddress2, ui->txtVMailAddress3, ui->txtVMailCity,
                ui->dbcState,         ui->txtZip,           ui->dbcMailCountry,   ui->txtVContact,
                ui->dbcTerms,         ui->txtVShipping,     ui->txtVFOB,          ui->txtvPhone,
                ui->txtvFax,          ui->txtEmail,         ui->txtVNotes};
    c.navigator = ui->datRFQ;
    c.modeLabel = ui->lblEditMode;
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
    connect(ui->tab1, &QTabWidget::currentChanged, this, [this] { applyLineButtons(); });
    connect(ui->cmdAddItem, &QPushButton::clicked, this, &frmRFQ::cmdAddItem_Click);
    connect(ui->cmdEditItem, &QPushButton::clicked, this, &frmRFQ::cmdEditItem_Click);
    connect(ui->cmdDelItem, &QPushButton::clicked, this, &frmRFQ::cmdDelItem_Click);
    connect(ui->sprRFQItem, &Grid::currentRowChanged, this, [this] { applyLineButtons(); });
    connect(ui->sprRFQItem, &QAbstractItemView::doubleClicked, this, [this] {
        if (ui->cmdEditItem->isEnabled())
            cmdEditItem_Click();
    });
    connect(ui->sprVendor, &Grid::currentRowChanged, this, [this](int row) {
        if (!m_showing && mode() == FormMode::Browse)
            showRequestAt(row);
    });
    connect(&WindowRegistry::instance(), &WindowRegistry::lookupChanged, this, [this](const QString &table) {
        if (table.compare(QLatin1String("Vendor"), Qt::CaseInsensitive) == 0)
            vendorsChanged();
    });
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
    // Lines change through the line dialogs only; prices and totals show with the currency symbol,
    // as a request prints them.
    ui->sprRFQItem->setColumns({column("ItemNumber", "Item #", 40, GridType::Integer),
                                column("PartNumber", "Part #", 90), column("Description", "Description", 160),
                                column("Manufacturer", "Manufacturer", 90), column("Type", "Type", 50),
                                column("Estimate", "Estimate", 50, GridType::Integer),
                                column("Job", "Job", 40, GridType::Integer), column("UnitOfMeasure", "Units", 40),
                                column("UnitPrice", "Unit Price", 80), column("Quantity", "Qty", 40, GridType::Integer),
                                column("ItemTotal", "Total", 75)});
    ui->sprNotes->setColumns({column("PartNumber", "Part Number", 90), column("Description", "Description", 120),
                              column("DeliverySchedule", "Delivery Notes", 120),
                              column("ItemNotes", "Item Notes", 120)});
    GridColumn vendorId = column("VendorID", "", 30, GridType::Integer);
    vendorId.marker = true;
    ui->sprVendor->setColumns({vendorId, column("Company", "Company", 120)});
    for (Grid *grid : {ui->sprRFQItem, ui->sprNotes, ui->sprVendor}) {
        grid->verticalHeader()->hide();
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    // Widening the window widens the texts; the numbers keep the width they need.
    ui->sprRFQItem->horizontalHeader()->setSectionResizeMode(DescriptionCol, QHeaderView::Stretch);
    for (int text : {NoteDescriptionCol, DeliveryCol, ItemNotesCol})
        ui->sprNotes->horizontalHeader()->setSectionResizeMode(text, QHeaderView::Stretch);
    ui->sprVendor->horizontalHeader()->setSectionResizeMode(CompanyCol, QHeaderView::Stretch);
}

void frmRFQ::setUpLists() {
    struct CodeList {
        QComboBox *box;
        const char *source;
    };
    for (const CodeList &c : {CodeList{ui->dbcState, "States"}, CodeList{ui->dbcShip2State, "States"},
                              CodeList{ui->dbcMailCountry, "Country"}, CodeList{ui->dbcShip2Country, "Country"},
                              CodeList{ui->dbcTerms, "Terms"}}) {
        auto *list = new LookupList(c.box, LookupList::source(QLatin1String(c.source)));
        list->setNoneEntry(true);
        if (!list->reload())
            ShowMessage(list->lastError(), QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        m_codeLists.insert(c.box, list);
        QComboBox *box = c.box;
        connect(box, &QComboBox::activated, this, [this, box] { m_unlistedCodes.remove(box); });
    }
}

// ----- The lines -----

void frmRFQ::showLine(int row) {
    const PurchaseLine &line = m_lines.at(row);
    Grid *items = ui->sprRFQItem;
    Grid *notes = ui->sprNotes;
    for (Grid *grid : {items, notes}) {
        grid->setRowData(row, kDeleted, line.deleted);
        grid->setRowHidden(row, line.deleted);
    }
    items->setValue(row, ItemNumberCol, line.itemNumber);
    items->setValue(row, PartNumberCol, line.partNumber);
    items->setValue(row, DescriptionCol, line.description);
    items->setValue(row, ManufacturerCol, line.manufacturer);
    items->setValue(row, TypeCol, line.type);
    items->setValue(row, EstimateCol, line.estimate != 0 ? QVariant(line.estimate) : QVariant());
    items->setValue(row, JobCol, line.job != 0 ? QVariant(line.job) : QVariant());
    items->setValue(row, UnitsCol, line.unit);
    items->setValue(row, UnitPriceCol, UnitPriceText(line.unitPrice, CurrencySymbol));
    items->setValue(row, QtyCol, line.quantity);
    items->setValue(row, TotalCol, LineTotalText(line.total(), CurrencySymbol));
    notes->setValue(row, NotePartCol, line.partNumber);
    notes->setValue(row, NoteDescriptionCol, line.description);
    notes->setValue(row, DeliveryCol, line.delivery);
    notes->setValue(row, ItemNotesCol, line.notes);
}

void frmRFQ::showLines() {
    for (Grid *grid : {ui->sprRFQItem, ui->sprNotes}) {
        grid->setUpdatesEnabled(false);
        grid->clearRows();
        grid->setRowCount(int(m_lines.size()));
    }
    for (int row = 0; row < m_lines.size(); ++row)
        showLine(row);
    for (Grid *grid : {ui->sprRFQItem, ui->sprNotes})
        grid->setUpdatesEnabled(true);
    applyLineLocks();
}

void frmRFQ::ReNumber() {
    RenumberLines(&m_lines);
    for (int row = 0; row < m_lines.size(); ++row)
        ui->sprRFQItem->setValue(row, ItemNumberCol, m_lines.at(row).itemNumber);
}

void frmRFQ::MakeTotal() {
    // No request shown, no total: nothing on screen belongs to another group's request.
    if (m_request.vOrderKey.isEmpty())
        ui->txtTotal->clear();
    else
        ui->txtTotal->setText(OrderTotalText(OrderTotal(m_lines), CurrencySymbol));
}

int frmRFQ::currentLine() const {
    const int row = ui->sprRFQItem->currentRow();
    if (row < 0 || row >= m_lines.size() || m_lines.at(row).deleted)
        return -1;
    return row;
}

void frmRFQ::applyLineButtons() {
    // Lines are added, changed and taken out on the line tab while a request is being edited; a line
    // is changed or taken out once one is chosen.
    const bool onLines = mode() != FormMode::Browse && ui->tab1->currentIndex() == 0;
    ui->cmdAddItem->setEnabled(onLines && !m_request.vOrderKey.isEmpty());
    ui->cmdEditItem->setEnabled(onLines && currentLine() >= 0);
    ui->cmdDelItem->setEnabled(onLines && currentLine() >= 0);
}

void frmRFQ::addLine(const PurchaseLine &typed) {
    if (mode() == FormMode::Browse || m_request.vOrderKey.isEmpty())
        return;
    PurchaseLine line = typed;
    line.id = 0;
    line.deleted = false;
    line.received = 0;
    line.itemNumber = VisibleLineCount(m_lines) + 1;
    m_lines.append(line);
    showLines();
    ReNumber();
    ui->sprRFQItem->setCurrentCell(int(m_lines.size()) - 1, PartNumberCol);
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
    PurchaseLine &line = m_lines[row];
    const PurchaseLine typed = dialog.Line;
    // The line keeps its place and number.
    line.partNumber = typed.partNumber;
    line.description = typed.description;
    line.manufacturer = typed.manufacturer;
    line.type = typed.type;
    line.estimate = typed.estimate;
    line.job = typed.job;
    line.unit = typed.unit;
    line.unitPrice = typed.unitPrice;
    line.quantity = typed.quantity;
    line.delivery = typed.delivery;
    line.notes = typed.notes;
    showLine(row);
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
    m_lines[row].deleted = true;
    showLine(row);
    ReNumber();
    MakeTotal();
    // No line is chosen until the user picks one that is still there.
    ui->sprRFQItem->setCurrentIndex(QModelIndex());
    ui->sprRFQItem->clearSelection();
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
    for (QLineEdit *box : {ui->txtVMailAddress1, ui->txtVMailAddress2, ui->txtVMailAddress3, ui->txtVMailCity,
                           ui->txtZip, ui->txtVContact, ui->txtVShipping, ui->txtVFOB, ui->txtvPhone, ui->txtvFax,
                           ui->txtEmail})
        box->clear();
    ui->txtVNotes->clear();
    for (QComboBox *box : {ui->dbcState, ui->dbcMailCountry, ui->dbcTerms})
        showCode(box, QString());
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
    ui->txtVMailAddress1->setText(v.mailAddress1);
    ui->txtVMailAddress2->setText(v.mailAddress2);
    ui->txtVMailAddress3->setText(v.mailAddress3);
    ui->txtVMailCity->setText(v.mailCity);
    showCode(ui->dbcMailCountry, v.mailCountry);
    showCode(ui->dbcState, v.mailState);
    ui->txtZip->setText(v.mailZip);
    ui->txtVContact->setText(v.contact);
    showCode(ui->dbcTerms, v.terms);
    ui->txtVShipping->setText(v.shipping);
    ui->txtVFOB->setText(v.fob);
    ui->txtvPhone->setText(v.phone);
    ui->txtvFax->setText(v.fax);
    ui->txtVNotes->setPlainText(v.notes);
    ui->txtEmail->setText(v.email);
    ui->txtVID->setText(QString::number(v.vendorId));

    QString error;
    QList<PurchaseLine> lines;
    if (!LoadRfqLines(MainDatabase(), m_request.vOrderKey, &lines, &error))
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    m_lines = lines;
    showLines();
    if (!m_lines.isEmpty())
        ui->sprRFQItem->setCurrentCell(0, PartNumberCol);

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

// ----- Codes and dates -----

void frmRFQ::showCode(QComboBox *box, const QString &code) {
    LookupList *list = m_codeLists.value(box);
    m_unlistedCodes.remove(box);
    if (!list->setCurrentKey(code.isEmpty() ? QVariant() : QVariant(code)) && !code.isEmpty())
        m_unlistedCodes.insert(box, code);
}

QString frmRFQ::codeOf(QComboBox *box) const {
    const QVariant key = m_codeLists.value(box)->currentKey();
    return key.isNull() ? m_unlistedCodes.value(box) : key.toString();
}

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
    ui->txtShip2Name->setText(h.ship2Name);
    ui->txtShip2Address1->setText(h.ship2Address1);
    ui->txtShip2Address2->setText(h.ship2Address2);
    ui->txtShip2Address3->setText(h.ship2Address3);
    showCode(ui->dbcShip2Country, h.ship2Country);
    ui->txtShip2City->setText(h.ship2City);
    showCode(ui->dbcShip2State, h.ship2State);
    ui->txtShip2Zip->setText(h.ship2Zip);
    ui->txtShip2Email->setText(h.ship2Email);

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
    for (QLineEdit *box : {ui->txtShip2Name, ui->txtShip2Address1, ui->txtShip2Address2, ui->txtShip2Address3,
                           ui->txtShip2City, ui->txtShip2Zip, ui->txtShip2Email})
        box->clear();
    for (QComboBox *box : {ui->dbcShip2State, ui->dbcShip2Country})
        showCode(box, QString());
    m_requests.clear();
    showVendorList();
    clearRequest();
}

RfqShown frmRFQ::shown() const {
    RfqShown s;
    s.group = m_group;
    PurchaseOrderHeader &h = s.header;
    h.title = ui->txtTitle->text();
    h.poDate = ui->txtPODate->date();
    h.reqDate = ui->txtReqDate->date();
    h.ship2Name = ui->txtShip2Name->text();
    h.ship2Address1 = ui->txtShip2Address1->text();
    h.ship2Address2 = ui->txtShip2Address2->text();
    h.ship2Address3 = ui->txtShip2Address3->text();
    h.ship2City = ui->txtShip2City->text();
    h.ship2State = codeOf(ui->dbcShip2State);
    h.ship2Zip = ui->txtShip2Zip->text();
    h.ship2Country = codeOf(ui->dbcShip2Country);
    h.ship2Email = ui->txtShip2Email->text();
    s.request = m_request;
    VendorCopy &v = s.request.vendor;
    v.mailAddress1 = ui->txtVMailAddress1->text();
    v.mailAddress2 = ui->txtVMailAddress2->text();
    v.mailAddress3 = ui->txtVMailAddress3->text();
    v.mailCity = ui->txtVMailCity->text();
    v.mailState = codeOf(ui->dbcState);
    v.mailZip = ui->txtZip->text();
    v.mailCountry = codeOf(ui->dbcMailCountry);
    v.contact = ui->txtVContact->text();
    v.terms = codeOf(ui->dbcTerms);
    v.shipping = ui->txtVShipping->text();
    v.fob = ui->txtVFOB->text();
    v.phone = ui->txtvPhone->text();
    v.fax = ui->txtvFax->text();
    v.notes = ui->txtVNotes->toPlainText();
    v.email = ui->txtEmail->text();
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
    // The first group is made through the choice of how to make a request, which this window does
    // not offer yet: the window does not open.
    return false;
}

// ----- New records -----

bool frmRFQ::showNewGroup(qint64 group, const QString &vOrderKey) {
    if (!goToRecord(group, vOrderKey))
        return false;
    ui->cmdEdit->click();
    if (mode() != FormMode::Edit)
        return false;
    newOne = true;
    return true;
}

bool frmRFQ::showNewVendorRequest(const QString &vOrderKey) {
    const std::optional<RfqKey> key = RfqKey::read(vOrderKey);
    if (!key || key->itemNumber || !goToRecord(key->group, vOrderKey))
        return false;
    ui->cmdEdit->click();
    if (mode() != FormMode::Edit)
        return false;
    newVend = true;
    return true;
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
