#pragma once

#include "TestProgramFolder.h"

#include <QHash>
#include <QString>

// The stock of the inventory query's tests: locations Shelf A > Bin 3 > Tray 2 and Shelf B, types
// Fasteners > Bolts, Washers, Nuts; Hex Bolt M8 (Bin 3, Bolts), Washer M8 (Tray 2, Washers), Nut M8
// (Shelf B, Nuts) and an item whose type row is gone. The washer was issued on 2024-01-20, the hex
// bolt stocked in at the terminal on 2024-01-31 at 14:20.
struct ItemQueryShop {
    QHash<QString, qint64> locations, types, items;

    explicit ItemQueryShop(const TestProgramFolder &folder) {
        const auto add = [&folder](const QString &table, const QString &name, qint64 parent) {
            return folder.insert(
                QStringLiteral("INSERT INTO %1 (Description, Parent) VALUES (?, ?)").arg(table),
                {name, parent}, QStringLiteral("ID"));
        };
        const QString loc = QStringLiteral("ItemLocations");
        locations.insert(QStringLiteral("Shelf A"), add(loc, QStringLiteral("Shelf A"), 0));
        locations.insert(QStringLiteral("Bin 3"),
                         add(loc, QStringLiteral("Bin 3"), locations.value(QStringLiteral("Shelf A"))));
        locations.insert(QStringLiteral("Tray 2"),
                         add(loc, QStringLiteral("Tray 2"), locations.value(QStringLiteral("Bin 3"))));
        locations.insert(QStringLiteral("Shelf B"), add(loc, QStringLiteral("Shelf B"), 0));
        const QString type = QStringLiteral("ItemTypes");
        types.insert(QStringLiteral("Fasteners"), add(type, QStringLiteral("Fasteners"), 0));
        for (const char *name : {"Bolts", "Washers", "Nuts"})
            types.insert(QLatin1String(name),
                         add(type, QLatin1String(name), types.value(QStringLiteral("Fasteners"))));

        const auto item = [&](const QString &description, const QString &part, const QString &maker,
                              qint64 location, qint64 itemType) {
            items.insert(description,
                         folder.insert(QStringLiteral("INSERT INTO Items (Description, PartNumber, "
                                                      "Manufacturer, Location, Type, Quantity, Units) "
                                                      "VALUES (?, ?, ?, ?, ?, 10, 'EA')"),
                                       {description, part, maker, location, itemType}, QStringLiteral("ID")));
        };
        item(QStringLiteral("Hex Bolt M8"), QStringLiteral("HB-M8"), QStringLiteral("Acme"),
             locations.value(QStringLiteral("Bin 3")), types.value(QStringLiteral("Bolts")));
        item(QStringLiteral("Washer M8"), QStringLiteral("WA-M8"), QStringLiteral("Boltco"),
             locations.value(QStringLiteral("Tray 2")), types.value(QStringLiteral("Washers")));
        item(QStringLiteral("Nut M8"), QStringLiteral("NU-M8"), QStringLiteral("Acme"),
             locations.value(QStringLiteral("Shelf B")), types.value(QStringLiteral("Nuts")));
        item(QStringLiteral("Ghost M8"), QStringLiteral("GH-M8"), QStringLiteral("Acme"),
             locations.value(QStringLiteral("Shelf B")), 999999);

        folder.exec(QStringLiteral("INSERT INTO ItemIssue (ItemID, Date, Type, IssueTo, Quantity, Employee) "
                                   "VALUES (?, '2024-01-20 00:00:00', 'Overhead', 1, 2, 0)"),
                    {items.value(QStringLiteral("Washer M8"))});
        folder.exec(
            QStringLiteral("INSERT INTO ItemReStock (ItemID, Quantity, Employee, Date, Type, Number, Vendor) "
                           "VALUES (?, 5, 0, '2024-01-31 14:20:00', 'Manual', 0, 0)"),
            {items.value(QStringLiteral("Hex Bolt M8"))});
    }

    qint64 id(const QString &description) const { return items.value(description); }
};
