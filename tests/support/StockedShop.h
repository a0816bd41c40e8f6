#pragma once

#include "TestProgramFolder.h"

#include <QString>

// The rows a stock test starts from: employee 12 (Ann Lee), the type Fasteners and the location
// Bin 4 (both at the root), holding Hex Bolt M8 (HB-M8: 10 each on hand, flagged below 8, 0.35)
// and Washer (W-8: 50 on hand, 0.02), and the misc items 40 (the bolt, 0.35) and 30 (Setup, 18.5).
struct StockedShop {
    qint64 type = 0;
    qint64 location = 0;
    qint64 bolt = 0;
    qint64 washer = 0;

    explicit StockedShop(const TestProgramFolder &folder) {
        folder.exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus) VALUES "
                                   "(12, 'Ann', 'Lee', 'Active')"));
        type = folder.insert(
            QStringLiteral("INSERT INTO ItemTypes (Description, Parent) VALUES ('Fasteners', 0)"), {},
            QStringLiteral("ID"));
        location = folder.insert(
            QStringLiteral("INSERT INTO ItemLocations (Description, Parent) VALUES ('Bin 4', 0)"), {},
            QStringLiteral("ID"));
        const QString item =
            QStringLiteral("INSERT INTO Items (Description, PartNumber, Units, Quantity, FlagQuantity, "
                           "PricePer, Type, Location) VALUES (?, ?, 'EA', ?, ?, ?, ?, ?)");
        bolt = folder.insert(
            item, {QStringLiteral("Hex Bolt M8"), QStringLiteral("HB-M8"), 10, 8, 0.35, type, location},
            QStringLiteral("ID"));
        washer = folder.insert(item,
                               {QStringLiteral("Washer"), QStringLiteral("W-8"), 50, 0, 0.02, type, location},
                               QStringLiteral("ID"));
        folder.exec(QStringLiteral("INSERT INTO MiscItems (ItemNo, Description, UnitOfMeasure, UnitPrice) "
                                   "VALUES (40, 'Hex Bolt M8', 'EA', 0.35), (30, 'Setup', 'EA', 18.5)"));
    }
};
