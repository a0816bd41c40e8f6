#include "frmInsItem.h"

#include "Globals.h"
#include "MessageBox.h"
#include "Rights.h"
#include "WindowPlacement.h"
#include "ui_frmInsItem.h"

frmInsItem::frmInsItem(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmInsItem>()) {
    ui->setupUi(this);
    ui->txtUnitPrice->setDecimals(4);
    FixDialogSize(this);
    connect(ui->lstItems, &QListWidget::currentRowChanged, this, &frmInsItem::lstItems_Click);
    // Ticking a row makes it the highlighted one too.
    connect(ui->lstItems, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { ui->lstItems->setCurrentItem(item); });
    connect(ui->btnsel_0, &QPushButton::clicked, this, [this] { btnsel_Click(0); });
    connect(ui->btnsel_1, &QPushButton::clicked, this, [this] { btnsel_Click(1); });
}

frmInsItem::~frmInsItem() = default;

void frmInsItem::load() {
    m_loaded = true;
    OkToShow = false;
    // A price is money: only those who may see amounts see it.
    m_showMoney = UserHasRight(QStringLiteral("ShowDollar"));
    ui->Label2_1->setVisible(m_showMoney);
    ui->txtUnitPrice->setVisible(m_showMoney);

    QString error;
    const std::optional<QList<ItemChoice>> rows = InsertableItems(MainDatabase(), ExcludeItem, &error);
    if (!rows) {
        ShowMessage(error, QMessageBox::Critical);
        return;
    }
    m_rows = *rows;
    {
        const QSignalBlocker blocker(ui->lstItems);
        ui->lstItems->clear();
        for (const ItemChoice &row : std::as_const(m_rows)) {
            auto *item = new QListWidgetItem(row.description, ui->lstItems);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    if (m_rows.isEmpty()) {
        ShowMessage(QStringLiteral("No items to select from!"), QMessageBox::Information);
        return;
    }
    ui->lstItems->setCurrentRow(0);
    lstItems_Click();
    OkToShow = true;
}

int frmInsItem::startUp() {
    if (!m_loaded)
        load();
    if (!OkToShow)
        return QDialog::Rejected;
    return exec();
}

void frmInsItem::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void frmInsItem::lstItems_Click() {
    const int row = ui->lstItems->currentRow();
    if (row < 0 || row >= m_rows.size()) {
        ui->txtUnits->clear();
        ui->txtUnitPrice->clear();
        return;
    }
    ui->txtUnits->setText(m_rows.at(row).unit);
    if (m_showMoney)
        ui->txtUnitPrice->setValue(m_rows.at(row).unitPrice);
    else
        ui->txtUnitPrice->clear();
}

void frmInsItem::btnsel_Click(int index) {
    SelItemNo.clear();
    SelDescription.clear();
    SelUnit.clear();
    SelUnitprice.clear();
    if (index == 0) {
        for (int row = 0; row < ui->lstItems->count() && row < m_rows.size(); ++row) {
            if (ui->lstItems->item(row)->checkState() != Qt::Checked)
                continue;
            const ItemChoice &item = m_rows.at(row);
            SelItemNo << item.itemNo;
            SelDescription << item.description;
            SelUnit << item.unit;
            SelUnitprice << item.unitPrice;
        }
        BeforeFlag = ui->optPosition_0->isChecked();
        accept();
        return;
    }
    reject();
}
