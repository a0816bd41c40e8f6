#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

// How big a shop to make. The same sizes and seed always make the same rows, so figures
// taken on different days compare.
struct ShopSize {
    qint64 jobs = 5000;
    int customers = 250;
    int vendors = 120;         // a quarter of them outside contractors
    int employees = 44;        // active, each with a badge
    int formerEmployees = 6;   // suspended or terminated; their time records stay
    qint64 estimates = 2000;   // quoted parts; jobs repeat them, and some jobs have none
    int operationsPerJob = 6;  // average length of a routing (estimates and jobs), at least 1
    int timeRecordsPerJob = 0; // average time records on a job that has started
    int days = 3 * 365;        // jobs come in evenly over this many days from firstDay
    qint64 purchaseOrderLines = 0; // lines of purchase orders (5 to 35 to an order), a third received
    // Lines of requests for quotation: groups asking 2 to 5 vendors each, 5 to 35 lines a vendor's
    // request; the first vendor is asked in every sixth group, from a catalogue of its own ten times
    // another's, so it holds about a twentieth of the lines.
    qint64 rfqLines = 0;
    // The inventory: items placed in two folder trees (item types and storage locations) of
    // itemFolders folders each, six deep, and their stock moves (issues and stock-ins, together
    // itemMoves rows). One folder of each tree holds a fiftieth of the items (2,000 of 100,000); the
    // other folders share the rest evenly, about 50 each at 100,000 items in 2,000 folders.
    qint64 items = 0;
    int itemFolders = 2000; // in each tree, at least 6 (one a level)
    qint64 itemMoves = 0;
    // The tool crib: tools filed in two folder trees (tool types, toolFolders folders six deep, and
    // locations, a twentieth as many), one type folder holding busyFolderTools of them, and the
    // check-out history, toolCheckOuts rows of which a tenth of the tools have one open.
    qint64 tools = 0;
    qint64 toolFolders = 3000;     // type folders, at least 6
    qint64 busyFolderTools = 1000;
    qint64 toolCheckOuts = 0;
    // A planned customer order for the schedule windows: scheduledJobs unshipped jobs of the first
    // customer under the PO number "SCHED-1", each of scheduledOperations operations with
    // scheduledEntries schedule entries, laid one after another, four a day, over the job's five
    // weeks.
    int scheduledJobs = 0;
    int scheduledOperations = 10;
    int scheduledEntries = 10;
    QDate firstDay = QDate(2021, 1, 4);
    quint64 seed = 20210104;

    // The same shop this many times over in jobs, and so in their operations and time records, in
    // estimates, in purchase-order lines, in stock items and their moves; the catalogue, customers,
    // vendors, employees, the inventory's folders and the span of days stay, as a shop grows by its
    // work rather than by its people.
    ShopSize times(int factor) const {
        ShopSize size = *this;
        size.jobs *= factor;
        size.estimates *= factor;
        size.purchaseOrderLines *= factor;
        size.rfqLines *= factor;
        size.items *= factor;
        size.itemMoves *= factor;
        size.tools *= factor;
        size.toolCheckOuts *= factor;
        return size;
    }

    friend bool operator==(const ShopSize &, const ShopSize &) = default;
};

// What was made: the number of rows of each table.
struct ShopFigures {
    qint64 customers = 0;
    qint64 vendors = 0;
    qint64 employees = 0;
    qint64 activeEmployees = 0;
    qint64 operations = 0;
    qint64 estimates = 0;
    qint64 estimateOperations = 0;
    qint64 jobs = 0;
    qint64 shippedJobs = 0;
    qint64 jobOperations = 0;
    qint64 signIns = 0;
    qint64 timeRecords = 0;
    qint64 purchaseOrders = 0;
    qint64 purchaseOrderLines = 0;
    qint64 receipts = 0;
    qint64 rfqGroups = 0;
    qint64 rfqRequests = 0;
    qint64 rfqLines = 0;
    qint64 busyVendorRfqLines = 0; // of the first vendor
    qint64 itemTypes = 0;            // folders of the type tree
    qint64 itemLocations = 0;        // folders of the location tree
    qint64 items = 0;
    qint64 itemIssues = 0;
    qint64 itemReStocks = 0;
    qint64 toolTypes = 0;
    qint64 toolLocations = 0;
    qint64 tools = 0;
    qint64 toolCheckOuts = 0;
    qint64 busyToolFolder = 0;       // the type folder that holds busyFolderTools tools
    qint64 scheduledJobs = 0;        // the jobs of the planned order, and theirs below
    qint64 scheduledJobOperations = 0;
    qint64 scheduleEntries = 0;
    qint64 scheduledCustomer = 0;    // the order's customer

    qint64 rows() const {
        return customers + vendors + employees + operations + estimates + estimateOperations + jobs +
               jobOperations + signIns + timeRecords + 2 * purchaseOrders + purchaseOrderLines + receipts +
               rfqGroups + rfqRequests + rfqLines + itemTypes + itemLocations + items + itemIssues +
               itemReStocks + toolTypes + toolLocations + tools + toolCheckOuts + scheduledJobs +
               scheduledJobOperations + scheduleEntries;
    }
};

// Fills a fresh Tavex database (the model database's copy: no shop rows yet) with a large
// shop: company name, departments, shifts, the operation catalogue, customers, vendors and
// contractors, employees, estimates with routings, jobs with routings (PO numbers unique per
// job, repeat parts, descriptions short and long, quantities, dates, hours, shop cost per
// part, invoice totals, most of them shipped), the time records and sign-in periods behind
// the jobs' hours, and, when asked for, purchase orders to the vendors in turn, each with its
// vendor copy and lines of the vendor's own part numbers, a third of the lines received, and requests
// for quotation in groups, each vendor's request with lines of the vendor's own part numbers, and the
// stock inventory: the type and location folder trees, the items in them and the issues and stock-ins
// behind each item's quantity on hand, and a planned order with its schedule entries. Hours, costs and totals agree with one another: a job's hours
// are its operations' hours, which are their time records' hours when there are any, and an item's
// quantity is its stock-ins less its issues.
// The database is either engine's, through the connection given (SQLite file or PostgreSQL
// server); the same size makes the same rows on both. Everything goes in one write transaction
// with prepared statements and bound values, many rows to a statement; on failure nothing is
// kept and *error says why.
bool GenerateShop(QSqlDatabase db, const ShopSize &size, ShopFigures *figures, QString *error);
