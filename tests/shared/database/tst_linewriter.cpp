// The line writer over the two kinds of line table: counter-keyed operations (EstOper, key ID) and
// item-numbered fixed costs (EstMiscCost, key ItemNo). Estimate 1 is written; estimate 2 holds
// lines under the same item numbers and must never change.
#include "LineWriter.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QtTest>

namespace {
constexpr qint64 kEstimate = 1;
constexpr qint64 kOther = 2;

// A line is an item number and a value: SeqNo and OperNo of an operation, ItemNo and Quantity of
// a fixed cost.
struct Kind {
    LineTable table;
    QString itemColumn;
    QString valueColumn;
};

Kind kind(const QString &name) {
    if (name == QLatin1String("EstOper"))
        return {{QStringLiteral("EstOper"),
                 QStringLiteral("EstNo"),
                 QStringLiteral("ID"),
                 true,
                 {QStringLiteral("SeqNo"), QStringLiteral("OperNo")}},
                QStringLiteral("SeqNo"),
                QStringLiteral("OperNo")};
    return {{QStringLiteral("EstMiscCost"),
             QStringLiteral("EstNo"),
             QStringLiteral("ItemNo"),
             false,
             {QStringLiteral("Quantity")}},
            QStringLiteral("ItemNo"),
            QStringLiteral("Quantity")};
}

QString lineText(const QVariant &item, const QVariant &value) {
    return QStringLiteral("%1=%2").arg(item.toLongLong()).arg(value.toDouble());
}
} // namespace

class TestLineWriter : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesOnlyWhatChanged_data();
    void writesOnlyWhatChanged();
    void failureLeavesTheDatabaseAsItWas_data();
    void failureLeavesTheDatabaseAsItWas();

private:
    // Stores the lines of a parent as "item=value" and gives their keys in that order.
    QList<qint64> seed(const Kind &k, qint64 parent, const QStringList &lines) const;
    // The parent's lines as "item=value", by item number.
    QStringList lines(const Kind &k, qint64 parent) const;
    // Every row of the table, every column, for comparing the whole table before and after.
    QStringList everything(const Kind &k) const;
    // The rows as the window would hold them, from a list of:
    //   "1"     the stored line at index 1 as it was read
    //   "1=75"  the stored line at index 1, its value now 75
    //   "+4=40" a new line, item number 4, value 40
    QList<LineRow> rows(const Kind &k, const QStringList &entries, const QList<qint64> &stored,
                        const QStringList &storedLines) const;

    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestLineWriter::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void TestLineWriter::cleanup() {
    m_folder.reset();
}

QList<qint64> TestLineWriter::seed(const Kind &k, qint64 parent, const QStringList &entries) const {
    QList<qint64> keys;
    for (const QString &line : entries) {
        const qint64 item = line.section(u'=', 0, 0).toLongLong();
        const qint64 value = line.section(u'=', 1).toLongLong();
        const QString sql = QStringLiteral("INSERT INTO %1 (EstNo, %2, %3) VALUES (?, ?, ?)")
                                .arg(k.table.table, k.itemColumn, k.valueColumn);
        if (k.table.counterKey) {
            keys << m_folder->insert(sql, {parent, item, value}, k.table.keyColumn);
        } else {
            m_folder->exec(sql, {parent, item, value});
            keys << item;
        }
    }
    return keys;
}

QStringList TestLineWriter::lines(const Kind &k, qint64 parent) const {
    QSqlQuery query = m_folder->exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE EstNo = ? ORDER BY %1, %4")
                                         .arg(k.itemColumn, k.valueColumn, k.table.table, k.table.keyColumn),
                                     {parent});
    QStringList found;
    while (query.next())
        found << lineText(query.value(0), query.value(1));
    return found;
}

QStringList TestLineWriter::everything(const Kind &k) const {
    QSqlQuery query = m_folder->exec(
        QStringLiteral("SELECT * FROM %1 ORDER BY EstNo, %2").arg(k.table.table, k.table.keyColumn));
    QStringList found;
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << (query.isNull(i) ? QStringLiteral("null") : query.value(i).toString());
        found << row.join(u'|');
    }
    return found;
}

QList<LineRow> TestLineWriter::rows(const Kind &k, const QStringList &entries, const QList<qint64> &stored,
                                    const QStringList &storedLines) const {
    QList<LineRow> made;
    for (const QString &entry : entries) {
        LineRow row;
        const QString target = entry.section(u'=', 0, 0);
        QString line;
        if (target.startsWith(u'+')) {
            line = target.mid(1) + u'=' + entry.section(u'=', 1);
            row.key = k.table.counterKey ? 0 : target.mid(1).toLongLong();
        } else {
            const int index = target.toInt();
            row.stored = true;
            row.key = stored.at(index);
            line = storedLines.at(index);
            if (entry.contains(u'='))
                line = line.section(u'=', 0, 0) + u'=' + entry.section(u'=', 1);
        }
        const qint64 item = line.section(u'=', 0, 0).toLongLong();
        const qint64 value = line.section(u'=', 1).toLongLong();
        row.values = k.table.counterKey ? QVariantList{item, value} : QVariantList{value};
        made << row;
    }
    return made;
}

void TestLineWriter::writesOnlyWhatChanged_data() {
    QTest::addColumn<QString>("table");
    // Indices of estimate 1's stored lines; "other 2" is estimate 2's line at index 2.
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("expected");
    // Estimate 1 holds 1=10, 2=20, 3=30; estimate 2 holds 1=11, 2=21, 9=91.
    for (const char *table : {"EstOper", "EstMiscCost"}) {
        auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", table, name) << QString::fromLatin1(table);
        };
        row("nothing changed") << QStringList{} << QStringList{"0", "1", "2"}
                               << QStringList{"1=10", "2=20", "3=30"};
        row("one removed") << QStringList{"1"} << QStringList{"0", "2"} << QStringList{"1=10", "3=30"};
        row("all removed") << QStringList{"0", "1", "2"} << QStringList{} << QStringList{};
        row("kept and changed") << QStringList{} << QStringList{"0=15", "1", "2=35"}
                                << QStringList{"1=15", "2=20", "3=35"};
        row("new lines") << QStringList{} << QStringList{"0", "1", "2", "+4=40", "+5=50"}
                         << QStringList{"1=10", "2=20", "3=30", "4=40", "5=50"};
        row("removed, changed and new")
            << QStringList{"0"} << QStringList{"+4=40", "1=25", "2"} << QStringList{"2=25", "3=30", "4=40"};
        row("removed and added again under its item number")
            << QStringList{"1"} << QStringList{"0", "2", "+2=99"} << QStringList{"1=10", "2=99", "3=30"};
        row("another estimate's line among the removed")
            << QStringList{"other 2"} << QStringList{"0", "1", "2"} << QStringList{"1=10", "2=20", "3=30"};
    }
}

void TestLineWriter::writesOnlyWhatChanged() {
    QFETCH(QString, table);
    QFETCH(QStringList, removed);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, expected);

    const Kind k = kind(table);
    const QStringList storedLines{"1=10", "2=20", "3=30"};
    const QList<qint64> stored = seed(k, kEstimate, storedLines);
    const QList<qint64> others = seed(k, kOther, {"1=11", "2=21", "9=91"});
    const QStringList othersBefore = lines(k, kOther);
    QList<qint64> removedKeys;
    for (const QString &r : removed)
        removedKeys << (r.startsWith(QLatin1String("other ")) ? others.at(r.mid(6).toInt())
                                                              : stored.at(r.toInt()));
    const QList<LineRow> written = this->rows(k, rows, stored, storedLines);

    QList<qint64> keys{-1};
    QString error;
    {
        Transaction transaction(m_folder->db());
        QVERIFY2(WriteLines(m_folder->db(), k.table, kEstimate, removedKeys, written, &keys, &error),
                 qPrintable(error));
        QVERIFY(transaction.commit());
    }
    QCOMPARE(lines(k, kEstimate), expected);
    QCOMPARE(lines(k, kOther), othersBefore);

    // Each row's key, in order: a stored line keeps its own (whatever hangs on it stays attached),
    // a new counter line gets a number never handed out before, and each key holds its row.
    QCOMPARE(keys.size(), written.size());
    const qint64 highest = std::max(*std::max_element(stored.cbegin(), stored.cend()),
                                    *std::max_element(others.cbegin(), others.cend()));
    for (qsizetype i = 0; i < written.size(); ++i) {
        const LineRow &row = written.at(i);
        if (row.stored || !k.table.counterKey)
            QCOMPARE(keys.at(i), row.key);
        else
            QVERIFY2(keys.at(i) > highest, qPrintable(rows.at(i)));
        QSqlQuery line =
            m_folder->exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE EstNo = ? AND %4 = ?")
                               .arg(k.itemColumn, k.valueColumn, k.table.table, k.table.keyColumn),
                           {kEstimate, keys.at(i)});
        QVERIFY2(line.next(), qPrintable(rows.at(i)));
        const QString item = k.table.counterKey ? row.values.at(0).toString() : QString::number(row.key);
        QCOMPARE(lineText(line.value(0), line.value(1)), lineText(item, row.values.last()));
    }
}

void TestLineWriter::failureLeavesTheDatabaseAsItWas_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("cause");
    // Each writes a removal, a change and a first new line before the failing row.
    QTest::newRow("EstOper: second insert refused")
        << "EstOper" << QStringList{"0=15", "+4=40", "+5=50"} << "refused";
    QTest::newRow("EstMiscCost: second insert a duplicate item number")
        << "EstMiscCost" << QStringList{"0=15", "+4=40", "+1=50"} << "duplicate";
    // A line another workstation deleted meanwhile cannot take the change made to it.
    QTest::newRow("EstOper: changed line deleted meanwhile")
        << "EstOper" << QStringList{"0=15", "+4=40", "1=25"} << "gone";
    QTest::newRow("EstMiscCost: changed line deleted meanwhile")
        << "EstMiscCost" << QStringList{"0=15", "+4=40", "1=25"} << "gone";
}

void TestLineWriter::failureLeavesTheDatabaseAsItWas() {
    QFETCH(QString, table);
    QFETCH(QStringList, rows);
    QFETCH(QString, cause);

    const Kind k = kind(table);
    const QStringList storedLines{"1=10", "2=20", "3=30"};
    const QList<qint64> stored = seed(k, kEstimate, storedLines);
    seed(k, kOther, {"1=11", "2=21"});
    QString error;
    if (cause == QLatin1String("refused"))
        QVERIFY2(RefuseWrites(m_folder->db(), k.table.table, QStringLiteral("INSERT"),
                              QStringLiteral("no fifth operation"), QStringLiteral("NEW.SeqNo = 5"), &error),
                 qPrintable(error));
    if (cause == QLatin1String("gone"))
        m_folder->exec(
            QStringLiteral("DELETE FROM %1 WHERE EstNo = ? AND %2 = ?").arg(k.table.table, k.table.keyColumn),
            {kEstimate, stored.at(1)});
    const QStringList before = everything(k);

    {
        Transaction transaction(m_folder->db());
        QVERIFY(transaction.isActive());
        QVERIFY(!WriteLines(m_folder->db(), k.table, kEstimate, {stored.at(2)},
                            this->rows(k, rows, stored, storedLines), nullptr, &error));
        QVERIFY(!error.isEmpty());
        if (cause == QLatin1String("refused"))
            QVERIFY2(error.contains(QStringLiteral("no fifth operation")), qPrintable(error));
        // Left unfinished: the caller's transaction rolls back as it goes.
    }
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
    QCOMPARE(everything(k), before);
}

QTEST_MAIN(TestLineWriter)
#include "tst_linewriter.moc"
