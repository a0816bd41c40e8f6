#pragma once

// The shop the ordering and flagged-items tests stand on: vendors 3 and 6 both "Fastco" (3 at
// "12 Mill Rd", its second address line and notes empty), the item Hex Bolt M8 (HB-M8, 7 EA on
// hand, flag 8, 0.3500 each) in type Fasteners and location Shelf A, purchase order 57 active with
// lines 1, 2 and 5, order 60 inactive without lines, estimates 300 and 310, job 2041 unshipped and
// job 2050 shipped.

#include "TestProgramFolder.h"

#include <QString>
#include <QVariantList>

struct OrderShop {
    qint64 type = 0, location = 0, hexBolt = 0;

    explicit OrderShop(const TestProgramFolder &folder) {
        type = folder.insert(
            QStringLiteral("INSERT INTO ItemTypes (Description, Parent) VALUES ('Fasteners', 0)"), {},
            QStringLiteral("ID"));
        location = folder.insert(
            QStringLiteral("INSERT INTO ItemLocations (Description, Parent) VALUES ('Shelf A', 0)"), {},
            QStringLiteral("ID"));
        hexBolt = item(folder, QStringLiteral("Hex Bolt M8"), QStringLiteral("HB-M8"), 7, 8);
        folder.exec(
            QStringLiteral("INSERT INTO Vendor (VendID, Company, Address1, Address2, City, Contact, Terms, "
                           "OurNotes) VALUES (3, 'Fastco', '12 Mill Rd', NULL, 'Dayton', 'Ann', 'Net 30', "
                           "NULL)"));
        folder.exec(QStringLiteral(
            "INSERT INTO Vendor (VendID, Company, Address1) VALUES (6, 'Fastco', '9 Elm St')"));
        folder.exec(
            QStringLiteral("INSERT INTO PO (PONumber, Title, Complete, Active) VALUES (57, 'Stock', 0, 1)"));
        folder.exec(
            QStringLiteral("INSERT INTO PO (PONumber, Title, Complete, Active) VALUES (60, 'Empty', 0, 0)"));
        folder.exec(
            QStringLiteral("INSERT INTO POVendor (OrderNumber, VendorID, Company) VALUES (57, 3, 'Fastco')"));
        folder.exec(
            QStringLiteral("INSERT INTO POVendor (OrderNumber, VendorID, Company) VALUES (60, 3, 'Fastco')"));
        for (int line : {1, 2, 5})
            folder.exec(
                QStringLiteral("INSERT INTO POItem (ItemKey, PONumber, ItemNumber, Quantity, PartNumber, "
                               "Description, Type, UnitPrice, ItemTotal, Estimate, Job, ReceivedQuantity) "
                               "VALUES (?, 57, ?, 1, ?, 'Washer', 'Stock', 1, 1, 0, 0, 0)"),
                {QStringLiteral("57-%1").arg(line), line, QStringLiteral("W-%1").arg(line)});
        for (int est : {300, 310})
            folder.exec(QStringLiteral("INSERT INTO Estimate (EstNo, PartNo) VALUES (?, 'EP')"), {est});
        folder.exec(
            QStringLiteral("INSERT INTO Job (JobNo, PartNo, Quantity, Shipped) VALUES (2041, 'JP', 1, 0)"));
        folder.exec(
            QStringLiteral("INSERT INTO Job (JobNo, PartNo, Quantity, Shipped) VALUES (2050, 'JP', 1, 1)"));
    }

    qint64 item(const TestProgramFolder &folder, const QString &description, const QString &part,
                const QVariant &quantity, const QVariant &flag, qint64 itemLocation = -1) const {
        return folder.insert(
            QStringLiteral("INSERT INTO Items (Description, PartNumber, Manufacturer, Location, "
                           "Type, Quantity, Units, FlagQuantity, PricePer) "
                           "VALUES (?, ?, 'Acme', ?, ?, ?, 'EA', ?, 0.35)"),
            {description, part, itemLocation < 0 ? location : itemLocation, type, quantity, flag},
            QStringLiteral("ID"));
    }
};
