#include "frmItemFind.h"

#include "Globals.h"
#include "MessageBox.h"
#include "Statements.h"
#include "WaitCursor.h"
#include "WindowPlacement.h"
#include "frmReportAllItemsQresults.h"
#include "ui_frmItemFind.h"

#include <QKeyEvent>
#include <QTableView>

namespace {

// The shown columns of the find's statement after the ID (see ItemFindStatement).
enum Column { DescriptionColumn, PartNumberColumn, ManufacturerColumn, LocationColumn, TypeColumn, QuantityColumn };

ListQuerySetup findSetup() {
    ListQuerySetup setup;
    setup.windowName = QStringLiteral("frmItemFind");
    setup.caption = QStringLiteral("Item Find");
    setup.viewName = QStringLiteral("sprFound");
    setup.headers = {QStringLiteral("Description"), QStringLiteral("Part Number"), QStringLiteral("Manufacturer"),
                     QStringLiteral("Location"),    QStringLiteral("Type"),        QStringLiteral("Quantity")};
    setup.numberColumns = {QuantityColumn};
    setup.record = RecordOpening(QStringLiteral("frmInventory"), QStringLiteral("Inventory"));
    return setup;
}

} // namespace

frmItemFind::frmItemFind(QWidget *parent) : ListQueryWindow(findSetup(), parent), ui(std::make_unique<Ui::frmItemFind>()) {
    // The base's Print and Close give way to the window's own form, its list in the form's place.
    printButton()->hide();
    closeButton()->hide();
    delete layout();
    ui->setupUi(this);
    delete ui->mainLayout->replaceWidget(ui->sprFound, view());
    delete ui->sprFound;
    ui->sprFound = view();
    view()->setSelectionMode(QAbstractItemView::SingleSelection);

    // The text stays when its box is left out of the search.
    connect(ui->chkDescription, &QCheckBox::toggled, ui->txtDescription, &QWidget::setEnabled);
    connect(ui->chkPartNumber, &QCheckBox::toggled, ui->txtPartNumber, &QWidget::setEnabled);
    connect(ui->cmdStart, &QPushButton::clicked, this, &frmItemFind::cmdStart_Click);
    connect(ui->cmdGoto, &QPushButton::clicked, this, &frmItemFind::cmdGoto_Click);
    connect(ui->cmdQuery, &QPushButton::clicked, this, &frmItemFind::cmdQuery_Click);
    connect(ui->cmdDone, &QPushButton::clicked, this, &QWidget::close);
}

frmItemFind::~frmItemFind() = default;

void frmItemFind::showEvent(QShowEvent *event) {
    if (!m_placed) {
        m_placed = true;
        CentreInWorkspace(this);
    }
    ListQueryWindow::showEvent(event);
}

void frmItemFind::keyPressEvent(QKeyEvent *event) {
    // Enter finds and Escape closes, as the window's default and cancel buttons; the grid keeps
    // Enter for itself.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cmdStart_Click();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        ListQueryWindow::keyPressEvent(event);
    }
}

void frmItemFind::cmdStart_Click() {
    const ItemFindCriteria criteria{ui->chkDescription->isChecked(), ui->txtDescription->text(),
                                    ui->chkPartNumber->isChecked(), ui->txtPartNumber->text()};
    QString error;
    bool listed = false;
    {
        WaitCursor wait;
        // Every row at once: the count line tells them all.
        if (const std::optional<ItemStatement> statement = ItemFindStatement(criteria, &error))
            listed = startUp(ReadyStatement{statement->sql, statement->values, kItemFindShownColumns}, QString(),
                             ListQueryModel::Loading::AtOnce);
        else
            ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("System Message"));
    }
    const int found = listed ? model()->rowCount() : 0;
    ui->txtCount->setText(ItemFindCountText(found));
    ui->cmdGoto->setEnabled(found > 0);
    ui->cmdQuery->setEnabled(found > 0);
    if (!listed)
        return;
    if (found == 0) {
        ShowMessage(QStringLiteral("No Records satisfy your Criteria!"), QMessageBox::NoIcon, QMessageBox::Ok,
                    QStringLiteral("No Records Found"));
        return;
    }
    view()->setCurrentIndex(model()->index(0, 0));
}

void frmItemFind::cmdGoto_Click() {
    const int row = view()->currentIndex().row();
    if (model()->rowCount() == 0 || row < 0)
        return;
    openRecord(row);
}

void frmItemFind::sprFound_DblClick(int row) {
    openRecord(row);
}

RecordOpened frmItemFind::openRecord(int row) {
    if (row < 0 || row >= model()->rowCount())
        return RecordOpened::NotMoved;
    const RecordOpened opened = ListQueryWindow::openRecord(row);
    if (opened != RecordOpened::NotMoved)
        return opened;
    QString error;
    const std::optional<bool> exists = StatementHasRow(
        MainDatabase(), QStringLiteral("SELECT 1 FROM Items WHERE ID = ?"), {model()->rowKey(row)}, &error);
    if (!exists) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("System Message"));
        return opened;
    }
    ShowMessage(*exists ? QStringLiteral("This item's folder is no longer in the inventory.")
                        : QStringLiteral("This item is no longer in the inventory."),
                QMessageBox::Information, QMessageBox::Ok, QStringLiteral("System Message"));
    return opened;
}

QList<ListedItem> frmItemFind::foundItems() const {
    QList<ListedItem> items;
    items.reserve(model()->rowCount());
    for (int row = 0; row < model()->rowCount(); ++row) {
        ListedItem item;
        item.id = model()->rowKey(row);
        item.description = model()->value(row, DescriptionColumn).toString();
        item.partNumber = model()->value(row, PartNumberColumn).toString();
        item.manufacturer = model()->value(row, ManufacturerColumn).toString();
        item.locationDesc = model()->value(row, LocationColumn).toString();
        item.typeDesc = model()->value(row, TypeColumn).toString();
        item.quantity = model()->value(row, QuantityColumn);
        items << item;
    }
    return items;
}

void frmItemFind::cmdQuery_Click() {
    if (model()->rowCount() == 0)
        return;
    // The results take a copy of these rows, without dates: a later Find here changes nothing there.
    OpenItemResults({foundItems(), {}}, this);
}
