#pragma once

#include "CommandsUnderWay.h"
#include "ScanningWindow.h"
#include "TimeLog.h"

#include <QList>
#include <QSqlDatabase>

#include <memory>

class QLineEdit;

namespace Ui {
class frmPartsQty;
}

namespace Barcode {

// The quantities entered for one time record whose quantities were pending.
struct PendingQuantity {
    qint64 id = 0; // TimeLog.ID
    qint64 partsQty = 0;
    qint64 partsScrap = 0;
};

// Writes the quantities in one transaction, and clears the pending flag with them, on the rows that
// are still pending: a row entered meanwhile (at another terminal, or corrected in the office) keeps
// what it has. *written (when given) counts the rows written. Nothing is written unless Done.
TimeLogResult EnterPartsQuantities(const QSqlDatabase &db, const QList<PendingQuantity> &rows,
                                   int *written = nullptr);

// "Operation Quantities": between the badge screen and the command screen, asks the employee for
// the parts completed and scrapped of the stretches suspended without them. Save (or the "Ok"
// command barcode) writes them and goes on to the command screen; Cancel, Esc and idle time go back
// to the badge screen and leave the rows pending.
// Stands on ScanningWindow.
class frmPartsQty : public ScanningWindow {
    Q_OBJECT
public:
    explicit frmPartsQty(QWidget *parent = nullptr);
    ~frmPartsQty() override;

    // Lists the employee's pending rows and shows the window without waiting (true). Without pending
    // rows it is not shown: the command screen opens at once (true when it did). False when the rows
    // could not be read or the command screen could not open (said so); nothing is shown then.
    bool startUp(qint64 empID);
    // True when startUp showed the window.
    bool isListing() const { return m_listing; }
    void Barcode_BarcodeAction(const QString &command);

    void cmdSave_Click();
    void cmdCancel_Click();

    // The row data the list keeps.
    static constexpr int RowIdRole = Qt::UserRole;
    static constexpr int OperNoRole = Qt::UserRole + 1;
    static constexpr int QuantityRole = Qt::UserRole + 2; // the value of a number column

protected:
    void barcodeAction(const QString &command) override;
    void cancelWindow() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Empty: no pending rows; nullopt: the read failed (said so).
    std::optional<int> LoadPendingRows();
    void showRow();
    void storeValue(int column, int value);
    void press(QAbstractButton *button);

    std::unique_ptr<Ui::frmPartsQty> ui;
    QLineEdit *txtEnableBarcode = nullptr;
    CommandsUnderWay m_commands;
    qint64 m_empID = 0;
    bool m_listing = false;
    bool m_goOn = false;
};

} // namespace Barcode
