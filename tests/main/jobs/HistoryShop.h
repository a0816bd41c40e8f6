#pragma once

#include "TestProgramFolder.h"

#include <QString>

// A small shop for the history tests: customer Acme with job 1 (part AB-12), job 2 (AB/123) and
// estimate 5 (AB-12); customer Bolt with job 3 (ZZ-9). A purchase-order line belongs to job 1;
// a quotation-request line names both job 1 and estimate 5; another request line belongs to job 3.
struct HistoryShop {
    qint64 acme = 0;
    qint64 bolt = 0;
    qint64 job1 = 0;
    qint64 job2 = 0;
    qint64 job3 = 0;
    qint64 est5 = 0;
    QString rfqKey = QStringLiteral("57-12");
    QString poKey = QStringLiteral("12-2");

    explicit HistoryShop(const TestProgramFolder &folder) {
        acme = folder.insert(QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"),
                             {QStringLiteral("Acme")}, QStringLiteral("CustID"));
        bolt = folder.insert(QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"),
                             {QStringLiteral("Bolt")}, QStringLiteral("CustID"));
        const auto job = [&](qint64 cust, const char *part, int shipped) {
            return folder.insert(
                QStringLiteral("INSERT INTO Job (CustID, PartNo, JobDateIn, Quantity, JobShopCost, "
                               "InvoiceEach, Shipped) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {cust, QLatin1String(part), QStringLiteral("2026-03-02 00:00:00"), 10, 12.5, 20.25, shipped},
                QStringLiteral("JobNo"));
        };
        job1 = job(acme, "AB-12", 0);
        job2 = job(acme, "AB/123", 1);
        est5 =
            folder.insert(QStringLiteral("INSERT INTO Estimate (CustID, PartNo, EstDate, Quantity, QtyQPA) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {acme, QStringLiteral("AB-12"), QStringLiteral("2026-03-01 00:00:00"), 5, 7.5},
                          QStringLiteral("EstNo"));
        job3 = job(bolt, "ZZ-9", 0);
        folder.exec(QStringLiteral("INSERT INTO POItem (ItemKey, PONumber, ItemNumber, PartNumber, Quantity, "
                                   "UnitPrice, Job, Estimate) VALUES (?, 12, 2, 'AB-12', 4, 3.25, ?, 0)"),
                    {poKey, job1});
        folder.exec(
            QStringLiteral(
                "INSERT INTO RFQItem (ItemKey, VOrderKey, OrderNumber, ItemNumber, PartNumber, "
                "Quantity, UnitPrice, Job, Estimate) VALUES ('57-12-1', ?, 57, 1, 'AB-12', 4, 2.5, ?, ?)"),
            {rfqKey, job1, est5});
        folder.exec(
            QStringLiteral(
                "INSERT INTO RFQItem (ItemKey, VOrderKey, OrderNumber, ItemNumber, PartNumber, "
                "Quantity, UnitPrice, Job, Estimate) VALUES ('58-3-1', '58-3', 58, 1, 'ZZ-9', 1, 1, ?, 0)"),
            {job3});
    }
};
