#include "LineWriter.h"

#include "Dialect.h"
#include "Statements.h"

#include <QSqlQuery>

namespace {
QString keyTest(const LineTable &t) {
    return QStringLiteral("%1 = ? AND %2 = ?").arg(SqlName(t.parentColumn), SqlName(t.keyColumn));
}
} // namespace

bool WriteLines(const QSqlDatabase &db, const LineTable &t, qint64 parentKey, const QList<qint64> &removed,
                const QList<LineRow> &rows, QList<qint64> *keys, QString *error) {
    if (keys)
        keys->clear();
    QSqlQuery query(db);
    // Removed lines go first, so a line taken out and put back under the same item number is
    // inserted anew rather than refused as a duplicate.
    const QString deleteSql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(SqlName(t.table), keyTest(t));
    for (const qint64 key : removed)
        if (!RunStatement(query, deleteSql, {parentKey, key}, error))
            return false;

    QStringList assignments;
    for (const QString &column : t.columns)
        assignments << SqlName(column) + QStringLiteral(" = ?");
    const QString updateSql =
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(SqlName(t.table), assignments.join(QStringLiteral(", ")), keyTest(t));

    QStringList insertColumns{SqlName(t.parentColumn)};
    if (!t.counterKey)
        insertColumns << SqlName(t.keyColumn);
    for (const QString &column : t.columns)
        insertColumns << SqlName(column);
    QStringList marks;
    for (qsizetype i = 0; i < insertColumns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(SqlName(t.table), insertColumns.join(QStringLiteral(", ")),
                                       marks.join(QStringLiteral(", ")));

    for (const LineRow &row : rows) {
        qint64 key = row.key;
        if (row.stored) {
            if (!t.columns.isEmpty()) {
                QVariantList values = row.values;
                values << parentKey << row.key;
                if (!RunStatement(query, updateSql, values, error))
                    return false;
                // A line read as stored but no longer there would lose what was typed into it,
                // and the save would still say it was written.
                if (query.numRowsAffected() != 1) {
                    if (error)
                        *error = QStringLiteral(
                            "A line of this record was deleted on another workstation meanwhile.");
                    return false;
                }
            }
        } else if (t.counterKey) {
            QVariantList values{parentKey};
            values << row.values;
            const std::optional<qint64> given = InsertReturningKey(db, insertSql, t.keyColumn, values, error);
            if (!given)
                return false;
            key = *given;
        } else {
            QVariantList values{parentKey, row.key};
            values << row.values;
            if (!RunStatement(query, insertSql, values, error))
                return false;
        }
        if (keys)
            keys->append(key);
    }
    return true;
}
