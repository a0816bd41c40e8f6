#pragma once

// A shop for making, copying, converting and deleting requests for quotation: vendors Apex Metals
// (7), Birch Tool (9) and Cobalt Supply (11); group 12 "Bar stock" asking Apex (12-7: AL-6061
// 10 x 23.45, SS-304 4 x 61.125, BR-360 25 x 0.3875, DELRIN 3 x 14.00) and Birch (12-9, two lines);
// group 14 "Fasteners" asking Birch (14-9) for six lines; the ship-to address of the preferences.

#include "QuotationRules.h"
#include "TestProgramFolder.h"

#include <QSqlQuery>
#include <QtTest>

namespace RfqCreationShop {

inline constexpr qint64 kGroup = 12;
inline constexpr qint64 kSixLines = 14;
inline constexpr qint64 kApex = 7;
inline constexpr qint64 kBirch = 9;
inline constexpr qint64 kCobalt = 11;

inline void addLine(const TestProgramFolder &f, const QString &vOrderKey, qint64 itemNumber,
                    const QString &part, double quantity, double price) {
    const RfqKey key = *RfqKey::read(vOrderKey);
    f.exec(QStringLiteral(
               "INSERT INTO RFQItem (ItemKey, VOrderKey, OrderNumber, VendorID, ItemNumber, PartNumber, "
               "Description, Type, UnitOfMeasure, Quantity, UnitPrice, ItemTotal, ItemNotes, "
               "DeliverySchedule) VALUES (?, ?, ?, ?, ?, ?, ?, 'Stock', 'EA', ?, ?, ?, ?, ?)"),
           {RfqKey::itemKey(vOrderKey, itemNumber), vOrderKey, key.group, key.vendId, itemNumber, part,
            part + QStringLiteral(" stock"), quantity, price, qRound(quantity * price * 100) / 100.0,
            QStringLiteral("notes of ") + part, QStringLiteral("week ") + QString::number(itemNumber)});
}

inline void addRequest(const TestProgramFolder &f, qint64 group, qint64 vendId, const QString &company) {
    f.exec(QStringLiteral(
               "INSERT INTO RFQVendor (VOrderKey, OrderNumber, VendorID, Company, MailAddress1, MailCity, "
               "MailCountry, Email, Notes, Terms) VALUES (?, ?, ?, ?, ?, ?, 'US', ?, ?, 'Net 30')"),
           {RfqKey::vOrderKey(group, vendId), group, vendId, company, company + QStringLiteral(" Dock"),
            company + QStringLiteral(" City"), QStringLiteral("sales@") + QString::number(vendId),
            QStringLiteral("asked in ") + QString::number(group)});
}

inline void fill(const TestProgramFolder &f) {
    f.exec(QStringLiteral(
        "INSERT INTO Vendor (VendID, Company, Address1, City, State, Zip, Country, Email, OurNotes, Terms) "
        "VALUES "
        "(7, 'Apex Metals', '1 Mill Rd', 'Dayton', 'OH', '45402', 'US', 'apex@example.com', 'Ships Fridays', "
        "'Net 30'), "
        "(9, 'Birch Tool', '9 Oak St', 'Erie', 'PA', '16501', 'US', 'birch@example.com', NULL, 'Net 10'), "
        "(11, 'Cobalt Supply', '11 Iron Way', 'Flint', 'MI', '48502', 'US', NULL, 'Cobalt''s own', NULL)"));
    f.exec(QStringLiteral(
        "UPDATE SystemSettings SET POShiptoName = 'Tavex Works', POShiptoAddress1 = '500 Shop Ln', "
        "POShiptoCity = 'Akron', POShiptoState = 'OH', POShiptoZip = '44308', POShiptoCountry = "
        "'US', POShiptoEmail = 'receiving@example.com'"));
    f.exec(QStringLiteral(
        "INSERT INTO RFQ (PONumber, Title, PODate, ReqDate, Ship2Name, Ship2Address1, Ship2City, Ship2State, "
        "Ship2Zip, Ship2Country, Ship2Email, Complete) VALUES "
        "(12, 'Bar stock', '2026-03-02', '2026-03-20', 'Plant 2', '20 Forge St', 'Canton', 'OH', '44702', "
        "'US', "
        "'plant2@example.com', 0), "
        "(14, 'Fasteners', '2026-04-01', '2026-04-15', 'Plant 3', NULL, 'Kent', 'OH', '44240', 'US', NULL, "
        "0)"));
    addRequest(f, 12, kApex, QStringLiteral("Apex Metals"));
    addRequest(f, 12, kBirch, QStringLiteral("Birch Tool"));
    addRequest(f, 14, kBirch, QStringLiteral("Birch Tool"));
    addLine(f, QStringLiteral("12-7"), 1, QStringLiteral("AL-6061"), 10, 23.45);
    addLine(f, QStringLiteral("12-7"), 2, QStringLiteral("SS-304"), 4, 61.125);
    addLine(f, QStringLiteral("12-7"), 3, QStringLiteral("BR-360"), 25, 0.3875);
    addLine(f, QStringLiteral("12-7"), 4, QStringLiteral("DELRIN"), 3, 14.00);
    addLine(f, QStringLiteral("12-9"), 1, QStringLiteral("AL-6061"), 10, 22.10);
    addLine(f, QStringLiteral("12-9"), 2, QStringLiteral("SS-304"), 4, 59.00);
    for (int n = 1; n <= 6; ++n)
        addLine(f, QStringLiteral("14-9"), n, QStringLiteral("BOLT-%1").arg(n), n * 100, 0.05 * n);
}

} // namespace RfqCreationShop
