#pragma once

#include "InventorySelection.h"

#include <QDate>
#include <QDialog>

#include <memory>

namespace Ui {
class frmItemRestockJob;
}
class LookupList;

// Stocks a shipped job's parts into one of the items that match the job by description or part
// number ("Stock Item from Job"): the user picks the item and how many of the job's pieces go on
// the shelf. The open windows learn of the new stock from the stock-in's notice. A plain QDialog:
// one move, no record to add or edit.
class frmItemRestockJob : public QDialog {
    Q_OBJECT
public:
    enum Column { ItemId, Description, PartNumber, Type, Location, Quantity, ColumnCount };

    frmItemRestockJob(qint64 jobNo, qint64 employee, const QDate &date, QWidget *parent = nullptr);
    ~frmItemRestockJob() override;

    // Lists the matching items and shows the dialog modally; false when it could not open (the
    // job gone, a read failed).
    bool startUp();

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    bool loadData();

    std::unique_ptr<Ui::frmItemRestockJob> ui;
    qint64 m_jobNo = 0;
    LookupList *m_employees = nullptr;
    qint64 m_employee = 0;
    QDate m_date;
};
