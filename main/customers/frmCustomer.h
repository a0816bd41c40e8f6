#pragma once

#include "RecordWindow.h"
#include "ReportControl.h"

#include "CustomerRules.h"

#include <QHash>
#include <QString>
#include <memory>

class LookupList;
class QComboBox;
class QLineEdit;

namespace Ui {
class frmCustomer;
}

// The customer record window ("Customers"): one Customer row at a time on three tabs, paged with
// its Move bar, Alt+Left and Alt+Right, or chosen by company name. Its mode is public as
// CustomerMode. A save or a delete announces "Customer" through the window registry, and the
// state, country and terms lists follow changes of those tables without moving the window.
// Stands on RecordWindow: its modes, the save in one transaction, delete and navigation.
class frmCustomer : public RecordWindow {
    Q_OBJECT
public:
    explicit frmCustomer(QWidget *parent = nullptr);
    ~frmCustomer() override;

    // The mode as last written ("Add", "Edit", "Browse", "BROWSE"...); empty until first set.
    // Writing runs the mode switch: exactly "Add" or "Edit" (case counts) give those modes,
    // anything else Browse.
    QString CustomerMode() const { return modeText(); }
    void setCustomerMode(const QString &text);

    // The texts of the hidden quote remarks and quote notes boxes, which the quote windows edit
    // and the save writes (QteRemark, OurNotes).
    QString quoteRemarks() const;
    void setQuoteRemarks(const QString &text);
    QString quoteNotes() const;
    void setQuoteNotes(const QString &text);

    // While false, a display leaves the company list as it is (a choice in it is being followed).
    bool SyncNameList = true;

    // The buttons.
    void cmdSave_Click() { save(); }
    void cmdDelete_Click() { deleteCurrent(); }
    void cmdCancel_Click() { cancel(); }
    void cmdFind_Click();

protected:
    void ShowRecord(const QSqlRecord &record) override;
    void PrepareNewRecord() override;
    void LockFields() override;
    void UnlockFields() override;
    bool CheckRecord() override;
    bool WriteRecord(QSqlDatabase &db, qint64 *key) override;
    bool DeleteRecord(QSqlDatabase &db, qint64 key) override;
    bool ConfirmDelete(qint64 key) override;
    void DeleteFailure(const QString &reason) override;

private slots:
    // Filled in by the customer reports, address copies and quote texts; nothing yet.
    void printShownCustomer();
    void printAllCustomers();
    void copyToBillAddress();
    void copyToShipAddress();
    void copyToInvoiceContact();
    void editQuoteRemarks();
    void editQuoteNotes();

private:
    // The report control of the window's report buttons.
    ReportControl crp1;
    void nameChosen(const QVariant &key);
    void loadTerms();
    // The company box and the company list share one place; one of them shows.
    void showCompanyBox(bool editable);
    CustomerValues values() const;
    // Each text box by its column.
    QHash<QString, QLineEdit *> textBoxes() const;

    std::unique_ptr<Ui::frmCustomer> ui;
    LookupList *m_names = nullptr;
    QHash<QString, LookupList *> m_codeLists; // the state and country lists by column
    // Codes of the row shown that its list does not hold (a state deleted since): kept by a save
    // unless the user chooses another entry.
    QHash<QString, QString> m_unlistedCodes;
    bool m_choosing = false;
};
