#include "DefaultSets.h"

#include "CleanText.h"
#include "Dialect.h"
#include "Statements.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
// Whether another set than `exceptSetNo` has the name; nullopt on failure.
std::optional<bool> nameInUse(const QSqlDatabase &db, const QString &name, qint64 exceptSetNo,
                              QString *error) {
    const std::optional<QVariant> count = StatementValue(
        db, QStringLiteral("SELECT COUNT(*) FROM DefaultSet WHERE SetDescription = ? AND SetNo <> ?"),
        {name, exceptSetNo}, error);
    if (!count)
        return std::nullopt;
    return count->toLongLong() > 0;
}

std::optional<qint64> insertSet(const QSqlDatabase &db, const QString &name, QString *error) {
    return InsertReturningKey(db, QStringLiteral("INSERT INTO DefaultSet (SetDescription) VALUES (?)"),
                              QStringLiteral("SetNo"), {name}, error);
}

bool insertOperations(const QSqlDatabase &db, qint64 setNo, const QList<qint64> &operNos, QString *error) {
    for (int i = 0; i < operNos.size(); ++i) {
        if (!RunStatement(
                db, QStringLiteral("INSERT INTO DefaultSetOper (SetNo, SeqNo, OperNo) VALUES (?, ?, ?)"),
                {setNo, i + 1, operNos.at(i)}, error))
            return false;
    }
    return true;
}

SetWriteResult commit(Transaction &transaction, QString *error) {
    return CommitTransaction(transaction, error) ? SetWriteResult::Done : SetWriteResult::Failed;
}
} // namespace

std::optional<QList<DefaultSetRow>> DefaultSets(const QSqlDatabase &db, SetOrder order, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(
            q, db,
            order == SetOrder::ByName
                ? QStringLiteral(
                      "SELECT SetNo, SetDescription FROM DefaultSet ORDER BY SetDescription, SetNo")
                : QStringLiteral("SELECT SetNo, SetDescription FROM DefaultSet ORDER BY SetNo DESC"),
            {}, error))
        return std::nullopt;
    QList<DefaultSetRow> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString()});
    return rows;
}

std::optional<QList<SetOperationRow>> SetOperations(const QSqlDatabase &db, qint64 setNo, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(
            q, db,
            QStringLiteral(
                "SELECT Operation.OperNo, Operation.Description, Operation.OperType "
                "FROM DefaultSetOper INNER JOIN Operation ON DefaultSetOper.OperNo = Operation.OperNo "
                "WHERE DefaultSetOper.SetNo = ? ORDER BY DefaultSetOper.SeqNo"),
            {setNo}, error))
        return std::nullopt;
    QList<SetOperationRow> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(),
                     q.value(2).toString().compare(QLatin1String("C"), Qt::CaseInsensitive) == 0});
    return rows;
}

QString DuplicateSetMessage() {
    return QStringLiteral("Set Description already exists. Duplicate is not allowed.");
}

namespace {
// Whether the name is longer than its field holds, saying so in *error.
bool nameTooLong(const QString &name, QString *error) {
    const QString tooLong = TextLengthError(QStringLiteral("Default Set Name"), name, kDefaultSetNameLength);
    if (!tooLong.isEmpty() && error)
        *error = tooLong;
    return !tooLong.isEmpty();
}
} // namespace

SetWriteResult SaveDefaultSet(const QSqlDatabase &db, qint64 *setNo, const QString &name,
                              const QList<qint64> &operNos, QString *error) {
    if (nameTooLong(name, error))
        return SetWriteResult::Failed;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return SetWriteResult::Failed;
    // The test shares the transaction with the write, so no other workstation can take the
    // name in between.
    const std::optional<bool> inUse = nameInUse(db, name, *setNo, error);
    if (!inUse)
        return SetWriteResult::Failed;
    if (*inUse)
        return SetWriteResult::Duplicate;

    qint64 number = *setNo;
    if (number == 0) {
        const std::optional<qint64> key = insertSet(db, name, error);
        if (!key)
            return SetWriteResult::Failed;
        number = *key;
    } else {
        const std::optional<int> renamed =
            ChangedRows(db, QStringLiteral("UPDATE DefaultSet SET SetDescription = ? WHERE SetNo = ?"),
                        {name, number}, error);
        if (!renamed)
            return SetWriteResult::Failed;
        if (*renamed != 1)
            return SetWriteResult::Missing;
        if (!RunStatement(db, QStringLiteral("DELETE FROM DefaultSetOper WHERE SetNo = ?"), {number}, error))
            return SetWriteResult::Failed;
    }
    if (!insertOperations(db, number, operNos, error))
        return SetWriteResult::Failed;
    const SetWriteResult result = commit(transaction, error);
    if (result == SetWriteResult::Done)
        *setNo = number;
    return result;
}

SetWriteResult CopyDefaultSet(const QSqlDatabase &db, qint64 sourceSetNo, const QString &name,
                              qint64 *newSetNo, QString *error) {
    if (nameTooLong(name, error))
        return SetWriteResult::Failed;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return SetWriteResult::Failed;
    const std::optional<bool> inUse = nameInUse(db, name, 0, error);
    if (!inUse)
        return SetWriteResult::Failed;
    if (*inUse)
        return SetWriteResult::Duplicate;

    const std::optional<bool> sourceFound = StatementHasRow(
        db, QStringLiteral("SELECT SetNo FROM DefaultSet WHERE SetNo = ?"), {sourceSetNo}, error);
    if (!sourceFound)
        return SetWriteResult::Failed;
    if (!*sourceFound)
        return SetWriteResult::Missing;

    const std::optional<QList<SetOperationRow>> operations = SetOperations(db, sourceSetNo, error);
    if (!operations)
        return SetWriteResult::Failed;
    QList<qint64> operNos;
    for (const SetOperationRow &row : *operations)
        operNos.append(row.operNo);

    const std::optional<qint64> key = insertSet(db, name, error);
    if (!key || !insertOperations(db, *key, operNos, error))
        return SetWriteResult::Failed;
    const SetWriteResult result = commit(transaction, error);
    if (result == SetWriteResult::Done)
        *newSetNo = *key;
    return result;
}

SetWriteResult DeleteDefaultSet(const QSqlDatabase &db, qint64 setNo, QString *error) {
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return SetWriteResult::Failed;
    if (!RunStatement(db, QStringLiteral("DELETE FROM DefaultSetOper WHERE SetNo = ?"), {setNo}, error))
        return SetWriteResult::Failed;
    const std::optional<int> deleted =
        ChangedRows(db, QStringLiteral("DELETE FROM DefaultSet WHERE SetNo = ?"), {setNo}, error);
    if (!deleted)
        return SetWriteResult::Failed;
    if (*deleted != 1)
        return SetWriteResult::Missing;
    return commit(transaction, error);
}
