#pragma once

#include "TestProgramFolder.h"

#include <QStringList>

// A small crib: types Cutting (1, top) > Drills (2), Mills (3); locations Crib A (1) > Drawer 3 (2);
// four tools "1/4 Drill" (1, 2, 4, 5) in Drills and Drawer 3, of which 1 and 2 are out to employee
// 17 Ann Smith for job 100; a scrapped tool 3 of job 100 and a scrapped "Face Mill" of overhead
// operation 100 "Deburr".
inline QStringList CribShopStatements() {
    return {
        QStringLiteral("INSERT INTO Types (ID, Description, Parent) VALUES (1, 'Cutting', 0)"),
        QStringLiteral("INSERT INTO Types (ID, Description, Parent) VALUES (2, 'Drills', 1)"),
        QStringLiteral("INSERT INTO Types (ID, Description, Parent) VALUES (3, 'Mills', 1)"),
        QStringLiteral("INSERT INTO Locations (ID, Description, Parent) VALUES (1, 'Crib A', 0)"),
        QStringLiteral("INSERT INTO Locations (ID, Description, Parent) VALUES (2, 'Drawer 3', 1)"),
        QStringLiteral(
            "INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus) VALUES (17, 'Ann', 'Smith', "
            "'Active')"),
        QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType) VALUES (100, 'Deburr', 'O')"),
        QStringLiteral(
            "INSERT INTO Tools (ID, Type, Location, Manufacturer, PartNumber, Description, PricePer, Out) "
            "VALUES (1, 2, 2, 'Acme', 'D-250', '1/4 Drill', 12.4, 1)"),
        QStringLiteral(
            "INSERT INTO Tools (ID, Type, Location, Manufacturer, PartNumber, Description, PricePer, Out) "
            "VALUES (2, 2, 2, 'Acme', 'D-250', '1/4 Drill', 12.4, 1)"),
        QStringLiteral(
            "INSERT INTO Tools (ID, Type, Location, Manufacturer, PartNumber, Description, PricePer, Out) "
            "VALUES (4, 2, 2, 'Acme', 'D-250', '1/4 Drill', 12.4, 0)"),
        QStringLiteral(
            "INSERT INTO Tools (ID, Type, Location, Manufacturer, PartNumber, Description, PricePer, Out) "
            "VALUES (5, 2, 2, 'Acme', 'D-250', '1/4 Drill', 12.4, 0)"),
        QStringLiteral(
            "INSERT INTO CheckOutIn (ID, Tool_Id, JobOrOH, LineItemTypeID, Employee, DateOut, Active, "
            "CheckOutDesc, CheckOutPartNo) VALUES (1, 1, 100, 4, 17, '2024-03-04 08:00:00', 1, "
            "'1/4 Drill', 'D-250')"),
        QStringLiteral(
            "INSERT INTO CheckOutIn (ID, Tool_Id, JobOrOH, LineItemTypeID, Employee, DateOut, Active, "
            "CheckOutDesc, CheckOutPartNo) VALUES (2, 2, 100, 4, 17, '2024-03-04 09:30:00', 1, "
            "'1/4 Drill', 'D-250')"),
        QStringLiteral(
            "INSERT INTO Scrap (ID, ToolID, Type, TypeDescription, Manufacturer, PartNumber, Description, "
            "PricePer, Location, Employee, ScrapDate, JobOrOH, Reason, LineItemTypeId, Notes) VALUES "
            "(1, 3, 2, 'Drills', 'Acme', 'D-250', '1/4 Drill', 12.4, 2, 17, '2024-03-05 14:20:00', 100, "
            "0, 4, '')"),
        QStringLiteral(
            "INSERT INTO Scrap (ID, ToolID, Type, TypeDescription, Manufacturer, PartNumber, Description, "
            "PricePer, Location, Employee, ScrapDate, JobOrOH, Reason, LineItemTypeId, Notes) VALUES "
            "(2, 6, 3, 'Mills', 'Acme', 'FM-2', 'Face Mill', 80, 2, 17, '2024-03-06 10:05:00', 100, 0, 5, "
            "'')"),
    };
}

// On the server, rows given their IDs leave the counters behind: each is moved past its table's
// highest ID, so the next new row gets the number SQLite would give it.
inline void SyncCribCounters(const TestProgramFolder &folder) {
    if (TestProgramFolder::engine() != Engine::PostgreSQL)
        return;
    for (const char *table : {"types", "locations", "tools", "checkoutin", "scrap", "scrapreasons"})
        folder.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', 'id'), "
                                     "COALESCE((SELECT MAX(id) FROM %1), 0) + 1, false)")
                          .arg(QLatin1String(table)));
}

// The crib's folders alone (the first five statements): types Cutting > Drills, Mills; locations
// Crib A > Drawer 3; no tools.
inline void AddCribFolders(const TestProgramFolder &folder) {
    const QStringList statements = CribShopStatements();
    for (int i = 0; i < 5; ++i)
        folder.exec(statements.at(i));
    SyncCribCounters(folder);
}

inline void AddCribShop(const TestProgramFolder &folder) {
    for (const QString &statement : CribShopStatements())
        folder.exec(statement);
    SyncCribCounters(folder);
}
