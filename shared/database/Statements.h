#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>

// Running one statement with its values bound in order, for rules that check and write rows.

// Prepares and runs the statement on the query; false with a sentence in *error (see
// DatabaseErrorText) when it cannot be prepared or run.
bool RunStatement(QSqlQuery &query, const QString &sql, const QVariantList &values, QString *error = nullptr);

// Whether the statement gives a row; nullopt, with *error, when it fails.
std::optional<bool> StatementHasRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                                    QString *error = nullptr);
