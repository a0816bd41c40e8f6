#pragma once

// A small shop for the request-for-quotation tests: group 12 asking Apex Metals (vendor 7) and
// Brook Supply (vendor 8), Apex's request 12-7 with lines numbered 1, 3 and 4 (as a template copy
// leaves them), Brook's 12-8 with one line, and group 13 asking Apex again.

#include "QuotationRules.h"
#include "TestProgramFolder.h"

#include <QSqlQuery>
#include <QtTest>

namespace RfqShop {

inline constexpr qint64 kGroup = 12;
inline constexpr qint64 kApex = 7;
inline constexpr qint64 kBrook = 8;

inline void addLine(const TestProgramFolder &f, const QString &vOrderKey, qint64 itemNumber,
                    const QString &part, const QString &description, double quantity, double price,
                    const QString &unit = "EA") {
    const RfqKey key = *RfqKey::read(vOrderKey);
    f.exec(QStringLiteral(
               "INSERT INTO RFQItem (ItemKey, VOrderKey, OrderNumber, VendorID, ItemNumber, PartNumber, "
               "Description, Type, UnitOfMeasure, Quantity, UnitPrice, ItemTotal) VALUES (?, ?, ?, ?, ?, ?, "
               "?, 'Stock', ?, ?, ?, ?)"),
           {RfqKey::itemKey(vOrderKey, itemNumber), vOrderKey, key.group, key.vendId, itemNumber, part,
            description, unit, quantity, price, qRound(quantity * price * 100) / 100.0});
}

inline void fill(const TestProgramFolder &f) {
    f.exec(QStringLiteral("INSERT INTO Vendor (VendID, Company, City) VALUES (7, 'Apex Metals', 'Dayton'), "
                          "(8, 'Brook Supply', 'Erie')"));
    f.exec(QStringLiteral(
        "INSERT INTO UnitOfMeasure (Code, Description) VALUES ('EA', 'Each'), ('FT', 'Feet')"));
    f.exec(QStringLiteral(
        "INSERT INTO RFQ (PONumber, Title, PODate, Complete) VALUES (12, 'Bar stock', '2026-03-02', "
        "0), (13, 'Fittings', '2026-03-09', 0)"));
    f.exec(
        QStringLiteral("INSERT INTO RFQVendor (VOrderKey, OrderNumber, VendorID, Company, MailCity) VALUES "
                       "('12-7', 12, 7, 'Apex Metals', 'Dayton'), ('12-8', 12, 8, 'Brook Supply', 'Erie'), "
                       "('13-7', 13, 7, 'Apex Metals', 'Dayton')"));
    addLine(f, QStringLiteral("12-7"), 1, QStringLiteral("AL-6061"), QStringLiteral("Aluminium bar"), 10,
            23.45);
    addLine(f, QStringLiteral("12-7"), 3, QStringLiteral("SS-304"), QStringLiteral("Stainless bar"), 4,
            61.125);
    addLine(f, QStringLiteral("12-7"), 4, QStringLiteral("BR-360"), QStringLiteral("Brass rod"), 25, 0.3875);
    addLine(f, QStringLiteral("12-8"), 1, QStringLiteral("AL-6061"), QStringLiteral("Brook's aluminium"), 10,
            21.0);
}

// The request as the window shows it: the group's header, the request and its stored lines.
inline RfqShown show(const QSqlDatabase &db, const QString &vOrderKey) {
    RfqShown shown;
    const RfqKey key = *RfqKey::read(vOrderKey);
    shown.group = key.group;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT * FROM RFQ WHERE PONumber = ?"));
    q.addBindValue(key.group);
    if (q.exec() && q.next())
        shown.header = RfqHeaderFromRecord(q.record());
    for (const RfqVendorRequest &request :
         LoadVendorRequests(db, key.group).value_or(QList<RfqVendorRequest>{}))
        if (request.vOrderKey == vOrderKey)
            shown.request = request;
    LoadRfqLines(db, vOrderKey, &shown.lines);
    return shown;
}

inline PurchaseLine line(const QString &part, qint64 quantity, const QString &price) {
    PurchaseLine l;
    l.partNumber = part;
    l.description = part + QStringLiteral(" sheet");
    l.type = QStringLiteral("Stock");
    l.unit = QStringLiteral("EA");
    l.unitPrice = *Money::parse(price, QLocale::c(), QString(), 4);
    l.quantity = quantity;
    return l;
}

} // namespace RfqShop
