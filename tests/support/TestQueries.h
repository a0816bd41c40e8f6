#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// Reading query results in tests.

// The first column of the rows a query that has run still has to give, as texts or whole numbers.
QStringList columnTexts(QSqlQuery &query);
QStringList columnTexts(QSqlQuery &&query);
QList<qlonglong> columnNumbers(QSqlQuery &query);
QList<qlonglong> columnNumbers(QSqlQuery &&query);

// Runs a statement without values on the connection and gives the first column of its rows as
// texts; empty when the statement fails.
QStringList column(const QSqlDatabase &db, const QString &sql);
