#include "frmItemRestockJobCreate.h"

#include "CommandFailure.h"
#include "Globals.h"
#include "ItemForm.h"
#include "ItemRecords.h"
#include "MessageBox.h"
#include "NewItemOutcome.h"
#include "StockInWindows.h"
#include "StockMoves.h"
#include "WaitCursor.h"
#include "WindowPlacement.h"
#include "ui_frmItemRestockJobCreate.h"

namespace {

const QString kTitle = QStringLiteral("System Message");

} // namespace

frmItemRestockJobCreate::frmItemRestockJobCreate(const InventorySelection &selection,
                                                 InventoryBrowser *browser, qint64 jobNo, qint64 employee,
                                                 const QDate &date, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmItemRestockJobCreate>()), m_selection(selection),
      m_browser(browser), m_jobNo(jobNo), m_employee(employee), m_date(date) {
    ui->setupUi(this);
    m_form = new ItemForm(ItemFormControlsOf(*ui), this);
    ui->txtFlagQuantity->setMaxLength(11);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmItemRestockJobCreate::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmItemRestockJobCreate::cmdCancel_Click);
}

frmItemRestockJobCreate::~frmItemRestockJobCreate() = default;

bool frmItemRestockJobCreate::startUp(const QString &description, const QString &partNumber,
                                      const Money &price, qint64 quantity, bool descriptionReadOnly,
                                      bool partNumberReadOnly) {
    if (ItemForm::refuseRootSelection(m_selection))
        return false;
    QString error;
    bool read = false;
    {
        WaitCursor wait;
        read = m_form->fillManufacturers(&error) && m_form->loadUnits(&error);
    }
    if (!read) {
        ReportCommandFailure(windowTitle(), error);
        return false;
    }
    m_saved = false;
    ui->txtDescription->setText(description);
    ui->txtDescription->setReadOnly(descriptionReadOnly);
    ui->txtPartNumber->setText(partNumber);
    ui->txtPartNumber->setReadOnly(partNumberReadOnly);
    ui->fpCost->setValue(price);
    ui->fpQuantity->setValue(int(qBound<qint64>(0, quantity, kMaxItemQuantity)));
    m_form->showUnits(QString());
    m_form->showMinimumQuantity(0);
    m_form->setType(QString(), 0);
    m_form->setLocation(QString(), 0);
    ui->txtType->clear();
    ui->txtLocation->clear();
    ui->cmdTreeType->setEnabled(true);
    ui->cmdTreeLoc->setEnabled(true);
    adjustSize();
    CentreOverMainWindow(this);
    exec();
    return m_saved;
}

bool frmItemRestockJobCreate::ValidData() {
    return m_form->ValidData();
}

bool frmItemRestockJobCreate::saveData() {
    if (m_form->refuseRoot())
        return false;
    const NewStockItem item = NewStockItemOf(*m_form);
    const QSqlDatabase db = MainDatabase();
    NewItemFixedCost fixedCost = NewItemFixedCost::None;
    if (ui->chkFixedCost->isChecked()) {
        // Asked before the write begins: no transaction waits on the user.
        QString error;
        const std::optional<qint64> existing = FixedCostItemCount(db, item.description, &error);
        if (!existing) {
            ReportCommandFailure(windowTitle(), error);
            return false;
        }
        fixedCost = NewItemFixedCost::AddIfMissing;
        if (*existing > 0)
            fixedCost = ShowMessage(FixedCostOverwriteQuestion(), QMessageBox::NoIcon,
                                    QMessageBox::Yes | QMessageBox::No, kTitle) == QMessageBox::Yes
                            ? NewItemFixedCost::Overwrite
                            : NewItemFixedCost::None;
    }
    StockMoveOutcome outcome;
    {
        WaitCursor wait;
        outcome = NewItemFromJob(db, item, m_jobNo, m_employee, m_date, fixedCost);
    }
    return FinishNewItemStockIn(windowTitle(), m_browser, outcome, item);
}

void frmItemRestockJobCreate::cmdOK_Click() {
    if (!ValidData() || !saveData())
        return;
    m_saved = true;
    accept();
}

void frmItemRestockJobCreate::cmdCancel_Click() {
    m_saved = false;
    reject();
}
