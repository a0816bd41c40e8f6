#pragma once

#include "TableRebuild.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

// Shows the run's progress: one status text at a time.
using StatusFunction = std::function<void(const QString &)>;

// What copying the structure by name cannot do: give known columns the type the
// programs rely on, make the tray program's status row, retire shipped reports,
// bring in the model's new report-catalogue rows and rights codes, and turn flags
// that are still NULL into 0. Every statement runs by itself and a failure of one
// is ignored: the next one still runs.

enum class ForcedType { Long, Currency, Single, Text };

struct ForcedColumn {
    const char *table;
    const char *field;
    ForcedType type;
};

// The columns whose type is forced, in the order they are changed.
const QList<ForcedColumn> &ForcedColumns();
ColumnType ColumnTypeFor(ForcedType type);

// The seeding step, run when the structure copy changed something; `model` is the
// model database the new catalogue rows come from. On a PostgreSQL database the
// forced column types are left out: the structure update gave every column the
// model's type.
void UpdateDataAndTypes(QSqlDatabase &app, QSqlDatabase &model, const StatusFunction &status);

// The defaults step, run at the end of every update: NULL flags to 0 and two
// retired shipped reports removed.
void SetNewFieldDefaults(QSqlDatabase &app);
