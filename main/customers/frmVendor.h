#pragma once

#include "LookupList.h"
#include "RecordWindow.h"
#include "ReportControl.h"
#include "VendorRules.h"

#include <memory>

class QComboBox;

namespace Ui {
class frmVendor;
}

// The vendor record window ("Vendor/Contractor"): one Vendor row at a time, with its main
// address and contact, its delivery defaults and notes, and its remittance address. It moves
// through the vendors in VendID order or by name, and adds, edits, saves and deletes them on
// the record-window base. One instance, a child window of the main window.
// Stands on RecordWindow: its modes, the save in one transaction, delete and navigation.
class frmVendor : public RecordWindow {
    Q_OBJECT
    // The mode as the text it was last given: "Add" and "Edit" (in exactly that case) are those
    // modes, any other text is Browse; reading gives back the text as written ("BROWSE" after a
    // save or the close question's No).
    Q_PROPERTY(QString VendorMode READ VendorMode WRITE setVendorMode)
public:
    explicit frmVendor(QWidget *parent = nullptr);
    ~frmVendor() override;

    QString VendorMode() const { return modeText(); }
    void setVendorMode(const QString &mode);

    // The vendor as the fields hold it.
    VendorRecord fieldValues() const;
    // The box a refusal names, the name box when it names none.
    QWidget *refusedBox(const VendorOutcome &outcome) const;

    // The help topics of the three modes.
    static constexpr int kHelpBrowse = 15000;
    static constexpr int kHelpAdd = 15010;
    static constexpr int kHelpEdit = 15040;

protected:
    void ShowRecord(const QSqlRecord &record) override;
    void PrepareNewRecord() override;
    void LockFields() override;
    void UnlockFields() override;
    bool CheckRecord() override;
    bool WriteRecord(QSqlDatabase &db, qint64 *key) override;
    bool DeleteRecord(QSqlDatabase &db, qint64 key) override;
    bool ConfirmDelete(qint64 key) override;

private slots:
    void cmdFind_Click();
    void cmdPrintScr_Click();
    void cmdPrintAll_Click();
    void cmdSendtoBill_Click();
    void Command3_Click();

    // The work of the report and copy buttons, still to come: for now each does nothing.
    void previewShownVendor();      // the default vendor report, for the vendor shown
    void previewAllVendors();       // the default vendor report, for every vendor
    void copyAddressToRemittance(); // the main address into the remittance address
    void copyContactToRemittance(); // the main contact into the remittance contact

private:
    // The report control of the window's report buttons.
    ReportControl crp1;
    void setLookFields(bool locked);
    void showValues(const VendorRecord &vendor);
    // Follows a choice in the name list: the vendor of that key, when it is not the one shown.
    void nameChosen(const QVariant &key);
    // Reads the terms list again, keeping the text the box shows.
    void reloadTerms();
    void lookupChanged(const QString &table);

    std::unique_ptr<Ui::frmVendor> ui;
    LookupList *m_names = nullptr;
    // A state or country box: its list keeps a code the row holds when the list has no entry of
    // it (deleted from the table since), which is written back as it was unless the user chooses
    // in the box (LookupList::showStoredCode).
    static LookupList *makeCodeBox(QComboBox *combo, const LookupList::Source &source);
    static QString code(const LookupList *list);

    LookupList *m_state = nullptr;
    LookupList *m_billState = nullptr;
    LookupList *m_country = nullptr;
    LookupList *m_billCountry = nullptr;
};
