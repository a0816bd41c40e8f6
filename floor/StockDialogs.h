#pragma once

#include "Money.h"

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QtGlobal>

#include <memory>

class Grid;
class ItemForm;
class QPushButton;

namespace Ui {
class frmItemCreate;
}

// The two stock dialogs of the ship window, the terminal's twins of the office's stock-in from a
// job: the parts go into an item that matches the job (frmItemStockJob) or into a new item made on
// the spot (frmItemCreate). Both stock for the employee of the command screen at the moment of
// the stock-in, with its time of day, and match items to the job crosswise (an item's description
// may hold the job's part number and its part number the job's description). A failed write beeps,
// says why in a hold message and leaves the dialog open; nothing is half-written.
namespace Barcode {

// "Stock Item from Job": the matching items with both their folders; the one picked gets the
// quantity, one 'Job' stock-in row and its stock raised, in one transaction.
// Stands on a plain QDialog: one pick and one stock-in, with no record modes.
class frmItemStockJob : public QDialog {
    Q_OBJECT
public:
    explicit frmItemStockJob(QWidget *parent = nullptr);
    ~frmItemStockJob() override;

    // Lists the items and shows the dialog modal until it closes. An invalid stockDate stands for
    // now. False when it could not open (the job gone, a read failed: said).
    bool startUp(qint64 jobNo, qint64 quantity, const QDateTime &stockDate = {});
    // True once the stock-in was written.
    bool stocked() const { return m_stocked; }

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyColumnWidths();

    Grid *sprItems = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    qint64 m_jobNo = 0;
    qint64 m_quantity = 0;
    qint64 m_employee = 0;
    QDateTime m_stockDate;
    bool m_stocked = false;
};

// "New Item": the item boxes filled from the job. Its save writes the item, its fixed-cost copy as
// asked and the job's stock-in of it in one transaction; the stock-in carries the quantity the new
// item starts with.
// Stands on a plain QDialog: the item form (shared/stockui) with the job's stock-in, one add only.
class frmItemCreate : public QDialog {
    Q_OBJECT
public:
    // jobNo: the job whose parts the item is stocked from.
    explicit frmItemCreate(qint64 jobNo, QWidget *parent = nullptr);
    ~frmItemCreate() override;

    // Fills the boxes and shows the dialog modal; true when the item was saved.
    bool startUp(const QString &description, const QString &partNumber, const Money &price, qint64 quantity,
                 bool descriptionLocked, bool partNumberLocked);
    bool ValidData();
    bool saveData();
    // The new item's key once saved.
    qint64 itemId() const { return m_itemId; }

    ItemForm *form() const { return m_form; }

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    std::unique_ptr<Ui::frmItemCreate> ui;
    ItemForm *m_form = nullptr;
    qint64 m_jobNo = 0;
    qint64 m_employee = 0;
    qint64 m_itemId = 0;
    bool m_saved = false;
};

} // namespace Barcode
