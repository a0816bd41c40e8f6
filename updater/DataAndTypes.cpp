#include "DataAndTypes.h"

#include "Dialect.h"
#include "UpdaterDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

const QList<ForcedColumn> &ForcedColumns() {
    using enum ForcedType;
    static const QList<ForcedColumn> columns{
        {"Job", "Quantity", Long},
        {"JobShip", "Quantity", Long},
        {"Estimate", "Quantity", Long},
        {"Estimate", "QtyBreakA", Long},
        {"Estimate", "QtyBreakB", Long},
        {"Estimate", "QtyBreakC", Long},
        {"Estimate", "QtyBreakD", Long},
        {"Estimate", "QtyBreakE", Long},
        {"Estimate", "EstShopRate", Currency},
        {"Estimate", "QtyTotalA", Currency},
        {"Estimate", "QtyPriceA", Currency},
        {"Estimate", "QtyPriceB", Currency},
        {"Estimate", "QtyPriceC", Currency},
        {"Estimate", "QtyPriceD", Currency},
        {"Estimate", "QtyPriceE", Currency},
        {"EstOper", "SeqNo", Long},
        {"EstOper", "OperShopRate", Currency},
        {"EstOper", "OperTime_Amount", Single},
        {"JobOper", "SeqNo", Long},
        {"JobOper", "OperShopRate", Currency},
        {"JobOper", "OperTime_Amount", Single},
        {"POItem", "UnitPrice", Currency},
        {"POItem", "ItemNumber", Long},
        {"POItem", "ItemTotal", Currency},
        {"RFQItem", "UnitPrice", Currency},
        {"RFQItem", "ItemNumber", Long},
        {"RFQItem", "ItemTotal", Currency},
        {"TimeLog", "PartsQty", Long},
        {"TimeLog", "PartsScrap", Long},
        {"History", "PO", Text},
    };
    return columns;
}

ColumnType ColumnTypeFor(ForcedType type) {
    switch (type) {
    case ForcedType::Long:
        return {QStringLiteral("INTEGER"), QString(), -1};
    case ForcedType::Currency:
        return {QStringLiteral("REAL"), QString(), 4}; // money keeps four decimal places
    case ForcedType::Single:
        return {QStringLiteral("REAL"), QString(), -1};
    case ForcedType::Text:
        return {QStringLiteral("TEXT"), QStringLiteral("NOCASE"), -1};
    }
    return {};
}

namespace {

// Copies the model's rows that the database lacks, matched by one column without
// regard to case; new rows get the database's own keys. On a server the names are
// its lower-case ones, and the match column is case-less text (citext) already.
void copyMissingRows(QSqlDatabase &app, QSqlDatabase &model, const QString &table, const QString &orderBy,
                     const QString &matchColumn, const QStringList &columns) {
    const bool server = EngineOf(app) == Engine::PostgreSQL;
    QStringList quoted, targets;
    for (const QString &c : columns) {
        quoted << QStringLiteral("\"%1\"").arg(c);
        targets << (server ? SqlName(c) : quoted.last());
    }
    QSqlQuery source(model);
    source.setForwardOnly(true);
    if (!source.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                         .arg(quoted.join(QLatin1String(", ")), table, orderBy)))
        return;
    const QString find =
        server
            ? QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NOT DISTINCT FROM ?")
                  .arg(table, matchColumn)
            : QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS ? COLLATE NOCASE").arg(table, matchColumn);
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, targets.join(QLatin1String(", ")),
                 QStringList(columns.size(), QStringLiteral("?")).join(QLatin1String(", ")));
    const int match = columns.indexOf(matchColumn);
    while (source.next()) {
        QSqlQuery present(app);
        present.prepare(find);
        present.addBindValue(source.value(match));
        if (!present.exec() || !present.next() || present.value(0).toInt() > 0)
            continue;
        QVariantList values;
        for (int i = 0; i < columns.size(); ++i)
            values << source.value(i);
        ExecSql(app, insert, values);
    }
}

} // namespace

void UpdateDataAndTypes(QSqlDatabase &app, QSqlDatabase &model, const StatusFunction &status) {
    status(QStringLiteral("Altering table column types..."));
    // Quietly: a column whose values would not convert keeps its type. A server's columns got
    // the model's types with its structure.
    if (EngineOf(app) == Engine::SQLite)
        for (const ForcedColumn &c : ForcedColumns())
            ChangeColumnType(app, QLatin1String(c.table), QLatin1String(c.field), ColumnTypeFor(c.type));

    // The tray program's one status row.
    QSqlQuery vorlo(app);
    if (vorlo.exec(QStringLiteral("SELECT count(*) FROM Vorlo")) && vorlo.next() &&
        vorlo.value(0).toInt() == 0)
        ExecSql(app, QStringLiteral("INSERT INTO Vorlo (idle) VALUES (0)"));

    // Retired shipped reports. Only shipped rows (OEM) go: a report the shop set up
    // itself under one of these names stays. The tool-crib reports whose names do not
    // begin "Tools - " are retired; the model's current ones come back below.
    ExecSql(app, QStringLiteral("DELETE FROM Reports WHERE Name = 'Estimate - Operation' AND OEM <> 0"));
    ExecSql(app,
            QStringLiteral("DELETE FROM Reports WHERE Name NOT LIKE 'Tools - %' AND Module LIKE 'Tools%' "
                           "AND OEM <> 0"));

    status(QStringLiteral("Inserting new reports..."));
    copyMissingRows(app, model, QStringLiteral("Reports"), QStringLiteral("ID"), QStringLiteral("Name"),
                    {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Module"),
                     QStringLiteral("FileName"), QStringLiteral("Default"), QStringLiteral("OEM")});

    status(QStringLiteral("Inserting new security objects..."));
    // Renamed before the copy, so the model's row of the new name finds it.
    ExecSql(app, QStringLiteral("UPDATE SecurityObjects SET ObjectName = 'Show Currency Fields' "
                                "WHERE SecurityCode = 'ShowDollar'"));
    copyMissingRows(
        app, model, QStringLiteral("SecurityObjects"), QStringLiteral("ObjectID"),
        QStringLiteral("ObjectName"),
        {QStringLiteral("ObjectName"), QStringLiteral("SecurityCode"), QStringLiteral("DisplayOrder")});
}

void SetNewFieldDefaults(QSqlDatabase &app) {
    static const char *const statements[] = {
        "UPDATE SystemSettings SET Vorlo = 0 WHERE Vorlo IS NULL",
        "UPDATE Employee SET QBSent = 0 WHERE QBSent IS NULL",
        "UPDATE Customer SET QBSent = 0 WHERE QBSent IS NULL",
        "UPDATE Vendor SET QBSent = 0 WHERE QBSent IS NULL",
        "UPDATE Terms SET QBSent = 0 WHERE QBSent IS NULL",
        // Retired shipped reports; a shop's own report of the same name stays.
        "DELETE FROM Reports WHERE Name = 'Spare Parts - Cost Analysis' AND OEM <> 0",
        "DELETE FROM Reports WHERE Name = 'Vendor -  Comprehensive' AND OEM <> 0",
    };
    for (const char *sql : statements)
        ExecSql(app, QLatin1String(sql));
}
