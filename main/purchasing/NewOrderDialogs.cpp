#include "NewOrderDialogs.h"

#include "DateEdit.h"
#include "Globals.h"
#include "MessageBox.h"
#include "PurchaseOrderRules.h"
#include "Statements.h"
#include "Transaction.h"
#include "ui_frmPONew.h"
#include "ui_frmPOcopyTree.h"

#include <QSqlQuery>

// ----- The choice -----

frmPONew::frmPONew(bool orderShown, QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmPONew>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmPONew"));
    // Without an order shown there is nothing to copy.
    ui->optSelect_1->setEnabled(orderShown);
    connect(ui->cmdSelect, &QPushButton::clicked, this, &frmPONew::cmdSelect_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmPONew::cmdCancel_Click);
}

frmPONew::~frmPONew() = default;

bool frmPONew::startUp() {
    return exec() == QDialog::Accepted;
}

void frmPONew::cmdSelect_Click() {
    copyChosen = ui->optSelect_1->isChecked();
    accept();
}

void frmPONew::cmdCancel_Click() {
    reject();
}

// ----- The template's lines -----

frmPOcopyTree::frmPOcopyTree(qint64 templateNumber, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmPOcopyTree>()), m_template(templateNumber) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmPOcopyTree"));
    ui->txtDate->setLongDisplay(true);
    ui->txtDate->setDate(QDate::currentDate());
    connect(ui->tvMain, &LineChoiceTree::choiceChanged, this, [this] { applyOk(); });
    connect(ui->cmdSelect, &QPushButton::clicked, this, &frmPOcopyTree::cmdSelect_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmPOcopyTree::cmdCancel_Click);
}

frmPOcopyTree::~frmPOcopyTree() = default;

bool frmPOcopyTree::LoadItemTree() {
    const QString number = QString::number(m_template);
    ui->tvMain->setRoot(QStringLiteral("r") + number, QStringLiteral("PO ") + number);
    QSqlDatabase db = MainDatabase();
    QString error;
    QSqlQuery vendors(db);
    if (!RunStatement(
            vendors, db,
            QStringLiteral("SELECT VendorID, Company, OrderNumber FROM POVendor WHERE OrderNumber = ? "
                           "ORDER BY Company"),
            {m_template}, &error)) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    while (vendors.next()) {
        const int group = ui->tvMain->addGroup(QStringLiteral("v") + vendors.value(2).toString(),
                                               vendors.value(1).toString());
        QSqlQuery lines(db);
        if (!RunStatement(
                lines, db,
                QStringLiteral("SELECT ID, PartNumber, Description FROM POItem WHERE PONumber = ? ORDER BY "
                               "ItemNumber, ID"),
                {m_template}, &error)) {
            ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
            return false;
        }
        // The line is found again by its key, which a save elsewhere would change: the copy is then
        // refused rather than made of other lines.
        while (lines.next())
            ui->tvMain->addLine(group, lines.value(0).toString(),
                                lines.value(1).toString() + QStringLiteral(" - ") +
                                    lines.value(2).toString());
    }
    ui->tvMain->expandAll();
    applyOk();
    return true;
}

void frmPOcopyTree::applyOk() {
    // Without a vendor copy or a chosen line there is no order to write.
    ui->cmdSelect->setEnabled(ui->tvMain->groupCount() > 0 && ui->tvMain->anyChosen());
}

void frmPOcopyTree::cmdSelect_Click() {
    if (!ui->cmdSelect->isEnabled())
        return;
    const QDate required = ui->txtDate->date();
    if (!required.isValid()) {
        ShowMessage(QStringLiteral("Enter the date the new purchase order is required."),
                    QMessageBox::Warning, QMessageBox::Ok, QStringLiteral("Error"));
        ui->txtDate->setFocus();
        return;
    }
    QList<qint64> lineIds;
    for (int g = 0; g < ui->tvMain->groupCount(); ++g)
        for (const QString &key : ui->tvMain->chosenKeys(g))
            lineIds << key.toLongLong();
    QSqlDatabase db = MainDatabase();
    QString error;
    std::optional<qint64> made;
    {
        Transaction transaction(db);
        if (TransactionStarted(transaction, &error)) {
            made = copyPurchaseOrder(db, m_template, lineIds, required, QDate::currentDate(), &error);
            if (made && !CommitTransaction(transaction, &error))
                made.reset();
        }
    }
    if (!made) {
        ShowMessage(QStringLiteral("The purchase order was not copied: %1").arg(error), QMessageBox::Critical,
                    QMessageBox::Ok, windowTitle());
        return;
    }
    m_newOrder = *made;
    accept();
}

void frmPOcopyTree::cmdCancel_Click() {
    reject();
}
