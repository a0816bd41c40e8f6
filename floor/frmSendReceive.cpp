#include "frmSendReceive.h"

#include "DatabaseError.h"
#include "DateText.h"
#include "FloorWindows.h"
#include "JobOperations.h"
#include "MessageBox.h"
#include "TerminalMain.h"
#include "TerminalUtils.h"
#include "frmContractors.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Barcode {

namespace {

constexpr qint64 kMaxTerminalNumber = 32767;
constexpr int kConfirmSeconds = 10;
constexpr int kRefusalSeconds = 10;

// A supervisor at the terminal answers the question; anybody else must scan a supervisor's badge.
bool supervisorAllows(bool supervisor, const QString &question, const QString &title,
                      const QString &scanPrompt) {
    if (supervisor)
        return ShowMessage(question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, title) ==
               QMessageBox::Yes;
    return ScanSupervisor(scanPrompt);
}

// What the engine's write came to, said at the terminal: the confirmation when it was written.
ContractorOutcome saidAfterWrite(const TimeLogResult &result, const QString &confirmation) {
    switch (result.outcome) {
    case TimeLogOutcome::Done:
        ShowHoldMessage(confirmation, kConfirmSeconds);
        return ContractorOutcome::Done;
    case TimeLogOutcome::AlreadyClosed:
        BeepMessage(ContractorChangedMessage(), kRefusalSeconds);
        return ContractorOutcome::Changed;
    case TimeLogOutcome::Failed:
        break;
    }
    BeepMessage(result.error, kRefusalSeconds);
    return ContractorOutcome::Failed;
}

// The questions of a send, in the order the terminal asks them; false when one was refused.
bool sendAllowed(const ContractorSend &send, const ContractorSendChecks &checks) {
    if (checks.shipped &&
        !supervisorAllows(send.supervisor, QStringLiteral("This job has been shipped!  Continue?"),
                          send.title, QStringLiteral("This job has been shipped! Scan Supervisor ID")))
        return false;
    if (checks.outOfSequence &&
        !supervisorAllows(send.supervisor, QStringLiteral("Out Of Sequence! Continue?"), send.title,
                          QStringLiteral("Scan Supervisor ID to allow Out Of Sequence")))
        return false;
    if (checks.returnedAll &&
        !supervisorAllows(
            send.supervisor,
            QStringLiteral("This operation has been Returned ALL by this Contractor!  Continue for rework?"),
            send.title,
            QStringLiteral("This operation has been Returned ALL by this Contractor! Enter Supervisor ID "
                           "for rework.")))
        return false;
    return true;
}

ContractorOutcome receiveOneRow(const QSqlDatabase &db, const ContractorReceive &receive,
                                const TimeLogClock &clock) {
    const ContractorRow &row = receive.rows.constFirst();
    const TimeLogResult result =
        ReceiveFromContractorRow(db, receive.jobNo, receive.operNo, {row.id, row.letter}, receive.all, clock);
    return saidAfterWrite(result, (receive.all ? QStringLiteral("Received all items for Operation: ")
                                               : QStringLiteral("Received some items for Operation: ")) +
                                      receive.description + QStringLiteral(" from ") + row.company);
}

ContractorOutcome receiveWholeOperation(const QSqlDatabase &db, const ContractorReceive &receive,
                                        const TimeLogClock &clock) {
    QList<ContractorRowShown> shown;
    for (const ContractorRow &row : receive.rows)
        shown.append({row.id, row.letter});
    if (std::none_of(shown.cbegin(), shown.cend(),
                     [](const ContractorRowShown &row) { return ContractorPartsOut(row.letter); }))
        return ContractorOutcome::Stopped; // nothing is out: nothing to receive
    if (ShowMessage(QStringLiteral("Receiving all the items for ") + receive.description +
                        QStringLiteral(". Are you sure?"),
                    QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                    QStringLiteral("Receive All")) != QMessageBox::Yes)
        return ContractorOutcome::Stopped;
    const TimeLogResult result =
        ReceiveOperationFromContractors(db, receive.jobNo, receive.operNo, shown, clock);
    return saidAfterWrite(result, QStringLiteral("Received all items for Operation: ") + receive.description +
                                      QStringLiteral(" from all outside contractors"));
}

// A small round light of one colour, as the tree shows operations that take no contractor.
QIcon lightIcon(const QColor &colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(160));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(pixmap);
}

QIcon nodeIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(40, 70, 140));
    painter.setBrush(QColor(110, 150, 220));
    painter.drawRect(QRect(4, 4, 8, 8));
    return QIcon(pixmap);
}

// A date column read on either engine: a date, a date and time, or their ISO text.
QDate dateOf(const QVariant &value) {
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    return TimeLogTimeFromText(value.toString()).date();
}

QString longDate(const QVariant &value) {
    return LongDate(dateOf(value));
}

QLabel *valueLabel(const QString &name, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(110);
    return label;
}

} // namespace

ContractorOutcome SendToContractor(const QSqlDatabase &db, const ContractorSend &send,
                                   const TimeLogClock &clock) {
    const QString letter = send.letter.trimmed().left(1).toUpper();
    if ((letter != QLatin1String("U") && letter != QLatin1String("X")) || send.vendID <= 0)
        return ContractorOutcome::Stopped;
    ContractorSendChecks checks;
    const TimeLogResult read = ReadContractorSendChecks(db, send, &checks);
    if (!read.done()) {
        BeepMessage(read.error, kRefusalSeconds);
        return ContractorOutcome::Failed;
    }
    if (!sendAllowed(send, checks))
        return ContractorOutcome::Stopped;
    ContractorSendRow row;
    row.empID = send.empID;
    row.jobNo = send.jobNo;
    row.operNo = send.operNo;
    row.vendID = send.vendID;
    row.letter = letter;
    row.rework = checks.rework();
    row.signID = send.signID;
    return saidAfterWrite(SendPartsToContractor(db, row, clock),
                          (letter == QLatin1String("U") ? QStringLiteral("Sent items for Operation: ")
                                                        : QStringLiteral("Sent all items for Operation: ")) +
                              send.description);
}

ContractorOutcome ReceiveFromContractor(const QSqlDatabase &db, const ContractorReceive &receive,
                                        const TimeLogClock &clock) {
    if (receive.wholeOperation)
        return receiveWholeOperation(db, receive, clock);
    if (receive.rows.size() != 1 || !ContractorPartsOut(receive.rows.constFirst().letter))
        return ContractorOutcome::Stopped;
    return receiveOneRow(db, receive, clock);
}

frmSendReceive::frmSendReceive(QWidget *parent) : ScanningWindow(parent) {
    m_employee = EmployeeAtTerminal();
    m_signID = CurrentSignInID;
    setObjectName(QStringLiteral("frmSendReceive"));
    setWindowTitle(QStringLiteral("Send/Receive"));

    // Job information.
    auto *info = new QGroupBox(QStringLiteral("Job Information"), this);
    info->setObjectName(QStringLiteral("fraJobInfo"));
    lblJobPONo = valueLabel(QStringLiteral("lblJobPONo"), info);
    lblJobCustID = valueLabel(QStringLiteral("lblJobCustID"), info);
    lblJobPartNo = valueLabel(QStringLiteral("lblJobPartNo"), info);
    lblJobQuantity = valueLabel(QStringLiteral("lblJobQuantity"), info);
    chkShipped = new QCheckBox(QStringLiteral("Shipped"), info);
    chkShipped->setObjectName(QStringLiteral("chkShipped"));
    chkOrderRequired = new QCheckBox(QStringLiteral("Sequential Required"), info);
    chkOrderRequired->setObjectName(QStringLiteral("chkOrderRequired"));
    fpJobDateIn = new QLineEdit(info);
    fpJobDateIn->setObjectName(QStringLiteral("fpJobDateIn"));
    fpJobDueDate = new QLineEdit(info);
    fpJobDueDate->setObjectName(QStringLiteral("fpJobDueDate"));
    // Shown, never changed here: they take neither the focus nor a click.
    for (QWidget *shown :
         std::initializer_list<QWidget *>{chkShipped, chkOrderRequired, fpJobDateIn, fpJobDueDate}) {
        shown->setFocusPolicy(Qt::NoFocus);
        shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    fpJobDateIn->setReadOnly(true);
    fpJobDueDate->setReadOnly(true);
    txtTravelerNotes = new QPlainTextEdit(info);
    txtTravelerNotes->setObjectName(QStringLiteral("txtTravelerNotes"));
    txtTravelerNotes->setReadOnly(true);
    txtTravelerNotes->setMaximumHeight(60);

    auto *grid = new QGridLayout(info);
    grid->addWidget(new QLabel(QStringLiteral("PO No.:"), info), 0, 0);
    grid->addWidget(lblJobPONo, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Customer No.:"), info), 1, 0);
    grid->addWidget(lblJobCustID, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Part No.:"), info), 2, 0);
    grid->addWidget(lblJobPartNo, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Quantity:"), info), 3, 0);
    grid->addWidget(lblJobQuantity, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Date In:"), info), 0, 2);
    grid->addWidget(fpJobDateIn, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Due Date:"), info), 1, 2);
    grid->addWidget(fpJobDueDate, 1, 3);
    grid->addWidget(chkShipped, 2, 3);
    grid->addWidget(chkOrderRequired, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("Notes:"), info), 4, 0, Qt::AlignTop);
    grid->addWidget(txtTravelerNotes, 4, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Operations and commands.
    tvOperations = new QTreeWidget(this);
    tvOperations->setObjectName(QStringLiteral("tvOperations"));
    tvOperations->setColumnCount(1);
    tvOperations->setHeaderHidden(true);
    tvOperations->setSelectionMode(QAbstractItemView::SingleSelection);
    tvOperations->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvOperations->setMinimumSize(330, 200);

    auto *commands = new QGroupBox(this);
    commands->setObjectName(QStringLiteral("fraCommands"));
    cmdSendPartial = new QPushButton(QStringLiteral("&Send Partial"), commands);
    cmdSendPartial->setObjectName(QStringLiteral("cmdSendPartial"));
    cmdSendAll = new QPushButton(QStringLiteral("S&end All"), commands);
    cmdSendAll->setObjectName(QStringLiteral("cmdSendAll"));
    cmdRtnPartial = new QPushButton(QStringLiteral("&Receive Partial"), commands);
    cmdRtnPartial->setObjectName(QStringLiteral("cmdRtnPartial"));
    cmdRtnAll = new QPushButton(QStringLiteral("Recei&ve All"), commands);
    cmdRtnAll->setObjectName(QStringLiteral("cmdRtnAll"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), commands);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Return to main command window"));
    auto *commandLayout = new QVBoxLayout(commands);
    for (QPushButton *button : {cmdSendPartial, cmdSendAll, cmdRtnPartial, cmdRtnAll, cmdCancel}) {
        button->setMinimumHeight(36);
        commandLayout->addWidget(button);
    }
    commandLayout->addStretch();
    disableActions();

    txtEnableBarcode = new QLineEdit(QStringLiteral("for Enable Barcode"), this);
    txtEnableBarcode->setObjectName(QStringLiteral("txtEnableBarcode"));

    auto *lower = new QHBoxLayout;
    lower->addWidget(tvOperations, 1);
    lower->addWidget(commands);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addLayout(lower, 1);
    resize(640, 480);

    connect(cmdSendPartial, &QPushButton::clicked, this, &frmSendReceive::cmdSendPartial_Click);
    connect(cmdSendAll, &QPushButton::clicked, this, &frmSendReceive::cmdSendAll_Click);
    connect(cmdRtnPartial, &QPushButton::clicked, this, &frmSendReceive::cmdRtnPartial_Click);
    connect(cmdRtnAll, &QPushButton::clicked, this, &frmSendReceive::cmdRtnAll_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSendReceive::cmdCancel_Click);
    // A node chosen with the mouse or the keys sets what is offered; the window's own selection of the
    // first node does not.
    connect(tvOperations, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { nodeChosen(node); });
    connect(tvOperations, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        if (!m_selectingFirst)
            nodeChosen(node);
    });
}

frmSendReceive::~frmSendReceive() = default;

bool frmSendReceive::startUp() {
    if (!ScanJob())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LoadOperations();
    QApplication::restoreOverrideCursor();
    SetTabStops(this, !ScannerEnabled);
    ShowInTerminal(this);
    // The command screen beneath waits for this window; its idle count starts again when it closes.
    SetCommandScreenIdleTimer(false);
    noteActivity();
    selectFirstNode();
    if (ScannerEnabled) {
        // Out of sight, it keeps the keys of the scanner inside the window.
        txtEnableBarcode->show();
        txtEnableBarcode->move(-txtEnableBarcode->width(), txtEnableBarcode->y());
        txtEnableBarcode->setFocus();
    } else {
        txtEnableBarcode->hide();
    }
    return true;
}

bool frmSendReceive::ScanJob() {
    for (;;) {
        const QString answer = ScanCode(QStringLiteral("Scan Job Number"), 10, false).toUpper();
        const bool busy = CheckVorloBusy();
        if (answer.trimmed() == QLatin1String("ESC") || busy)
            return false;
        const qint64 number = JobNoOfScan(answer);
        bool found = false;
        if (number >= 1 && number <= kMaxTerminalNumber && !readJob(number, &found))
            return false;
        if (found)
            break;
        BeepMessage(QStringLiteral("You have entered an Invalid Job No!"), 3);
    }
    setWindowTitle(m_employee.name + QStringLiteral(" - Send/Receive Items for Job ") +
                   QString::number(m_jobNo));
    return true;
}

bool frmSendReceive::readJob(qint64 jobNo, bool *found) {
    *found = false;
    QSqlDatabase db = TerminalDatabase();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT PONo, CustID, PartNo, Quantity, Shipped, OrderRequired, JobDateIn, "
                             "JobDueDate, TravelerNotes FROM Job WHERE JobNo = ?"));
    q.addBindValue(jobNo);
    if (!q.exec()) {
        BeepMessage(DatabaseErrorText(q.lastError(), db), 10);
        return false;
    }
    if (!q.next())
        return true;
    bool sentAll = false;
    const TimeLogResult rows = TimeLogRowsExist(db, jobNo, {QStringLiteral("X")}, &sentAll);
    if (!rows.done()) {
        BeepMessage(rows.error, 10);
        return false;
    }
    *found = true;
    m_jobNo = jobNo;
    SentAllExists = sentAll;
    m_shipped = q.value(4).toLongLong() != 0;
    m_orderRequired = q.value(5).toLongLong() != 0;
    lblJobPONo->setText(q.value(0).toString());
    lblJobCustID->setText(q.value(1).toString());
    lblJobPartNo->setText(q.value(2).toString());
    lblJobQuantity->setText(q.value(3).toString());
    chkShipped->setChecked(m_shipped);
    chkOrderRequired->setChecked(m_orderRequired);
    fpJobDateIn->setText(longDate(q.value(6)));
    fpJobDueDate->setText(longDate(q.value(7)));
    txtTravelerNotes->setPlainText(q.value(8).toString());
    return true;
}

void frmSendReceive::LoadOperations() {
    const QScopedValueRollback<bool> loading(m_selectingFirst, true);
    tvOperations->clear();
    OperActive = false;
    QSqlDatabase db = TerminalDatabase();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT JobOper.ID, JobOper.SeqNo, JobOper.OperNo, JobOper.Status, "
                             "Operation.Description, Operation.OperType FROM JobOper LEFT JOIN Operation "
                             "ON Operation.OperNo = JobOper.OperNo WHERE JobOper.JobNo = ? "
                             "ORDER BY JobOper.SeqNo, JobOper.ID"));
    q.addBindValue(m_jobNo);
    if (!q.exec()) {
        BeepMessage(DatabaseErrorText(q.lastError(), db), 10);
        return;
    }
    struct Oper {
        qint64 id, seqNo, operNo;
        QString status, description;
        bool contractor;
    };
    QList<Oper> opers;
    while (q.next())
        opers.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                      q.value(3).toString().trimmed().toUpper(), q.value(4).toString(),
                      q.value(5).toString().trimmed().toUpper() == QLatin1String("C")});
    q.finish();
    if (opers.isEmpty()) {
        BeepMessage(QStringLiteral("No operations found for this job!"), 3);
        return;
    }
    static const QIcon closed = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    static const QIcon redlight = lightIcon(QColor(210, 30, 30));
    for (const Oper &oper : opers) {
        auto *node = new QTreeWidgetItem(
            tvOperations, {QString::number(oper.seqNo) + QStringLiteral(". ") + oper.description});
        node->setData(0, keyRole, QStringLiteral("K%1").arg(oper.id));
        node->setData(0, kindRole, oper.contractor ? ContractorOperation : OtherOperation);
        node->setData(0, operNoRole, oper.operNo);
        node->setData(0, seqNoRole, oper.seqNo);
        node->setData(0, descriptionRole, oper.description);
        node->setIcon(0, oper.contractor ? closed : redlight);
        if (oper.contractor) {
            LoadContractorRows(node, oper.operNo);
            node->setExpanded(true);
        }
        if (oper.status == QLatin1String("A"))
            OperActive = true;
    }
    tvOperations->scrollToItem(tvOperations->topLevelItem(0));
}

void frmSendReceive::LoadContractorRows(QTreeWidgetItem *operation, qint64 operNo) {
    QSqlDatabase db = TerminalDatabase();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT TimeLog.ID, TimeLog.Status, Vendor.Company FROM TimeLog INNER JOIN Vendor "
                       "ON Vendor.VendID = TimeLog.CotrNo WHERE TimeLog.JobNo = ? AND TimeLog.OperNo = ? "
                       "AND TimeLog.CotrNo IS NOT NULL ORDER BY TimeLog.ID DESC"));
    q.addBindValue(m_jobNo);
    q.addBindValue(operNo);
    if (!q.exec()) {
        BeepMessage(DatabaseErrorText(q.lastError(), db), 10);
        return;
    }
    static const QIcon node = nodeIcon();
    while (q.next()) {
        const QString letter = q.value(1).toString().trimmed().toUpper();
        const QString company = q.value(2).toString();
        if (letter == QLatin1String("A"))
            OperActive = true;
        auto *row =
            new QTreeWidgetItem(operation, {company + QStringLiteral(":  ") + ContractorStatusText(letter)});
        row->setData(0, keyRole, QStringLiteral("C%1").arg(q.value(0).toLongLong()));
        row->setData(0, kindRole, ContractorRowNode);
        row->setData(0, operNoRole, operation->data(0, operNoRole));
        row->setData(0, seqNoRole, operation->data(0, seqNoRole));
        row->setData(0, descriptionRole, operation->data(0, descriptionRole));
        row->setData(0, letterRole, letter);
        row->setData(0, companyRole, company);
        row->setIcon(0, node);
    }
}

void frmSendReceive::selectFirstNode() {
    // The first node is selected, but nothing is offered until the user picks a node.
    disableActions();
    if (QTreeWidgetItem *first = tvOperations->topLevelItem(0)) {
        const QScopedValueRollback<bool> selecting(m_selectingFirst, true);
        tvOperations->setCurrentItem(first);
        tvOperations->setFocus();
    }
}

void frmSendReceive::reload() {
    bool found = false;
    if (!readJob(m_jobNo, &found) || !found) {
        close();
        return;
    }
    LoadOperations();
    selectFirstNode();
    if (ScannerEnabled)
        txtEnableBarcode->setFocus();
}

void frmSendReceive::disableActions() {
    for (QPushButton *button : {cmdSendPartial, cmdSendAll, cmdRtnPartial, cmdRtnAll})
        button->setEnabled(false);
}

void frmSendReceive::nodeChosen(QTreeWidgetItem *node) {
    noteActivity();
    if (!node || node->data(0, kindRole).toInt() == OtherOperation) {
        disableActions();
        return;
    }
    // While a contractor holds all of the job's parts nothing can be sent; while an operation is
    // worked on, only part of them.
    cmdSendAll->setEnabled(!OperActive && !SentAllExists);
    cmdSendPartial->setEnabled(!SentAllExists);
    if (node->data(0, kindRole).toInt() == ContractorRowNode) {
        const bool out = ContractorPartsOut(node->data(0, letterRole).toString());
        cmdRtnPartial->setEnabled(out);
        cmdRtnAll->setEnabled(out);
        return;
    }
    bool anyOut = false;
    for (int i = 0; i < node->childCount(); ++i)
        anyOut = anyOut || ContractorPartsOut(node->child(i)->data(0, letterRole).toString());
    cmdRtnPartial->setEnabled(false);
    cmdRtnAll->setEnabled(anyOut);
}

void frmSendReceive::cmdSendPartial_Click() {
    send(QStringLiteral("U"));
}

void frmSendReceive::cmdSendAll_Click() {
    send(QStringLiteral("X"));
}

void frmSendReceive::cmdRtnPartial_Click() {
    receive(false);
}

void frmSendReceive::cmdRtnAll_Click() {
    receive(true);
}

void frmSendReceive::cmdCancel_Click() {
    close();
}

void frmSendReceive::send(const QString &letter) {
    noteActivity();
    QTreeWidgetItem *node = tvOperations->currentItem();
    if (node && node->data(0, kindRole).toInt() == ContractorRowNode)
        node = node->parent();
    if (!node || node->data(0, kindRole).toInt() != ContractorOperation)
        return;
    qint64 vendID = 0;
    // Neither the picker nor the send's questions and supervisor scan let the window go idle under
    // them; the count starts again when the send has ended.
    setIdleTimerEnabled(false);
    QPointer<frmSendReceive> alive(this);
    QPointer<frmContractors> picker = new frmContractors(this);
    const bool chosen = picker->startUp(&vendID);
    delete picker.data();
    if (!alive)
        return;
    if (!chosen) {
        setIdleTimerEnabled(true);
        noteActivity();
        return;
    }
    ContractorSend request;
    request.jobNo = m_jobNo;
    request.operNo = node->data(0, operNoRole).toLongLong();
    request.seqNo = node->data(0, seqNoRole).toLongLong();
    request.description = node->data(0, descriptionRole).toString();
    request.shipped = m_shipped;
    request.orderRequired = m_orderRequired;
    request.title = windowTitle();
    request.letter = letter;
    request.vendID = vendID;
    request.empID = m_employee.empID;
    request.supervisor = m_employee.supervisor;
    request.signID = m_signID;
    const TimeLogClock clock = m_clock;
    const ContractorOutcome outcome = SendToContractor(TerminalDatabase(), request, clock);
    if (alive)
        actionEnded(outcome);
}

void frmSendReceive::receive(bool all) {
    noteActivity();
    QTreeWidgetItem *node = tvOperations->currentItem();
    if (!node)
        return;
    ContractorReceive request;
    request.jobNo = m_jobNo;
    request.operNo = node->data(0, operNoRole).toLongLong();
    request.description = node->data(0, descriptionRole).toString();
    request.all = all;
    auto rowOf = [](const QTreeWidgetItem *item) {
        return ContractorRow{item->data(0, keyRole).toString().mid(1).toLongLong(),
                             item->data(0, letterRole).toString(), item->data(0, companyRole).toString()};
    };
    switch (node->data(0, kindRole).toInt()) {
    case ContractorRowNode:
        request.rows = {rowOf(node)};
        break;
    case ContractorOperation:
        if (!all)
            return;
        request.wholeOperation = true;
        for (int i = 0; i < node->childCount(); ++i)
            request.rows.append(rowOf(node->child(i)));
        break;
    default:
        return;
    }
    // The question of a receive may stand a while: no idle close under it.
    setIdleTimerEnabled(false);
    QPointer<frmSendReceive> alive(this);
    const TimeLogClock clock = m_clock;
    const ContractorOutcome outcome = ReceiveFromContractor(TerminalDatabase(), request, clock);
    if (alive)
        actionEnded(outcome);
}

void frmSendReceive::actionEnded(ContractorOutcome outcome) {
    noteActivity();
    setIdleTimerEnabled(true);
    switch (outcome) {
    case ContractorOutcome::Done:
        close();
        break;
    case ContractorOutcome::Changed:
        reload();
        break;
    case ContractorOutcome::Stopped:
    case ContractorOutcome::Failed:
        break;
    }
}

void frmSendReceive::barcodeAction(const QString &command) {
    QPushButton *button = nullptr;
    if (command == QLatin1String("Sendpartial"))
        button = cmdSendPartial;
    else if (command == QLatin1String("Sendall"))
        button = cmdSendAll;
    else if (command == QLatin1String("Receivepartial"))
        button = cmdRtnPartial;
    else if (command == QLatin1String("Receiveall"))
        button = cmdRtnAll;
    else if (command == QLatin1String("Cancel"))
        button = cmdCancel;
    if (button)
        pressForCommand(button);
}

void frmSendReceive::closeEvent(QCloseEvent *event) {
    ScanningWindow::closeEvent(event);
    setIdleTimerEnabled(false);
    SetCommandScreenIdleTimer(true);
}

} // namespace Barcode
