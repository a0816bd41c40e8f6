#include "frmCommands.h"

#include "DayCommands.h"
#include "FloorWindows.h"
#include "Statements.h"
#include "TerminalMain.h"
#include "TerminalUtils.h"
#include "ui_frmCommands.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QSqlQuery>

namespace Barcode {

namespace {

// The small picture of an active operation in the list: a green light.
QIcon greenLight() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 100, 0), 1));
    painter.setBrush(QColor(40, 200, 40));
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(picture);
}

} // namespace

frmCommands::frmCommands(QWidget *parent) : ScanningWindow(parent), ui(std::make_unique<Ui::frmCommands>()) {
    ui->setupUi(this);
    InitListView(ui->lvwActiveOpers);
    ui->lvwActiveOpers->setRootIsDecorated(false);
    ui->lvwActiveOpers->setSortingEnabled(false);
    QHeaderView *header = ui->lvwActiveOpers->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->resizeSection(1, 100);
    ui->lvwActiveOpers->setColumnHidden(2, true);
    // The check box only shows the employee's setting.
    ui->chkMultiJobs->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Out of sight but able to take the focus, so scanned characters always have a place to go.
    txtEnableBarcode = new QLineEdit(QStringLiteral("for Enable Barcode"), this);
    txtEnableBarcode->setObjectName(QStringLiteral("txtEnableBarcode"));
    txtEnableBarcode->move(-txtEnableBarcode->sizeHint().width(), 0);
    txtEnableBarcode->resize(txtEnableBarcode->sizeHint());
    txtEnableBarcode->setVisible(ScannerEnabled);
    SetTabStops(this, !ScannerEnabled);
    ui->chkMultiJobs->setFocusPolicy(Qt::NoFocus);

    connect(ui->cmdStartDay, &QPushButton::clicked, this, &frmCommands::cmdStartDay_Click);
    connect(ui->cmdStartOper, &QPushButton::clicked, this, &frmCommands::cmdStartOper_Click);
    connect(ui->cmdStartOH, &QPushButton::clicked, this, &frmCommands::cmdStartOH_Click);
    connect(ui->cmdSendRc, &QPushButton::clicked, this, &frmCommands::cmdSendRc_Click);
    connect(ui->cmdShip, &QPushButton::clicked, this, &frmCommands::cmdShip_Click);
    connect(ui->cmdSuspend, &QPushButton::clicked, this, &frmCommands::cmdSuspend_Click);
    connect(ui->cmdEndDay, &QPushButton::clicked, this, &frmCommands::cmdEndDay_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmCommands::cmdCancel_Click);
    connect(ui->lvwActiveOpers, &QTreeWidget::currentItemChanged, this, [this] { setStopCaption(); });
    connect(ui->lvwActiveOpers, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { stopRow(item, false); });
}

frmCommands::~frmCommands() = default;

TimeLogClock frmCommands::clock() {
    return [] { return ScanningWindow::Now(); };
}

bool frmCommands::startUp(qint64 empID) {
    QSqlQuery q(TerminalDatabase());
    QString error;
    if (!RunStatement(
            q,
            QStringLiteral("SELECT FirstName, LastName, MultiJobs, Position, locateFlag FROM Employee "
                           "WHERE EmpID = ?"),
            {empID}, &error)) {
        BeepMessage(error, 10);
        return false;
    }
    if (!q.next()) {
        BeepMessage(QStringLiteral("You have entered an Invalid Employee ID!"), 5);
        return false;
    }
    TerminalEmployee employee;
    employee.empID = empID;
    employee.name = q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    employee.multiJobs = q.value(2).toLongLong() != 0;
    employee.supervisor = q.value(3).toString().trimmed().toUpper() == QLatin1String("SUPERVISOR");
    employee.locate = q.value(4).toLongLong() != 0;
    q.finish();
    m_employee = employee;
    SetEmployeeAtTerminal(employee);

    ui->lblEmployeeID->setText(QString::number(empID));
    ui->lblEmployeeName->setText(employee.name);
    ui->chkMultiJobs->setChecked(employee.multiJobs);
    ShowSupervisorTools(employee.supervisor, employee.locate);
    // Without a shift the employee cannot be signed in; the badge screen keeps such employees away.
    m_crossesMidnight = false;
    const bool hasShift = ShiftCrossesMidnight(&m_crossesMidnight, empID);
    showDayState(hasShift && FindOpenSignIn(empID, Now().date()));
    ShowTerminalToolbar(true);
    loadListItems();
    ShowInTerminal(this);
    noteActivity();
    setIdleTimerEnabled(true);
    returnFocus();
    return true;
}

void frmCommands::showDayState(bool signedIn) {
    ui->cmdStartDay->setEnabled(!signedIn);
    for (QWidget *control :
         {static_cast<QWidget *>(ui->fraActiveOpers), static_cast<QWidget *>(ui->lvwActiveOpers),
          static_cast<QWidget *>(ui->cmdSuspend), static_cast<QWidget *>(ui->cmdStartOper),
          static_cast<QWidget *>(ui->cmdStartOH), static_cast<QWidget *>(ui->cmdSendRc),
          static_cast<QWidget *>(ui->cmdShip), static_cast<QWidget *>(ui->cmdEndDay)})
        control->setEnabled(signedIn);
}

void frmCommands::loadListItems() {
    QTreeWidget *list = ui->lvwActiveOpers;
    list->clear();
    HasJobRows = false;
    // Today's rows, and on a shift across midnight yesterday's too, so night work can be stopped
    // after midnight. Contractor rows are not the employee's to stop here.
    const QDate today = Now().date();
    const QDate from = m_crossesMidnight ? today.addDays(-1) : today;
    QSqlQuery q(TerminalDatabase());
    QString error;
    if (!RunStatement(
            q,
            QStringLiteral("SELECT TimeLog.ID, TimeLog.JobNo, TimeLog.OperNo, Operation.Description, "
                           "Operation.OperType FROM TimeLog INNER JOIN Operation "
                           "ON Operation.OperNo = TimeLog.OperNo WHERE TimeLog.EmpID = ? "
                           "AND TimeLog.Status = 'A' AND TimeLog.StartDate >= ? AND TimeLog.StartDate < ? "
                           "AND Operation.OperType IN ('I', 'O') "
                           "ORDER BY TimeLog.StartDate DESC, TimeLog.ID DESC"),
            {m_employee.empID, from.toString(Qt::ISODate), today.addDays(1).toString(Qt::ISODate)}, &error))
        BeepMessage(error, 10);
    static const QIcon light = greenLight();
    while (q.isActive() && q.next()) {
        const bool inHouse = q.value(4).toString().trimmed().toUpper() == QLatin1String("I");
        const qint64 jobNo = inHouse ? q.value(1).toLongLong() : 0;
        auto *item = new QTreeWidgetItem(list, {q.value(3).toString(),
                                                inHouse ? QString::number(jobNo) : QStringLiteral("OverHead"),
                                                QString()});
        item->setIcon(0, light);
        item->setData(0, RowIdRole, q.value(0).toLongLong());
        item->setData(0, OperNoRole, q.value(2).toLongLong());
        item->setData(0, JobNoRole, jobNo);
        if (inHouse)
            HasJobRows = true;
    }
    const bool rows = list->topLevelItemCount() > 0;
    list->setVisible(rows);
    ui->lblNoActiveOpers->setVisible(!rows);
    ui->cmdSuspend->setVisible(rows);
    if (rows) {
        list->setCurrentItem(list->topLevelItem(0));
        setStopCaption();
    }
}

void frmCommands::setStopCaption() {
    const QTreeWidgetItem *item = ui->lvwActiveOpers->currentItem();
    if (!item)
        return;
    ui->cmdSuspend->setEnabled(ui->lvwActiveOpers->isEnabled());
    ui->cmdSuspend->setText(item->data(0, JobNoRole).toLongLong() < 1 ? QStringLiteral("&Finish")
                                                                      : QStringLiteral("S&uspend"));
}

void frmCommands::returnFocus() {
    if (ui->cmdStartDay->isEnabled()) {
        ui->cmdStartDay->setFocus();
    } else if (ui->lvwActiveOpers->topLevelItemCount() > 0) {
        ui->lvwActiveOpers->setFocus();
    } else {
        ui->cmdStartOper->setFocus();
    }
}

void frmCommands::keyPressEvent(QKeyEvent *event) {
    // Enter in the list presses the stop button, as the screen's default button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focusWidget() == ui->lvwActiveOpers && ui->cmdSuspend->isVisible() &&
        ui->cmdSuspend->isEnabled()) {
        ui->cmdSuspend->click();
        return;
    }
    ScanningWindow::keyPressEvent(event);
}

void frmCommands::cmdStartDay_Click() {
    const CommandsUnderWay::Scope busy(m_commands, this);
    ++m_actions;
    const StartDayOutcome outcome = StartDay(m_employee.empID, clock());
    if (outcome == StartDayOutcome::Started || outcome == StartDayOutcome::AlreadyStarted)
        showDayState(true);
    // Another terminal started the day: its operations may be running already.
    if (outcome == StartDayOutcome::AlreadyStarted)
        loadListItems();
    if (ui->cmdStartOper->isEnabled())
        ui->cmdStartOper->setFocus();
    else
        ui->cmdStartDay->setFocus();
}

void frmCommands::openWindow(const std::function<bool()> &open) {
    const CommandsUnderWay::Scope busy(m_commands, this);
    ++m_actions;
    QPointer<frmCommands> alive(this);
    // The window opened runs its own idle time; ours waits until it returns.
    setIdleTimerEnabled(false);
    const bool opened = open();
    if (!alive || opened)
        return;
    noteActivity();
    setIdleTimerEnabled(true);
    returnFocus();
}

void frmCommands::cmdStartOper_Click() {
    const bool hasRows = ui->lvwActiveOpers->topLevelItemCount() > 0;
    openWindow([hasRows] { return OpenStartOperation(hasRows); });
}

void frmCommands::cmdStartOH_Click() {
    const bool hasRows = ui->lvwActiveOpers->topLevelItemCount() > 0;
    openWindow([hasRows] { return OpenStartOverhead(hasRows); });
}

void frmCommands::cmdSendRc_Click() {
    openWindow([] { return OpenSendReceive(); });
}

void frmCommands::cmdShip_Click() {
    openWindow([] { return OpenShipJob(); });
}

void frmCommands::cmdSuspend_Click() {
    stopRow(ui->lvwActiveOpers->currentItem(), true);
}

void frmCommands::stopRow(QTreeWidgetItem *item, bool fromButton) {
    const CommandsUnderWay::Scope busy(m_commands, this);
    ++m_actions;
    if (!item)
        return;
    const qint64 jobNo = item->data(0, JobNoRole).toLongLong();
    const qint64 rowID = item->data(0, RowIdRole).toLongLong();
    const QString description = item->text(0);
    QPointer<frmCommands> alive(this);
    const bool timerWasOn = idleTimerEnabled();
    // No idle close while the quantities are asked for.
    setIdleTimerEnabled(false);
    const StopOutcome outcome = StopActiveRow(jobNo, rowID, description, clock(), this);
    if (!alive)
        return;
    // A stretch closed at another terminal is no longer listed either.
    if (outcome == StopOutcome::Stopped || outcome == StopOutcome::ClosedElsewhere) {
        loadListItems();
        if (fromButton) {
            if (ui->lvwActiveOpers->topLevelItemCount() > 0)
                ui->lvwActiveOpers->setFocus();
            else
                ui->cmdStartOper->setFocus();
        }
    }
    if (fromButton)
        noteActivity();
    if (fromButton || timerWasOn)
        setIdleTimerEnabled(true);
}

void frmCommands::cmdEndDay_Click() {
    const CommandsUnderWay::Scope busy(m_commands, this);
    ++m_actions;
    if (EndDay(m_employee.empID, HasJobRows, clock()))
        close();
}

void frmCommands::cmdCancel_Click() {
    ++m_actions;
    close();
}

void frmCommands::press(QAbstractButton *button) {
    const CommandsUnderWay::Scope busy(m_commands, this);
    QPointer<frmCommands> alive(this);
    const int before = m_actions;
    const bool timerWasOn = idleTimerEnabled();
    setIdleTimerEnabled(false);
    pressForCommand(button);
    // A command on a button that is not offered changes nothing, the idle time included.
    if (alive && m_actions == before && timerWasOn)
        setIdleTimerEnabled(true);
}

void frmCommands::barcodeAction(const QString &command) {
    Barcode_BarcodeAction(command);
}

void frmCommands::Barcode_BarcodeAction(const QString &command) {
    if (command == QLatin1String("Startoperation")) {
        press(ui->cmdStartOper);
    } else if (command == QLatin1String("Startoverhead")) {
        press(ui->cmdStartOH);
    } else if (command == QLatin1String("Sendreceive")) {
        press(ui->cmdSendRc);
    } else if (command == QLatin1String("Ship")) {
        press(ui->cmdShip);
    } else if (command == QLatin1String("Endday")) {
        press(ui->cmdEndDay);
    } else if (command == QLatin1String("Suspend")) {
        press(ui->cmdSuspend);
    } else if (command == QLatin1String("Locate")) {
        // The command stands for the main window's locate button, which only an employee who may
        // locate operations is shown.
        const CommandsUnderWay::Scope busy(m_commands, this);
        if (askBarcodePrompt() && m_employee.locate)
            openWindow([] { return OpenLocateOperation(0); });
    }
    // "Ok", "Cancel" and every other command do nothing here.
}

void frmCommands::cancelWindow() {
    // A command waiting for a prompt or another window is still running on this screen: it closes
    // once that command has returned.
    if (m_commands.mayCloseNow())
        close();
}

void frmCommands::closeQuietly() {
    m_quiet = true;
    close();
}

void frmCommands::closeEvent(QCloseEvent *event) {
    // Closed from under a running command (the main window, an idle tick): after it.
    if (!m_quiet && !m_commands.mayCloseNow()) {
        event->ignore();
        return;
    }
    setIdleTimerEnabled(false);
    ScanningWindow::closeEvent(event);
    finishClose();
}

void frmCommands::finishClose() {
    if (m_closed)
        return;
    m_closed = true;
    ShowSupervisorTools(false, false);
    ShowTerminalToolbar(false);
    ClearEmployeeAtTerminal();
    if (!m_quiet && Screens())
        Screens()->showBadgeScreen();
}

void frmCommands::showEvent(QShowEvent *event) {
    ScanningWindow::showEvent(event);
    // Inside the main window the screen is active while its sub-window is.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        connect(frame, &QMdiSubWindow::windowStateChanged, this, &frmCommands::frameStateChanged,
                Qt::UniqueConnection);
}

void frmCommands::frameStateChanged(Qt::WindowStates before, Qt::WindowStates now) {
    if (before.testFlag(Qt::WindowActive) != now.testFlag(Qt::WindowActive))
        activated(now.testFlag(Qt::WindowActive));
}

void frmCommands::changeEvent(QEvent *event) {
    ScanningWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isWindow())
        activated(isActiveWindow());
}

void frmCommands::activated(bool active) {
    if (m_closed || m_commands.underWay())
        return;
    if (active) {
        // Back from a window opened above it: the idle count starts again.
        noteActivity();
        setIdleTimerEnabled(true);
        if (QTreeWidgetItem *first = ui->lvwActiveOpers->topLevelItem(0)) {
            ui->lvwActiveOpers->setCurrentItem(first);
            setStopCaption();
        }
        returnFocus();
    } else {
        setIdleTimerEnabled(false);
    }
}

} // namespace Barcode
