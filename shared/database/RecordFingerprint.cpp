#include "RecordFingerprint.h"

#include "Dialect.h"
#include "Statements.h"

#include <QSqlQuery>
#include <QSqlRecord>

QString RecordFingerprint(const QSqlDatabase &db, qint64 key, const QList<FingerprintSource> &sources,
                          QString *error) {
    if (error)
        error->clear();
    QStringList parts;
    for (qsizetype s = 0; s < sources.size(); ++s) {
        const FingerprintSource &source = sources.at(s);
        QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(SqlName(source.table), SqlName(source.keyColumn));
        if (!source.orderBy.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + source.orderBy;
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!RunStatement(query, sql, {key}, error))
            return {};
        QList<int> kept;
        const QSqlRecord columns = query.record();
        for (int i = 0; i < columns.count(); ++i)
            if (!source.skip.contains(columns.fieldName(i), Qt::CaseInsensitive))
                kept << i;
        bool any = false;
        while (query.next()) {
            any = true;
            QString row = QString::number(s);
            // One connection reads both fingerprints of a save, so a value's text compares alike.
            // Each value carries its length: no text a user typed can then pass for a NULL, or
            // for the end of one value and the start of the next.
            for (const int i : std::as_const(kept)) {
                const QVariant v = query.value(i);
                if (v.isNull()) {
                    row += QStringLiteral("|-");
                } else {
                    const QString text = v.toString();
                    row += u'|' + QString::number(text.size()) + u':' + text;
                }
            }
            parts << row;
        }
        if (s == 0 && !any)
            return {};
    }
    return parts.join(u'\n');
}
