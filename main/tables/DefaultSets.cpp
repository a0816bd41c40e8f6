#include "DefaultSets.h"

#include "DatabaseError.h"
#include "Dialect.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
void setError(QString *error, const QString &text) {
    if (error)
        *error = text;
}

bool run(QSqlQuery &q, const QSqlDatabase &db, QString *error) {
    if (q.exec())
        return true;
    setError(error, DatabaseErrorText(q.lastError(), db));
    return false;
}

// Whether another set than `exceptSetNo` has the name; nullopt on failure.
std::optional<bool> nameInUse(const QSqlDatabase &db, const QString &name, qint64 exceptSetNo,
                              QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM DefaultSet WHERE SetDescription = ? AND SetNo <> ?"));
    q.addBindValue(name);
    q.addBindValue(exceptSetNo);
    if (!run(q, db, error) || !q.next())
        return std::nullopt;
    return q.value(0).toLongLong() > 0;
}

std::optional<qint64> insertSet(const QSqlDatabase &db, const QString &name, QString *error) {
    return InsertReturningKey(db, QStringLiteral("INSERT INTO DefaultSet (SetDescription) VALUES (?)"),
                              QStringLiteral("SetNo"), {name}, error);
}

bool insertOperations(const QSqlDatabase &db, qint64 setNo, const QList<qint64> &operNos, QString *error) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO DefaultSetOper (SetNo, SeqNo, OperNo) VALUES (?, ?, ?)"));
    for (int i = 0; i < operNos.size(); ++i) {
        q.bindValue(0, setNo);
        q.bindValue(1, i + 1);
        q.bindValue(2, operNos.at(i));
        if (!run(q, db, error))
            return false;
    }
    return true;
}

SetWriteResult commit(Transaction &transaction, QString *error) {
    if (transaction.commit())
        return SetWriteResult::Done;
    setError(error, transaction.error());
    return SetWriteResult::Failed;
}
} // namespace

std::optional<QList<DefaultSetRow>> DefaultSets(const QSqlDatabase &db, SetOrder order, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(
        order == SetOrder::ByName
            ? QStringLiteral("SELECT SetNo, SetDescription FROM DefaultSet ORDER BY SetDescription, SetNo")
            : QStringLiteral("SELECT SetNo, SetDescription FROM DefaultSet ORDER BY SetNo DESC"));
    if (!run(q, db, error))
        return std::nullopt;
    QList<DefaultSetRow> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString()});
    return rows;
}

std::optional<QList<SetOperationRow>> SetOperations(const QSqlDatabase &db, qint64 setNo, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT Operation.OperNo, Operation.Description, Operation.OperType "
                       "FROM DefaultSetOper INNER JOIN Operation ON DefaultSetOper.OperNo = Operation.OperNo "
                       "WHERE DefaultSetOper.SetNo = ? ORDER BY DefaultSetOper.SeqNo"));
    q.addBindValue(setNo);
    if (!run(q, db, error))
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

SetWriteResult SaveDefaultSet(const QSqlDatabase &db, qint64 *setNo, const QString &name,
                              const QList<qint64> &operNos, QString *error) {
    Transaction transaction(db);
    if (!transaction.isActive()) {
        setError(error, transaction.error());
        return SetWriteResult::Failed;
    }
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
        QSqlQuery rename(db);
        rename.prepare(QStringLiteral("UPDATE DefaultSet SET SetDescription = ? WHERE SetNo = ?"));
        rename.addBindValue(name);
        rename.addBindValue(number);
        if (!run(rename, db, error))
            return SetWriteResult::Failed;
        if (rename.numRowsAffected() != 1)
            return SetWriteResult::Missing;
        QSqlQuery clear(db);
        clear.prepare(QStringLiteral("DELETE FROM DefaultSetOper WHERE SetNo = ?"));
        clear.addBindValue(number);
        if (!run(clear, db, error))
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
    Transaction transaction(db);
    if (!transaction.isActive()) {
        setError(error, transaction.error());
        return SetWriteResult::Failed;
    }
    const std::optional<bool> inUse = nameInUse(db, name, 0, error);
    if (!inUse)
        return SetWriteResult::Failed;
    if (*inUse)
        return SetWriteResult::Duplicate;

    QSqlQuery source(db);
    source.setForwardOnly(true);
    source.prepare(QStringLiteral("SELECT COUNT(*) FROM DefaultSet WHERE SetNo = ?"));
    source.addBindValue(sourceSetNo);
    if (!run(source, db, error) || !source.next())
        return SetWriteResult::Failed;
    if (source.value(0).toLongLong() == 0)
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
    if (!transaction.isActive()) {
        setError(error, transaction.error());
        return SetWriteResult::Failed;
    }
    QSqlQuery operations(db);
    operations.prepare(QStringLiteral("DELETE FROM DefaultSetOper WHERE SetNo = ?"));
    operations.addBindValue(setNo);
    if (!run(operations, db, error))
        return SetWriteResult::Failed;
    QSqlQuery set(db);
    set.prepare(QStringLiteral("DELETE FROM DefaultSet WHERE SetNo = ?"));
    set.addBindValue(setNo);
    if (!run(set, db, error))
        return SetWriteResult::Failed;
    if (set.numRowsAffected() != 1)
        return SetWriteResult::Missing;
    return commit(transaction, error);
}
