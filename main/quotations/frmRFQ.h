#pragma once

#include "DataChanges.h"
#include "QuotationRules.h"
#include "RecordWindow.h"
#include "ReportControl.h"
#include "RfqCreation.h"

#include <QDate>
#include <QList>
#include <memory>

class PurchaseAddressBoxes;
class PurchaseLineGrids;

namespace Ui {
class frmRFQ;
}

// The request-for-quotation window ("Request For Quotation"): one group at a time (its header and
// ship-to address), the list of its vendor requests, and the request chosen there with its copy of
// the vendor and its lines, moving through the groups in PONumber order on the record-window base.
// The lines are one list shown row for row by the item grid (sprRFQItem) and the notes grid
// (sprNotes); a deleted line stays as a hidden row until the save. Lines are added and changed
// through the line dialogs; the save (saveRFQ) writes the header, the request shown and its lines
// in the base's one transaction. Browse and Edit only: new groups and requests are made by the
// dialogs of "&New" (and, on an empty table, by the vendor choice that Yes to "No Records!" leads to
// through Add) and shown here in Edit (showNewGroup, showNewVendorRequest); Cancel or closing without
// saving takes them back. "&Delete", "&Goto", "Quick &Report Shown" and "Create a &PO" open their
// dialogs in Browse (frmRFQCommands.cpp), each given the keys it needs and read back afterwards. In
// Browse the group shown is shown again when another window's write changed it. A save announces
// "RFQ" (the base) and "RFQItem". On the record-window base; one instance, a child window of the
// main window.
class frmRFQ : public RecordWindow {
    Q_OBJECT
public:
    explicit frmRFQ(QWidget *parent = nullptr);
    ~frmRFQ() override;

    // The group shown was made for the request shown and never saved; the request shown was added
    // to its group and never saved. Set after Edit (which clears both) by whoever made the record.
    bool newOne = false;
    bool newVend = false;

    // Shows a group or a request just made, in Edit, with its flag set; false (nothing changes)
    // outside Browse or when the record is not found.
    bool showNewGroup(qint64 group, const QString &vOrderKey);
    bool showNewVendorRequest(const QString &vOrderKey);

    // The group and request as the controls hold them (the lines with the deleted ones).
    RfqShown shown() const;
    // The key of the request shown; empty when the group shown has none.
    QString vOrderKey() const { return m_request.vOrderKey; }
    const QList<PurchaseLine> &lines() const { return m_lines; }

    // Shows the request of that key, of the group shown (the vendor list's choice); false when the
    // group has no such request or outside Browse.
    bool showVendorRequest(const QString &vOrderKey);
    // The go-to of other windows: the group, then its request. Browse only; false when either is not
    // found (a group found without the request shows with its first request).
    using RecordWindow::goToRecord;
    bool goToRecord(qint64 group, const QString &vOrderKey);
    bool goToRecordByText(const QString &key) override;

    // Numbers the lines that are not deleted 1, 2, 3 ... and shows the numbers.
    void ReNumber();
    // Shows the request's total from its lines.
    void MakeTotal();
    // A line from the add dialog goes in last, numbered after the visible lines (Edit only).
    void addLine(const PurchaseLine &line);

    // The commands on the group and request shown (Browse only): make a new request, delete, go to a
    // group, preview the request, turn its lines into a purchase order.
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdGoto_Click();
    void cmdPrint_Click();
    void cmdCreatePO_Click();
    // The report control "Quick &Report Shown" previews with.
    ReportControl crp1;

    // The buttons of the lines.
    void cmdAddItem_Click();
    void cmdEditItem_Click();
    void cmdDelItem_Click();

protected:
    void ShowRecord(const QSqlRecord &record) override;
    void PrepareNewRecord() override;
    bool CheckRecord() override;
    bool WriteRecord(QSqlDatabase &db, qint64 *key) override;
    bool DeleteRecord(QSqlDatabase &db, qint64 key) override;
    bool ConfirmDelete(qint64 key) override;
    bool AddFirstRecord() override;
    void AfterCancel() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setUpGrids();
    void setUpLists();
    // Shows the request at that row of the vendor list; -1 clears the request's display.
    void showRequestAt(int row);
    void clearRequest();
    void showVendorList();
    // The company names of the group's requests read again (a vendor renamed).
    void vendorsChanged();
    void showLines();
    void applyLineButtons();
    // The visible line the item grid stands on, or -1.
    int currentLine() const;
    // The date boxes show a stored date whatever their limits; the limits hold for what is typed.
    void showDates(const QDate &issued, const QDate &required);
    // Takes back a new group or request that was never saved; false when that failed (said).
    bool removeNewRecord();
    // Shows what the vendor choice made ("allnew": a group, else a request) in Edit, flagged new;
    // false when nothing was made or it could not be shown (then taken back).
    bool showMade(const QString &style, const RfqWrite &made);
    // Another window's write: the group shown is shown again (Browse only).
    void othersChanged(const DataChangeList &changes);

    std::unique_ptr<Ui::frmRFQ> ui;
    std::unique_ptr<PurchaseLineGrids> m_lineGrids;
    std::unique_ptr<PurchaseAddressBoxes> m_boxes; // ship-to and the request's vendor copy
    QDate m_today; // the date limits' day, taken when the window opens
    qint64 m_group = 0; // the group shown
    QList<RfqVendorRequest> m_requests; // the group's requests, as the vendor list shows them
    RfqVendorRequest m_request;         // the request shown; an empty key when none
    QList<PurchaseLine> m_lines;
    QString m_nextRequest; // the request the next display of a group shows, when it has it
    bool m_showing = false;
    // The group and request shown when Edit began: a new one's keys for taking it back.
    qint64 m_editedGroup = 0;
    QString m_editedRequest;
    bool m_closing = false;
    // The first group is being made while the window opens (Add); what was made, when it was.
    bool m_makingFirst = false;
    RfqWrite m_firstMade;
    bool m_removalFailed = false;
};
