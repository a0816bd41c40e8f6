#include "ShopGenerator.h"

#include "CodedValues.h"
#include "Dialect.h"
#include "Money.h"
#include "Transaction.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <initializer_list>
#include <optional>
#include <random>
#include <tuple>

namespace {

// ------------------------------------------------------------------ deterministic choices

// The 64-bit Mersenne Twister's output is fixed by the C++ standard, unlike the standard
// distributions, so the same seed makes the same shop with every compiler and library.
class Random {
public:
    explicit Random(quint64 seed) : m_engine(seed) {}

    // A whole number from lo to hi, both included.
    qint64 between(qint64 lo, qint64 hi) {
        if (hi <= lo)
            return lo;
        return lo + qint64(m_engine() % quint64(hi - lo + 1));
    }
    bool chance(int percent) { return between(0, 99) < percent; }
    template <typename T, size_t N> const T &pick(const T (&items)[N]) {
        return items[size_t(between(0, qint64(N) - 1))];
    }

private:
    std::mt19937_64 m_engine;
};

template <typename T, size_t N> constexpr qint64 countOf(const T (&)[N]) {
    return qint64(N);
}

QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

// Dates and moments are written by hand: there are several for each of perhaps a million time
// records, and the general formatter is many times slower.
QString isoDate(const QDate &day) {
    const int year = day.year(), month = day.month(), date = day.day();
    const char digits[] = {char('0' + year / 1000 % 10),
                           char('0' + year / 100 % 10),
                           char('0' + year / 10 % 10),
                           char('0' + year % 10),
                           '-',
                           char('0' + month / 10),
                           char('0' + month % 10),
                           '-',
                           char('0' + date / 10),
                           char('0' + date % 10)};
    return QLatin1StringView(digits, sizeof digits).toString();
}

// Minutes after midnight on a day, as the database keeps a moment.
QString isoMoment(const QDate &day, int minutes) {
    QString moment = isoDate(day);
    moment.reserve(19);
    const char clock[] = {' ',
                          char('0' + minutes / 600),
                          char('0' + minutes / 60 % 10),
                          ':',
                          char('0' + minutes % 60 / 10),
                          char('0' + minutes % 10),
                          ':',
                          '0',
                          '0'};
    moment.append(QLatin1StringView(clock, sizeof clock));
    return moment;
}

QVariant hoursValue(qint64 hundredths) {
    return double(hundredths) / 100.0;
}

Money dollars(qint64 whole, qint64 cents = 0) {
    return Money::fromUnits(whole * Money::UnitsPerWhole + cents * (Money::UnitsPerWhole / 100));
}

// ------------------------------------------------------------------ the words of a shop

const char *const kCompanyFirst[] = {"Northwind",  "Cascade",    "Summit",      "Pioneer",   "Redstone",
                                     "Bluewater",  "Ironbridge", "Lakeshore",   "Granite",   "Keystone",
                                     "Silverline", "Harbor",     "Prairie",     "Westfield", "Eastgate",
                                     "Riverbend",  "Timberline", "Copperfield", "Falcon",    "Meridian",
                                     "Apex",       "Liberty",    "Sterling",    "Orion",     "Vanguard"};
const char *const kCustomerTrade[] = {
    "Aerospace",       "Medical Devices",     "Hydraulics",     "Robotics",
    "Instruments",     "Pump & Valve",        "Motion Systems", "Energy",
    "Defense Systems", "Packaging Machinery", "Optics",         "Automation",
    "Marine",          "Fluid Power",         "Tooling",        "Rail Systems"};
const char *const kCompanySuffix[] = {"Inc.", "LLC",   "Corp.",      "Co.",
                                      "Ltd.", "Group", "Industries", "Manufacturing"};
// A vendor's trade; the ones that process parts sent out are the outside contractors.
struct VendorTrade {
    const char *name;
    bool contractor;
};
const VendorTrade kVendorTrades[] = {
    {"Steel Supply", false}, {"Metals", false},   {"Heat Treating", true},      {"Plating", true},
    {"Anodizing", true},     {"Grinding", true},  {"Tool Supply", false},       {"Fasteners", false},
    {"Coatings", true},      {"Freight", false},  {"Industrial Supply", false}, {"Abrasives", false},
    {"Gauges", false},       {"Castings", false}, {"Powder Coating", true},     {"Laser Cutting", true}};

struct Place {
    const char *city;
    const char *state;
    int zip;
    int area;
};
const Place kPlaces[] = {
    {"Rockford", "IL", 61101, 815},    {"Dayton", "OH", 45402, 937},     {"Wichita", "KS", 67202, 316},
    {"Erie", "PA", 16501, 814},        {"Worcester", "MA", 1608, 508},   {"Grand Rapids", "MI", 49503, 616},
    {"Tulsa", "OK", 74103, 918},       {"Spokane", "WA", 99201, 509},    {"Greenville", "SC", 29601, 864},
    {"Huntsville", "AL", 35801, 256},  {"Fort Wayne", "IN", 46802, 260}, {"Waukesha", "WI", 53186, 262},
    {"Chattanooga", "TN", 37402, 423}, {"Reno", "NV", 89501, 775},       {"Tucson", "AZ", 85701, 520},
    {"Salem", "OR", 97301, 503},       {"Hartford", "CT", 6103, 860},    {"Cedar Rapids", "IA", 52401, 319},
    {"Pueblo", "CO", 81003, 719},      {"Lancaster", "PA", 17602, 717}};
const char *const kStreets[] = {"Industrial Pkwy", "Commerce Dr", "Main St", "Airport Rd", "Enterprise Way",
                                "Mill St",         "River Rd",    "Tech Ct", "Foundry Ln", "Center Ave"};
const char *const kTerms[] = {"Net 30", "Net 30", "Net 45", "Net 60", "2% 10 Net 30", "Due on receipt"};

const char *const kFirstNames[] = {
    "James",  "Maria", "Robert", "Linda",    "Michael", "Sarah", "David", "Karen", "Daniel", "Lisa",
    "Joseph", "Nancy", "Thomas", "Betty",    "Carlos",  "Ana",   "Kevin", "Emily", "Brian",  "Donna",
    "Jason",  "Amy",   "Ryan",   "Michelle", "Gary",    "Laura", "Eric",  "Rosa",  "Scott",  "Helen",
    "Tyler",  "Megan", "Aaron",  "Julie",    "Nathan",  "Grace", "Luis",  "Tanya", "Derek",  "Wendy"};
const char *const kLastNames[] = {
    "Anderson",  "Baker",   "Carter",   "Dalton",  "Evans",     "Fischer", "Garcia",   "Hansen",
    "Ibarra",    "Jensen",  "Kowalski", "Larsen",  "Morales",   "Nguyen",  "Olsen",    "Petersen",
    "Quinn",     "Ramirez", "Schultz",  "Turner",  "Underwood", "Vasquez", "Walsh",    "Young",
    "Zimmerman", "Brooks",  "Coleman",  "Donovan", "Fletcher",  "Griffin", "Hoffman",  "Kaminski",
    "Lindqvist", "Mendez",  "Novak",    "O'Brien", "Patel",     "Reyes",   "Sullivan", "Whitaker"};
const char *const kPositions[] = {"Machinist", "Machinist", "CNC Operator", "CNC Operator", "CNC Programmer",
                                  "Inspector", "Welder",    "Deburr",       "Shipping",     "Maintenance"};
const char *const kTitles[] = {"Apprentice", "Journeyman", "Journeyman", "Senior", "Lead"};
const char *const kMarried[] = {"Married", "Single", "Divorced", "Widowed"};

const char *const kDepartments[] = {"Saw",         "Milling",   "Turning", "Grinding", "EDM",
                                    "Fabrication", "Finishing", "Quality", "Shipping", "Outside Process"};

// The operation catalogue: what a routing is made of. Rates are whole dollars an hour.
enum class Stage { First, Middle, Finish, Last, Overhead };
struct OperationSpec {
    const char *description;
    const char *type;
    int rate;
    int department; // index into kDepartments
    Stage stage;
};
const OperationSpec kOperations[] = {{"Saw Cut Stock", OperType::InHouse, 45, 0, Stage::First},
                                     {"CNC Mill - Vertical", OperType::InHouse, 95, 1, Stage::Middle},
                                     {"CNC Mill - 5 Axis", OperType::InHouse, 145, 1, Stage::Middle},
                                     {"Manual Mill", OperType::InHouse, 70, 1, Stage::Middle},
                                     {"CNC Lathe", OperType::InHouse, 90, 2, Stage::Middle},
                                     {"Swiss Turn", OperType::InHouse, 120, 2, Stage::Middle},
                                     {"Surface Grind", OperType::InHouse, 85, 3, Stage::Middle},
                                     {"OD/ID Grind", OperType::InHouse, 95, 3, Stage::Middle},
                                     {"Wire EDM", OperType::InHouse, 110, 4, Stage::Middle},
                                     {"Weld", OperType::InHouse, 80, 5, Stage::Middle},
                                     {"Deburr", OperType::InHouse, 50, 6, Stage::Finish},
                                     {"Tumble", OperType::InHouse, 40, 6, Stage::Finish},
                                     {"Heat Treat", OperType::Contractor, 0, 9, Stage::Finish},
                                     {"Anodize", OperType::Contractor, 0, 9, Stage::Finish},
                                     {"Black Oxide", OperType::Contractor, 0, 9, Stage::Finish},
                                     {"Passivate", OperType::Contractor, 0, 9, Stage::Finish},
                                     {"Powder Coat", OperType::Contractor, 0, 9, Stage::Finish},
                                     {"Inspect", OperType::InHouse, 75, 7, Stage::Finish},
                                     {"Final Inspection", OperType::InHouse, 75, 7, Stage::Last},
                                     {"Pack and Ship", OperType::InHouse, 45, 8, Stage::Last},
                                     {"Machine Maintenance", OperType::Overhead, 0, 6, Stage::Overhead},
                                     {"Shop Cleanup", OperType::Overhead, 0, 6, Stage::Overhead},
                                     {"Training", OperType::Overhead, 0, 7, Stage::Overhead}};

struct PartKind {
    const char *prefix;
    const char *noun;
};
const PartKind kPartKinds[] = {
    {"BRK", "Bracket"},     {"SHF", "Shaft"},   {"HSG", "Housing"},        {"PLT", "Plate"},
    {"PIN", "Pin"},         {"BSH", "Bushing"}, {"CVR", "Cover"},          {"MNT", "Mount"},
    {"FLG", "Flange"},      {"SPC", "Spacer"},  {"BLK", "Manifold Block"}, {"ARM", "Lever Arm"},
    {"JAW", "Gripper Jaw"}, {"ADP", "Adapter"}, {"NZL", "Nozzle"},         {"GR", "Spur Gear"},
    {"VB", "Valve Body"}};
const char *const kPartAdjectives[] = {"Left Hand", "Right Hand", "Upper", "Lower",  "Mounting", "Support",
                                       "Drive",     "Idler",      "Pivot", "Sensor", "Motor",    "Bearing",
                                       "Clamp",     "Alignment",  "Rear",  "Front",  "Hinge",    "Lifting"};
const char *const kMaterials[] = {"6061-T6 Aluminum", "7075-T651 Aluminum", "304 Stainless",
                                  "316 Stainless",    "17-4 PH Stainless",  "1018 Steel",
                                  "4140 Steel",       "C360 Brass",         "Delrin",
                                  "Ti-6Al-4V",        "A2 Tool Steel"};
const char *const kSpecNotes[] = {"per drawing rev C",
                                  "break all sharp edges .005-.015",
                                  "anodize Type II black per MIL-A-8625",
                                  "inspect 100% of critical bores and record on the first article report",
                                  "no tool marks on the sealing face",
                                  "material certs required with shipment",
                                  "bag and tag each part with the part number and heat lot",
                                  "deburr cross holes, blow out all passages",
                                  "thread per ANSI B1.1 class 2B, gauge every part",
                                  "customer supplied material, count on receipt",
                                  "mask the bore before coating",
                                  "ship in the customer's returnable totes"};
const int kQuantities[] = {1, 2, 4, 5, 10, 12, 20, 25, 50, 100, 150, 250, 500, 1000};

// The stock inventory. The type tree's top folders, then the words of its deeper folders; a folder's
// name is its word and, past the end of the list, a number, so siblings never share a name.
const char *const kItemCategories[] = {"Fasteners",   "Bearings",       "Cutting Tools", "Abrasives",
                                       "Hydraulics",  "Pneumatics",     "Electrical",    "Raw Stock",
                                       "Fixturing",   "Safety",         "Lubricants",    "Measuring",
                                       "Tool Holding", "Shop Supplies", "Seals",         "Springs"};
const char *const kItemGroups[] = {"Metric",    "Inch",     "Stainless", "Carbon Steel", "Brass",    "Aluminum",
                                   "Small",     "Medium",   "Large",     "Heavy Duty",   "Standard", "Special",
                                   "Coated",    "Uncoated", "Long",      "Short",        "Fine",     "Coarse",
                                   "Left Hand", "Right Hand"};
// The location tree's words, one a level: a building holds rooms, a room aisles, down to bins.
const char *const kLocationLevels[] = {"Building", "Room", "Aisle", "Rack", "Shelf", "Bin"};
// What an item is: a noun and a size, within the 40 characters of an item's description.
const char *const kItemNouns[] = {"Hex Bolt",      "Socket Cap Screw", "Flat Washer",  "Lock Nut",
                                  "Ball Bearing",  "End Mill",         "Drill Bit",    "Tap",
                                  "Carbide Insert", "O-Ring",          "Dowel Pin",    "Compression Spring",
                                  "Collet",        "Grinding Wheel",   "Fuse",         "Relay",
                                  "Hose Fitting",  "Ball Valve",       "Air Filter",   "Work Gloves",
                                  "Reamer",        "Set Screw",        "Rivet",        "Shim"};
const char *const kItemSizes[] = {"M3",  "M4",     "M5",     "M6",      "M8",      "M10",    "M12",
                                  "#4",  "#6",     "#8",     "#10",     "1/4-20",  "5/16-18", "3/8-16",
                                  "1/2", "3/4",    "1 in",   "6 mm",    "10 mm",   "12 mm",   "20 mm"};
const char *const kManufacturers[] = {"Apex Tool",      "Keystone Supply", "Northwind Fastener", "Summit Bearing",
                                      "Granite Abrasive", "Meridian Fluid", "Orion Electric",    "Liberty Safety",
                                      "Sterling Tooling", "Harbor Seal"};
const char *const kItemUnits[] = {"EA", "EA", "EA", "EA", "FT", "BOX", "LB"};

// ------------------------------------------------------------------ inserting fast

// Rows of one table, many to an INSERT statement: each statement is prepared once and run
// with bound values, which spares most of the per-row work of the driver and the engine.
class BatchInsert {
public:
    BatchInsert(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                int rowsPerStatement)
        : m_db(db), m_table(table), m_columns(columns), m_rowsPerStatement(rowsPerStatement), m_full(db) {
        m_values.reserve(columns.size() * rowsPerStatement);
    }

    bool add(std::initializer_list<QVariant> row) { return add(QVariantList(row)); }
    bool add(const QVariantList &row) {
        Q_ASSERT(row.size() == m_columns.size());
        m_values.append(row);
        if (m_values.size() < m_columns.size() * m_rowsPerStatement)
            return true;
        if (!m_fullPrepared) {
            if (!m_full.prepare(statement(m_rowsPerStatement)))
                return fail(m_full);
            m_fullPrepared = true;
        }
        return run(m_full);
    }

    // Writes the rows that did not fill a statement.
    bool flush() {
        if (m_values.isEmpty())
            return true;
        QSqlQuery rest(m_db);
        if (!rest.prepare(statement(int(m_values.size() / m_columns.size()))))
            return fail(rest);
        return run(rest);
    }

    QString error() const { return m_error; }

private:
    QString statement(int rows) const {
        const QString row = QLatin1Char('(') + QStringList(m_columns.size(), QStringLiteral("?")).join(u',') +
                            QLatin1Char(')');
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
            .arg(m_table, m_columns.join(QStringLiteral(", ")), QStringList(rows, row).join(u','));
    }

    bool run(QSqlQuery &q) {
        for (qsizetype i = 0; i < m_values.size(); ++i)
            q.bindValue(int(i), m_values.at(i));
        if (!q.exec())
            return fail(q);
        m_values.clear();
        return true;
    }

    bool fail(const QSqlQuery &q) {
        m_error = QStringLiteral("%1: %2").arg(m_table, q.lastError().text());
        return false;
    }

    QSqlDatabase m_db;
    QString m_table;
    QStringList m_columns;
    int m_rowsPerStatement;
    QSqlQuery m_full;
    bool m_fullPrepared = false;
    QVariantList m_values;
    QString m_error;
};

// One row at a time, for rows whose new key the generator needs: the engine hands out the key.
class RowInsert {
public:
    RowInsert(const QSqlDatabase &db, const QString &table, const QString &keyColumn,
              const QStringList &columns)
        : m_db(db), m_table(table), m_keyColumn(keyColumn) {
        m_sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, columns.join(QStringLiteral(", ")),
                         QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    }

    // The new row's key, or nullopt on failure.
    std::optional<qint64> add(std::initializer_list<QVariant> row) {
        QString error;
        const auto key = InsertReturningKey(m_db, m_sql, m_keyColumn, QVariantList(row), &error);
        if (!key)
            m_error = QStringLiteral("%1: %2").arg(m_table, error);
        return key;
    }

    QString error() const { return m_error; }

private:
    QSqlDatabase m_db;
    QString m_table;
    QString m_keyColumn;
    QString m_sql;
    QString m_error;
};

constexpr int kRowsPerStatement = 64;

// Rows whose new keys the generator needs, many to a statement all the same: they go in as a
// BatchInsert's do, and their keys, which the engine hands out, are read back afterwards by
// the columns that tell the rows apart. The whole shop goes in one write transaction, so no
// other program adds rows meanwhile: the rows above the highest key seen before are these.
class KeyedInsert {
public:
    // The first `distinct` columns tell the table's rows apart.
    KeyedInsert(const QSqlDatabase &db, const QString &table, const QString &keyColumn,
                const QStringList &columns, int distinct)
        : m_db(db), m_table(table), m_keyColumn(keyColumn), m_distinct(columns.mid(0, distinct)),
          m_rows(db, table, columns, kRowsPerStatement), m_readBack(db) {}

    // Queues a row; its key comes with flush(), at the index this gives.
    qsizetype add(std::initializer_list<QVariant> row) {
        const QVariantList values(row);
        m_queued.append(values);
        return m_queued.size() - 1;
    }
    qsizetype queued() const { return m_queued.size(); }

    // Writes the queued rows and gives their keys in the order they were queued; nullopt on
    // failure.
    std::optional<QVector<qint64>> flush() {
        QVector<qint64> keys;
        if (m_queued.isEmpty())
            return keys;
        if (!m_started && !start())
            return std::nullopt;
        QHash<QString, qsizetype> queuedAt;
        for (qsizetype i = 0; i < m_queued.size(); ++i) {
            queuedAt.insert(distinctOf(m_queued.at(i), 0, m_distinct.size()), i);
            if (!m_rows.add(m_queued.at(i)))
                return fail(m_rows.error());
        }
        if (!m_rows.flush())
            return fail(m_rows.error());
        keys.fill(0, m_queued.size());
        m_readBack.bindValue(0, m_highest);
        if (!m_readBack.exec())
            return fail(m_readBack.lastError().text());
        qsizetype found = 0;
        while (m_readBack.next()) {
            QVariantList values;
            for (int i = 0; i <= m_distinct.size(); ++i)
                values.append(m_readBack.value(i));
            const qint64 key = values.at(0).toLongLong();
            const auto at = queuedAt.constFind(distinctOf(values, 1, m_distinct.size()));
            if (at == queuedAt.constEnd() || keys.at(*at) != 0)
                return fail(QStringLiteral("a row came back that was not written, or twice"));
            keys[*at] = key;
            m_highest = qMax(m_highest, key);
            ++found;
        }
        if (found != m_queued.size())
            return fail(QStringLiteral("%1 of %2 new rows came back").arg(found).arg(m_queued.size()));
        m_queued.clear();
        return keys;
    }

    QString error() const { return m_error; }

private:
    bool start() {
        QSqlQuery highest(m_db);
        if (!highest.exec(QStringLiteral("SELECT max(%1) FROM %2").arg(m_keyColumn, m_table)) ||
            !highest.next()) {
            fail(highest.lastError().text());
            return false;
        }
        m_highest = highest.value(0).toLongLong(); // 0 for an empty table
        if (!m_readBack.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 > ?")
                                    .arg(m_keyColumn, m_distinct.join(QStringLiteral(", ")), m_table))) {
            fail(m_readBack.lastError().text());
            return false;
        }
        m_started = true;
        return true;
    }

    // The values that tell a row apart, as one text; the same from what was written and from
    // what either engine reads back.
    static QString distinctOf(const QVariantList &values, qsizetype from, qsizetype count) {
        QStringList texts;
        for (qsizetype i = from; i < from + count; ++i)
            texts.append(values.at(i).toString());
        return texts.join(QChar(0x1f));
    }

    std::nullopt_t fail(const QString &error) {
        m_error = QStringLiteral("%1: %2").arg(m_table, error);
        return std::nullopt;
    }

    QSqlDatabase m_db;
    QString m_table;
    QString m_keyColumn;
    QStringList m_distinct;
    BatchInsert m_rows;
    QSqlQuery m_readBack;
    bool m_started = false;
    qint64 m_highest = 0;
    QList<QVariantList> m_queued;
    QString m_error;
};

// ------------------------------------------------------------------ the shop

struct Customer {
    qint64 id = 0;
    QString initials;
    int poStyle = 0;
    qint64 poNext = 0;
};

struct Employee {
    qint64 id = 0;
    bool active = true;
};

struct Operation {
    qint64 id = 0;
    int spec = 0; // index into kOperations
};

struct RouteStep {
    int operation = 0;                 // index into kOperations (and the generator's operations)
    qint64 setup = 0;                  // hundredths of an hour
    qint64 perPieceTenThousandths = 0; // ten-thousandths of an hour a piece
};

// A part the shop makes, quoted on an estimate (or not) and made on jobs.
struct Part {
    qint64 estNo = 0;    // 0: never quoted
    qint64 customer = 0; // index into the customers
    QString partNo;
    QString description;
    QString material;
    QVector<RouteStep> route;
    int quantity = 1;
    Money materialEach;
    QDate quoted;
};

class Generator {
public:
    Generator(const QSqlDatabase &db, const ShopSize &size)
        : m_db(db), m_size(size), m_random(size.seed), m_today(size.firstDay.addDays(qMax(1, size.days))) {}

    bool run() {
        return settings() && catalogue() && customers() && vendors() && employees() && estimates() && jobs() &&
               purchaseOrders() && quotations() && inventory() && toolCrib() && scheduledOrder();
    }

    const ShopFigures &figures() const { return m_figures; }

    QString error() const { return m_error; }

private:
    bool fail(const QString &error) {
        m_error = error;
        return false;
    }

    bool settings() {
        QSqlQuery q(m_db);
        q.prepare(
            QStringLiteral("UPDATE SystemSettings SET CompanyName = ?, CompanyAddress1 = ?, CompanyCity = ?, "
                           "CompanyState = ?, companyzip = ?, companycountry = ?, CompanyPhone = ?"));
        q.addBindValue(QStringLiteral("Harrow Precision Machining"));
        q.addBindValue(QStringLiteral("2200 Industrial Pkwy"));
        q.addBindValue(QStringLiteral("Rockford"));
        q.addBindValue(QStringLiteral("IL"));
        q.addBindValue(QStringLiteral("61101"));
        q.addBindValue(QStringLiteral("USA"));
        q.addBindValue(QStringLiteral("(815) 555-0142"));
        if (!q.exec())
            return fail(QStringLiteral("SystemSettings: %1").arg(q.lastError().text()));
        return true;
    }

    bool catalogue() {
        RowInsert departments(m_db, QStringLiteral("OperDepartment"), QStringLiteral("ID"),
                              {QStringLiteral("Department")});
        QVector<qint64> departmentIds;
        for (const char *name : kDepartments) {
            const auto id = departments.add({text(name)});
            if (!id)
                return fail(departments.error());
            departmentIds.append(*id);
        }
        RowInsert operations(m_db, QStringLiteral("Operation"), QStringLiteral("OperNo"),
                             {QStringLiteral("Description"), QStringLiteral("OperType"),
                              QStringLiteral("OperShopRate"), QStringLiteral("OperDepartment_ID")});
        for (int i = 0; i < int(countOf(kOperations)); ++i) {
            const OperationSpec &spec = kOperations[i];
            const auto id = operations.add({text(spec.description), text(spec.type),
                                            dollars(spec.rate).toSql(), departmentIds.at(spec.department)});
            if (!id)
                return fail(operations.error());
            m_operations.append({*id, i});
            ++m_figures.operations;
        }
        RowInsert shifts(m_db, QStringLiteral("Shifts"), QStringLiteral("ID"),
                         {QStringLiteral("Description"), QStringLiteral("earliestsignin"),
                          QStringLiteral("latestsignout")});
        for (const auto &[name, from, to] : {std::tuple{"Day Shift", "05:30:00", "15:30:00"},
                                             std::tuple{"Second Shift", "13:30:00", "23:30:00"},
                                             std::tuple{"Night Shift", "21:30:00", "07:30:00"}}) {
            const auto id = shifts.add({text(name), text(from), text(to)});
            if (!id)
                return fail(shifts.error());
            m_shifts.append(*id);
        }
        return true;
    }

    QString phone(int area) {
        return QStringLiteral("(%1) 555-%2")
            .arg(area)
            .arg(m_random.between(100, 9999), 4, 10, QLatin1Char('0'));
    }

    QString personName() {
        return text(m_random.pick(kFirstNames)) + QLatin1Char(' ') + text(m_random.pick(kLastNames));
    }

    // A company name from three word lists: each index its own combination, visited in a
    // scattered order, so the first few thousand never repeat. Gives the middle word's index.
    static QString companyName(qint64 index, qint64 trades, const std::function<QString(qint64)> &trade,
                               qint64 *tradeIndex) {
        const qint64 first = countOf(kCompanyFirst), third = countOf(kCompanySuffix);
        const qint64 combinations = first * trades * third;
        const qint64 j = (index % combinations) * 1237 % combinations; // 1237 is prime to every product here
        *tradeIndex = j / first % trades;
        QString name = QStringLiteral("%1 %2 %3")
                           .arg(text(kCompanyFirst[j % first]), trade(*tradeIndex),
                                text(kCompanySuffix[j / first / trades % third]));
        if (index >= combinations)
            name += QStringLiteral(" %1").arg(index / combinations + 1);
        return name;
    }

    static QString initialsOf(const QString &company) {
        QString initials;
        for (const QString &word : company.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (word.at(0).isLetter() && initials.size() < 3)
                initials += word.at(0).toUpper();
        return initials;
    }

    bool customers() {
        RowInsert insert(m_db, QStringLiteral("Customer"), QStringLiteral("CustID"),
                         {QStringLiteral("Company"), QStringLiteral("Address1"), QStringLiteral("City"),
                          QStringLiteral("State"), QStringLiteral("Zip"), QStringLiteral("Country"),
                          QStringLiteral("Contact"), QStringLiteral("Phone"), QStringLiteral("Fax"),
                          QStringLiteral("Email"), QStringLiteral("Terms"), QStringLiteral("BillAddress1"),
                          QStringLiteral("BillCity"), QStringLiteral("BillState"), QStringLiteral("BillZip"),
                          QStringLiteral("BillCountry")});
        const int count = qMax(1, m_size.customers);
        for (int i = 0; i < count; ++i) {
            qint64 trade = 0;
            const QString company = companyName(
                i, countOf(kCustomerTrade), [](qint64 k) { return text(kCustomerTrade[k]); }, &trade);
            const Place &place = m_random.pick(kPlaces);
            const QString street =
                QStringLiteral("%1 %2").arg(m_random.between(100, 9800)).arg(text(m_random.pick(kStreets)));
            const QString zip = QStringLiteral("%1").arg(place.zip, 5, 10, QLatin1Char('0'));
            const QString contact = personName();
            const QString email = contact.section(QLatin1Char(' '), 0, 0).toLower() + QLatin1Char('@') +
                                  company.section(QLatin1Char(' '), 0, 0).toLower() +
                                  QStringLiteral(".example");
            const auto id =
                insert.add({company, street, text(place.city), text(place.state), zip, QStringLiteral("USA"),
                            contact, phone(place.area), phone(place.area), email, text(m_random.pick(kTerms)),
                            street, text(place.city), text(place.state), zip, QStringLiteral("USA")});
            if (!id)
                return fail(insert.error());
            Customer customer;
            customer.id = *id;
            customer.initials = initialsOf(company);
            customer.poStyle = i % 3;
            customer.poNext = m_random.between(1, 40000);
            m_customers.append(customer);
            ++m_figures.customers;
        }
        return true;
    }

    bool vendors() {
        RowInsert insert(m_db, QStringLiteral("Vendor"), QStringLiteral("VendID"),
                         {QStringLiteral("Company"), QStringLiteral("Address1"), QStringLiteral("City"),
                          QStringLiteral("State"), QStringLiteral("Zip"), QStringLiteral("Country"),
                          QStringLiteral("Contact"), QStringLiteral("Phone"), QStringLiteral("Fax"),
                          QStringLiteral("Email"), QStringLiteral("Terms"), QStringLiteral("Cotr")});
        for (int i = 0; i < m_size.vendors; ++i) {
            // The trade in the name says whether the vendor is an outside contractor.
            qint64 tradeIndex = 0;
            const QString company = companyName(
                i, countOf(kVendorTrades), [](qint64 k) { return text(kVendorTrades[k].name); }, &tradeIndex);
            const VendorTrade &trade = kVendorTrades[tradeIndex];
            const Place &place = m_random.pick(kPlaces);
            const QString contact = personName();
            const auto id = insert.add(
                {company,
                 QStringLiteral("%1 %2").arg(m_random.between(100, 9800)).arg(text(m_random.pick(kStreets))),
                 text(place.city), text(place.state),
                 QStringLiteral("%1").arg(place.zip, 5, 10, QLatin1Char('0')), QStringLiteral("USA"), contact,
                 phone(place.area), phone(place.area),
                 QStringLiteral("orders@%1.example").arg(company.section(QLatin1Char(' '), 0, 0).toLower()),
                 text(m_random.pick(kTerms)), trade.contractor ? 1 : 0});
            if (!id)
                return fail(insert.error());
            m_vendors.append({*id, company});
            ++m_figures.vendors;
        }
        return true;
    }

    bool employees() {
        BatchInsert insert(
            m_db, QStringLiteral("Employee"),
            {QStringLiteral("EmpID"),     QStringLiteral("FirstName"),     QStringLiteral("LastName"),
             QStringLiteral("Address1"),  QStringLiteral("City"),          QStringLiteral("State"),
             QStringLiteral("Zip"),       QStringLiteral("Country"),       QStringLiteral("Phone"),
             QStringLiteral("birthdate"), QStringLiteral("HireDate"),      QStringLiteral("EntryDate"),
             QStringLiteral("Terminate"), QStringLiteral("MaritalStatus"), QStringLiteral("Position"),
             QStringLiteral("Title"),     QStringLiteral("EmpStatus"),     QStringLiteral("StartPay"),
             QStringLiteral("CurrPay"),   QStringLiteral("StartFrq"),      QStringLiteral("CurrFrq"),
             QStringLiteral("MultiJobs"), QStringLiteral("ShiftsID")},
            kRowsPerStatement);
        const int total = qMax(1, m_size.employees) + qMax(0, m_size.formerEmployees);
        for (int i = 0; i < total; ++i) {
            const bool active = i < qMax(1, m_size.employees);
            // Badge numbers start at 101 and skip a few, as people come and go.
            const qint64 empId = 101 + qint64(i) * 3 + m_random.between(0, 2);
            const Place &place = m_random.pick(kPlaces);
            const QDate hired = m_size.firstDay.addDays(-m_random.between(30, 15 * 365));
            QString position = text(m_random.pick(kPositions));
            if (i % 11 == 5)
                position = text(EmployeePosition::Supervisor);
            QString status = text(EmployeeStatus::Active);
            QVariant terminated;
            if (!active) {
                status = text(i % 2 ? EmployeeStatus::Terminated : EmployeeStatus::Suspended);
                if (i % 2)
                    terminated = isoDate(m_today.addDays(-m_random.between(1, 300)));
            }
            const Money startPay = dollars(m_random.between(17, 30), m_random.between(0, 3) * 25);
            const Money currentPay = startPay + dollars(m_random.between(0, 12), m_random.between(0, 3) * 25);
            const int shift = m_random.chance(70) ? 0 : (m_random.chance(65) ? 1 : 2);
            if (!insert.add({empId,
                             text(m_random.pick(kFirstNames)),
                             text(m_random.pick(kLastNames)),
                             QStringLiteral("%1 %2")
                                 .arg(m_random.between(10, 9999))
                                 .arg(text(m_random.pick(kStreets))),
                             text(place.city),
                             text(place.state),
                             QStringLiteral("%1").arg(place.zip, 5, 10, QLatin1Char('0')),
                             QStringLiteral("USA"),
                             phone(place.area),
                             isoDate(hired.addYears(-int(m_random.between(19, 45)))),
                             isoDate(hired),
                             isoDate(hired),
                             terminated,
                             text(m_random.pick(kMarried)),
                             position,
                             text(m_random.pick(kTitles)),
                             status,
                             startPay.toSql(),
                             currentPay.toSql(),
                             QStringLiteral("Hourly"),
                             QStringLiteral("Hourly"),
                             m_random.chance(20) ? 1 : 0,
                             m_shifts.at(shift)}))
                return fail(insert.error());
            m_employees.append({empId, active});
            if (active)
                m_activeEmployees.append(empId);
            ++m_figures.employees;
            m_figures.activeEmployees += active ? 1 : 0;
        }
        return insert.flush() || fail(insert.error());
    }

    // ------------------------------------------------------------------ parts and estimates

    QVector<RouteStep> route() {
        QVector<int> first, middle, finish, last;
        for (int i = 0; i < int(countOf(kOperations)); ++i) {
            switch (kOperations[i].stage) {
            case Stage::First:
                first.append(i);
                break;
            case Stage::Middle:
                middle.append(i);
                break;
            case Stage::Finish:
                finish.append(i);
                break;
            case Stage::Last:
                last.append(i);
                break;
            case Stage::Overhead:
                break;
            }
        }
        const int average = qMax(1, m_size.operationsPerJob);
        const int steps = int(m_random.between(qMax(1, average - 2), average + 2));
        QVector<int> picked;
        if (steps >= 3)
            picked.append(first.at(int(m_random.between(0, first.size() - 1))));
        const int tail = steps >= 2 ? 1 : 0;
        const int body = steps - int(picked.size()) - tail;
        // The body is mostly machining, then finishing and outside processes.
        const int machining = qMax(1, body - int(m_random.between(0, qMax(0, body / 2))));
        for (int i = 0; i < body; ++i) {
            const QVector<int> &pool = i < machining ? middle : finish;
            picked.append(pool.at(int(m_random.between(0, pool.size() - 1))));
        }
        if (tail)
            picked.append(last.at(int(m_random.between(0, last.size() - 1))));
        QVector<RouteStep> routing;
        for (const int operation : picked) {
            RouteStep step;
            step.operation = operation;
            if (text(kOperations[operation].type) != QLatin1String(OperType::Contractor)) {
                step.setup = m_random.between(2, 30) * 10;
                step.perPieceTenThousandths = m_random.between(1, 60) * 100 + m_random.between(0, 99);
            }
            routing.append(step);
        }
        return routing;
    }

    QString description(const PartKind &kind, const QString &material) {
        const qint64 shape = m_random.between(0, 9);
        if (shape < 3)
            return text(kind.noun);
        QString description = text(m_random.pick(kPartAdjectives)) + QLatin1Char(' ') + text(kind.noun);
        if (shape < 8)
            return description + QStringLiteral(", ") + material;
        // A long one, which wraps over several lines in a list.
        description += QStringLiteral(", ") + material + QStringLiteral(" - ");
        // Different notes: 5 is prime to the number of notes, so stepping by it never comes back early.
        const qint64 notes = m_random.between(2, 5);
        const qint64 start = m_random.between(0, countOf(kSpecNotes) - 1);
        for (qint64 i = 0; i < notes; ++i)
            description += (i ? QStringLiteral("; ") : QString()) +
                           text(kSpecNotes[(start + 5 * i) % countOf(kSpecNotes)]);
        return description;
    }

    Part newPart(qint64 index, const QDate &quoted) {
        Part part;
        part.customer = m_random.between(0, m_customers.size() - 1);
        const PartKind &kind = m_random.pick(kPartKinds);
        part.material = text(m_random.pick(kMaterials));
        part.description = description(kind, part.material);
        // Each customer numbers its parts its own way; the running index keeps them apart.
        const qint64 number = 10000 + index;
        switch (m_customers.at(part.customer).poStyle) {
        case 0:
            part.partNo = QStringLiteral("%1-%2").arg(text(kind.prefix)).arg(number);
            if (m_random.chance(40))
                part.partNo += QLatin1Char('-') + QChar(u'A' + int(m_random.between(0, 5)));
            break;
        case 1:
            part.partNo = QStringLiteral("%1-%2-%3")
                              .arg(m_customers.at(part.customer).id + 7000)
                              .arg(number, 6, 10, QLatin1Char('0'))
                              .arg(m_random.between(1, 12), 2, 10, QLatin1Char('0'));
            break;
        default:
            part.partNo = text(kind.prefix) + QString::number(number);
            break;
        }
        part.route = route();
        part.quantity = m_random.pick(kQuantities);
        part.materialEach = dollars(m_random.between(1, 180), m_random.between(0, 99));
        part.quoted = quoted;
        return part;
    }

    // Hundredths of an hour that a routing step plans for a quantity.
    static qint64 plannedHours(const RouteStep &step, qint64 quantity) {
        if (step.perPieceTenThousandths == 0 && step.setup == 0)
            return 0;
        return step.setup + (step.perPieceTenThousandths * quantity + 50) / 100;
    }

    static Money rateOf(const RouteStep &step) { return dollars(kOperations[step.operation].rate); }

    // The price of one piece at a quantity: shop time at the operations' rates spread over the
    // pieces, material, and a margin that shrinks a little as the quantity grows.
    static Money priceEach(const Part &part, qint64 quantity) {
        Money labour;
        for (const RouteStep &step : part.route)
            labour += rateOf(step).multiply(double(plannedHours(step, quantity)) / 100.0);
        const Money cost = labour.divide(qMax<qint64>(1, quantity)) + part.materialEach;
        const double margin = quantity >= 100 ? 1.25 : (quantity >= 10 ? 1.35 : 1.5);
        return cost.multiply(margin);
    }

    bool estimates() {
        KeyedInsert insert(
            m_db, QStringLiteral("Estimate"), QStringLiteral("EstNo"),
            {QStringLiteral("RFQNo"),       QStringLiteral("CustID"),    QStringLiteral("PartNo"),
             QStringLiteral("Description"), QStringLiteral("EstDate"),   QStringLiteral("EstShopRate"),
             QStringLiteral("OneShopRate"), QStringLiteral("Quantity"),  QStringLiteral("QtyBreakA"),
             QStringLiteral("QtyBreakB"),   QStringLiteral("QtyBreakC"), QStringLiteral("QtyBreakD"),
             QStringLiteral("QtyBreakE"),   QStringLiteral("QtyPriceA"), QStringLiteral("QtyPriceB"),
             QStringLiteral("QtyPriceC"),   QStringLiteral("QtyPriceD"), QStringLiteral("QtyPriceE"),
             QStringLiteral("QtyTotalA"),   QStringLiteral("QtyTotalB"), QStringLiteral("QtyTotalC"),
             QStringLiteral("QtyTotalD"),   QStringLiteral("QtyTotalE"), QStringLiteral("Material")},
            1); // the RFQ numbers differ
        BatchInsert operations(m_db, QStringLiteral("EstOper"),
                               {QStringLiteral("EstNo"), QStringLiteral("SeqNo"), QStringLiteral("OperNo"),
                                QStringLiteral("OperTime_Amount"), QStringLiteral("OperShopRate")},
                               kRowsPerStatement);
        // Quotes go out from half a year before the first job to a month before the last one.
        const qint64 from = -180, to = qMax(1, m_size.days - 30);
        for (qint64 i = 0; i < m_size.estimates; ++i) {
            const QDate quoted =
                m_size.firstDay.addDays(from + (to - from) * i / qMax<qint64>(1, m_size.estimates));
            Part part = newPart(i, quoted);
            const qint64 breaks[5] = {part.quantity, part.quantity * 2, part.quantity * 5, part.quantity * 10,
                                      part.quantity * 25};
            Money prices[5];
            Money totals[5];
            for (int b = 0; b < 5; ++b) {
                prices[b] = priceEach(part, breaks[b]);
                totals[b] = prices[b].multiply(double(breaks[b]));
            }
            insert.add({QStringLiteral("RFQ-%1-%2").arg(quoted.year()).arg(i + 1, 5, 10, QLatin1Char('0')),
                        m_customers.at(part.customer).id,
                        part.partNo,
                        part.description,
                        isoDate(quoted),
                        dollars(85).toSql(),
                        0,
                        part.quantity,
                        breaks[0],
                        breaks[1],
                        breaks[2],
                        breaks[3],
                        breaks[4],
                        prices[0].toSql(),
                        prices[1].toSql(),
                        prices[2].toSql(),
                        prices[3].toSql(),
                        prices[4].toSql(),
                        totals[0].toSql(),
                        totals[1].toSql(),
                        totals[2].toSql(),
                        totals[3].toSql(),
                        totals[4].toSql(),
                        part.material});
            m_parts.append(part);
            ++m_figures.estimates;
        }
        // The routings follow, once the estimates have their numbers.
        const auto estNos = insert.flush();
        if (!estNos)
            return fail(insert.error());
        for (qsizetype i = 0; i < m_parts.size(); ++i) {
            Part &part = m_parts[i];
            part.estNo = estNos->at(i);
            for (qsizetype s = 0; s < part.route.size(); ++s) {
                const RouteStep &step = part.route.at(s);
                if (!operations.add({part.estNo, (s + 1) * 10, m_operations.at(step.operation).id,
                                     hoursValue(plannedHours(step, part.quantity)), rateOf(step).toSql()}))
                    return fail(operations.error());
                ++m_figures.estimateOperations;
            }
        }
        return operations.flush() || fail(operations.error());
    }

    // ------------------------------------------------------------------ purchase orders

    // Orders of 5 to 35 lines to the vendors in turn, each with its vendor copy; a vendor buys from a
    // catalogue of its own 200 part numbers. A third of the lines have been received in full.
    bool purchaseOrders() {
        if (m_size.purchaseOrderLines <= 0 || m_vendors.isEmpty())
            return true;
        RowInsert orders(m_db, QStringLiteral("PO"), QStringLiteral("PONumber"),
                         {QStringLiteral("Title"), QStringLiteral("PODate"), QStringLiteral("ReqDate"),
                          QStringLiteral("Ship2Name"), QStringLiteral("Complete"), QStringLiteral("Active")});
        BatchInsert copies(m_db, QStringLiteral("POVendor"),
                           {QStringLiteral("OrderNumber"), QStringLiteral("VendorID"), QStringLiteral("Company"),
                            QStringLiteral("Terms")},
                           kRowsPerStatement);
        BatchInsert lines(m_db, QStringLiteral("POItem"),
                          {QStringLiteral("ItemKey"), QStringLiteral("PONumber"), QStringLiteral("ItemNumber"),
                           QStringLiteral("Quantity"), QStringLiteral("PartNumber"), QStringLiteral("Description"),
                           QStringLiteral("Type"), QStringLiteral("UnitPrice"), QStringLiteral("ItemTotal"),
                           QStringLiteral("ReceivedQuantity"), QStringLiteral("UnitOfMeasure"),
                           QStringLiteral("Estimate"), QStringLiteral("Job")},
                          kRowsPerStatement);
        BatchInsert receipts(m_db, QStringLiteral("POReceived"),
                             {QStringLiteral("ItemID"), QStringLiteral("PONumber"), QStringLiteral("QtyRecvd"),
                              QStringLiteral("Date"), QStringLiteral("EmpID"), QStringLiteral("StockInventory")},
                             kRowsPerStatement);
        struct Received {
            qint64 poNumber;
            qint64 itemNumber;
            qint64 quantity;
            QString day;
        };
        QVector<Received> received;
        qint64 written = 0;
        for (qint64 order = 0; written < m_size.purchaseOrderLines; ++order) {
            const qsizetype vendor = qsizetype(order % m_vendors.size());
            const QDate day = m_size.firstDay.addDays(m_random.between(0, qMax(1, m_size.days) - 1));
            const auto poNumber = orders.add({QStringLiteral("Stock order %1").arg(order + 1), isoDate(day),
                                              isoDate(day.addDays(14)), QStringLiteral("Harrow Precision Machining"),
                                              0, 1});
            if (!poNumber)
                return fail(orders.error());
            ++m_figures.purchaseOrders;
            if (!copies.add({*poNumber, m_vendors.at(vendor).first, m_vendors.at(vendor).second,
                             text(m_random.pick(kTerms))}))
                return fail(copies.error());
            const qint64 count = qMin<qint64>(m_random.between(5, 35), m_size.purchaseOrderLines - written);
            for (qint64 item = 1; item <= count; ++item) {
                const qint64 part = m_random.between(1, 200);
                const qint64 quantity = m_random.between(1, 100);
                const Money price = Money::fromUnits(m_random.between(500, 2'500'000));
                const bool inFull = m_random.between(0, 2) == 0;
                if (!lines.add({QStringLiteral("%1-%2").arg(*poNumber).arg(item), *poNumber, item, quantity,
                                QStringLiteral("V%1-%2").arg(vendor + 1).arg(part, 3, 10, QLatin1Char('0')),
                                QStringLiteral("Purchased part %1").arg(part), QStringLiteral("Stock"), price.toSql(),
                                price.multiply(double(quantity)).rounded(2).toSql(), inFull ? quantity : 0,
                                QStringLiteral("EA"), 0, 0}))
                    return fail(lines.error());
                if (inFull)
                    received.append({*poNumber, item, quantity, isoDate(day.addDays(10))});
                ++m_figures.purchaseOrderLines;
            }
            written += count;
        }
        if (!copies.flush())
            return fail(copies.error());
        if (!lines.flush())
            return fail(lines.error());
        // The receipts name their lines by the keys the engine gave them.
        QHash<QString, qint64> ids;
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT ItemKey, ID FROM POItem")))
            return fail(QStringLiteral("POItem: %1").arg(q.lastError().text()));
        while (q.next())
            ids.insert(q.value(0).toString(), q.value(1).toLongLong());
        for (const Received &r : std::as_const(received)) {
            if (!receipts.add({ids.value(QStringLiteral("%1-%2").arg(r.poNumber).arg(r.itemNumber)), r.poNumber,
                               r.quantity, r.day, 0, 0}))
                return fail(receipts.error());
            ++m_figures.receipts;
        }
        if (!receipts.flush())
            return fail(receipts.error());
        return true;
    }

    // ------------------------------------------------------------------ requests for quotation

    // Groups asking 2 to 5 vendors in turn, each vendor's request with 5 to 35 lines from the vendor's
    // catalogue of 200 part numbers (the first vendor's of 2,000, and it is asked in every sixth group
    // besides); now and then a part was quoted under another description or unit.
    bool quotations() {
        if (m_size.rfqLines <= 0 || m_vendors.size() < 6)
            return true;
        RowInsert groups(m_db, QStringLiteral("RFQ"), QStringLiteral("PONumber"),
                         {QStringLiteral("Title"), QStringLiteral("PODate"), QStringLiteral("ReqDate"),
                          QStringLiteral("Ship2Name"), QStringLiteral("Complete")});
        BatchInsert requests(m_db, QStringLiteral("RFQVendor"),
                             {QStringLiteral("VOrderKey"), QStringLiteral("OrderNumber"),
                              QStringLiteral("VendorID"), QStringLiteral("Company"), QStringLiteral("Terms")},
                             kRowsPerStatement);
        BatchInsert lines(
            m_db, QStringLiteral("RFQItem"),
            {QStringLiteral("ItemKey"), QStringLiteral("VOrderKey"), QStringLiteral("OrderNumber"),
             QStringLiteral("VendorID"), QStringLiteral("ItemNumber"), QStringLiteral("Quantity"),
             QStringLiteral("PartNumber"), QStringLiteral("Description"), QStringLiteral("Type"),
             QStringLiteral("UnitPrice"), QStringLiteral("ItemTotal"), QStringLiteral("UnitOfMeasure"),
             QStringLiteral("Estimate"), QStringLiteral("Job")},
            kRowsPerStatement);
        qint64 written = 0;
        qsizetype nextVendor = 1; // the first vendor is asked apart
        for (qint64 group = 0; written < m_size.rfqLines; ++group) {
            const QDate day = m_size.firstDay.addDays(m_random.between(0, qMax(1, m_size.days) - 1));
            const auto number =
                groups.add({QStringLiteral("Quote round %1").arg(group + 1), isoDate(day),
                            isoDate(day.addDays(10)), QStringLiteral("Harrow Precision Machining"), 0});
            if (!number)
                return fail(groups.error());
            ++m_figures.rfqGroups;
            QVector<qsizetype> asked;
            if (group % 6 == 0)
                asked.append(0);
            for (qint64 n = m_random.between(2, 5) - asked.size(); n > 0; --n) {
                asked.append(nextVendor);
                nextVendor = nextVendor + 1 < m_vendors.size() ? nextVendor + 1 : 1;
            }
            for (const qsizetype vendor : std::as_const(asked)) {
                if (written >= m_size.rfqLines)
                    break;
                const qint64 vendId = m_vendors.at(vendor).first;
                const QString key = QStringLiteral("%1-%2").arg(*number).arg(vendId);
                if (!requests.add(
                        {key, *number, vendId, m_vendors.at(vendor).second, text(m_random.pick(kTerms))}))
                    return fail(requests.error());
                ++m_figures.rfqRequests;
                const qint64 count = qMin<qint64>(m_random.between(5, 35), m_size.rfqLines - written);
                for (qint64 item = 1; item <= count; ++item) {
                    const qint64 part = m_random.between(1, vendor == 0 ? 2000 : 200);
                    const qint64 quantity = m_random.between(1, 100);
                    const Money price = Money::fromUnits(m_random.between(500, 2'500'000));
                    const bool other = m_random.chance(10);
                    if (!lines.add(
                            {QStringLiteral("%1-%2").arg(key).arg(item), key, *number, vendId, item, quantity,
                             QStringLiteral("Q%1-%2").arg(vendor + 1).arg(part, 4, 10, QLatin1Char('0')),
                             QStringLiteral("Quoted part %1%2")
                                 .arg(part)
                                 .arg(other ? QStringLiteral(", other grade") : QString()),
                             QStringLiteral("Stock"), price.toSql(),
                             price.multiply(double(quantity)).rounded(2).toSql(),
                             other && m_random.chance(50) ? QStringLiteral("FT") : QStringLiteral("EA"), 0,
                             0}))
                        return fail(lines.error());
                    ++m_figures.rfqLines;
                    if (vendor == 0)
                        ++m_figures.busyVendorRfqLines;
                }
                written += count;
            }
        }
        if (!requests.flush())
            return fail(requests.error());
        return lines.flush() || fail(lines.error());
    }

    // ------------------------------------------------------------------ stock inventory

    // The folders of a level of a tree of `total` folders, six deep: few at the top, most below, so
    // that every level has some and the deepest the most.
    static QVector<qint64> levelSizes(qint64 total) {
        static constexpr qint64 perThousand[] = {5, 20, 75, 200, 300}; // the sixth level takes the rest
        total = qMax<qint64>(6, total);
        QVector<qint64> sizes;
        qint64 placed = 0;
        for (const qint64 share : perThousand) {
            sizes.append(qMax<qint64>(1, total * share / 1000));
            placed += sizes.last();
        }
        sizes.append(total - placed);
        return sizes;
    }

    // A folder's name, `word` and a number for the child that comes round to a word again.
    static QString folderName(const QString &word, qint64 child, qint64 words) {
        return child < words ? word : QStringLiteral("%1 %2").arg(word).arg(child / words + 1);
    }

    // A tree of folders (ItemTypes or ItemLocations) level by level, each folder under a random one
    // of the level above, its name unique among its parent's (with uniqueInTable, among all the
    // table's, as the tool crib's folder tables keep them); the keys of all its folders, and of each
    // level's.
    bool folderTree(const QString &table, bool locations, qint64 count, QVector<qint64> *folders,
                    QVector<QVector<qint64>> *levels, bool uniqueInTable = false) {
        QSet<QString> taken; // the names given so far, letter case aside
        // Parent and Description tell the folders apart: names are unique among siblings.
        KeyedInsert insert(m_db, table, QStringLiteral("ID"),
                           {QStringLiteral("Parent"), QStringLiteral("Description")}, 2);
        const QVector<qint64> sizes = levelSizes(count);
        QHash<qint64, qint64> children; // by parent: how many it has so far
        QVector<qint64> parents{0};
        for (qsizetype level = 0; level < sizes.size(); ++level) {
            for (qint64 i = 0; i < sizes.at(level); ++i) {
                const qint64 parent = parents.at(m_random.between(0, parents.size() - 1));
                const qint64 child = children[parent]++;
                QString name;
                if (locations) {
                    // Buildings by letter, the rest numbered.
                    const QString word = text(kLocationLevels[level]);
                    name = level == 0 && child < 26
                               ? QStringLiteral("%1 %2").arg(word, QString(QChar(u'A' + int(child))))
                               : QStringLiteral("%1 %2").arg(word).arg(child + 1);
                } else if (level == 0) {
                    name = folderName(text(kItemCategories[child % countOf(kItemCategories)]), child,
                                      countOf(kItemCategories));
                } else {
                    // Each parent starts its words at a place of its own.
                    const qint64 word = (child + parent) % countOf(kItemGroups);
                    name = folderName(text(kItemGroups[word]), child, countOf(kItemGroups));
                }
                if (uniqueInTable) {
                    const QString base = name;
                    for (int n = 2; taken.contains(name.toLower()); ++n)
                        name = QStringLiteral("%1 #%2").arg(base).arg(n);
                    taken.insert(name.toLower());
                }
                insert.add({parent, name});
            }
            const auto keys = insert.flush();
            if (!keys)
                return fail(insert.error());
            levels->append(*keys);
            folders->append(*keys);
            parents = *keys;
        }
        return true;
    }

    // A random folder of the tree other than its busy one.
    qint64 quietFolder(const QVector<qint64> &folders, qint64 busy) {
        for (;;) {
            const qint64 folder = folders.at(m_random.between(0, folders.size() - 1));
            if (folder != busy || folders.size() == 1)
                return folder;
        }
    }

    // Keys of a table's rows, read back once written: jobs, purchase orders.
    bool keysOf(const QString &sql, QVector<QPair<qint64, qint64>> *keys) {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!q.exec(sql))
            return fail(q.lastError().text());
        while (q.next())
            keys->append({q.value(0).toLongLong(), q.value(1).toLongLong()});
        return true;
    }

    // The item types and storage locations, the items in them, and the stock moves behind each
    // item's quantity: in turn over the shop's days, a random item is stocked (always while it has
    // none) or issued from what it has. Issues go to jobs, customers (sales) and overhead operations;
    // stock-ins come from purchase orders, by hand from a vendor, and from shipped jobs.
    bool inventory() {
        if (m_size.items <= 0)
            return true;
        for (const char *code : {"EA", "FT", "BOX", "LB"}) {
            QSqlQuery unit(m_db);
            unit.prepare(QStringLiteral("INSERT INTO UnitOfMeasure (Code, Description) SELECT ?, ? WHERE NOT "
                                        "EXISTS (SELECT 1 FROM UnitOfMeasure WHERE Code = ?)"));
            unit.addBindValue(text(code));
            unit.addBindValue(text(code));
            unit.addBindValue(text(code));
            if (!unit.exec())
                return fail(QStringLiteral("UnitOfMeasure: %1").arg(unit.lastError().text()));
        }
        QVector<qint64> types, locations;
        QVector<QVector<qint64>> typeLevels, locationLevels;
        if (!folderTree(QStringLiteral("ItemTypes"), false, m_size.itemFolders, &types, &typeLevels) ||
            !folderTree(QStringLiteral("ItemLocations"), true, m_size.itemFolders, &locations, &locationLevels))
            return false;
        m_figures.itemTypes = types.size();
        m_figures.itemLocations = locations.size();
        // The busy folders: a type three levels down, a location four down (each has sub-folders too).
        const qint64 busyType = typeLevels.at(2).at(m_random.between(0, typeLevels.at(2).size() - 1));
        const qint64 busyLocation =
            locationLevels.at(3).at(m_random.between(0, locationLevels.at(3).size() - 1));

        // The moves first, in memory, so that each item's quantity is what they leave.
        struct Move {
            qint32 item = 0; // index among the items
            qint32 quantity = 0;
            bool issue = false;
            qint64 day = 0;
        };
        QVector<qint64> onHand(m_size.items, 0);
        QVector<Move> moves;
        moves.reserve(m_size.itemMoves);
        const qint64 days = qMax(1, m_size.days);
        for (qint64 m = 0; m < m_size.itemMoves; ++m) {
            Move move;
            move.item = qint32(m_random.between(0, m_size.items - 1));
            move.day = days * m / m_size.itemMoves;
            qint64 &have = onHand[move.item];
            move.issue = have > 0 && m_random.chance(60);
            move.quantity =
                qint32(move.issue ? m_random.between(1, qMin<qint64>(have, 25)) : m_random.between(5, 100));
            have += move.issue ? -move.quantity : move.quantity;
            moves.append(move);
        }

        KeyedInsert items(m_db, QStringLiteral("Items"), QStringLiteral("ID"),
                          {QStringLiteral("PartNumber"), QStringLiteral("Description"),
                           QStringLiteral("Manufacturer"), QStringLiteral("Location"), QStringLiteral("Type"),
                           QStringLiteral("Quantity"), QStringLiteral("Units"), QStringLiteral("FlagQuantity"),
                           QStringLiteral("PricePer")},
                          1); // the part numbers differ
        for (qint64 i = 0; i < m_size.items; ++i) {
            // A fiftieth of the items in each busy folder, the others spread over the rest.
            const qint64 type = i % 50 == 0 ? busyType : quietFolder(types, busyType);
            const qint64 location = i % 50 == 25 ? busyLocation : quietFolder(locations, busyLocation);
            const qint64 noun = m_random.between(0, countOf(kItemNouns) - 1);
            const QString description =
                QStringLiteral("%1 %2").arg(text(kItemNouns[noun]), text(m_random.pick(kItemSizes)));
            // Three items in ten keep a minimum; some are below it (flagged).
            const qint64 flag = m_random.chance(30) ? m_random.between(5, 60) : 0;
            items.add({QStringLiteral("STK-%1-%2").arg(noun + 10).arg(i + 1, 6, 10, QLatin1Char('0')), description,
                       m_random.chance(10) ? QString() : text(m_random.pick(kManufacturers)), location, type,
                       onHand.at(i), text(m_random.pick(kItemUnits)), flag,
                       Money::fromUnits(m_random.between(1, 5000) * (Money::UnitsPerWhole / 100)).toSql()});
            ++m_figures.items;
        }
        const auto itemIds = items.flush();
        if (!itemIds)
            return fail(items.error());

        QVector<QPair<qint64, qint64>> jobs, orders; // JobNo; PONumber and its vendor
        if (!keysOf(QStringLiteral("SELECT JobNo, 0 FROM Job ORDER BY JobNo"), &jobs) ||
            !keysOf(QStringLiteral("SELECT OrderNumber, VendorID FROM POVendor ORDER BY OrderNumber"), &orders))
            return false;
        QVector<qint64> overheads;
        for (const Operation &operation : std::as_const(m_operations))
            if (kOperations[operation.spec].stage == Stage::Overhead)
                overheads.append(operation.id);
        BatchInsert issues(m_db, QStringLiteral("ItemIssue"),
                           {QStringLiteral("ItemID"), QStringLiteral("Date"), QStringLiteral("Type"),
                            QStringLiteral("IssueTo"), QStringLiteral("Quantity"), QStringLiteral("Employee")},
                           kRowsPerStatement);
        BatchInsert stockIns(m_db, QStringLiteral("ItemReStock"),
                             {QStringLiteral("ItemID"), QStringLiteral("Quantity"), QStringLiteral("Employee"),
                              QStringLiteral("Date"), QStringLiteral("Type"), QStringLiteral("Number"),
                              QStringLiteral("Vendor")},
                             kRowsPerStatement);
        for (const Move &move : std::as_const(moves)) {
            const qint64 itemId = itemIds->at(move.item);
            const QString day = isoDate(m_size.firstDay.addDays(move.day));
            const qint64 employee = m_activeEmployees.at(m_random.between(0, m_activeEmployees.size() - 1));
            const qint64 kind = m_random.between(0, 99);
            if (move.issue) {
                // To a job, sold to a customer, or used on an overhead operation.
                QVariant to;
                const char *type = IssueType::Overhead;
                if (kind < 60 && !jobs.isEmpty()) {
                    type = IssueType::Job;
                    to = jobs.at(m_random.between(0, jobs.size() - 1)).first;
                } else if (kind < 85 || overheads.isEmpty()) {
                    type = IssueType::Sales;
                    to = m_customers.at(m_random.between(0, m_customers.size() - 1)).id;
                } else {
                    to = overheads.at(m_random.between(0, overheads.size() - 1));
                }
                if (!issues.add({itemId, day, text(type), to, move.quantity, employee}))
                    return fail(issues.error());
                ++m_figures.itemIssues;
                continue;
            }
            // From a purchase order, from a shipped job, or by hand from a vendor.
            const char *type = RestockType::Manual;
            qint64 number = 0;
            qint64 vendor =
                m_vendors.isEmpty() ? 0 : m_vendors.at(m_random.between(0, m_vendors.size() - 1)).first;
            if (kind < 55 && !orders.isEmpty()) {
                type = RestockType::PO;
                const auto &order = orders.at(m_random.between(0, orders.size() - 1));
                number = order.first;
                vendor = order.second;
            } else if (kind < 70 && !jobs.isEmpty()) {
                type = RestockType::Job;
                number = jobs.at(m_random.between(0, jobs.size() - 1)).first;
                vendor = 0;
            }
            if (!stockIns.add({itemId, move.quantity, employee, day, text(type), number, vendor}))
                return fail(stockIns.error());
            ++m_figures.itemReStocks;
        }
        if (!issues.flush())
            return fail(issues.error());
        return stockIns.flush() || fail(stockIns.error());
    }

    // The tool crib: the type and location folder trees, the tools filed in them and the check-out
    // history. One type folder three levels down holds busyFolderTools tools, the others share the
    // rest; a tenth of the tools are out, each with one active check-out, and the other check-outs
    // are closed history spread over all tools, to jobs and overhead operations alike.
    bool toolCrib() {
        if (m_size.tools <= 0)
            return true;
        QVector<qint64> types, locations;
        QVector<QVector<qint64>> typeLevels, locationLevels;
        // The crib's folder names are unique in their table, as its explorer tells folders by name.
        if (!folderTree(QStringLiteral("Types"), false, qMax<qint64>(6, m_size.toolFolders), &types,
                        &typeLevels, true) ||
            !folderTree(QStringLiteral("Locations"), true, qMax<qint64>(6, m_size.toolFolders / 20),
                        &locations, &locationLevels, true))
            return false;
        m_figures.toolTypes = types.size();
        m_figures.toolLocations = locations.size();
        const qint64 busyType = typeLevels.at(2).at(m_random.between(0, typeLevels.at(2).size() - 1));
        m_figures.busyToolFolder = busyType;
        const qint64 busy = qMin(m_size.busyFolderTools, m_size.tools);
        const qint64 stride = busy > 0 ? qMax<qint64>(1, m_size.tools / busy) : 0;
        BatchInsert tools(m_db, QStringLiteral("Tools"),
                          {QStringLiteral("ID"), QStringLiteral("Type"), QStringLiteral("Location"),
                           QStringLiteral("Manufacturer"), QStringLiteral("PartNumber"),
                           QStringLiteral("Description"), QStringLiteral("PricePer"), QStringLiteral("Out")},
                          kRowsPerStatement);
        QVector<qint64> out;
        qint64 inBusy = 0;
        for (qint64 id = 1; id <= m_size.tools; ++id) {
            const bool toBusy = stride > 0 && (id - 1) % stride == 0 && inBusy < busy;
            inBusy += toBusy ? 1 : 0;
            const qint64 type = toBusy ? busyType : quietFolder(types, busyType);
            const qint64 location = locations.at(m_random.between(0, locations.size() - 1));
            const bool isOut = m_random.chance(10);
            if (isOut)
                out.append(id);
            const qint64 noun = m_random.between(0, countOf(kItemNouns) - 1);
            const QString description =
                QStringLiteral("%1 %2").arg(text(kItemNouns[noun]), text(m_random.pick(kItemSizes)));
            if (!tools.add(
                    {id, type, location, text(m_random.pick(kManufacturers)),
                     QStringLiteral("T-%1").arg(id, 6, 10, QLatin1Char('0')), description,
                     Money::fromUnits(m_random.between(1, 20000) * (Money::UnitsPerWhole / 100)).toSql(),
                     isOut ? 1 : 0}))
                return fail(tools.error());
            ++m_figures.tools;
        }
        if (!tools.flush())
            return fail(tools.error());

        QVector<QPair<qint64, qint64>> jobs;
        if (!keysOf(QStringLiteral("SELECT JobNo, 0 FROM Job ORDER BY JobNo"), &jobs))
            return false;
        QVector<qint64> overheads;
        for (const Operation &operation : std::as_const(m_operations))
            if (kOperations[operation.spec].stage == Stage::Overhead)
                overheads.append(operation.id);
        BatchInsert checkOuts(m_db, QStringLiteral("CheckOutIn"),
                              {QStringLiteral("Tool_Id"), QStringLiteral("JobOrOH"),
                               QStringLiteral("LineItemTypeID"), QStringLiteral("Employee"),
                               QStringLiteral("DateOut"), QStringLiteral("DateIn"), QStringLiteral("Active")},
                              kRowsPerStatement);
        const qint64 days = qMax(1, m_size.days);
        const qint64 history = qMax<qint64>(0, m_size.toolCheckOuts - out.size());
        for (qint64 i = 0; i < history + out.size(); ++i) {
            const bool active = i >= history;
            const qint64 tool = active ? out.at(i - history) : m_random.between(1, m_size.tools);
            const qint64 day = active ? days : days * i / qMax<qint64>(1, history);
            const QDateTime taken(m_size.firstDay.addDays(day), QTime(7 + int(m_random.between(0, 9)), 0));
            const bool overhead = !overheads.isEmpty() && (jobs.isEmpty() || m_random.chance(20));
            const qint64 number =
                overhead ? overheads.at(m_random.between(0, overheads.size() - 1))
                         : (jobs.isEmpty() ? 0 : jobs.at(m_random.between(0, jobs.size() - 1)).first);
            if (!checkOuts.add(
                    {tool, number, overhead ? 5 : 4,
                     m_activeEmployees.at(m_random.between(0, m_activeEmployees.size() - 1)),
                     taken.toString(Qt::ISODate).replace(u'T', u' '),
                     active ? QVariant(QMetaType::fromType<QString>())
                            : QVariant(taken.addSecs(3600 * 6).toString(Qt::ISODate).replace(u'T', u' ')),
                     active ? 1 : 0}))
                return fail(checkOuts.error());
            ++m_figures.toolCheckOuts;
        }
        return checkOuts.flush() || fail(checkOuts.error());
    }

    // ------------------------------------------------------------------ jobs and time

    QString poNumber(Customer &customer) {
        const qint64 n = customer.poNext++;
        switch (customer.poStyle) {
        case 0:
            return QStringLiteral("PO-%1").arg(customer.id * 100000 + n);
        case 1:
            return QStringLiteral("45%1").arg(customer.id * 1000000 + n, 8, 10, QLatin1Char('0'));
        default:
            return QStringLiteral("%1%2-%3")
                .arg(customer.initials)
                .arg(customer.id)
                .arg(n, 5, 10, QLatin1Char('0'));
        }
    }

    // The employee's sign-in period on a day, queued the first time it is asked for.
    QPair<qint64, qint64> signIn(KeyedInsert &signIns, qint64 empId, const QDate &day) {
        const QPair<qint64, qint64> key(empId, day.toJulianDay());
        if (!m_signIns.contains(key) && !m_newSignIns.contains(key)) {
            m_newSignIns.insert(
                key, signIns.add({empId, isoMoment(day, 5 * 60 + 50), isoMoment(day, 18 * 60 + 10)}));
            ++m_figures.signIns;
        }
        return key;
    }

    // A row of a job's routing or time, queued until the job (and the sign-in period) has its key.
    struct QueuedRow {
        qsizetype job = 0; // the job's place among the queued jobs
        QPair<qint64, qint64> signIn;
        QVariantList values;
    };
    static constexpr int kJobNoColumn = 0;        // of a JobOper row
    static constexpr int kTimeJobNoColumn = 1;    // of a TimeLog row
    static constexpr int kTimeSignIdColumn = 13;  // of a TimeLog row
    static constexpr qsizetype kJobsQueued = 512; // jobs written at a time

    // Writes the queued jobs and sign-in periods, then the rows that point at them.
    // The planned order: new unshipped jobs of one customer under one PO number, their operations
    // from the catalogue in turn, and on each operation its entries, four two-hour entries a day
    // from 08:00, so the entries of a job run on from one operation to the next within its dates.
    bool scheduledOrder() {
        if (m_size.scheduledJobs <= 0 || m_customers.isEmpty() || m_operations.isEmpty())
            return true;
        const qint64 customer = m_customers.first().id;
        RowInsert jobs(m_db, QStringLiteral("Job"), QStringLiteral("JobNo"),
                       {QStringLiteral("CustID"), QStringLiteral("PONo"), QStringLiteral("PartNo"),
                        QStringLiteral("Description"), QStringLiteral("Quantity"), QStringLiteral("JobDateIn"),
                        QStringLiteral("JobDueDate"), QStringLiteral("Shipped")});
        BatchInsert operations(m_db, QStringLiteral("JobOper"),
                               {QStringLiteral("JobNo"), QStringLiteral("SeqNo"), QStringLiteral("OperNo"),
                                QStringLiteral("EstOper"), QStringLiteral("Status"), QStringLiteral("OperLocated")},
                               kRowsPerStatement);
        BatchInsert entries(m_db, QStringLiteral("JobOperSchedule"),
                            {QStringLiteral("JobNo"), QStringLiteral("SeqNo"), QStringLiteral("OperNo"),
                             QStringLiteral("Description"), QStringLiteral("TextAlign"), QStringLiteral("StartDate"),
                             QStringLiteral("StartTime"), QStringLiteral("EndDate"), QStringLiteral("EndTime")},
                            kRowsPerStatement);
        const QDate first = m_today.addDays(-3);
        for (int j = 0; j < m_size.scheduledJobs; ++j) {
            const QDate in = first.addDays(j % 5);
            const QDate due = in.addDays(35);
            const auto jobNo = jobs.add({customer, text("SCHED-1"), QStringLiteral("SP-%1").arg(j + 1),
                                         text("Planned bracket"), 10 + j, isoDate(in), isoDate(due), 0});
            if (!jobNo)
                return fail(jobs.error());
            ++m_figures.scheduledJobs;
            int slot = 0;
            for (int o = 0; o < m_size.scheduledOperations; ++o) {
                const Operation &operation = m_operations.at((j + o) % m_operations.size());
                if (!operations.add({*jobNo, o + 1, operation.id, 1.5 + o % 4, text("A"), o % 7 == 0 ? 1 : 0}))
                    return fail(operations.error());
                ++m_figures.scheduledJobOperations;
                for (int e = 0; e < m_size.scheduledEntries; ++e, ++slot) {
                    static const char *const starts[] = {"08:00 AM", "10:00 AM", "01:00 PM", "03:00 PM"};
                    static const char *const ends[] = {"10:00 AM", "12:00 PM", "03:00 PM", "05:00 PM"};
                    const QDate day = in.addDays(slot / 4);
                    const QString start = text(starts[slot % 4]);
                    const QString end = text(ends[slot % 4]);
                    if (!entries.add({*jobNo, o + 1, operation.id, QStringLiteral("Step %1").arg(e + 1), 3,
                                      isoDate(day), start, isoDate(day), end}))
                        return fail(entries.error());
                    ++m_figures.scheduleEntries;
                }
            }
        }
        if (!operations.flush())
            return fail(operations.error());
        if (!entries.flush())
            return fail(entries.error());
        m_figures.scheduledCustomer = customer;
        return true;
    }

    bool writeQueued(KeyedInsert &jobs, KeyedInsert &signIns, BatchInsert &operations, BatchInsert &timeLog) {
        const auto jobNos = jobs.flush();
        if (!jobNos)
            return fail(jobs.error());
        const auto signIds = signIns.flush();
        if (!signIds)
            return fail(signIns.error());
        for (auto i = m_newSignIns.cbegin(); i != m_newSignIns.cend(); ++i)
            m_signIns.insert(i.key(), signIds->at(i.value()));
        m_newSignIns.clear();
        for (QueuedRow &row : m_queuedOperations) {
            row.values[kJobNoColumn] = jobNos->at(row.job);
            if (!operations.add(row.values))
                return fail(operations.error());
        }
        m_queuedOperations.clear();
        for (QueuedRow &row : m_queuedTime) {
            row.values[kTimeJobNoColumn] = jobNos->at(row.job);
            row.values[kTimeSignIdColumn] = m_signIns.value(row.signIn);
            if (!timeLog.add(row.values))
                return fail(timeLog.error());
        }
        m_queuedTime.clear();
        return true;
    }

    qint64 worker() {
        // Now and then a record belongs to someone who has since left.
        if (m_employees.size() > m_activeEmployees.size() && m_random.chance(5))
            return m_employees.at(m_random.between(0, m_employees.size() - 1)).id;
        return m_activeEmployees.at(m_random.between(0, m_activeEmployees.size() - 1));
    }

    struct TimeRecord {
        qint64 empId = 0;
        QDate day;
        int startMinute = 0;
        qint64 hours = 0; // hundredths
        qint64 parts = 0;
        qint64 scrap = 0;
        bool rework = false;
        bool suspended = false;
    };

    bool jobs() {
        KeyedInsert insert(
            m_db, QStringLiteral("Job"), QStringLiteral("JobNo"),
            {QStringLiteral("PONo"),           QStringLiteral("EstNo"),        QStringLiteral("CustID"),
             QStringLiteral("PartNo"),         QStringLiteral("Description"),  QStringLiteral("Quantity"),
             QStringLiteral("QtyQuotedPrice"), QStringLiteral("JobDateIn"),    QStringLiteral("JobDueDate"),
             QStringLiteral("OrderRequired"),  QStringLiteral("JobShopRate"),  QStringLiteral("OneShopRate"),
             QStringLiteral("TotalHours"),     QStringLiteral("JobShopCost"),  QStringLiteral("InvoiceEach"),
             QStringLiteral("InvoiceTotal"),   QStringLiteral("Shipped"),      QStringLiteral("shipdate"),
             QStringLiteral("Material"),       QStringLiteral("TravelerNotes")},
            1); // the PO numbers differ
        BatchInsert operations(m_db, QStringLiteral("JobOper"),
                               {QStringLiteral("JobNo"), QStringLiteral("SeqNo"), QStringLiteral("OperNo"),
                                QStringLiteral("OperTime_Amount"), QStringLiteral("OperShopRate"),
                                QStringLiteral("EstOper"), QStringLiteral("Status")},
                               kRowsPerStatement);
        BatchInsert timeLog(
            m_db, QStringLiteral("TimeLog"),
            {QStringLiteral("EmpID"), QStringLiteral("JobNo"), QStringLiteral("OperNo"),
             QStringLiteral("CotrNo"), QStringLiteral("Status"), QStringLiteral("StartDate"),
             QStringLiteral("SuspDate"), QStringLiteral("FinishDate"), QStringLiteral("AccumTime"),
             QStringLiteral("PartsQty"), QStringLiteral("PartsScrap"), QStringLiteral("PartsFlag"),
             QStringLiteral("ReworkFlag"), QStringLiteral("SignID"), QStringLiteral("SupervID")},
            kRowsPerStatement);
        KeyedInsert signIns(m_db, QStringLiteral("Sign_In"), QStringLiteral("ID"),
                            {QStringLiteral("EmpID"), QStringLiteral("Sign_In"), QStringLiteral("Sign_Out")},
                            2); // one period an employee a day

        const qint64 days = qMax(1, m_size.days);
        qint64 adHocParts = 0;
        qint64 quotedBefore = 0; // estimates dated on or before the job's day (both come in date order)
        for (qint64 i = 0; i < m_size.jobs; ++i) {
            const QDate dateIn = m_size.firstDay.addDays(days * i / qMax<qint64>(1, m_size.jobs));
            // A repeat order of a part quoted before, or a part made once without a quote.
            while (quotedBefore < m_parts.size() && m_parts.at(quotedBefore).quoted <= dateIn)
                ++quotedBefore;
            Part adHoc;
            const Part *part = nullptr;
            if (quotedBefore > 0 && m_random.chance(85)) {
                part = &m_parts.at(m_random.between(0, quotedBefore - 1));
            } else {
                adHoc = newPart(m_size.estimates + adHocParts++, dateIn);
                part = &adHoc;
            }
            static const int factors[] = {1, 1, 1, 2, 2, 5};
            const qint64 quantity = m_random.chance(20) ? qMax<qint64>(1, part->quantity / 2)
                                                        : part->quantity * m_random.pick(factors);
            const QDate due = dateIn.addDays(m_random.between(14, 60));
            const QDate shipped = due.addDays(m_random.between(-10, 7));
            const bool isShipped = shipped < m_today;
            const QDate workEnd = isShipped ? shipped : m_today;
            const qint64 window = qMax<qint64>(1, dateIn.daysTo(workEnd));
            // How far along the routing the job is: done steps, then the one being worked on.
            qint64 doneSteps = part->route.size();
            bool current = false;
            if (!isShipped) {
                const qint64 elapsed = qMax<qint64>(0, dateIn.daysTo(m_today));
                const qint64 planned = qMax<qint64>(1, dateIn.daysTo(shipped));
                doneSteps = qMin<qint64>(part->route.size(), part->route.size() * elapsed / planned);
                current = doneSteps < part->route.size() && elapsed > 0;
            }
            const qint64 workedSteps = doneSteps + (current ? 1 : 0);

            // The time records, step by step in routing order, spread over the days worked.
            QVector<QVector<TimeRecord>> records(part->route.size());
            QVector<qint64> actual(part->route.size(), 0);
            QVector<qint64> inHouse;
            for (qint64 s = 0; s < workedSteps; ++s)
                if (plannedHours(part->route.at(s), quantity) > 0)
                    inHouse.append(s);
            const int average = qMax(0, m_size.timeRecordsPerJob);
            qint64 recordCount = 0;
            if (average > 0 && !inHouse.isEmpty()) {
                recordCount = m_random.between(qMax(1, average / 2), average + average / 2);
                if (!isShipped)
                    recordCount =
                        qMax<qint64>(1, recordCount * workedSteps / qMax<qint64>(1, part->route.size()));
            }
            for (qint64 r = 0; r < recordCount; ++r) {
                const qint64 s = inHouse.at(r * inHouse.size() / recordCount);
                TimeRecord record;
                record.empId = worker();
                record.day = dateIn.addDays(window * r / recordCount);
                record.hours = m_random.between(25, 800);
                record.startMinute = int(6 * 60 + m_random.between(0, 12 * 60 - record.hours * 60 / 100));
                record.rework = m_random.chance(2);
                record.scrap = m_random.chance(3) ? m_random.between(1, 3) : 0;
                actual[s] += record.hours;
                records[s].append(record);
            }
            for (qint64 s = 0; s < workedSteps; ++s) {
                QVector<TimeRecord> &stepRecords = records[s];
                if (stepRecords.isEmpty())
                    continue;
                if (s < doneSteps)
                    stepRecords.last().parts = quantity; // the last stretch reports the step's parts
                else
                    stepRecords.last().suspended = true;
            }
            if (average == 0) {
                // Without time records the steps' hours come from the plan, a little over or under.
                for (qint64 s = 0; s < workedSteps; ++s) {
                    const qint64 planned = plannedHours(part->route.at(s), quantity);
                    actual[s] = planned * m_random.between(80, 130) / 100;
                    if (s >= doneSteps)
                        actual[s] = actual[s] * m_random.between(10, 90) / 100;
                }
            }
            qint64 totalHours = 0;
            for (const qint64 hours : actual)
                totalHours += hours;

            const Money rate = dollars(85);
            const Money priceEach = Generator::priceEach(*part, quantity);
            const Money shopCostEach = rate.multiply(double(totalHours) / 100.0).divide(quantity);
            Customer &customer = m_customers[part->customer];
            const QString po = poNumber(customer);
            const qsizetype job =
                insert.add({po,
                            part->estNo ? QVariant(part->estNo) : QVariant(),
                            customer.id,
                            part->partNo,
                            part->description,
                            quantity,
                            priceEach.toSql(),
                            isoDate(dateIn),
                            isoDate(due),
                            m_random.chance(70) ? 1 : 0,
                            rate.toSql(),
                            1,
                            hoursValue(totalHours),
                            shopCostEach.toSql(),
                            priceEach.toSql(),
                            priceEach.multiply(double(quantity)).toSql(),
                            isShipped ? 1 : 0,
                            isShipped ? QVariant(isoDate(shipped)) : QVariant(),
                            part->material,
                            m_random.chance(15) ? QVariant(text(m_random.pick(kSpecNotes))) : QVariant()});
            ++m_figures.jobs;
            m_figures.shippedJobs += isShipped ? 1 : 0;

            for (qint64 s = 0; s < part->route.size(); ++s) {
                const RouteStep &step = part->route.at(s);
                QVariant status;
                if (s < doneSteps)
                    status = text(JobOperStatus::Finished);
                else if (s == doneSteps && current)
                    status =
                        text(records[s].isEmpty() || !records[s].last().suspended ? JobOperStatus::Active
                                                                                  : JobOperStatus::Suspended);
                const qint64 operNo = m_operations.at(step.operation).id;
                m_queuedOperations.append(
                    {job,
                     {},
                     {QVariant(), (s + 1) * 10, operNo, hoursValue(actual[s]), rateOf(step).toSql(),
                      hoursValue(plannedHours(step, quantity)), status}});
                ++m_figures.jobOperations;
                for (const TimeRecord &record : records[s]) {
                    const QPair<qint64, qint64> period = signIn(signIns, record.empId, record.day);
                    const QString start = isoMoment(record.day, record.startMinute);
                    const QString end =
                        isoMoment(record.day, record.startMinute + int(record.hours * 60 / 100));
                    m_queuedTime.append(
                        {job,
                         period,
                         {record.empId, QVariant(), operNo, QVariant(),
                          text(record.suspended ? TimeStatus::Suspended : TimeStatus::Finished), start,
                          record.suspended ? QVariant(end) : QVariant(),
                          record.suspended ? QVariant() : QVariant(end), hoursValue(record.hours),
                          record.parts, record.scrap, record.parts > 0 ? 1 : 0, record.rework ? 1 : 0,
                          QVariant(), QVariant()}});
                    ++m_figures.timeRecords;
                }
            }
            if (insert.queued() >= kJobsQueued && !writeQueued(insert, signIns, operations, timeLog))
                return false;
        }
        if (!writeQueued(insert, signIns, operations, timeLog))
            return false;
        if (!operations.flush())
            return fail(operations.error());
        return timeLog.flush() || fail(timeLog.error());
    }

    QSqlDatabase m_db;
    ShopSize m_size;
    Random m_random;
    QDate m_today; // the day the shop's history reaches
    ShopFigures m_figures;
    QVector<Operation> m_operations;
    QVector<qint64> m_shifts;
    QVector<Customer> m_customers;
    QVector<Employee> m_employees;
    QVector<qint64> m_activeEmployees;
    QVector<Part> m_parts;
    QVector<QPair<qint64, QString>> m_vendors; // key and company
    QHash<QPair<qint64, qint64>, qint64> m_signIns;       // (employee, day) to the period's key
    QHash<QPair<qint64, qint64>, qsizetype> m_newSignIns; // to its place among the queued periods
    QVector<QueuedRow> m_queuedOperations;
    QVector<QueuedRow> m_queuedTime;
    QString m_error;
};

// Settings of a SQLite connection while the shop goes in, put back afterwards: a page cache
// large enough that one transaction of this size never spills to the journal before it
// commits, and temporary files in memory, since each statement of many rows keeps a statement
// journal. A server manages its own memory; nothing is set there.
class BulkLoad {
public:
    explicit BulkLoad(const QSqlDatabase &db) : m_db(db) {
        if (EngineOf(db) != Engine::SQLite)
            return;
        for (const char *pragma : {"cache_size", "temp_store"}) {
            QSqlQuery q(m_db);
            if (q.exec(QStringLiteral("PRAGMA %1").arg(text(pragma))) && q.next())
                m_previous.append({text(pragma), q.value(0).toLongLong()});
        }
        set(QStringLiteral("cache_size"), -512 * 1024); // KiB
        set(QStringLiteral("temp_store"), 2);           // memory
    }
    ~BulkLoad() {
        for (const auto &[pragma, value] : m_previous)
            set(pragma, value);
    }
    BulkLoad(const BulkLoad &) = delete;
    BulkLoad &operator=(const BulkLoad &) = delete;

private:
    void set(const QString &pragma, qint64 value) {
        QSqlQuery(m_db).exec(QStringLiteral("PRAGMA %1 = %2").arg(pragma).arg(value));
    }

    QSqlDatabase m_db;
    QList<QPair<QString, qint64>> m_previous;
};

} // namespace

bool GenerateShop(QSqlDatabase db, const ShopSize &size, ShopFigures *figures, QString *error) {
    BulkLoad bulkLoad(db);
    Transaction transaction(db);
    if (!transaction.isActive()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    Generator generator(db, size);
    if (!generator.run()) {
        if (error)
            *error = generator.error();
        return false;
    }
    if (!transaction.commit()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    if (figures)
        *figures = generator.figures();
    return true;
}
