#include "ReportCatalogue.h"

#include "Dialect.h"

#include "DatabaseError.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
const QString kCribhall = QStringLiteral("Cribhall");

void setError(QString *error, const QString &text) {
    if (error)
        *error = text;
}

bool run(QSqlQuery &q, QString *error) {
    if (q.exec())
        return true;
    setError(error, DatabaseErrorText(q.lastError()));
    return false;
}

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
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM Reports WHERE JETLIKE(Module, ?) ORDER BY ID").arg(kColumns));
    q.addBindValue(ReportModulePattern(type));
    if (!run(q, error))
        return std::nullopt;
    QList<ReportEntry> rows;
    while (q.next())
        rows.append(readEntry(q));
    return rows;
}

std::optional<ReportEntry> FindReport(const QSqlDatabase &db, qint64 id, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM Reports WHERE ID = ?").arg(kColumns));
    q.addBindValue(id);
    if (!run(q, error) || !q.next())
        return std::nullopt;
    return readEntry(q);
}

bool SetDefaultReport(const QSqlDatabase &db, const QString &type, qint64 id, QString *error) {
    const QString pattern = ReportModulePattern(type);
    Transaction transaction(db);
    if (!transaction.isActive()) {
        setError(error, transaction.error());
        return false;
    }
    // One default per module, as a window looks it up by its own module: the other modules a
    // type lists ("Inventory Issue" beside "Inventory") keep theirs.
    QSqlQuery clear(db);
    clear.prepare(QStringLiteral("UPDATE Reports SET \"default\" = 0 WHERE Module = "
                                 "(SELECT Module FROM Reports WHERE ID = ? AND JETLIKE(Module, ?))"));
    clear.addBindValue(id);
    clear.addBindValue(pattern);
    if (!run(clear, error))
        return false;
    // The row must still be one of the type's, or the type would be left without a
    // default and another type could gain a second one.
    QSqlQuery set(db);
    set.prepare(QStringLiteral("UPDATE Reports SET \"default\" = 1 WHERE ID = ? AND JETLIKE(Module, ?)"));
    set.addBindValue(id);
    set.addBindValue(pattern);
    if (!run(set, error))
        return false;
    if (set.numRowsAffected() != 1) {
        setError(error, QStringLiteral("The report is no longer in the catalogue."));
        return false;
    }
    if (!transaction.commit()) {
        setError(error, transaction.error());
        return false;
    }
    return true;
}

RemoveReportResult RemoveReport(const QSqlDatabase &db, qint64 id, QString *error) {
    // The OEM test sits in the statement itself, so a shipped report is never removed
    // whatever a window last showed about it.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM Reports WHERE ID = ? AND OEM = 0"));
    q.addBindValue(id);
    if (!run(q, error))
        return RemoveReportResult::Failed;
    if (q.numRowsAffected() == 1)
        return RemoveReportResult::Removed;
    QString findError;
    const std::optional<ReportEntry> row = FindReport(db, id, &findError);
    if (!findError.isEmpty()) {
        setError(error, findError);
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
