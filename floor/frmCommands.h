#pragma once

#include "CommandsUnderWay.h"
#include "ScanningWindow.h"
#include "TerminalEmployee.h"
#include "TimeLog.h"

#include <functional>
#include <memory>

class QLineEdit;
class QTreeWidgetItem;

namespace Ui {
class frmCommands;
}

namespace Barcode {

// "Please Select a Command": the screen of the employee at the terminal. It shows who is there and
// the employee's active operations of today, and offers the day's commands: start the day, start an
// operation or overhead work, send and receive contractor work, end the day, stop an active
// operation. It fills the terminal's employee record while it is open, and returns the terminal to
// the badge screen when it closes (Cancel, Esc, idle, end of day, a start of work elsewhere).
// Stands on ScanningWindow.
class frmCommands : public ScanningWindow {
    Q_OBJECT
public:
    explicit frmCommands(QWidget *parent = nullptr);
    ~frmCommands() override;

    // Fills the screen for the employee and shows it without waiting; called once, on a new screen.
    // False, after telling why, when the employee cannot be read; the screen is then not shown.
    bool startUp(qint64 empID);
    // Rebuilds the list of active operations and the stop button.
    void loadListItems();
    // Runs a command barcode.
    void Barcode_BarcodeAction(const QString &command);

    // The list shows at least one in-house (job) operation.
    bool HasJobRows = false;

    void cmdStartDay_Click();
    void cmdStartOper_Click();
    void cmdStartOH_Click();
    void cmdSendRc_Click();
    void cmdShip_Click();
    void cmdSuspend_Click();
    void cmdEndDay_Click();
    void cmdCancel_Click();

    // Closes the screen without returning the terminal to the badge screen (another command screen
    // takes its place).
    void closeQuietly();

    // The row data the list keeps: the TimeLog row's ID (the row's key), its OperNo and its job
    // number (0 for overhead work).
    static constexpr int RowIdRole = Qt::UserRole;
    static constexpr int OperNoRole = Qt::UserRole + 1;
    static constexpr int JobNoRole = Qt::UserRole + 2;

protected:
    void barcodeAction(const QString &command) override;
    // Closes the screen; while one of its commands waits for another window, the close waits for it.
    void cancelWindow() override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showDayState(bool signedIn);
    void setStopCaption();
    void returnFocus();
    void stopRow(QTreeWidgetItem *item, bool fromButton);
    void openWindow(const std::function<bool()> &open);
    void press(QAbstractButton *button);
    void activated(bool active);
    void frameStateChanged(Qt::WindowStates before, Qt::WindowStates now);
    void finishClose();
    static TimeLogClock clock();

    std::unique_ptr<Ui::frmCommands> ui;
    QLineEdit *txtEnableBarcode = nullptr;
    TerminalEmployee m_employee;
    bool m_crossesMidnight = false;
    bool m_quiet = false;
    bool m_closed = false;
    CommandsUnderWay m_commands;
    int m_actions = 0;
};

} // namespace Barcode
