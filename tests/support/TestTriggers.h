#pragma once

#include <QSqlDatabase>
#include <QString>

// Makes the database refuse a write, so a test can see a save fail part way: a trigger that raises
// `message` after `event` ("INSERT", "UPDATE" or "DELETE") on a row of `table`, or only on rows for
// which `condition` holds (written with NEW. or OLD., as both engines read it). The trigger is made
// in the engine's own form. False, with the engine's reason in *error, when it cannot be made.
bool RefuseWrites(const QSqlDatabase &db, const QString &table, const QString &event, const QString &message,
                  const QString &condition = {}, QString *error = nullptr);

// Takes away every refusal RefuseWrites made on `table` through this program; false, with the
// engine's reason in *error, when one cannot be dropped.
bool AllowWrites(const QSqlDatabase &db, const QString &table, QString *error = nullptr);
