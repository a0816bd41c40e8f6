#include "frmStartOper.h"

#include "FloorWindows.h"
#include "MessageBox.h"
#include "TerminalMain.h"
#include "frmLocateOper.h"

#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace Barcode {

namespace {

const QString kLocate = QStringLiteral("&Locate");
const QString kUnlocate = QStringLiteral("&Un&locate");

} // namespace

frmStartOper::frmStartOper(QWidget *parent)
    : JobOperWindow(QStringLiteral(" -  Start Operation for Job "), parent) {
    setObjectName(QStringLiteral("frmStartOper"));
    cmdStart = addButton(buttonRow(), QStringLiteral("cmdStart"), QStringLiteral("&Start Operation"));
    cmdLocate = addButton(buttonRow(), QStringLiteral("cmdLocate"), kLocate);
    cmdCancel = addButton(buttonRow(), QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    connect(cmdStart, &QPushButton::clicked, this, &frmStartOper::cmdStart_Click);
    connect(cmdLocate, &QPushButton::clicked, this, &frmStartOper::cmdLocate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmStartOper::cmdCancel_Click);
}

bool frmStartOper::startUp(bool hasActiveRows) {
    if (!AllowAnotherOperation(employee(), hasActiveRows))
        return false;
    if (!openJob(
            0,
            {{QStringLiteral("X")}, QStringLiteral("Cannot start any operations. Job is sent all!"), true}))
        return false;
    if (!loadListItems())
        return false;
    cmdLocate->setEnabled(mayLocate());
    ShowInTerminal(this);
    focusList();
    setUpScannerInput();
    return true;
}

bool frmStartOper::loadListItems() {
    clearList();
    setColumns({QStringLiteral("Operation"), QStringLiteral("Type"), QStringLiteral("Department")},
               {0.5, 0.1, 0.39});
    if (!readRows())
        return false;
    for (const JobOperRow &row : rows()) {
        const QString image = StartListImage(row);
        if (image.isEmpty())
            continue;
        addRow(row, SequenceText(row.seqNo) + row.description, image,
               {OperTypeText(row), StartDepartmentText(row)});
        // A twelfth operation brings a scroll bar: the last column gives it room.
        if (row.seqNo == 12)
            setColumnFraction(2, 0.365);
    }
    return true;
}

void frmStartOper::itemClicked(QTreeWidgetItem *item) {
    const QString image = ImageOf(item);
    if (image == kImageLocked) {
        cmdStart->setEnabled(false);
        cmdLocate->setText(kLocate);
        cmdLocate->setEnabled(mayLocate());
        setDefaultButton(mayLocate() ? cmdLocate : nullptr);
    } else if (image == kImageGreenlight) {
        cmdStart->setEnabled(true);
        cmdLocate->setText(kUnlocate);
        cmdLocate->setEnabled(mayLocate() && item->data(0, TagRole).toString() != QLatin1String("A"));
        setDefaultButton(cmdStart);
    } else {
        cmdStart->setEnabled(false);
        cmdLocate->setEnabled(false);
        setDefaultButton(cmdCancel);
    }
}

void frmStartOper::itemDoubleClicked(QTreeWidgetItem *item) {
    if (cmdStart->isEnabled())
        cmdStart_Click();
    else if (ImageOf(item) == kImageLocked)
        cmdLocate_Click();
}

void frmStartOper::listFocusChanged(bool focused) {
    if (!focused)
        setDefaultButton(cmdCancel);
}

void frmStartOper::cmdStart_Click() {
    QTreeWidgetItem *item = selectedItem();
    const JobOperRow *row = rowOf(item);
    if (!row)
        return;
    const JobOperRow picked = *row;
    // A supervisor's scan or answer may take a while: the window does not go idle under the start.
    QPointer<frmStartOper> alive(this);
    const bool counting = idleTimerEnabled();
    setIdleTimerEnabled(false);
    const bool started = StartOperation(picked, item->text(0));
    if (!alive)
        return;
    if (started) {
        CloseCommandScreen();
        close();
        return;
    }
    if (counting) {
        noteActivity();
        setIdleTimerEnabled(true);
    }
}

bool frmStartOper::supervisorAllows(const QString &question, const QString &prompt) {
    if (employee().supervisor)
        return ShowMessage(question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                           windowTitle()) == QMessageBox::Yes;
    return ScanSupervisor(prompt);
}

bool frmStartOper::StartOperation(const JobOperRow &row, const QString &itemText) {
    const QSqlDatabase db = TerminalDatabase();
    const QString note = jobInfo()->orderRequired()
                             ? QStringLiteral("Note: Scanning rework on a sequential operation job will "
                                              "convert the job to non-sequential.")
                             : QString();
    QString error;
    const std::optional<StartState> state = ReadStartState(db, row.id, employee().empID, &error);
    if (!state) {
        if (!error.isEmpty()) {
            BeepMessage(error, 10);
        } else {
            BeepMessage(QStringLiteral("This operation was changed at another terminal!"), 5);
            reloadList();
        }
        return false;
    }
    StartApproval approval{StartKindOf(state->status, state->shipped), false};
    if (approval.kind != StartKind::Normal) {
        if (!note.isEmpty())
            BeepMessage(note, 10);
        const QString reason = StartReason(approval.kind, state->shipped);
        if (!supervisorAllows(reason + QStringLiteral("  Continue for REWORK?"),
                              reason + QStringLiteral(" Scan Supervisor ID to start REWORK.")))
            return false;
    } else {
        const TimeLogResult sequence = CheckSequence(db, state->jobNo, state->seqNo, &approval.outOfSequence);
        if (!sequence.done()) {
            BeepMessage(sequence.error, 10);
            return false;
        }
        if (approval.outOfSequence &&
            !supervisorAllows(QStringLiteral("Out Of Sequence!  Continue?"),
                              QStringLiteral("Scan Supervisor ID to allow Out Of Sequence")))
            return false;
    }
    const TimeLogResult started =
        StartJobOperation(db, employee().empID, row.id, approval, CurrentSignInID, TerminalClock());
    switch (started.outcome) {
    case TimeLogOutcome::Done:
        ShowHoldMessage(QStringLiteral("You have started Operation: ") + itemText, 5);
        return true;
    case TimeLogOutcome::AlreadyClosed:
        BeepMessage(QStringLiteral("This operation was changed at another terminal!"), 5);
        reloadList();
        return false;
    case TimeLogOutcome::Failed:
        break;
    }
    BeepMessage(started.error, 10);
    return false;
}

void frmStartOper::cmdLocate_Click() {
    QTreeWidgetItem *item = selectedItem();
    const JobOperRow *row = rowOf(item);
    const QString image = ImageOf(item);
    if (!row || (image != kImageLocked && image != kImageGreenlight))
        return;
    if (locateRow(item, *row, image)) {
        list()->setFocus();
        itemClicked(item);
    }
}

void frmStartOper::cmdCancel_Click() {
    close();
}

void frmStartOper::Barcode_BarcodeAction(const QString &command) {
    if (command == QLatin1String("Start")) {
        pressForCommand(cmdStart);
    } else if (command == QLatin1String("Cancel")) {
        pressForCommand(cmdCancel);
    } else if (command == QLatin1String("Locate")) {
        if (!askBarcodePrompt())
            return;
        // The locate window's job scan is modal too: the idle count waits for it.
        QPointer<frmStartOper> alive(this);
        const bool counting = idleTimerEnabled();
        setIdleTimerEnabled(false);
        frmLocateOper *locate = OpenLocateWindow(0);
        if (!alive)
            return;
        if (counting) {
            noteActivity();
            setIdleTimerEnabled(true);
        }
        // What is located there shows here once that window has closed.
        if (locate)
            connect(locate, &QObject::destroyed, this, &frmStartOper::reloadList);
    }
}

} // namespace Barcode
