#include "ContractorRules.h"

#include "Statements.h"

namespace Barcode {

QString ContractorStatusText(const QString &letter) {
    const QString l = letter.trimmed().left(1).toUpper();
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

QString ContractorChangedMessage() {
    return QStringLiteral("These items were sent or received at another terminal meanwhile. "
                          "The job has been read again.");
}

TimeLogResult ReadContractorSendChecks(const QSqlDatabase &db, const ContractorSend &send,
                                       ContractorSendChecks *checks) {
    *checks = ContractorSendChecks();
    checks->shipped = send.shipped;
    if (send.orderRequired) {
        const TimeLogResult sequence = CheckSequence(db, send.jobNo, send.seqNo, &checks->outOfSequence);
        if (!sequence.done())
            return sequence;
    }
    QString error;
    const std::optional<bool> returned =
        StatementHasRow(db,
                        QStringLiteral("SELECT 1 FROM TimeLog WHERE JobNo = ? AND OperNo = ? AND CotrNo = ? "
                                       "AND Status IN ('W', 'Z')"),
                        {send.jobNo, send.operNo, send.vendID}, &error);
    if (!returned)
        return TimeLogResult::Failed(error);
    checks->returnedAll = *returned;
    return TimeLogResult::Done();
}

} // namespace Barcode
