#include "ReportCatalogue.h"

#include "Dialect.h"
#include "Statements.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
const QString kCribhall = QStringLiteral("Cribhall");

ReportEntry readEntry(const QSqlQuery &q) {
    ReportEntry e;
    e.id = q.value(0).toLongLong();
    e.name = q.value(1).toString();
    e.description = q.value(2).toString();
    e.module = q.value(3).toString();
    e.fileName = q.value(4).toString();
    e.isDefault = q.value(5).toLongLong() != 0;
    e.oem = q.value(6).toLongLong() != 0;
    return e;
}

const QString kColumns = QStringLiteral("ID, Name, Description, Module, FileName, \"default\", OEM");
} // namespace

QStringList ReportTypes() {
    return {QStringLiteral("Customer"),
            QStringLiteral("Employee"),
            QStringLiteral("Estimates"),
            QStringLiteral("Inventory"),
            QStringLiteral("Jobs"),
            QStringLiteral("PO"),
            QStringLiteral("RFQ"),
            QStringLiteral("Schedule"),
            QStringLiteral("Spare Parts"),
            QStringLiteral("Time Management"),
            kCribhall,
            QStringLiteral("Vendor")};
}

QStringList ImportReportTypes() {
    QStringList types = ReportTypes();
    types.removeAll(kCribhall);
    return types;
}

QString ReportModulePattern(const QString &type) {
    if (type.compare(kCribhall, Qt::CaseInsensitive) == 0)
        return QStringLiteral("Tools*");
    QString pattern;
    pattern.reserve(type.size() + 1);
    for (const QChar c : type) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern + QLatin1Char('*');
}

std::optional<QList<ReportEntry>> ReportsOfType(const QSqlDatabase &db, const QString &type, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(
            q, db,
            QStringLiteral("SELECT %1 FROM Reports WHERE JETLIKE(Module, ?) ORDER BY ID").arg(kColumns),
            {ReportModulePattern(type)}, error))
        return std::nullopt;
    QList<ReportEntry> rows;
    while (q.next())
        rows.append(readEntry(q));
    return rows;
}

std::optional<QList<ReportEntry>> ReportsOfModule(const QSqlDatabase &db, const QString &module, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db, QStringLiteral("SELECT %1 FROM Reports WHERE Module = ? ORDER BY ID").arg(kColumns),
                      {module}, error))
        return std::nullopt;
    QList<ReportEntry> rows;
    while (q.next())
        rows.append(readEntry(q));
    return rows;
}

bool RenameReport(const QSqlDatabase &db, qint64 id, const QString &name, const QString &description,
                  QString *error) {
    const std::optional<int> changed = ChangedRows(
        db, QStringLiteral("UPDATE Reports SET Name = ?, Description = ? WHERE ID = ?"), {name, description, id}, error);
    if (!changed)
        return false;
    if (*changed != 1) {
        SetError(error, QStringLiteral("The report is no longer in the catalogue."));
        return false;
    }
    return true;
}

std::optional<ReportEntry> FindReport(const QSqlDatabase &db, qint64 id, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db, QStringLiteral("SELECT %1 FROM Reports WHERE ID = ?").arg(kColumns), {id},
                      error) ||
        !q.next())
        return std::nullopt;
    return readEntry(q);
}

bool SetDefaultReport(const QSqlDatabase &db, const QString &type, qint64 id, QString *error) {
    const QString pattern = ReportModulePattern(type);
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return false;
    // One default per module, as a window looks it up by its own module: the other modules a
    // type lists ("Inventory Issue" beside "Inventory") keep theirs.
    if (!RunStatement(db,
                      QStringLiteral("UPDATE Reports SET \"default\" = 0 WHERE Module = "
                                     "(SELECT Module FROM Reports WHERE ID = ? AND JETLIKE(Module, ?))"),
                      {id, pattern}, error))
        return false;
    // The row must still be one of the type's, or the type would be left without a
    // default and another type could gain a second one.
    const std::optional<int> set = ChangedRows(
        db, QStringLiteral("UPDATE Reports SET \"default\" = 1 WHERE ID = ? AND JETLIKE(Module, ?)"),
        {id, pattern}, error);
    if (!set)
        return false;
    if (*set != 1) {
        SetError(error, QStringLiteral("The report is no longer in the catalogue."));
        return false;
    }
    if (!CommitTransaction(transaction, error))
        return false;
    return true;
}

RemoveReportResult RemoveReport(const QSqlDatabase &db, qint64 id, QString *error) {
    // The OEM test sits in the statement itself, so a shipped report is never removed
    // whatever a window last showed about it.
    const std::optional<int> removed =
        ChangedRows(db, QStringLiteral("DELETE FROM Reports WHERE ID = ? AND OEM = 0"), {id}, error);
    if (!removed)
        return RemoveReportResult::Failed;
    if (*removed == 1)
        return RemoveReportResult::Removed;
    QString findError;
    const std::optional<ReportEntry> row = FindReport(db, id, &findError);
    if (!findError.isEmpty()) {
        SetError(error, findError);
        return RemoveReportResult::Failed;
    }
    return row ? RemoveReportResult::Oem : RemoveReportResult::Missing;
}

qint64 AddReport(const QSqlDatabase &db, const NewReport &report, QString *error) {
    const std::optional<qint64> key = InsertReturningKey(
        db, QStringLiteral("INSERT INTO Reports (Name, Description, Module, FileName) VALUES (?, ?, ?, ?)"),
        QStringLiteral("ID"), {report.name, report.description, report.module, report.fileName}, error);
    return key.value_or(0);
}
