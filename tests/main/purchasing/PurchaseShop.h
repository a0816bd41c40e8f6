#pragma once

// A small shop for the purchase-order tests: vendors, a job and an estimate, and the order of
// Keller Supply that the tests write, receive against and change.

#include "PurchaseOrderRules.h"
#include "TestProgramFolder.h"

#include <QSqlQuery>
#include <QtTest>

namespace PurchaseShop {

inline constexpr qint64 kKeller = 3;
inline constexpr qint64 kOther = 4;

// Vendors 3 (Keller Supply, notes "Call first") and 4, states, countries, terms, units, a job and
// an estimate to name.
inline void fill(const TestProgramFolder &f) {
    f.exec(QStringLiteral("INSERT INTO Vendor (VendID, Company, Address1, City, State, Zip, Country, Contact, Terms, "
                          "Phone, OurNotes, Email) VALUES (3, 'Keller Supply', '12 Mill Rd', 'Windsor', 'ON', "
                          "'N9A 1A1', 'CA', 'Ann', 'Net 30', '555-0100', 'Call first', 'sales@keller.example')"));
    f.exec(QStringLiteral("INSERT INTO Vendor (VendID, Company, City) VALUES (4, 'Acme Steel', 'Detroit')"));
    f.exec(QStringLiteral("INSERT INTO States (Code, Description) VALUES ('ON', 'Ontario'), ('MI', 'Michigan')"));
    f.exec(QStringLiteral("INSERT INTO Country (Code, Country) VALUES ('CA', 'Canada'), ('US', 'United States')"));
    f.exec(QStringLiteral("INSERT INTO Terms (Description) VALUES ('Net 30'), ('COD')"));
    f.exec(QStringLiteral("INSERT INTO UnitOfMeasure (Code, Description) VALUES ('EA', 'Each'), ('FT', 'Feet')"));
    f.exec(QStringLiteral("INSERT INTO Customer (CustID, Company, QBSent) VALUES (7, 'Acme', 0)"));
    f.exec(QStringLiteral("INSERT INTO Job (JobNo, CustID, PartNo, Quantity, Shipped) VALUES (41, 7, 'P-41', 1, 0)"));
    f.exec(QStringLiteral("INSERT INTO Estimate (EstNo, CustID, PartNo, Quantity) VALUES (57, 7, 'P-57', 1)"));
}

inline PurchaseLine line(const QString &part, qint64 quantity, const QString &price, const QString &type = "Stock",
                         qint64 number = 0) {
    PurchaseLine l;
    l.partNumber = part;
    l.description = part + QStringLiteral(" part");
    l.type = type;
    l.estimate = type == QLatin1String("Estimate") ? number : 0;
    l.job = type == QLatin1String("Job") ? number : 0;
    l.unit = QStringLiteral("EA");
    l.unitPrice = *Money::parse(price, QLocale::c(), QString(), 4);
    l.quantity = quantity;
    return l;
}

// Keller Supply's order: BR-100 12 x 4.3750, SH-22 (Job 41) 3 x 118.0000, CL-7 (Estimate 57)
// 7 x 12.3456, numbered 1 to 3, with the vendor's current record as its copy.
inline PurchaseOrder kellerOrder(const QSqlDatabase &db) {
    PurchaseOrder order;
    order.header.title = QStringLiteral("Spring stock");
    order.header.poDate = QDate(2026, 3, 2);
    order.vendor = *VendorCopyFromVendor(db, kKeller);
    order.lines = {line(QStringLiteral("BR-100"), 12, QStringLiteral("4.3750")),
                   line(QStringLiteral("SH-22"), 3, QStringLiteral("118.0000"), QStringLiteral("Job"), 41),
                   line(QStringLiteral("CL-7"), 7, QStringLiteral("12.3456"), QStringLiteral("Estimate"), 57)};
    RenumberLines(&order.lines);
    return order;
}

// The order as stored now, lines with their IDs.
inline PurchaseOrder load(const QSqlDatabase &db, qint64 poNumber) {
    PurchaseOrder order;
    order.poNumber = poNumber;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT * FROM PO WHERE PONumber = ?"));
    q.addBindValue(poNumber);
    if (q.exec() && q.next())
        order.header = HeaderFromRecord(q.record());
    if (const auto copy = LoadVendorCopy(db, poNumber))
        order.vendor = *copy;
    LoadPurchaseLines(db, poNumber, &order.lines);
    return order;
}

// A receipt against a line.
inline void receive(const QSqlDatabase &db, qint64 itemId, qint64 poNumber,
                    double quantity) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO POReceived (ItemID, PONumber, QtyRecvd, Date, EmpID) VALUES (?, ?, ?, "
                             "'2026-03-10', 1)"));
    q.addBindValue(itemId);
    q.addBindValue(poNumber);
    q.addBindValue(quantity);
    QVERIFY2(q.exec(), "receipt");
    q.prepare(QStringLiteral("UPDATE POItem SET ReceivedQuantity = ReceivedQuantity + ? WHERE ID = ?"));
    q.addBindValue(quantity);
    q.addBindValue(itemId);
    QVERIFY2(q.exec(), "received quantity");
}

} // namespace PurchaseShop
