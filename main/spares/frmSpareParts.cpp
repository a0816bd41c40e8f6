#include "frmSpareParts.h"
#include "ui_frmSpareParts.h"

#include "Database.h"
#include "Globals.h"
#include "Grid.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "ReportPreview.h"
#include "Rights.h"
#include "SpareEditRules.h"
#include "SpareListRules.h"
#include "SpareParts.h"
#include "StoredDate.h"
#include "WaitCursor.h"
#include "WindowCatalogue.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"
#include "frmSpareMove.h"

#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QValidator>

namespace {

const QString kNewDialog = QStringLiteral("frmSpareNew");
const QString kEditDialog = QStringLiteral("frmSpareEdit");
const QString kMoveDialog = QStringLiteral("frmSpareMove");
const QString kFindDialog = QStringLiteral("frmSpareFind");
const QString kQueryDialog = QStringLiteral("frmSpareQuery");
const QString kSystemMessage = QStringLiteral("System Message");
const QString kAgeData = QStringLiteral("SpareAge");

// The grid's columns, in the order the table's fields are shown. The Index column is hidden: it
// names the batch, the user never needs to see it.
enum Column {
    ColIndex,
    ColStatus,
    ColPart,
    ColJob,
    ColDate,
    ColPO,
    ColSpareQty,
    ColJobQty,
    ColLocation,
    ColPrice,
    ColTotalPrice,
    ColEmployee,
    ColNotes
};

QList<GridColumn> SpareColumns() {
    // Widths share the window's designed width as the columns always have.
    auto column = [](const char *name, const char *caption, GridType type, int width) {
        GridColumn c;
        c.name = QString::fromLatin1(name);
        c.caption = QString::fromLatin1(caption);
        c.type = type;
        c.readOnly = true;
        c.width = width;
        return c;
    };
    return {column("Index", "Rec #", GridType::Integer, 0),
            column("Status", "Status", GridType::Picture, 50),
            column("SPartNo", "Part #", GridType::Text, 95),
            column("SJobNo", "Job #", GridType::Integer, 75),
            column("SDate", "Date", GridType::Date, 70),
            column("SPONo", "P.O. #", GridType::Text, 75),
            column("SSpareQty", "S Qty", GridType::Integer, 55),
            column("SJobQty", "J Qty", GridType::Integer, 55),
            column("SLocation", "Location", GridType::Text, 95),
            column("SparePrice", "Price", GridType::Money, 75),
            column("SpareTotPrice", "Total Price", GridType::Money, 75),
            column("SEmpID", "Emp #", GridType::Integer, 60),
            column("Notes", "Notes", GridType::Text, 75)};
}

QIcon Ball(const QColor &colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shade(QPointF(6, 6), 8);
    shade.setColorAt(0, colour.lighter(170));
    shade.setColorAt(1, colour);
    painter.setPen(colour.darker(140));
    painter.setBrush(shade);
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return QIcon(pixmap);
}

const QIcon &FreshPicture() {
    static const QIcon icon = Ball(QColor(0, 160, 0));
    return icon;
}

const QIcon &OldPicture() {
    static const QIcon icon = Ball(QColor(200, 0, 0));
    return icon;
}

bool Registered(const QString &name) {
    return WindowCatalogue::instance().isRegistered(name);
}

} // namespace

frmSpareParts::frmSpareParts(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmSpareParts>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmSpareParts"));

    Grid *grid = ui->sprMain;
    grid->setColumns(SpareColumns());
    grid->setLocked(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setColumnHidden(ColIndex, true);

    m_customers = new LookupList(ui->dbcCompID, SpareCustomersTables(), SpareCustomersSql());
    ui->dbcCompID->setEditable(false);
    ui->dbcLocation->setEditable(false);
    // The months box takes whole numbers only: the age rule needs one.
    ui->cboMonths->setValidator(new QIntValidator(0, 9999, ui->cboMonths));
    ui->cboMonths->setCurrentText(QStringLiteral("12"));

    connect(m_customers, &LookupList::currentKeyChanged, this, [this] { customerChanged(); });
    connect(ui->dbcLocation, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            locationChanged();
    });
    connect(ui->optCompany, &QRadioButton::clicked, this, &frmSpareParts::companyOnlyChosen);
    connect(ui->optBoth, &QRadioButton::clicked, this, &frmSpareParts::companyAndLocationChosen);
    connect(ui->cboMonths, &QComboBox::currentTextChanged, this, [this] { MarkAges(); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            editRow(index.row());
    });

    connect(ui->cmdNew, &QPushButton::clicked, this, &frmSpareParts::cmdNew_Click);
    connect(ui->cmdEdit, &QPushButton::clicked, this, &frmSpareParts::cmdEdit_Click);
    connect(ui->cmdMove, &QPushButton::clicked, this, &frmSpareParts::cmdMove_Click);
    connect(ui->cmdFind, &QPushButton::clicked, this, &frmSpareParts::cmdFind_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmSpareParts::cmdDelete_Click);
    connect(&WindowRegistry::instance(), &WindowRegistry::dataChanged, this, &frmSpareParts::sparesChanged);
    connect(ui->cmdList, &QPushButton::clicked, this, &frmSpareParts::cmdList_Click);
    connect(ui->cmdPrintAll, &QPushButton::clicked, this, &frmSpareParts::cmdPrintAll_Click);
    connect(ui->cmdPrintScr, &QPushButton::clicked, this, &frmSpareParts::cmdPrintScr_Click);
    connect(ui->cmdReportSelected, &QPushButton::clicked, this, &frmSpareParts::cmdReportSelected_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);

    ui->cmdNew->setEnabled(Registered(kNewDialog));
    ui->cmdEdit->setEnabled(Registered(kEditDialog));
    ui->cmdMove->setEnabled(Registered(kMoveDialog));
    ui->cmdFind->setEnabled(Registered(kFindDialog));

    WaitCursor wait;
    if (!m_customers->reload())
        ShowMessage(m_customers->lastError(), QMessageBox::Critical, QMessageBox::Ok, kSystemMessage);
    CheckSecurity();

    // Opens on the company-and-location display with no customer chosen: an empty grid.
    ui->optBoth->setChecked(true);
    companyAndLocationChosen();
    setCount(0);
}

frmSpareParts::~frmSpareParts() = default;

void frmSpareParts::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // Only now is the window in its workspace frame; placed before, it fell wherever the
    // workspace put the next window.
    OpenInWorkspace(this, QSize(820, 490));
}

bool frmSpareParts::refuseWithoutCustomers() {
    QString error;
    const std::optional<bool> any = AnyCustomers(MainDatabase(), &error);
    if (!any) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kSystemMessage);
        return true;
    }
    if (*any)
        return false;
    ShowMessage(
        QStringLiteral("You cannot use the Spare Parts module if you do not have any Customers in the "
                       "database!"),
        QMessageBox::NoIcon, QMessageBox::Ok, kSystemMessage);
    return true;
}

void frmSpareParts::CheckSecurity() {
    showDollar = UserHasRight(QStringLiteral("ShowDollar"));
    ui->sprMain->setColumnHidden(ColPrice, !showDollar);
    ui->sprMain->setColumnHidden(ColTotalPrice, !showDollar);
    // The query builder lists prices, so it is for those who may see them.
    ui->cmdList->setVisible(showDollar && Registered(kQueryDialog));
}

void frmSpareParts::MarkAges() {
    bool number = false;
    const int months = ui->cboMonths->currentText().trimmed().toInt(&number);
    if (!number)
        return;
    Grid *grid = ui->sprMain;
    const QDate today = QDate::currentDate();
    grid->setUpdatesEnabled(false);
    for (int row = 0; row < grid->rowCount(); ++row) {
        const std::optional<SpareAge> age =
            SpareBatchAge(ReadStoredDate(grid->value(row, ColDate)), months, today);
        if (!age)
            continue;
        grid->setValue(row, ColStatus, *age == SpareAge::Fresh ? FreshPicture() : OldPicture());
        grid->setRowData(row, kAgeData, int(*age));
    }
    grid->setUpdatesEnabled(true);
}

std::optional<SpareAge> frmSpareParts::rowAge(int row) const {
    const QVariant age = ui->sprMain->rowData(row, kAgeData);
    if (age.isNull())
        return std::nullopt;
    return SpareAge(age.toInt());
}

qint64 frmSpareParts::currentCustomer() const {
    return m_customers->currentKey().toLongLong();
}

QString frmSpareParts::currentCompany() const {
    return m_customers->currentText();
}

QString frmSpareParts::currentLocation() const {
    return showsLocation() ? ui->dbcLocation->currentText() : QString();
}

bool frmSpareParts::showsLocation() const {
    return ui->optBoth->isChecked();
}

QList<qint64> frmSpareParts::selectedIndexes() const {
    QList<qint64> indexes;
    for (const int row : ui->sprMain->selectedRows())
        if (const qint64 key = ui->sprMain->rowKey(row))
            indexes << key;
    return indexes;
}

void frmSpareParts::setCount(int count) {
    ui->Frame3->setTitle(QStringLiteral("Record Selection - %1 records currently displayed.").arg(count));
}

void frmSpareParts::clearGrid() {
    ui->sprMain->clearRows();
    setCount(0);
}

void frmSpareParts::fillGrid(const std::optional<QString> &location) {
    const qint64 custId = currentCustomer();
    if (custId == 0) {
        clearGrid();
        return;
    }
    WaitCursor wait;
    QSqlQuery query(MainDatabase());
    QString error;
    if (!SelectSpareBatches(query, MainDatabase(), custId, location, &error)) {
        clearGrid();
        wait.restore();
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kSystemMessage);
        return;
    }
    setCount(ui->sprMain->loadRows(query, QStringLiteral("Index")));
    MarkAges();
}

void frmSpareParts::loadLocations(const QString &keep) {
    QString error;
    std::optional<QStringList> locations;
    if (currentCustomer() != 0) {
        locations = SpareLocations(MainDatabase(), currentCustomer(), &error);
        // Batches without a location are listed under no location, not under an empty one.
        if (locations)
            locations->removeAll(QString());
    }
    const bool filling = m_filling;
    m_filling = true;
    ui->dbcLocation->clear();
    if (locations) {
        ui->dbcLocation->addItems(*locations);
        ui->dbcLocation->setCurrentIndex(
            keep.isEmpty() ? -1 : ui->dbcLocation->findText(keep, Qt::MatchFixedString));
    }
    m_filling = filling;
    if (!locations && !error.isEmpty())
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kSystemMessage);
}

void frmSpareParts::customerChanged() {
    const qint64 custId = currentCustomer();
    ui->txtName->setText(custId ? QString::number(custId) : QString());
    if (custId == 0) {
        // The customer is gone from the list (its last batch deleted, the customer deleted).
        loadLocations(QString());
        clearGrid();
        return;
    }
    if (showsLocation()) {
        loadLocations(QString());
        clearGrid();
    } else {
        fillGrid(std::nullopt);
    }
}

void frmSpareParts::locationChanged() {
    if (currentCustomer() == 0 || !showsLocation())
        return;
    const QString location = ui->dbcLocation->currentText();
    if (location.isEmpty())
        clearGrid();
    else
        fillGrid(location);
}

void frmSpareParts::companyOnlyChosen() {
    ui->dbcLocation->setEnabled(false);
    m_filling = true;
    ui->dbcLocation->setCurrentIndex(-1);
    m_filling = false;
    if (currentCustomer() == 0)
        return;
    fillGrid(std::nullopt);
}

void frmSpareParts::companyAndLocationChosen() {
    ui->dbcLocation->setEnabled(true);
    if (currentCustomer() == 0)
        return;
    loadLocations(QString());
    clearGrid();
}

void frmSpareParts::refillForDisplay() {
    if (!showsLocation()) {
        fillGrid(std::nullopt);
        return;
    }
    const QString location = ui->dbcLocation->currentText();
    if (location.isEmpty())
        clearGrid();
    else
        fillGrid(location);
}

void frmSpareParts::reloadAfterDialog() {
    const QList<qint64> selected = selectedIndexes();
    const qint64 current =
        ui->sprMain->currentRow() >= 0 ? ui->sprMain->rowKey(ui->sprMain->currentRow()) : 0;
    const qint64 custId = currentCustomer();
    const QString location = ui->dbcLocation->currentText();
    {
        // The customer stays chosen when it is still listed; when it is not, the change of key
        // empties the window by itself.
        m_filling = true;
        m_customers->reload();
        m_filling = false;
    }
    if (currentCustomer() == 0 || currentCustomer() != custId)
        return;
    if (showsLocation())
        loadLocations(location);
    refillForDisplay();
    QList<qint64> keep = selected;
    if (current && keep.removeAll(current))
        keep.prepend(current);
    selectIndexes(keep);
}

void frmSpareParts::showAdded(qint64 custId, const QString &location) {
    // A customer that had no spare parts before is listed from now on.
    m_filling = true;
    m_customers->reload();
    m_filling = false;
    if (currentCustomer() != custId)
        m_customers->setCurrentKey(custId);
    if (currentCustomer() != custId)
        return;
    if (showsLocation())
        loadLocations(location);
    refillForDisplay();
}

void frmSpareParts::selectIndexes(const QList<qint64> &indexes) {
    Grid *grid = ui->sprMain;
    grid->clearSelection();
    bool first = true;
    for (const qint64 index : indexes) {
        const int row = grid->rowOfKey(index);
        if (row < 0)
            continue;
        if (first) {
            grid->setCurrentCell(row, ColPart);
            first = false;
        }
        grid->selectionModel()->select(grid->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void frmSpareParts::showBatch(qint64 custId, const QString &location, qint64 index) {
    if (m_customers->rowOfKey(custId) < 0)
        m_customers->reload();
    if (currentCustomer() != custId)
        m_customers->setCurrentKey(custId);
    if (currentCustomer() != custId)
        return;
    if (location.isEmpty()) {
        // A batch without a location shows only among all the customer's batches.
        ui->optCompany->setChecked(true);
        companyOnlyChosen();
    } else {
        if (!showsLocation()) {
            ui->optBoth->setChecked(true);
            ui->dbcLocation->setEnabled(true);
        }
        if (ui->dbcLocation->findText(location, Qt::MatchFixedString) < 0 ||
            ui->dbcLocation->currentText().compare(location, Qt::CaseInsensitive) != 0) {
            loadLocations(location);
            refillForDisplay();
        }
    }
    selectIndexes({index});
    const int row = ui->sprMain->rowOfKey(index);
    if (row >= 0)
        ui->sprMain->scrollTo(ui->sprMain->model()->index(row, ColPart));
}

void frmSpareParts::runDialog(const QString &name) {
    m_ownWrite = true;
    OpenWindow(name, this);
    m_ownWrite = false;
    reloadAfterDialog();
}

void frmSpareParts::sparesChanged(const DataChangeList &changes) {
    if (m_ownWrite || !Touches(changes, QStringLiteral("SpareParts")))
        return;
    // A batch added is shown where it was stored, whoever added it.
    qint64 added = 0;
    for (const DataChange &change : changes)
        if (change.kind == DataChange::Kind::Added && change.touches(QStringLiteral("SpareParts")) &&
            !change.keys.isEmpty())
            added = change.keys.last();
    if (added != 0) {
        const std::optional<std::optional<SpareRecord>> read = ReadSpareBatch(MainDatabase(), added);
        if (read && read->has_value()) {
            showAdded((*read)->custId, (*read)->location);
            return;
        }
    }
    reloadAfterDialog();
}

void frmSpareParts::editRow(int row) {
    if (row < 0 || row >= ui->sprMain->rowCount() || !Registered(kEditDialog))
        return;
    const qint64 index = ui->sprMain->rowKey(row);
    if (index == 0)
        return;
    RecordID = index;
    selectIndexes({index});
    runDialog(kEditDialog);
}

void frmSpareParts::cmdNew_Click() {
    // The add dialog's opener moves the window to each batch it stores (showAdded).
    OpenWindow(kNewDialog, this);
}

void frmSpareParts::cmdEdit_Click() {
    const QList<int> rows = ui->sprMain->selectedRows();
    if (!rows.isEmpty())
        editRow(rows.first());
}

void frmSpareParts::cmdMove_Click() {
    if (currentCustomer() == 0)
        return;
    if (frmSpareMove::refuseEmpty(selectedIndexes()))
        return;
    runDialog(kMoveDialog);
}

void frmSpareParts::cmdFind_Click() {
    runDialog(kFindDialog);
}

void frmSpareParts::cmdList_Click() {
    runDialog(kQueryDialog);
}

void frmSpareParts::cmdDelete_Click() {
    const QList<qint64> indexes = selectedIndexes();
    if (indexes.isEmpty()) {
        ShowMessage(QStringLiteral("Nothing Selected To Delete!"), QMessageBox::Warning, QMessageBox::Ok,
                    QStringLiteral("Nothing Selected."));
        return;
    }
    if (ShowMessage(QStringLiteral("Once Deleted, data will be unrecoverable.  Continue?"),
                    QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                    QStringLiteral("Deleting Selected")) != QMessageBox::Ok)
        return;
    QString error;
    std::optional<int> deleted;
    {
        WaitCursor wait;
        m_ownWrite = true;
        deleted = DeleteSpareBatches(MainDatabase(), indexes, &error);
        m_ownWrite = false;
    }
    if (!deleted) {
        ShowMessage(QStringLiteral("The selected spare parts could not be deleted; none was deleted.\n\n") +
                        error,
                    QMessageBox::Critical, QMessageBox::Ok, kSystemMessage);
        return;
    }
    reloadAfterDialog();
}

bool frmSpareParts::somethingShown() const {
    if (currentCustomer() != 0 && !(showsLocation() && ui->dbcLocation->currentText().isEmpty()))
        return true;
    ShowMessage(QStringLiteral("There Are No Records Showing To Print!"), QMessageBox::Warning,
                QMessageBox::Ok, QStringLiteral("Nothing to Print!"));
    return false;
}

void frmSpareParts::cmdPrintAll_Click() {
    PreviewDefaultReport(crp1, QString::fromLatin1(kSparePartsReportModule), SpareAllFormula(),
                         SpareAllTitle());
}

void frmSpareParts::cmdPrintScr_Click() {
    if (!somethingShown())
        return;
    const std::optional<QString> location =
        showsLocation() ? std::optional<QString>(ui->dbcLocation->currentText()) : std::nullopt;
    PreviewDefaultReport(crp1, QString::fromLatin1(kSparePartsReportModule),
                         SpareShownFormula(currentCustomer(), location), SpareShownTitle(currentCompany()));
}

void frmSpareParts::cmdReportSelected_Click() {
    if (!somethingShown())
        return;
    const QString fileName = FindDefaultReport(QString::fromLatin1(kSparePartsReportModule));
    if (fileName.isEmpty())
        return;
    const QList<qint64> indexes = selectedIndexes();
    if (indexes.isEmpty()) {
        ShowMessage(QStringLiteral("Nothing Selected To Print!"), QMessageBox::Warning, QMessageBox::Ok,
                    QStringLiteral("Nothing Selected."));
        return;
    }
    PreviewReport(crp1, fileName, SpareSelectedFormula(indexes), SpareSelectedTitle());
}
