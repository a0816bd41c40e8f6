#include "TestQueries.h"

QStringList columnTexts(QSqlQuery &query) {
    QStringList out;
    while (query.next())
        out << query.value(0).toString();
    return out;
}

QStringList columnTexts(QSqlQuery &&query) {
    return columnTexts(query);
}

QList<qlonglong> columnNumbers(QSqlQuery &query) {
    QList<qlonglong> out;
    while (query.next())
        out << query.value(0).toLongLong();
    return out;
}

QList<qlonglong> columnNumbers(QSqlQuery &&query) {
    return columnNumbers(query);
}

QStringList column(const QSqlDatabase &db, const QString &sql) {
    QSqlQuery q(db);
    return q.exec(sql) ? columnTexts(q) : QStringList();
}
