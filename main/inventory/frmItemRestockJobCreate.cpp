#include "frmItemRestockJobCreate.h"

#include "CommandFailure.h"
#include "Globals.h"
#include "ItemForm.h"
#include "ItemRecords.h"
#include "JobStockForms.h"
#include "NewItemOutcome.h"
#include "StockInWindows.h"
#include "StockMoves.h"
#include "WaitCursor.h"
#include "WindowPlacement.h"
#include "ui_frmItemRestockJobCreate.h"

frmItemRestockJobCreate::frmItemRestockJobCreate(const InventorySelection &selection, qint64 jobNo,
                                                 qint64 employee, const QDate &date, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmItemRestockJobCreate>()), m_selection(selection),
      m_jobNo(jobNo), m_employee(employee), m_date(date) {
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
    FillItemFromJob(*m_form, description, partNumber, price, quantity, descriptionReadOnly, partNumberReadOnly);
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
    // Asked before the write begins: no transaction waits on the user.
    QString error;
    const std::optional<NewItemFixedCost> fixedCost =
        AskNewItemFixedCost(db, item.description, ui->chkFixedCost->isChecked(), &error);
    if (!fixedCost) {
        ReportCommandFailure(windowTitle(), error);
        return false;
    }
    StockMoveOutcome outcome;
    {
        WaitCursor wait;
        outcome = NewItemFromJob(db, item, m_jobNo, m_employee, m_date, *fixedCost);
    }
    return FinishNewItemStockIn(windowTitle(), outcome);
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
