#include "OperationRules.h"

#include "CleanText.h"
#include "CodedValues.h"
#include "Dialect.h"
#include "Statements.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QVariant>
#include <functional>

namespace {
bool isOverhead(const QString &type) {
    return type.compare(QLatin1String(OperType::Overhead), Qt::CaseInsensitive) == 0;
}

bool isInHouse(const QString &type) {
    return type.isEmpty() || type.compare(QLatin1String(OperType::InHouse), Qt::CaseInsensitive) == 0;
}

// Writes, replaces or removes the operation's note inside the caller's transaction. A row left
// behind under this number by an operation deleted before notes went with their operation is
// written over.
bool writeNote(const QSqlDatabase &db, qint64 operNo, const QString &note, QString *error) {
    QSqlQuery q(db);
    if (note.isEmpty())
        return RunStatement(q, QStringLiteral("DELETE FROM OperNote WHERE OperNo = ?"), {operNo}, error);
    if (!RunStatement(q, QStringLiteral("UPDATE OperNote SET Note = ? WHERE OperNo = ?"), {note, operNo},
                      error))
        return false;
    if (q.numRowsAffected() > 0)
        return true;
    QSqlQuery insert(db);
    return RunStatement(insert, QStringLiteral("INSERT INTO OperNote (OperNo, Note) VALUES (?, ?)"),
                        {operNo, note}, error);
}

const QString kDescriptionTaken =
    QStringLiteral("SELECT OperNo FROM Operation WHERE Description = ? AND OperNo <> ?");
const QString kDepartmentTaken =
    QStringLiteral("SELECT ID FROM OperDepartment WHERE Department = ? AND ID <> ?");
} // namespace

Money MinimumShopRate() {
    return Money::fromUnits(100); // 0.01
}

Money MaximumShopRate() {
    return Money::fromUnits(9999900); // 999.99
}

std::optional<Money> ParseShopRate(const QString &text, const QLocale &locale) {
    const std::optional<Money> rate = Money::parse(text, locale, QString(), 2);
    if (!rate || *rate < MinimumShopRate() || *rate > MaximumShopRate())
        return std::nullopt;
    return rate;
}

Money DefaultShopRate(const QSqlDatabase &db) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT jobonerate FROM SystemSettings")) || !q.next())
        return {};
    return Money::fromSql(q.value(0));
}

std::optional<QList<OperationListRow>> OperationsOfType(const QSqlDatabase &db, const QString &type,
                                                        QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!RunStatement(
            q,
            QStringLiteral("SELECT o.OperNo, o.Description, o.OperShopRate, d.Department, n.OperNo "
                           "FROM Operation o LEFT JOIN OperDepartment d ON d.ID = o.OperDepartment_ID "
                           "LEFT JOIN OperNote n ON n.OperNo = o.OperNo "
                           "WHERE o.OperType = ? ORDER BY o.Description, o.OperNo"),
            {type}, error))
        return std::nullopt;
    QList<OperationListRow> rows;
    while (q.next()) {
        OperationListRow row;
        row.operNo = q.value(0).toLongLong();
        row.description = q.value(1).toString();
        row.shopRate = Money::fromSql(q.value(2));
        row.department = q.value(3).toString();
        row.hasNote = !q.value(4).isNull();
        rows.append(row);
    }
    return rows;
}

std::optional<QList<OperationTreeRow>> OperationsByDepartment(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!RunStatement(q,
                      QStringLiteral("SELECT OperNo, OperDepartment_ID, Description FROM Operation "
                                     "ORDER BY OperDepartment_ID, Description, OperNo"),
                      {}, error))
        return std::nullopt;
    QList<OperationTreeRow> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()});
    return rows;
}

std::optional<QList<OperDepartmentRow>> OperDepartments(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!RunStatement(q, QStringLiteral("SELECT ID, Department FROM OperDepartment ORDER BY Department, ID"),
                      {}, error))
        return std::nullopt;
    QList<OperDepartmentRow> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString()});
    return rows;
}

std::optional<OperationEntry> LoadOperation(const QSqlDatabase &db, qint64 operNo, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!RunStatement(
            q,
            QStringLiteral("SELECT o.OperType, o.Description, o.OperShopRate, o.OperDepartment_ID, n.Note "
                           "FROM Operation o LEFT JOIN OperNote n ON n.OperNo = o.OperNo WHERE o.OperNo = ?"),
            {operNo}, error) ||
        !q.next())
        return std::nullopt;
    OperationEntry entry;
    entry.operNo = operNo;
    entry.type = q.value(0).toString();
    entry.description = q.value(1).toString();
    entry.shopRate = Money::fromSql(q.value(2));
    entry.departmentId = q.value(3).toLongLong();
    entry.note = q.value(4).toString();
    return entry;
}

std::optional<QString> LoadOperDepartment(const QSqlDatabase &db, qint64 id, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!RunStatement(q, QStringLiteral("SELECT Department FROM OperDepartment WHERE ID = ?"), {id}, error) ||
        !q.next())
        return std::nullopt;
    return q.value(0).toString();
}

bool OperationDescriptionExists(const QSqlDatabase &db, const QString &description, qint64 exceptOperNo,
                                QString *error) {
    return StatementHasRow(db, kDescriptionTaken, {description, exceptOperNo}, error).value_or(false);
}

bool OperDepartmentExists(const QSqlDatabase &db, const QString &department, qint64 exceptId,
                          QString *error) {
    return StatementHasRow(db, kDepartmentTaken, {department, exceptId}, error).value_or(false);
}

CatalogueSave SaveOperation(const QSqlDatabase &db, OperationEntry &entry, QString *error) {
    const bool inHouse = isInHouse(entry.type);
    const QString type = inHouse ? QString::fromLatin1(OperType::InHouse) : entry.type.toUpper();
    if (const QString tooLong =
            TextLengthError(QStringLiteral("Description"), entry.description, kOperationDescriptionLength);
        !tooLong.isEmpty()) {
        SetError(error, tooLong);
        return CatalogueSave::Failed;
    }
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return CatalogueSave::Failed;

    const std::optional<bool> taken =
        StatementHasRow(db, kDescriptionTaken, {entry.description, entry.operNo}, error);
    if (!taken)
        return CatalogueSave::Failed;
    if (*taken)
        return CatalogueSave::Duplicate;

    const QVariant rate = inHouse ? entry.shopRate.toSql() : Money().toSql();
    const qint64 department = inHouse ? entry.departmentId : 0;
    qint64 operNo = entry.operNo;
    if (operNo == 0) {
        const std::optional<qint64> key = InsertReturningKey(
            db,
            QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate, OperDepartment_ID) "
                           "VALUES (?, ?, ?, ?)"),
            QStringLiteral("OperNo"), {entry.description, type, rate, department}, error);
        if (!key)
            return CatalogueSave::Failed;
        operNo = *key;
    } else {
        QSqlQuery update(db);
        const bool ok =
            inHouse ? RunStatement(update,
                                   QStringLiteral("UPDATE Operation SET Description = ?, OperShopRate = ?, "
                                                  "OperDepartment_ID = ? WHERE OperNo = ?"),
                                   {entry.description, rate, department, operNo}, error)
                    : RunStatement(update,
                                   QStringLiteral("UPDATE Operation SET Description = ? WHERE OperNo = ?"),
                                   {entry.description, operNo}, error);
        if (!ok)
            return CatalogueSave::Failed;
        if (update.numRowsAffected() < 1)
            return CatalogueSave::NotFound;
    }
    if (!writeNote(db, operNo, entry.note, error) || !CommitTransaction(transaction, error))
        return CatalogueSave::Failed;
    entry.operNo = operNo;
    return CatalogueSave::Saved;
}

CatalogueSave SaveOperDepartment(const QSqlDatabase &db, qint64 &id, const QString &department,
                                 QString *error) {
    if (const QString tooLong = TextLengthError(QStringLiteral("Description"), department, kOperDepartmentLength);
        !tooLong.isEmpty()) {
        SetError(error, tooLong);
        return CatalogueSave::Failed;
    }
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return CatalogueSave::Failed;
    const std::optional<bool> taken = StatementHasRow(db, kDepartmentTaken, {department, id}, error);
    if (!taken)
        return CatalogueSave::Failed;
    if (*taken)
        return CatalogueSave::Duplicate;
    qint64 saved = id;
    if (id == 0) {
        const std::optional<qint64> key =
            InsertReturningKey(db, QStringLiteral("INSERT INTO OperDepartment (Department) VALUES (?)"),
                               QStringLiteral("ID"), {department}, error);
        if (!key)
            return CatalogueSave::Failed;
        saved = *key;
    } else {
        QSqlQuery update(db);
        if (!RunStatement(update, QStringLiteral("UPDATE OperDepartment SET Department = ? WHERE ID = ?"),
                          {department, id}, error))
            return CatalogueSave::Failed;
        if (update.numRowsAffected() < 1)
            return CatalogueSave::NotFound;
    }
    if (!CommitTransaction(transaction, error))
        return CatalogueSave::Failed;
    id = saved;
    return CatalogueSave::Saved;
}

QString OperationInUse(const QSqlDatabase &db, qint64 operNo, QString *error) {
    // In the order the user is told: a job's use before an estimate's before a default set's.
    const struct {
        const char *table;
        const char *usedBy;
    } uses[] = {
        {"JobOper", "Job"},
        {"EstOper", "Estimate"},
        {"DefaultSetOper", "Default Operations for Estimate/Job"},
    };
    for (const auto &use : uses) {
        const std::optional<bool> found = StatementHasRow(
            db, QStringLiteral("SELECT OperNo FROM %1 WHERE OperNo = ?").arg(QLatin1String(use.table)),
            {operNo}, error);
        if (!found)
            return {};
        if (*found)
            return QString::fromLatin1(use.usedBy);
    }
    return {};
}

bool OperationHasTimeRecords(const QSqlDatabase &db, qint64 operNo, QString *error) {
    return StatementHasRow(db, QStringLiteral("SELECT ID FROM TimeLog WHERE OperNo = ?"), {operNo}, error)
        .value_or(false);
}

QString OperationDeleteRefusal(const QSqlDatabase &db, qint64 operNo, const QString &type, QString *error) {
    if (isOverhead(type))
        return OperationHasTimeRecords(db, operNo, error)
                   ? QStringLiteral(
                         "This operation has been included in time management. It cannot be deleted!")
                   : QString();
    const QString usedBy = OperationInUse(db, operNo, error);
    if (usedBy.isEmpty())
        return {};
    return QStringLiteral("This operation has been included in ") + usedBy +
           QStringLiteral(". It cannot be deleted!");
}

QString OperDepartmentDeleteRefusal(const QSqlDatabase &db, qint64 id, QString *error) {
    const bool used =
        StatementHasRow(db, QStringLiteral("SELECT OperNo FROM Operation WHERE OperDepartment_ID = ?"), {id},
                        error)
            .value_or(false);
    return used ? QStringLiteral("Please delete the operation(s) first before deleting the department.")
                : QString();
}

namespace {
// Runs the refusal test and the deletes in one transaction.
CatalogueDelete deleteChecked(const QSqlDatabase &db, const std::function<QString(QString *)> &refusalOf,
                              const QStringList &deletes, qint64 key, QString *refusal, QString *error) {
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return CatalogueDelete::Failed;
    QString testError;
    const QString refused = refusalOf(&testError);
    if (!testError.isEmpty()) {
        SetError(error, testError);
        return CatalogueDelete::Failed;
    }
    if (!refused.isEmpty()) {
        if (refusal)
            *refusal = refused;
        return CatalogueDelete::InUse;
    }
    bool found = false;
    for (int i = 0; i < deletes.size(); ++i) {
        QSqlQuery q(db);
        if (!RunStatement(q, deletes.at(i), {key}, error))
            return CatalogueDelete::Failed;
        if (i == 0)
            found = q.numRowsAffected() > 0;
    }
    if (!found)
        return CatalogueDelete::NotFound;
    if (!CommitTransaction(transaction, error))
        return CatalogueDelete::Failed;
    return CatalogueDelete::Deleted;
}
} // namespace

CatalogueDelete DeleteOperation(const QSqlDatabase &db, qint64 operNo, const QString &type, QString *refusal,
                                QString *error) {
    return deleteChecked(
        db, [&](QString *testError) { return OperationDeleteRefusal(db, operNo, type, testError); },
        {QStringLiteral("DELETE FROM Operation WHERE OperNo = ?"),
         QStringLiteral("DELETE FROM OperNote WHERE OperNo = ?")},
        operNo, refusal, error);
}

CatalogueDelete DeleteOperDepartment(const QSqlDatabase &db, qint64 id, QString *refusal, QString *error) {
    return deleteChecked(
        db, [&](QString *testError) { return OperDepartmentDeleteRefusal(db, id, testError); },
        {QStringLiteral("DELETE FROM OperDepartment WHERE ID = ?")}, id, refusal, error);
}
