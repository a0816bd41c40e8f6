#include "ContractorRules.h"

#include "Dialect.h"
#include "MessageBox.h"
#include "Statements.h"
#include "TerminalMain.h"
#include "Transaction.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace Barcode {

namespace {

constexpr int kConfirmSeconds = 10;
constexpr int kRefusalSeconds = 10;

QString letterOf(const QString &letter) {
    return letter.trimmed().left(1).toUpper();
}

QDateTime nowBy(const TimeLogClock &clock) {
    return clock ? clock() : LocalClockNow();
}

// A supervisor at the terminal answers the question; anybody else must scan a supervisor's badge.
bool supervisorAllows(bool supervisor, const QString &question, const QString &title,
                      const QString &scanPrompt) {
    if (supervisor)
        return ShowMessage(question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, title) ==
               QMessageBox::Yes;
    return ScanSupervisor(scanPrompt);
}

ContractorOutcome failed(const QString &why) {
    BeepMessage(why, kRefusalSeconds);
    return ContractorOutcome::Failed;
}

ContractorOutcome changed() {
    BeepMessage(ContractorChangedMessage(), kRefusalSeconds);
    return ContractorOutcome::Changed;
}

// Whether the contractor already returned all of this operation of the job.
std::optional<bool> returnedAll(const QSqlDatabase &db, const ContractorSend &send, QString *error) {
    return StatementHasRow(
        db,
        QStringLiteral("SELECT 1 FROM TimeLog WHERE JobNo = ? AND OperNo = ? AND CotrNo = ? "
                       "AND Status IN ('W', 'Z')"),
        {send.jobNo, send.operNo, send.vendID}, error);
}

// The checks of a send that a supervisor may override, with the rework flag they decide. False when
// the send stops (the reason, if any, has been shown).
bool sendChecks(const QSqlDatabase &db, const ContractorSend &send, bool *rework,
                ContractorOutcome *outcome) {
    *outcome = ContractorOutcome::Stopped;
    *rework = false;
    if (send.shipped) {
        *rework = true;
        if (!supervisorAllows(send.supervisor, QStringLiteral("This job has been shipped!  Continue?"),
                              send.title, QStringLiteral("This job has been shipped! Scan Supervisor ID")))
            return false;
    }
    if (send.orderRequired) {
        bool outOfSequence = false;
        const TimeLogResult sequence = CheckSequence(db, send.jobNo, send.seqNo, &outOfSequence);
        if (!sequence.done()) {
            *outcome = failed(sequence.error);
            return false;
        }
        if (outOfSequence &&
            !supervisorAllows(send.supervisor, QStringLiteral("Out Of Sequence! Continue?"), send.title,
                              QStringLiteral("Scan Supervisor ID to allow Out Of Sequence")))
            return false;
    }
    QString error;
    const std::optional<bool> returned = returnedAll(db, send, &error);
    if (!returned) {
        *outcome = failed(error);
        return false;
    }
    if (*returned) {
        *rework = true;
        if (!supervisorAllows(
                send.supervisor,
                QStringLiteral(
                    "This operation has been Returned ALL by this Contractor!  Continue for rework?"),
                send.title,
                QStringLiteral("This operation has been Returned ALL by this Contractor! Enter Supervisor ID "
                               "for rework.")))
            return false;
    }
    return true;
}

// Sets the job operation's status inside the open transaction; false with the reason.
bool setOperStatus(const QSqlDatabase &db, qint64 jobNo, qint64 operNo, const QString &letter,
                   QString *error) {
    const TimeLogResult status = SetJobOperStatus(db, jobNo, operNo, letter);
    if (!status.done())
        *error = status.error;
    return status.done();
}

// Commits, or gives the reason it could not.
ContractorOutcome commitOrFail(Transaction &transaction) {
    if (!transaction.commit())
        return failed(transaction.error());
    return ContractorOutcome::Done;
}

// Moves one row on from the letter shown; false in *moved when it no longer has that letter.
bool receiveRow(const QSqlDatabase &db, qint64 jobNo, qint64 operNo, const ContractorRow &row,
                const QString &newLetter, const QString &finished, bool *moved, QString *error) {
    QSqlQuery update(db);
    if (!RunStatement(update,
                      QStringLiteral("UPDATE TimeLog SET Status = ?, FinishDate = ? "
                                     "WHERE ID = ? AND JobNo = ? AND OperNo = ? AND Status = ?"),
                      {newLetter, finished, row.id, jobNo, operNo, letterOf(row.letter)}, error))
        return false;
    *moved = update.numRowsAffected() == 1;
    return true;
}

ContractorOutcome receiveOneRow(const QSqlDatabase &db, const ContractorReceive &receive,
                                const TimeLogClock &clock) {
    const ContractorRow &row = receive.rows.constFirst();
    const QString newLetter = ReceivedLetter(row.letter, receive.all);
    const QString finished = TimeLogTimeText(nowBy(clock));
    Transaction transaction(db);
    if (!transaction.isActive())
        return failed(transaction.error());
    QString error;
    bool moved = false;
    if (!receiveRow(db, receive.jobNo, receive.operNo, row, newLetter, finished, &moved, &error))
        return failed(error);
    if (!moved) {
        transaction.rollback();
        return changed();
    }
    if (!setOperStatus(db, receive.jobNo, receive.operNo, newLetter, &error))
        return failed(error);
    const ContractorOutcome outcome = commitOrFail(transaction);
    if (outcome == ContractorOutcome::Done)
        ShowHoldMessage((receive.all ? QStringLiteral("Received all items for Operation: ")
                                     : QStringLiteral("Received some items for Operation: ")) +
                            receive.description + QStringLiteral(" from ") + row.company,
                        kConfirmSeconds);
    return outcome;
}

ContractorOutcome receiveWholeOperation(const QSqlDatabase &db, const ContractorReceive &receive,
                                        const TimeLogClock &clock) {
    QSet<QPair<qint64, QString>> shownOut;
    for (const ContractorRow &row : receive.rows)
        if (ContractorPartsOut(row.letter))
            shownOut.insert({row.id, letterOf(row.letter)});
    if (shownOut.isEmpty())
        return ContractorOutcome::Stopped; // nothing is out: nothing to receive
    if (ShowMessage(QStringLiteral("Receiving all the items for ") + receive.description +
                        QStringLiteral(". Are you sure?"),
                    QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                    QStringLiteral("Receive All")) != QMessageBox::Yes)
        return ContractorOutcome::Stopped;
    const QString finished = TimeLogTimeText(nowBy(clock));
    Transaction transaction(db);
    if (!transaction.isActive())
        return failed(transaction.error());
    QString error;
    // Rows sent or received at another terminal since the window read them would be received
    // unseen, or not at all: the operation's rows with parts out must be exactly the ones shown.
    QSqlQuery out(db);
    if (!RunStatement(out,
                      QStringLiteral("SELECT ID, Status FROM TimeLog WHERE JobNo = ? AND OperNo = ? "
                                     "AND CotrNo IS NOT NULL AND Status IN ('U', 'V', 'X', 'Y')"),
                      {receive.jobNo, receive.operNo}, &error))
        return failed(error);
    QSet<QPair<qint64, QString>> stored;
    while (out.next())
        stored.insert({out.value(0).toLongLong(), letterOf(out.value(1).toString())});
    out.finish();
    if (stored != shownOut) {
        transaction.rollback();
        return changed();
    }
    for (const ContractorRow &row : receive.rows) {
        if (!ContractorPartsOut(row.letter))
            continue;
        bool moved = false;
        if (!receiveRow(db, receive.jobNo, receive.operNo, row, ReceivedLetter(row.letter, true), finished,
                        &moved, &error))
            return failed(error);
        if (!moved) {
            transaction.rollback();
            return changed();
        }
    }
    QSqlQuery status(db);
    if (!RunStatement(status,
                      QStringLiteral("SELECT Status FROM JobOper WHERE JobNo = ? AND OperNo = ? "
                                     "ORDER BY SeqNo, ID"),
                      {receive.jobNo, receive.operNo}, &error))
        return failed(error);
    const QString operStatus = status.next() ? letterOf(status.value(0).toString()) : QString();
    status.finish();
    const QString newLetter = operStatus == QLatin1String("U") || operStatus == QLatin1String("V")
                                  ? QStringLiteral("W")
                                  : QStringLiteral("Z");
    if (!setOperStatus(db, receive.jobNo, receive.operNo, newLetter, &error))
        return failed(error);
    const ContractorOutcome outcome = commitOrFail(transaction);
    if (outcome == ContractorOutcome::Done)
        ShowHoldMessage(QStringLiteral("Received all items for Operation: ") + receive.description +
                            QStringLiteral(" from all outside contractors"),
                        kConfirmSeconds);
    return outcome;
}

} // namespace

QString ContractorStatusText(const QString &letter) {
    const QString l = letterOf(letter);
    if (l == QLatin1String("U"))
        return QStringLiteral("Sent Partial and Received None");
    if (l == QLatin1String("V"))
        return QStringLiteral("Sent Partial and Received Partial");
    if (l == QLatin1String("W"))
        return QStringLiteral("Sent Partial and Received All");
    if (l == QLatin1String("X"))
        return QStringLiteral("Sent All and Received None");
    if (l == QLatin1String("Y"))
        return QStringLiteral("Sent All and Received Partial");
    if (l == QLatin1String("Z"))
        return QStringLiteral("Sent All and Received All");
    return {};
}

bool ContractorPartsOut(const QString &letter) {
    const QString l = letterOf(letter);
    return l == QLatin1String("U") || l == QLatin1String("V") || l == QLatin1String("X") ||
           l == QLatin1String("Y");
}

QString ReceivedLetter(const QString &letter, bool all) {
    const QString l = letterOf(letter);
    if (l == QLatin1String("U") || l == QLatin1String("V"))
        return all ? QStringLiteral("W") : QStringLiteral("V");
    if (l == QLatin1String("X") || l == QLatin1String("Y"))
        return all ? QStringLiteral("Z") : QStringLiteral("Y");
    return l;
}

QString ContractorChangedMessage() {
    return QStringLiteral("These items were sent or received at another terminal meanwhile. "
                          "The job has been read again.");
}

ContractorOutcome SendToContractor(const QSqlDatabase &db, const ContractorSend &send,
                                   const TimeLogClock &clock) {
    const QString letter = letterOf(send.letter);
    if ((letter != QLatin1String("U") && letter != QLatin1String("X")) || send.vendID <= 0)
        return ContractorOutcome::Stopped;
    bool rework = false;
    ContractorOutcome stopped = ContractorOutcome::Stopped;
    if (!sendChecks(db, send, &rework, &stopped))
        return stopped;

    const QString started = TimeLogTimeText(nowBy(clock));
    Transaction transaction(db);
    if (!transaction.isActive())
        return failed(transaction.error());
    QString error;
    // While a contractor holds all of the job's parts nothing can be sent, and all of them cannot go
    // while an operation of the job is being worked on.
    QString blockSql = QStringLiteral("SELECT 1 FROM TimeLog WHERE JobNo = ? AND Status = 'X'");
    QVariantList blockValues{send.jobNo};
    if (letter == QLatin1String("X")) {
        blockSql += QStringLiteral(" UNION ALL SELECT 1 FROM JobOper WHERE JobNo = ? AND Status = 'A'");
        blockValues << send.jobNo;
    }
    const std::optional<bool> blocked = StatementHasRow(db, blockSql, blockValues, &error);
    if (!blocked)
        return failed(error);
    if (*blocked) {
        transaction.rollback();
        return changed();
    }
    if (!InsertReturningKey(
            db,
            QStringLiteral("INSERT INTO TimeLog (EmpID, JobNo, OperNo, CotrNo, Status, StartDate, "
                           "ReworkFlag, SignID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            QStringLiteral("ID"),
            {send.empID, send.jobNo, send.operNo, send.vendID, letter, started, rework ? 1 : 0, send.signID},
            &error))
        return failed(error);
    if (!setOperStatus(db, send.jobNo, send.operNo, letter, &error))
        return failed(error);
    const ContractorOutcome outcome = commitOrFail(transaction);
    if (outcome == ContractorOutcome::Done)
        ShowHoldMessage((letter == QLatin1String("U") ? QStringLiteral("Sent items for Operation: ")
                                                      : QStringLiteral("Sent all items for Operation: ")) +
                            send.description,
                        kConfirmSeconds);
    return outcome;
}

ContractorOutcome ReceiveFromContractor(const QSqlDatabase &db, const ContractorReceive &receive,
                                        const TimeLogClock &clock) {
    if (receive.wholeOperation)
        return receiveWholeOperation(db, receive, clock);
    if (receive.rows.size() != 1 || !ContractorPartsOut(receive.rows.constFirst().letter))
        return ContractorOutcome::Stopped;
    return receiveOneRow(db, receive, clock);
}

} // namespace Barcode
