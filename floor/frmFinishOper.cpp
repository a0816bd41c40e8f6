#include "frmFinishOper.h"

#include "FloorWindows.h"
#include "Statements.h"
#include "TerminalMain.h"

#include <QPushButton>
#include <QTreeWidget>

namespace Barcode {

frmFinishOper::frmFinishOper(QWidget *parent)
    : JobOperWindow(QStringLiteral(" -  Finish Operation for Job "), parent) {
    setObjectName(QStringLiteral("frmFinishOper"));
    cmdFinish = addButton(buttonRow(), QStringLiteral("cmdFinish"), QStringLiteral("&Finish"));
    cmdCancel = addButton(buttonRow(), QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    connect(cmdFinish, &QPushButton::clicked, this, &frmFinishOper::cmdFinish_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFinishOper::cmdCancel_Click);
}

bool frmFinishOper::startUp() {
    // Only a supervisor finishes, and is recorded as the one who did.
    if (!employee().supervisor)
        return false;
    const JobScanRules rules{{QStringLiteral("X"), QStringLiteral("Y")},
                             QStringLiteral("Cannot finish any operations. Job is sent all!")};
    for (;;) {
        if (!openJob(0, rules))
            return false;
        if (loadListItems())
            break;
        // A job without operations asks for another; a failed read ends here.
        if (readFailed())
            return false;
    }
    ShowInTerminal(this);
    focusList();
    setUpScannerInput();
    return true;
}

bool frmFinishOper::loadListItems() {
    clearList();
    setColumns({QStringLiteral("Operation"), QStringLiteral("Type"), QStringLiteral("Department")},
               {0.5, 0.1, 0.39});
    if (!readRows())
        return false;
    for (const JobOperRow &row : rows())
        addRow(row, row.description, FinishListImage(row), {OperTypeText(row), StartDepartmentText(row)});
    return true;
}

void frmFinishOper::itemClicked(QTreeWidgetItem *item) {
    const bool open = ImageOf(item) == kImageGreenlight;
    cmdFinish->setEnabled(open);
    setDefaultButton(open ? cmdFinish : cmdCancel);
}

bool frmFinishOper::FinishOperation() {
    const JobOperRow *row = rowOf(selectedItem());
    if (!row)
        return false;
    const qint64 operNo = row->operNo;
    // The supervisor is the one who opened the window, whoever is at the command screen now.
    const TimeLogResult result =
        FinishJobOperation(TerminalDatabase(), jobNo(), operNo, employee().empID, TerminalClock()());
    if (result.outcome == TimeLogOutcome::AlreadyClosed &&
        StatementHasRow(
            TerminalDatabase(),
            QStringLiteral("SELECT 1 FROM JobOper WHERE JobNo = ? AND OperNo = ? AND Status = 'F'"),
            {jobNo(), operNo})
            .value_or(false)) {
        // Another supervisor finished it first: the list, read again, shows it finished.
        reloadList();
        return false;
    }
    return wroteRow(result);
}

void frmFinishOper::cmdFinish_Click() {
    if (FinishOperation())
        close();
}

void frmFinishOper::cmdCancel_Click() {
    close();
}

void frmFinishOper::Barcode_BarcodeAction(const QString &command) {
    if (command == QLatin1String("Finish"))
        pressForCommand(cmdFinish);
    else if (command == QLatin1String("Cancel"))
        pressForCommand(cmdCancel);
}

} // namespace Barcode
