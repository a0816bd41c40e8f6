#pragma once

#include "TestProgramFolder.h"

#include <QString>
#include <QVariantList>

#include <utility>

// The shop of the query tests.
//   Customers 1 Acme Tool (Dayton OH 454021234 US), 2 Acorn Mfg (Akron OH 44301 US), 3 Beta Works
//   (Chicago IL 60601 US), 4 Zenith Gear (Toronto ON M5V CA), 5 O'Brien Machine (Boston MA 02101 US).
//   Jobs 1 to 12 (no.:customer due): 1:1 2024-02-28, 2:1 03-01, 3:1 03-15 14:30:00, 4:1 03-16,
//   5:2 03-05, 6:2 04-02, 7:3 03-10, 8:3 none, 9:4 03-08, 10:5 03-09, 11:2 03-15, 12:4 03-01; job n
//   came in on 2024-02-n, its part is P-n (A-10, A-2 and B-1 for jobs 1 to 3, O'B-1 for job 10) and
//   its order PO-n (O'B PO for job 10).
//   Vendors 1 ABC Supply (Dayton OH 45402 US), 2 Delta Metals (Akron OH 44301 US), 3 O'Brien
//   Plating (Toronto ON M5V CA).
//   Vendor 4 O'Hara Steel (no place). Purchase orders 1200 (ABC Supply, 2024-03-01; lines 1200-1 BAR-1,
//   1200-2 BAR-2), 1201 (O'Hara Steel, 03-05; line 1201-1 BAR-1), 1202 (ABC Supply, 03-10, no lines).
//   Request groups 310 (issued 2024-03-02; requests 310-1 to ABC Supply with lines 310-1-1 ROD-1 and
//   310-1-2 ROD-2, 310-2 to Delta Metals with 310-2-1 ROD-1) and 311 (03-12; 311-4 to O'Hara Steel, no lines).
//   Estimates of Acme Tool 101 (2024-03-01, part E-1, RFQ R-1), 102 (03-15 16:00:00, E-2, O'R-2),
//   103 (03-16, E-3, R-3); of Beta Works 104 (03-05, E-4, R-4).
//   Employees 1 Baker Ann (Supervisor, Active, Dayton OH), 2 O'Brien Pat (Employee, Active, Akron OH),
//   3 Smith Joe (Supervisor, Terminated, Chicago IL); operations 1 Mill (I), 2 Lathe (I),
//   3 Plating (C), 4 Cleanup (O). Ann's sign-in period began 2024-03-04 22:00:00; in it she
//   finished record 1 (job 2, Mill) started 2024-03-05 00:30:00 and has record 2 (job 3, Lathe)
//   active since 2024-03-04 23:00:00. Record 3: Pat, job 5, Plating, contractor letter U, 03-06
//   08:00; record 4: Joe, job 7, Cleanup, suspended, 03-05 10:00; record 5: Pat, job 12, Mill,
//   entered by hand, 03-07.
//   Spare parts (index: customer part job date P.O. spare-qty job-qty location employee): 7: Acme Tool SP-7
//   2 2024-03-01 PO-2 3 10 "Bin 4" Ann; 8: Acme Tool SP-8 3 03-15 14:30:00 O'B PO 1.5 10 "Bin 9" Pat;
//   31: Acme Tool O'S-31 4 03-16 PO-4 5 20 "Bin 4" Ann; 40: Beta Works SP-40 7 03-10 PO-7 2 10 "Shelf A" Joe.
struct QueryShop {
    explicit QueryShop(const TestProgramFolder &folder) {
        const auto exec = [&folder](const QString &sql, const QVariantList &values) { folder.exec(sql, values); };
        const QList<QVariantList> customers = {
            {1, QStringLiteral("Acme Tool"), QStringLiteral("Dayton"), QStringLiteral("OH"), QStringLiteral("454021234"),
             QStringLiteral("US")},
            {2, QStringLiteral("Acorn Mfg"), QStringLiteral("Akron"), QStringLiteral("OH"), QStringLiteral("44301"),
             QStringLiteral("US")},
            {3, QStringLiteral("Beta Works"), QStringLiteral("Chicago"), QStringLiteral("IL"), QStringLiteral("60601"),
             QStringLiteral("US")},
            {4, QStringLiteral("Zenith Gear"), QStringLiteral("Toronto"), QStringLiteral("ON"), QStringLiteral("M5V"),
             QStringLiteral("CA")},
            {5, QStringLiteral("O'Brien Machine"), QStringLiteral("Boston"), QStringLiteral("MA"),
             QStringLiteral("02101"), QStringLiteral("US")}};
        for (const QVariantList &c : customers)
            exec(QStringLiteral("INSERT INTO Customer (CustID, Company, City, State, Zip, Country, Phone) "
                                "VALUES (?, ?, ?, ?, ?, ?, '555-0100')"),
                 c);
        const QList<QVariantList> vendors = {
            {1, QStringLiteral("ABC Supply"), QStringLiteral("Dayton"), QStringLiteral("OH"), QStringLiteral("45402"),
             QStringLiteral("US")},
            {2, QStringLiteral("Delta Metals"), QStringLiteral("Akron"), QStringLiteral("OH"), QStringLiteral("44301"),
             QStringLiteral("US")},
            {3, QStringLiteral("O'Brien Plating"), QStringLiteral("Toronto"), QStringLiteral("ON"),
             QStringLiteral("M5V"), QStringLiteral("CA")}};
        for (const QVariantList &v : vendors)
            exec(QStringLiteral("INSERT INTO Vendor (VendID, Company, City, State, Zip, Country) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 v);
        for (const auto &[code, name] : {std::pair{"OH", "Ohio"}, {"IL", "Illinois"}, {"ON", "Ontario"}, {"AK", "Alaska"},
                                         {"MA", "Massachusetts"}})
            exec(QStringLiteral("INSERT INTO States (Code, Description) VALUES (?, ?)"),
                 {QString::fromLatin1(code), QStringLiteral("Test ") + QString::fromLatin1(name)});
        for (const auto &[code, name] : {std::pair{"US", "United States"}, {"CA", "Canada"}})
            exec(QStringLiteral("INSERT INTO Country (Code, Country) VALUES (?, ?)"),
                 {QString::fromLatin1(code), QStringLiteral("Test ") + QString::fromLatin1(name)});

        const QList<std::pair<int, QVariant>> jobs = {
            {1, QStringLiteral("2024-02-28")}, {1, QStringLiteral("2024-03-01")},
            {1, QStringLiteral("2024-03-15 14:30:00")}, {1, QStringLiteral("2024-03-16")},
            {2, QStringLiteral("2024-03-05")}, {2, QStringLiteral("2024-04-02")},
            {3, QStringLiteral("2024-03-10")}, {3, QVariant()},
            {4, QStringLiteral("2024-03-08")}, {5, QStringLiteral("2024-03-09")},
            {2, QStringLiteral("2024-03-15")}, {4, QStringLiteral("2024-03-01")}};
        for (int n = 1; n <= int(jobs.size()); ++n) {
            QString part = QStringLiteral("P-%1").arg(n);
            QString order = QStringLiteral("PO-%1").arg(n);
            if (n <= 3)
                part = QStringList{QStringLiteral("A-10"), QStringLiteral("A-2"), QStringLiteral("B-1")}[n - 1];
            if (n == 10) {
                part = QStringLiteral("O'B-1");
                order = QStringLiteral("O'B PO");
            }
            exec(QStringLiteral("INSERT INTO Job (JobNo, CustID, PartNo, PONo, Description, Quantity, JobDateIn, "
                                "JobDueDate) VALUES (?, ?, ?, ?, ?, 10, ?, ?)"),
                 {n, jobs[n - 1].first, part, order, QStringLiteral("Job %1").arg(n),
                  QStringLiteral("2024-02-%1").arg(n, 2, 10, QLatin1Char('0')), jobs[n - 1].second});
        }

        exec(QStringLiteral("INSERT INTO Vendor (VendID, Company) VALUES (4, 'O''Hara Steel')"), {});
        const QList<QVariantList> orders = {{1200, QStringLiteral("2024-03-01"), 1, QStringLiteral("ABC Supply")},
                                            {1201, QStringLiteral("2024-03-05"), 4, QStringLiteral("O'Hara Steel")},
                                            {1202, QStringLiteral("2024-03-10"), 1, QStringLiteral("ABC Supply")}};
        for (const QVariantList &o : orders) {
            exec(QStringLiteral("INSERT INTO PO (PONumber, Title, PODate, ReqDate) VALUES (?, 'Order', ?, '2024-04-01')"),
                 {o[0], o[1]});
            exec(QStringLiteral("INSERT INTO POVendor (OrderNumber, VendorID, Company) VALUES (?, ?, ?)"),
                 {o[0], o[2], o[3]});
        }
        const QList<QVariantList> lines = {{1200, 1, QStringLiteral("1200-1"), QStringLiteral("BAR-1")},
                                           {1200, 2, QStringLiteral("1200-2"), QStringLiteral("BAR-2")},
                                           {1201, 1, QStringLiteral("1201-1"), QStringLiteral("BAR-1")}};
        for (const QVariantList &l : lines)
            exec(QStringLiteral("INSERT INTO POItem (PONumber, ItemNumber, ItemKey, PartNumber, Description, Quantity, "
                                "UnitPrice, ItemTotal) VALUES (?, ?, ?, ?, 'Bar stock', 2, 12.5, 25)"),
                 l);

        for (const auto &[group, issued] : {std::pair{310, "2024-03-02"}, {311, "2024-03-12"}})
            exec(QStringLiteral("INSERT INTO RFQ (PONumber, Title, PODate, ReqDate) VALUES (?, 'Group', ?, '2024-04-01')"),
                 {group, QString::fromLatin1(issued)});
        const QList<QVariantList> requests = {{QStringLiteral("310-1"), 310, 1, QStringLiteral("ABC Supply")},
                                              {QStringLiteral("310-2"), 310, 2, QStringLiteral("Delta Metals")},
                                              {QStringLiteral("311-4"), 311, 4, QStringLiteral("O'Hara Steel")}};
        for (const QVariantList &r : requests)
            exec(QStringLiteral("INSERT INTO RFQVendor (VOrderKey, OrderNumber, VendorID, Company) VALUES (?, ?, ?, ?)"),
                 r);
        const QList<QVariantList> requestLines = {
            {QStringLiteral("310-1-1"), QStringLiteral("310-1"), 310, QStringLiteral("ROD-1"), 1},
            {QStringLiteral("310-1-2"), QStringLiteral("310-1"), 310, QStringLiteral("ROD-2"), 2},
            {QStringLiteral("310-2-1"), QStringLiteral("310-2"), 310, QStringLiteral("ROD-1"), 1}};
        for (const QVariantList &l : requestLines)
            exec(QStringLiteral("INSERT INTO RFQItem (ItemKey, VOrderKey, OrderNumber, PartNumber, ItemNumber, Description, "
                                "Quantity, UnitPrice, ItemTotal) VALUES (?, ?, ?, ?, ?, 'Round bar', 4, 2.5, 10)"),
                 l);

        const QList<QVariantList> estimates = {
            {101, 1, QStringLiteral("2024-03-01"), QStringLiteral("E-1"), QStringLiteral("R-1")},
            {102, 1, QStringLiteral("2024-03-15 16:00:00"), QStringLiteral("E-2"), QStringLiteral("O'R-2")},
            {103, 1, QStringLiteral("2024-03-16"), QStringLiteral("E-3"), QStringLiteral("R-3")},
            {104, 3, QStringLiteral("2024-03-05"), QStringLiteral("E-4"), QStringLiteral("R-4")}};
        for (const QVariantList &e : estimates)
            exec(QStringLiteral("INSERT INTO Estimate (EstNo, CustID, EstDate, PartNo, RFQNo, Description, Quantity, "
                                "EstShopRate) VALUES (?, ?, ?, ?, ?, 'Estimate', 5, 62.5)"),
                 e);

        const QList<QVariantList> employees = {
            {1, QStringLiteral("Baker"), QStringLiteral("Ann"), QStringLiteral("Supervisor"), QStringLiteral("Active"),
             QStringLiteral("Dayton"), QStringLiteral("OH")},
            {2, QStringLiteral("O'Brien"), QStringLiteral("Pat"), QStringLiteral("Employee"), QStringLiteral("Active"),
             QStringLiteral("Akron"), QStringLiteral("OH")},
            {3, QStringLiteral("Smith"), QStringLiteral("Joe"), QStringLiteral("Supervisor"),
             QStringLiteral("Terminated"), QStringLiteral("Chicago"), QStringLiteral("IL")}};
        for (const QVariantList &e : employees)
            exec(QStringLiteral("INSERT INTO Employee (EmpID, LastName, FirstName, Position, EmpStatus, City, State) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 e);
        const QList<QVariantList> operations = {{1, QStringLiteral("Mill"), QStringLiteral("I")},
                                                {2, QStringLiteral("Lathe"), QStringLiteral("I")},
                                                {3, QStringLiteral("Plating"), QStringLiteral("C")},
                                                {4, QStringLiteral("Cleanup"), QStringLiteral("O")}};
        for (const QVariantList &o : operations)
            exec(QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType) VALUES (?, ?, ?)"), o);
        exec(QStringLiteral("INSERT INTO Sign_In (ID, EmpID, Sign_In) VALUES (1, 1, '2024-03-04 22:00:00')"), {});
        const QList<QVariantList> records = {
            {1, 1, 2, 1, QStringLiteral("F"), QStringLiteral("2024-03-05 00:30:00"), 1},
            {2, 1, 3, 2, QStringLiteral("A"), QStringLiteral("2024-03-04 23:00:00"), 1},
            {3, 2, 5, 3, QStringLiteral("U"), QStringLiteral("2024-03-06 08:00:00"), QVariant()},
            {4, 3, 7, 4, QStringLiteral("D"), QStringLiteral("2024-03-05 10:00:00"), QVariant()},
            {5, 2, 12, 1, QStringLiteral("0"), QStringLiteral("2024-03-07 00:00:00"), QVariant()}};
        for (const QVariantList &r : records)
            exec(QStringLiteral("INSERT INTO TimeLog (ID, EmpID, JobNo, OperNo, Status, StartDate, SignID, "
                                "AccumTime) VALUES (?, ?, ?, ?, ?, ?, ?, 1.5)"),
                 r);
        const QList<QVariantList> spares = {
            {7, 1, QStringLiteral("SP-7"), 2, QStringLiteral("2024-03-01"), QStringLiteral("PO-2"), 3, 10,
             QStringLiteral("Bin 4"), 1},
            {8, 1, QStringLiteral("SP-8"), 3, QStringLiteral("2024-03-15 14:30:00"), QStringLiteral("O'B PO"), 1.5, 10,
             QStringLiteral("Bin 9"), 2},
            {31, 1, QStringLiteral("O'S-31"), 4, QStringLiteral("2024-03-16"), QStringLiteral("PO-4"), 5, 20,
             QStringLiteral("Bin 4"), 1},
            {40, 3, QStringLiteral("SP-40"), 7, QStringLiteral("2024-03-10"), QStringLiteral("PO-7"), 2, 10,
             QStringLiteral("Shelf A"), 3}};
        for (const QVariantList &p : spares)
            exec(QStringLiteral("INSERT INTO SpareParts (\"index\", SCustID, SPartNo, SJobNo, SDate, SPONo, SSpareQty, "
                                "SJobQty, SLocation, SEmpID, SparePrice, SpareTotPrice) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 4, 12)"),
                 p);
    }
};
