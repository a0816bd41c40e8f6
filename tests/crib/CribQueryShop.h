#pragma once

#include "TestProgramFolder.h"

#include <QStringList>

// The crib's check-out and scrap history for its queries: types Cutting (1) > Drills (2) > Small (4),
// locations Crib A (1) > Drawer 3 (2); tool 7 "Face Mill" in Cutting, 4 and 5 "1/4 Drill" in
// Drills, 8 "1/8 Drill" in Small. Check-outs 1 and 2 of tools 4 and 5 by employee 17 Ann Smith for
// job 100 on 2024-03-05 at 08:10 and 08:12, 1 back on 03-06; 3 of tool 7 by employee 22 Bob
// Van Dyke for overhead operation 100 "Deburr" on 03-06 at 07:30. Scrap 1 of job 100 on 03-05
// 14:20, 2 of overhead operation 100 on 03-06 10:05.
inline void AddCribQueryShop(const TestProgramFolder &folder) {
    const QStringList statements = {
        QStringLiteral("INSERT INTO Types (ID, Description, Parent) VALUES (1, 'Cutting', 0)"),
        QStringLiteral("INSERT INTO Types (ID, Description, Parent) VALUES (2, 'Drills', 1)"),
        QStringLiteral("INSERT INTO Types (ID, Description, Parent) VALUES (4, 'Small', 2)"),
        QStringLiteral("INSERT INTO Locations (ID, Description, Parent) VALUES (1, 'Crib A', 0)"),
        QStringLiteral("INSERT INTO Locations (ID, Description, Parent) VALUES (2, 'Drawer 3', 1)"),
        QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus) VALUES (17, 'Ann', 'Smith', 'Active')"),
        QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus) VALUES (22, 'Bob', 'Van Dyke', 'Active')"),
        QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType) VALUES (100, 'Deburr', 'O')"),
        QStringLiteral("INSERT INTO ScrapReasons (ID, Description) VALUES (1, 'Broken')"),
        QStringLiteral("INSERT INTO Tools (ID, Type, Location, Manufacturer, PartNumber, Description, PricePer, Out) "
                       "VALUES (7, 1, 1, 'Sandvik', 'FM-2', 'Face Mill', 80, 1)"),
        QStringLiteral("INSERT INTO Tools (ID, Type, Location, Manufacturer, PartNumber, Description, PricePer, Out) "
                       "VALUES (4, 2, 2, 'Acme', 'D-250', '1/4 Drill', 12.5, 0)"),
        QStringLiteral("INSERT INTO Tools (ID, Type, Location, Manufacturer, PartNumber, Description, PricePer, Out) "
                       "VALUES (5, 2, 2, 'Acme', 'D-250', '1/4 Drill', 12.5, 1)"),
        QStringLiteral("INSERT INTO Tools (ID, Type, Location, Manufacturer, PartNumber, Description, PricePer, Out) "
                       "VALUES (8, 4, 2, 'O''Brien', 'D-125', '1/8 Drill', 4, 0)"),
        QStringLiteral("INSERT INTO CheckOutIn (ID, Tool_Id, JobOrOH, LineItemTypeID, Employee, DateOut, DateIn, Active, "
                       "CheckOutDesc, CheckOutPartNo) VALUES (1, 4, 100, 4, 17, '2024-03-05 08:10:00', "
                       "'2024-03-06 09:00:00', 0, '1/4 Drill', 'D-250')"),
        QStringLiteral("INSERT INTO CheckOutIn (ID, Tool_Id, JobOrOH, LineItemTypeID, Employee, DateOut, Active, "
                       "CheckOutDesc, CheckOutPartNo) VALUES (2, 5, 100, 4, 17, '2024-03-05 08:12:00', 1, "
                       "'1/4 Drill', 'D-250')"),
        QStringLiteral("INSERT INTO CheckOutIn (ID, Tool_Id, JobOrOH, LineItemTypeID, Employee, DateOut, Active, "
                       "CheckOutDesc, CheckOutPartNo) VALUES (3, 7, 100, 5, 22, '2024-03-06 07:30:00', 1, "
                       "'Face Mill', 'FM-2')"),
        QStringLiteral("INSERT INTO Scrap (ID, ToolID, Type, TypeDescription, Manufacturer, PartNumber, Description, "
                       "PricePer, Location, Employee, ScrapDate, JobOrOH, Reason, LineItemTypeId, Notes) VALUES "
                       "(1, 3, 2, 'Drills', 'Acme', 'D-250', '1/4 Drill', 12.5, 2, 17, '2024-03-05 14:20:00', 100, "
                       "1, 4, '')"),
        QStringLiteral("INSERT INTO Scrap (ID, ToolID, Type, TypeDescription, Manufacturer, PartNumber, Description, "
                       "PricePer, Location, Employee, ScrapDate, JobOrOH, Reason, LineItemTypeId, Notes) VALUES "
                       "(2, 6, 1, 'Cutting', 'Sandvik', 'FM-3', 'Face Mill', 80, 1, 22, '2024-03-06 10:05:00', 100, "
                       "1, 5, '')"),
    };
    for (const QString &statement : statements)
        folder.exec(statement);
}
