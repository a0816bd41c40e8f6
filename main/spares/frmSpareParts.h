#pragma once

#include "DataChanges.h"
#include "ReportControl.h"
#include "SpareAgeRules.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class frmSpareParts;
}
class LookupList;

// The spare-parts window ("Spare Parts"): one customer's batches at a time, all of them or those
// at one location, in a grid whose status column shows a green ball for a batch younger than the
// chosen number of months and a red one for an older batch. It exists once; the dialogs it opens
// (new, edit, move, find, the query) read its customer, location and selection through the members
// below, and it reads the database again after each of them. Batches written elsewhere (added,
// edited, moved, deleted) reach it as notices: it shows an added batch (showAdded) and reads the
// rest again. A plain QWidget: a browser of batches, not one record with modes.
//
// A command whose dialog is not there yet (not registered in the window catalogue) is disabled.
class frmSpareParts : public QWidget {
    Q_OBJECT
public:
    explicit frmSpareParts(QWidget *parent = nullptr);
    ~frmSpareParts() override;

    // The window is of no use in a database without customers: says so and gives true, and the
    // caller does not open it.
    static bool refuseWithoutCustomers();

    // The Index of the batch the edit dialog works on; set by Edit and by a double-click on a row
    // just before the dialog opens.
    qint64 RecordID = 0;

    // Reads again whether the user may see money amounts, and shows or hides the price columns and
    // the query button accordingly.
    void CheckSecurity();
    // Puts the green or red ball into each row's status cell by the age of its batch against the
    // months box; a row without a date keeps its picture, a months box without a number changes
    // nothing.
    void MarkAges();

    // Shows the batch: its customer chosen, the company-and-location display at its location (the
    // company-only display for a batch without one), and its row current and selected.
    Q_INVOKABLE void showBatch(qint64 custId, const QString &location, qint64 index);
    // Reads the customer list, the location list and the grid again after a dialog changed
    // batches, keeping the customer, the location and the selected batches where they still exist.
    void reloadAfterDialog();
    // After a batch was added: the customer list read again, the batch's customer chosen and, when
    // the window shows one location, the batch's location; the grid shows the new batch last.
    void showAdded(qint64 custId, const QString &location);

    // The chosen customer's CustID, 0 when none is chosen; its company name.
    qint64 currentCustomer() const;
    QString currentCompany() const;
    // The chosen location; empty when none is chosen or the company-only display is on.
    QString currentLocation() const;
    // True in the display "Display for Company and Location".
    bool showsLocation() const;
    // The Index of each selected row, top to bottom.
    QList<qint64> selectedIndexes() const;
    // The age a row's status cell shows; nullopt while it shows nothing.
    std::optional<SpareAge> rowAge(int row) const;

    // The report control of the quick reports.
    ReportControl &reportControl() { return crp1; }

protected:
    // Placed in the middle of the workspace the first time it shows, at the size its grid wants.
    void showEvent(QShowEvent *event) override;

private:
    bool m_placed = false;
    void customerChanged();
    void locationChanged();
    void companyOnlyChosen();
    void companyAndLocationChosen();
    // Fills the location list of the chosen customer, choosing `keep` when it is still there and
    // nothing otherwise; the grid is not touched.
    void loadLocations(const QString &keep);
    // Fills the grid with the chosen customer's batches (at the location, when given); empty
    // without a customer. The caption counts them and the age rule runs over them.
    void fillGrid(const std::optional<QString> &location);
    void clearGrid();
    void setCount(int count);
    // Makes the rows of these batches selected, the first of them current.
    void selectIndexes(const QList<qint64> &indexes);
    // The grid the dialogs leave behind: fills it again for the display shown.
    void refillForDisplay();

    void editRow(int row);
    void runDialog(const QString &name);
    // The notice of a write: batches of the window's table changed.
    void sparesChanged(const DataChangeList &changes);

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdMove_Click();
    void cmdFind_Click();
    void cmdDelete_Click();
    void cmdList_Click();
    void cmdPrintAll_Click();
    void cmdPrintScr_Click();
    void cmdReportSelected_Click();
    // The check of the two reports of what is shown: false, after saying so, when nothing shows.
    bool somethingShown() const;

    std::unique_ptr<Ui::frmSpareParts> ui;
    // A command of the window's own is writing; it reads the database again when it is done.
    bool m_ownWrite = false;
    LookupList *m_customers = nullptr;
    ReportControl crp1;
    bool showDollar = false;
    bool m_filling = false; // the window itself is changing the boxes: their changes are its own
};
