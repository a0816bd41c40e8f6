#include "frmItemFind.h"

#include "Globals.h"
#include "ListedItemModel.h"
#include "MessageBox.h"
#include "Statements.h"
#include "WaitCursor.h"
#include "WindowCatalogue.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"
#include "frmInventory.h"
#include "frmReportAllItemsQresults.h"
#include "ui_frmItemFind.h"

#include <QKeyEvent>

namespace {

enum Column {
    DescriptionColumn,
    PartNumberColumn,
    ManufacturerColumn,
    LocationColumn,
    TypeColumn,
    QuantityColumn
};

} // namespace

frmItemFind::frmItemFind(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmItemFind>()) {
    ui->setupUi(this);
    using Field = ListedItemModel::Field;
    m_model = new ListedItemModel({{Field::Description, QStringLiteral("Description")},
                                   {Field::PartNumber, QStringLiteral("Part Number")},
                                   {Field::Manufacturer, QStringLiteral("Manufacturer")},
                                   {Field::Location, QStringLiteral("Location")},
                                   {Field::Type, QStringLiteral("Type")},
                                   {Field::Quantity, QStringLiteral("Quantity")}},
                                  this);
    m_model->attach(ui->sprFound, QAbstractItemView::SingleSelection);

    // The text stays when its box is left out of the search.
    connect(ui->chkDescription, &QCheckBox::toggled, ui->txtDescription, &QWidget::setEnabled);
    connect(ui->chkPartNumber, &QCheckBox::toggled, ui->txtPartNumber, &QWidget::setEnabled);
    connect(ui->cmdStart, &QPushButton::clicked, this, &frmItemFind::cmdStart_Click);
    connect(ui->cmdGoto, &QPushButton::clicked, this, &frmItemFind::cmdGoto_Click);
    connect(ui->cmdQuery, &QPushButton::clicked, this, &frmItemFind::cmdQuery_Click);
    connect(ui->cmdDone, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->sprFound, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { sprFound_DblClick(index.row()); });
}

frmItemFind::~frmItemFind() = default;

QTableView *frmItemFind::grid() const {
    return ui->sprFound;
}

void frmItemFind::showEvent(QShowEvent *event) {
    if (!m_placed) {
        m_placed = true;
        CentreInWorkspace(this);
    }
    QWidget::showEvent(event);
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
        QWidget::keyPressEvent(event);
    }
}

void frmItemFind::cmdStart_Click() {
    const ItemFindCriteria criteria{ui->chkDescription->isChecked(), ui->txtDescription->text(),
                                    ui->chkPartNumber->isChecked(), ui->txtPartNumber->text()};
    QString error;
    std::optional<QList<ListedItem>> rows;
    {
        WaitCursor wait;
        if (const std::optional<ItemStatement> statement = ItemFindStatement(criteria, &error))
            rows = ReadListedItems(MainDatabase(), *statement, &error);
    }
    if (!rows) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("System Message"));
        return;
    }
    m_model->setRows(std::move(*rows));
    const qsizetype found = m_model->rowCount();
    ui->txtCount->setText(ItemFindCountText(found));
    ui->cmdGoto->setEnabled(found > 0);
    ui->cmdQuery->setEnabled(found > 0);
    if (found == 0) {
        ShowMessage(QStringLiteral("No Records satisfy your Criteria!"), QMessageBox::NoIcon, QMessageBox::Ok,
                    QStringLiteral("No Records Found"));
        return;
    }
    ui->sprFound->setCurrentIndex(m_model->index(0, 0));
}

void frmItemFind::cmdGoto_Click() {
    const int row = ui->sprFound->currentIndex().row();
    if (m_model->rowCount() == 0 || row < 0)
        return;
    gotoRow(row);
}

void frmItemFind::sprFound_DblClick(int row) {
    if (row >= 0 && row < m_model->rowCount())
        gotoRow(row);
}

void frmItemFind::gotoRow(int row) {
    const qint64 itemId = m_model->itemId(row);
    // The inventory window owns the tree and list an item is shown in: opened when it is closed,
    // as its menu item would (and with the same right).
    auto *browser = WindowRegistry::instance().find<frmInventory>(QStringLiteral("frmInventory"));
    if (!browser)
        browser = OpenWindow<frmInventory>(QStringLiteral("frmInventory"), this);
    if (!browser)
        return;
    if (browser->showItem(itemId))
        return;
    QString error;
    const std::optional<bool> exists =
        StatementHasRow(MainDatabase(), QStringLiteral("SELECT 1 FROM Items WHERE ID = ?"), {itemId}, &error);
    if (!exists) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("System Message"));
        return;
    }
    ShowMessage(*exists ? QStringLiteral("This item's folder is no longer in the inventory.")
                        : QStringLiteral("This item is no longer in the inventory."),
                QMessageBox::Information, QMessageBox::Ok, QStringLiteral("System Message"));
}

void frmItemFind::cmdQuery_Click() {
    if (m_model->rowCount() == 0)
        return;
    // The results take a copy of these rows, without dates: a later Find here changes nothing there.
    OpenItemResults({m_model->rows(), {}}, this);
}
