// What the crib's explorer and find window read: the folder trees, each view's rows with their keys,
// pictures and cells, the folder paths and the search with its stop flag.
#include "CribRules.h"
#include "CribShop.h"
#include "DateText.h"
#include "TestProgramFolder.h"

#include <QtTest>

using namespace Crib;

namespace {

QStringList keys(const QList<CribRow> &rows) {
    QStringList list;
    for (const CribRow &row : rows)
        list << row.key;
    return list;
}

QStringList texts(const QList<FoundRow> &rows) {
    QStringList list;
    for (const FoundRow &row : rows)
        list << row.row.key + QLatin1Char(' ') + row.row.text;
    return list;
}

QList<FoundRow> find(const TestProgramFolder &folder, const QString &pattern, const QString &mode,
                     bool *ok = nullptr, QString *error = nullptr) {
    CribSearch search([&folder] { return folder.db(); });
    QList<FoundRow> rows;
    const bool found = search.Find(
        pattern, mode, [&](const FoundRow &row) { rows << row; }, {}, error);
    if (ok)
        *ok = found;
    return rows;
}

} // namespace

class TestCribRules : public QObject {
    Q_OBJECT

private slots:
    void folderTree_data() {
        QTest::addColumn<QStringList>("folders"); // "ID Parent Description"
        QTest::addColumn<QStringList>("tree");    // "ID:depth" in the order shown

        QTest::newRow("empty") << QStringList() << QStringList();
        QTest::newRow("two levels, each level by description")
            << QStringList{"1 0 Cutting", "3 1 Mills", "2 1 Drills", "4 0 Abrasives"}
            << QStringList{"4:1", "1:1", "2:2", "3:2"};
        QTest::newRow("missing parent leaves the folder and what is under it out")
            << QStringList{"1 0 Cutting", "2 99 Lost", "3 2 Under lost"} << QStringList{"1:1"};
        QTest::newRow("cycle is never shown")
            << QStringList{"1 0 Cutting", "2 3 Loop A", "3 2 Loop B", "4 4 Self"} << QStringList{"1:1"};
        QTest::newRow("IDs beyond 16 bits")
            << QStringList{"40000 0 Big", "70000 40000 Bigger"} << QStringList{"40000:1", "70000:2"};
    }

    void folderTree() {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, tree);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        for (const QString &line : folders) {
            const QStringList parts = line.split(QLatin1Char(' '));
            folder.exec(
                QStringLiteral("INSERT INTO Types (ID, Parent, Description) VALUES (?, ?, ?)"),
                {parts.at(0).toLongLong(), parts.at(1).toLongLong(), parts.mid(2).join(QLatin1Char(' '))});
        }
        QString error;
        const auto read = ReadFolderTree(folder.db(), FolderTable::Types, &error);
        QVERIFY2(read, qPrintable(error));
        QStringList shown;
        for (const FolderEntry &entry : *read)
            shown << QStringLiteral("%1:%2").arg(entry.id).arg(entry.depth);
        QCOMPARE(shown, tree);
        // The path of a folder in a cycle ends instead of going round.
        CribSearch search([&folder] { return folder.db(); });
        search.Searching = true;
        QVERIFY(search.GetFolderPath(2, false));
    }

    void folderRows_data() {
        QTest::addColumn<bool>("location");
        QTest::addColumn<qint64>("folderId");
        QTest::addColumn<QStringList>("rows"); // key, image, text and cells joined by "|"

        const QStringList drills{
            "r4|6|1/4 Drill|D-250|..\\Drills|..\\Drawer 3|Acme|",
            "r5|6|1/4 Drill|D-250|..\\Drills|..\\Drawer 3|Acme|",
            "co1|1|1/4 Drill|D-250|..\\Drills|..\\Drawer 3|Acme|17",
            "co2|1|1/4 Drill|D-250|..\\Drills|..\\Drawer 3|Acme|17",
        };
        QTest::newRow("type root lists the top folders only")
            << false << qint64(0) << QStringList{"t1|3|Cutting"};
        QTest::newRow("type folder lists its sub-folders")
            << false << qint64(1) << QStringList{"t2|3|Drills", "t3|3|Mills"};
        QTest::newRow("tools in the crib, then those out") << false << qint64(2) << drills;
        QTest::newRow("location root") << true << qint64(0) << QStringList{"l1|3|Crib A"};
        QTest::newRow("location folder") << true << qint64(1) << QStringList{"l2|3|Drawer 3"};
        QTest::newRow("location with tools") << true << qint64(2) << drills;
        QTest::newRow("empty folder") << false << qint64(3) << QStringList();
    }

    void folderRows() {
        QFETCH(bool, location);
        QFETCH(qint64, folderId);
        QFETCH(QStringList, rows);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        AddCribShop(folder);
        QString error;
        const auto read = ReadFolderRows(folder.db(), location ? FolderTable::Locations : FolderTable::Types,
                                         folderId, &error);
        QVERIFY2(read, qPrintable(error));
        QStringList shown;
        for (const CribRow &row : *read)
            shown << (QStringList{row.key, QString::number(row.image), row.text} + row.cells)
                         .join(QLatin1Char('|'));
        QCOMPARE(shown, rows);
    }

    // A tool out without an active check-out is in neither folder view; one with two active
    // check-outs is listed once, with the latest one's employee; a tool missing a folder is left out.
    void checkedOutToolsListOnce() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        AddCribShop(folder);
        folder.exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus) VALUES "
                                   "(18, 'Bo', 'Lund', 'Active')"));
        folder.exec(
            QStringLiteral("INSERT INTO CheckOutIn (ID, Tool_Id, JobOrOH, LineItemTypeID, Employee, DateOut, "
                           "Active) VALUES (3, 1, 100, 4, 18, '2024-03-05 07:00:00', 1)"));
        folder.exec(QStringLiteral("UPDATE CheckOutIn SET Active = 0 WHERE ID = 2"));
        folder.exec(QStringLiteral("INSERT INTO Tools (ID, Type, Location, Description, Out) VALUES "
                                   "(9, 2, 77, 'Lost Drill', 0)"));
        const auto rows = ReadFolderRows(folder.db(), FolderTable::Types, 2);
        QVERIFY(rows);
        QCOMPARE(keys(*rows), (QStringList{"r4", "r5", "co1"}));
        QCOMPARE(rows->last().cells.last(), QStringLiteral("18"));
        const auto out = ReadCheckedOutTools(folder.db(), QStringLiteral("1/4 Drill"));
        QVERIFY(out);
        QCOMPARE(keys(*out), QStringList{"co1"});
        QCOMPARE(out->first().cells.at(1), QStringLiteral("Lund, Bo"));
    }

    void checkedOutView() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        AddCribShop(folder);
        const auto descriptions = ReadCheckedOutDescriptions(folder.db());
        QVERIFY(descriptions);
        QCOMPARE(*descriptions, QStringList{"1/4 Drill"});
        QCOMPARE(keys(CheckedOutDescriptionRows(*descriptions)), QStringList{"co1"});
        const auto tools = ReadCheckedOutTools(folder.db(), QStringLiteral("1/4 Drill"));
        QVERIFY(tools);
        QCOMPARE(keys(*tools), (QStringList{"co1", "co2"}));
        QCOMPARE(tools->first().image, int(kImageCheckedOut));
        QCOMPARE(tools->first().cells.at(1), QStringLiteral("Smith, Ann"));
        QCOMPARE(tools->first().cells.at(3), QStringLiteral("..\\Drills"));
    }

    // Job 100 and overhead operation 100 are two groups, each listing its own scrapped tool.
    void scrapViewTellsJobFromOverhead() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        AddCribShop(folder);
        const auto branches = ReadScrapBranches(folder.db());
        QVERIFY(branches);
        QCOMPARE(keys(ScrapBranchRows(*branches)), (QStringList{"s4", "s5"}));
        const auto groups = ReadScrapGroups(folder.db(), std::nullopt);
        QVERIFY(groups);
        QCOMPARE(groups->size(), 2);
        QCOMPARE(keys(ScrapGroupRows(*groups)), (QStringList{"l4-100", "l5-100"}));
        QCOMPARE(groups->at(1).text, QStringLiteral("Deburr"));
        const auto job = ReadScrappedTools(folder.db(), 4, 100);
        QVERIFY(job);
        QCOMPARE(keys(*job), QStringList{"j1"});
        QCOMPARE(job->first().cells, (QStringList{"D-250", "..\\Drills", "Smith, Ann",
                                                 ShortDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 20)))}));
        const auto overhead = ReadScrappedTools(folder.db(), 5, 100);
        QVERIFY(overhead);
        QCOMPARE(keys(*overhead), QStringList{"j2"});
        QCOMPARE(ScrapGroupOfKey(ScrapGroupNodeKey(5, 100)),
                 (std::optional<std::pair<qint64, qint64>>{{5, 100}}));
        QVERIFY(!ScrapGroupOfKey(QStringLiteral("l5")));
        // A scrapped tool whose employee is gone keeps its row.
        folder.exec(QStringLiteral("DELETE FROM Employee WHERE EmpID = 17"));
        QCOMPARE(ReadScrappedTools(folder.db(), 4, 100)->first().cells.at(2), QStringLiteral(", "));
    }

    void contentsLabel_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QString>("label");
        const QString longPath = QStringLiteral("Tools\\Overhead\\A very long operation description");
        QTest::newRow("whole") << longPath << false << "Contents of '" + longPath + "'";
        QTest::newRow("cut at 40") << longPath << true << "Contents of '" + longPath.left(40) + "'";
        QTest::newRow("short") << "Tools" << true << "Contents of 'Tools'";
    }

    void contentsLabel() {
        QFETCH(QString, path);
        QFETCH(bool, cut);
        QFETCH(QString, label);
        QCOMPARE(ContentsLabel(path, cut), label);
    }

    void folderPath_data() {
        QTest::addColumn<qint64>("folderId");
        QTest::addColumn<QString>("path");
        QTest::newRow("root") << qint64(0) << QString();
        QTest::newRow("top folder") << qint64(1) << "Cutting\\";
        QTest::newRow("sub-folder") << qint64(2) << "Cutting\\Drills\\";
        QTest::newRow("missing parent") << qint64(8) << "Unable to find the parent record\\Orphan\\";
        QTest::newRow("cycle ends") << qint64(10) << "Unable to find the parent record\\Loop B\\Loop A\\";
    }

    void folderPath() {
        QFETCH(qint64, folderId);
        QFETCH(QString, path);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        AddCribShop(folder);
        folder.exec(QStringLiteral("INSERT INTO Types (ID, Description, Parent) VALUES (8, 'Orphan', 99)"));
        folder.exec(QStringLiteral("INSERT INTO Types (ID, Description, Parent) VALUES (10, 'Loop A', 11)"));
        folder.exec(QStringLiteral("INSERT INTO Types (ID, Description, Parent) VALUES (11, 'Loop B', 10)"));
        CribSearch search([&folder] { return folder.db(); });
        search.Searching = true;
        QCOMPARE(search.GetFolderPath(folderId, false), std::optional<QString>(path));
        search.Searching = false;
        QCOMPARE(search.GetFolderPath(2, false), std::optional<QString>(QString()));
    }

    void findPatterns_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("found");

        QTest::newRow("plain text is the whole value")
            << "type"
            << "drills" << QStringList{"t2 Tools\\Cutting\\Drills"};
        QTest::newRow("plain text finds no part") << "type"
                                                  << "drill" << QStringList();
        QTest::newRow("wildcards, any case") << "type"
                                             << "*DRILL*"
                                             << QStringList{"t2 Tools\\Cutting\\Drills",
                                                            "r1 1/4 Drill",
                                                            "r2 1/4 Drill",
                                                            "r4 1/4 Drill",
                                                            "r5 1/4 Drill",
                                                            "r7 Bob's drill"};
        QTest::newRow("apostrophe as typed") << "type"
                                             << "Bob's*" << QStringList{"r7 Bob's drill"};
        QTest::newRow("leading blank kept") << "type"
                                            << " *drill" << QStringList();
        QTest::newRow("trailing blank kept") << "type"
                                             << "Mills " << QStringList();
        QTest::newRow("location folders") << "location"
                                          << "*3" << QStringList{"t2 Tools\\Crib A\\Drawer 3"};
        QTest::newRow("checked-out descriptions, then tools")
            << "checkedOut"
            << "*drill" << QStringList{"l1 Tools\\1/4 Drill", "co1 1/4 Drill", "co2 1/4 Drill"};
        QTest::newRow("scrap job number") << "scrap"
                                          << "100" << QStringList{"l4-100 Tools\\Job\\100"};
        QTest::newRow("scrap overhead by its operation")
            << "scrap"
            << "deb*" << QStringList{"l5-100 Tools\\Overhead\\Deburr"};
        QTest::newRow("scrap line-item code") << "scrap"
                                              << "Job" << QStringList{"s4 Tools\\Job"};
        QTest::newRow("scrapped tools") << "scrap"
                                        << "*mill" << QStringList{"j2 Face Mill"};
        QTest::newRow("another mode reads nothing") << ""
                                                    << "*" << QStringList();
    }

    void findPatterns() {
        QFETCH(QString, mode);
        QFETCH(QString, pattern);
        QFETCH(QStringList, found);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        AddCribShop(folder);
        folder.exec(
            QStringLiteral("INSERT INTO Tools (ID, Type, Location, PartNumber, Description, Out) VALUES "
                           "(7, 3, 1, 'B-1', 'Bob''s drill', 0)"));
        bool ok = false;
        QString error;
        const QList<FoundRow> rows = find(folder, pattern, mode, &ok, &error);
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(texts(rows), found);
    }

    void foundToolCells() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        AddCribShop(folder);
        const QList<FoundRow> rows = find(folder, QStringLiteral("*drill*"), kTypeMode);
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.at(1).row.cells,
                 (QStringList{"D-250", "Tools\\Cutting\\Drills\\", "Tools\\Crib A\\Drawer 3\\", "Acme"}));
        QCOMPARE(rows.at(1).target.typeNode, QStringLiteral("l2"));
        QCOMPARE(rows.at(1).target.locationNode, QStringLiteral("l2"));
        const QList<FoundRow> scrapped = find(folder, QStringLiteral("*"), kScrapMode);
        QCOMPARE(scrapped.last().row.cells, (QStringList{"FM-2", "..\\Mills", "Deburr",
                                                               ShortDateTime(QDateTime(QDate(2024, 3, 6), QTime(10, 5)))}));
        QCOMPARE(scrapped.last().target.typeNode, QStringLiteral("C5-100"));
    }

    // The caller clears the flag (Stop, Close): the search ends at its next check with what it found.
    void stopEndsTheSearch() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        AddCribShop(folder);
        CribSearch search([&folder] { return folder.db(); });
        QList<FoundRow> rows;
        QVERIFY(search.Find(QStringLiteral("*"), kTypeMode, [&](const FoundRow &row) {
            rows << row;
            if (rows.size() == 2)
                search.Searching = false;
        }));
        QCOMPARE(rows.size(), 2);
        QVERIFY(!search.Searching);
    }

    void failingStatementEndsTheSearch() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        AddCribShop(folder);
        QVERIFY(QSqlQuery(folder.db()).exec(QStringLiteral("DROP TABLE Scrap")));
        bool ok = true;
        QString error;
        find(folder, QStringLiteral("*"), kScrapMode, &ok, &error);
        QVERIFY(!ok);
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCribRules)
#include "tst_cribrules.moc"
