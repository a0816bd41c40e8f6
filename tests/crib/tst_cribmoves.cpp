// The crib's tool movements: check-out and check-in, scrap and restore, the deletes. Each is one
// transaction that decides from the database, so a second workstation gets a refusal, and a forced
// failure leaves every table as it was.
#include "CribMoves.h"
#include "CribShop.h"
#include "CribWrites.h"
#include "DataChanges.h"
#include "Database.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"

#include <QtTest>

#include <functional>

using namespace Crib;

namespace {

const QDateTime kNow(QDate(2024, 3, 6), QTime(9, 15));

CheckOutEntry outFor(qint64 tool, qint64 lineItemType, qint64 jobOrOH) {
    CheckOutEntry entry;
    entry.toolId = tool;
    entry.employee = 17;
    entry.lineItemType = lineItemType;
    entry.jobOrOH = jobOrOH;
    entry.when = kNow;
    return entry;
}

ScrapEntry scrapOf(qint64 tool, const QString &reason) {
    ScrapEntry entry;
    entry.toolId = tool;
    entry.employee = 17;
    entry.lineItemType = kJobLineItemType;
    entry.jobOrOH = 100;
    entry.reason = reason;
    entry.notes = QStringLiteral("chipped");
    entry.when = kNow;
    return entry;
}

} // namespace

class TestCribMoves : public QObject {
    Q_OBJECT

private slots:
    // Drills (2) in Drawer 3 (2) holds tools 1 to 5; employee 17; job 100; overhead operation 90.
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
        AddCribFolders(*m_folder);
        m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus) VALUES (17, "
                                      "'Ann', 'Smith', 'Active')"));
        m_folder->exec(QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType) VALUES (90, 'Deburr', 'O')"));
        for (int i = 0; i < 5; ++i)
            m_folder->exec(QStringLiteral("INSERT INTO Tools (Type, Location, Manufacturer, PartNumber, Description, "
                                          "PricePer, Out) VALUES (2, 2, 'Acme', 'D-250', '1/4 Drill', 12.4, 0)"));
    }
    void cleanup() { m_folder.reset(); }

    void theDayInTheCrib() {
        QVERIFY(CheckOutTool(db(), outFor(1, kJobLineItemType, 100)).done());
        QVERIFY(CheckOutTool(db(), outFor(2, kJobLineItemType, 100)).done());
        QCOMPARE(count("CheckOutIn WHERE JobOrOH = 100 AND LineItemTypeID = 4 AND Employee = 17 AND Active <> 0 "
                       "AND CheckOutDesc = '1/4 Drill' AND CheckOutPartNo = 'D-250'"),
                 2);

        const WriteOutcome scrap = ScrapTool(db(), scrapOf(5, QStringLiteral("Broken")));
        QVERIFY2(scrap.done(), qPrintable(scrap.message));
        QCOMPARE(scrap.ids, QList<qint64>{1});
        QCOMPARE(count("ScrapReasons WHERE ID = 1 AND Description = 'Broken'"), 1);
        QCOMPARE(count("Scrap WHERE ID = 1 AND ToolID = 5 AND TypeDescription = 'Drills' AND PricePer = 12.4 AND "
                       "Reason = 1 AND LineItemTypeId = 4 AND Location = 2 AND Type = 2 AND Notes = 'chipped'"),
                 1);
        QCOMPARE(count("Tools WHERE ID = 5"), 0);
        QCOMPARE(onHand(), 2);

        // Two workstations take tool 4 for overhead 90: one row, one refusal.
        const QString name = QStringLiteral("tst_cribmoves_second");
        {
            QSqlDatabase second = secondConnection(name);
            QVERIFY(CheckOutTool(second, outFor(4, kOverheadLineItemType, 90)).done());
            const WriteOutcome here = CheckOutTool(db(), outFor(4, kOverheadLineItemType, 90));
            QCOMPARE(here.message, AlreadyOutMessage());
            second.close();
        }
        QSqlDatabase::removeDatabase(name);
        QCOMPARE(count("CheckOutIn WHERE Tool_Id = 4 AND JobOrOH = 90 AND LineItemTypeID = 5"), 1);
        QCOMPARE(onHand(), 1);

        // Scrapping tool 2 closes its check-out; checking in tool 1 brings one back.
        QVERIFY(ScrapTool(db(), scrapOf(2, QStringLiteral("broken"))).done());
        QCOMPARE(count("ScrapReasons"), 1);
        QCOMPARE(count("CheckOutIn WHERE ID = 2 AND Active = 0 AND DateIn IS NOT NULL"), 1);
        QVERIFY(CheckInTool(db(), 1, kNow).done());
        QCOMPARE(onHand(), 2);
        QCOMPARE(CheckInTool(db(), 1, kNow).message, AlreadyInMessage());

        // A new tool gets 6, never the scrapped 5; the restore brings 5 back under its ID.
        m_folder->exec(QStringLiteral("INSERT INTO Tools (Type, Location, Description, Out) VALUES (2, 2, 'x', 0)"));
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT MAX(ID) FROM Tools")).toInt(), 6);
        RestoreEntry restore{1, 2, 2, QStringLiteral("Acme"), QStringLiteral("D-250"), QStringLiteral("1/4 Drill"), 12.4};
        QVERIFY(RestoreScrappedTool(db(), restore).done());
        QCOMPARE(count("Tools WHERE ID = 5 AND Out = 0"), 1);
        QCOMPARE(onHand(), 4);
        QCOMPARE(RestoreScrappedTool(db(), restore).message, ScrapGoneMessage());

        // Deleting scrapped tool 2 takes its history, never another's.
        QVERIFY(DeleteScrappedTool(db(), 2).done());
        QCOMPARE(count("Scrap WHERE ID = 2"), 0);
        QCOMPARE(count("CheckOutIn WHERE ID = 2"), 0);
        QCOMPARE(count("CheckOutIn WHERE ID = 1"), 1);
    }

    // Two connections take turns at one tool, checked in between: one open row each time.
    // Every moment is stored as the text all programs read ("YYYY-MM-DD HH:MM:SS"), never the
    // driver's own form of a date and time, so day ranges and readers see the same on both engines.
    void movesStoreTheirMomentsAsText() {
        const QString stored = kNow.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(CheckOutTool(db(), outFor(1, kJobLineItemType, 100)).done());
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT DateOut FROM CheckOutIn WHERE Tool_Id = 1")).toString(), stored);
        QVERIFY(CheckInTool(db(), 1, kNow).done());
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT DateIn FROM CheckOutIn WHERE Tool_Id = 1")).toString(), stored);
        QVERIFY(ScrapTool(db(), scrapOf(5, QStringLiteral("Broken"))).done());
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT ScrapDate FROM Scrap WHERE ToolID = 5")).toString(), stored);
    }

    void raceForOneTool() {
        const QString name = QStringLiteral("tst_cribmoves_race");
        {
            QSqlDatabase second = secondConnection(name);
            for (int i = 0; i < 100; ++i) {
                const bool firstHere = i % 2 == 0;
                const WriteOutcome a = CheckOutTool(firstHere ? db() : second, outFor(3, kJobLineItemType, 100));
                const WriteOutcome b = CheckOutTool(firstHere ? second : db(), outFor(3, kJobLineItemType, 100));
                QVERIFY(a.done());
                QCOMPARE(b.message, AlreadyOutMessage());
                QCOMPARE(count("CheckOutIn WHERE Tool_Id = 3 AND Active <> 0"), 1);
                QCOMPARE(count("Tools WHERE ID = 3 AND Out <> 0"), 1);
                QVERIFY(CheckInTool(firstHere ? second : db(), 3, kNow).done());
                QCOMPARE(count("CheckOutIn WHERE Tool_Id = 3 AND Active <> 0"), 0);
            }
            second.close();
        }
        QSqlDatabase::removeDatabase(name);
        QCOMPARE(count("CheckOutIn WHERE Tool_Id = 3"), 100);
    }

    // A refused statement at the end of each move leaves every table as it was.
    void forcedFailures_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("move");
        QTest::newRow("check-out, its history row") << "CheckOutIn" << "INSERT" << 0;
        QTest::newRow("scrap, the tool's delete") << "Tools" << "DELETE" << 1;
        QTest::newRow("scrap, the scrap row") << "Scrap" << "INSERT" << 1;
        QTest::newRow("restore, the tool's insert") << "Tools" << "INSERT" << 2;
        QTest::newRow("delete, the history") << "CheckOutIn" << "DELETE" << 3;
        QTest::newRow("delete, the tool") << "Tools" << "DELETE" << 3;
    }
    void forcedFailures() {
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(int, move);
        QVERIFY(CheckOutTool(db(), outFor(1, kJobLineItemType, 100)).done());
        QVERIFY(ScrapTool(db(), scrapOf(5, QStringLiteral("Worn"))).done());
        m_folder->exec(QStringLiteral("INSERT INTO CheckOutIn (Tool_Id, Active) VALUES (3, 0)"));
        const QString before = snapshot();
        QString error;
        QVERIFY2(RefuseWrites(db(), table, event, QStringLiteral("refused for the test"), {}, &error), qPrintable(error));
        WriteOutcome outcome;
        switch (move) {
        case 0:
            outcome = CheckOutTool(db(), outFor(2, kJobLineItemType, 100));
            break;
        case 1:
            outcome = ScrapTool(db(), scrapOf(1, QStringLiteral("New reason")));
            break;
        case 2:
            outcome = RestoreScrappedTool(db(), {1, 2, 2, QString(), QString(), QStringLiteral("1/4 Drill"), 1});
            break;
        default:
            outcome = DeleteToolsAndFolders(db(), FolderTable::Types, {3}, {});
            break;
        }
        QCOMPARE(outcome.result, WriteResult::Failed);
        QVERIFY2(outcome.message.contains(QStringLiteral("refused for the test")), qPrintable(outcome.message));
        // A failed delete names what it could not delete first.
        if (move == 3)
            QCOMPARE(outcome.message.section(u'\n', 0, 0),
                     table == u"Tools" ? QStringLiteral(" Unable to delete Tools data.")
                                       : QStringLiteral(" Unable to delete Tools related data in the CheckOutIn table."));
        QCOMPARE(snapshot(), before);
    }

    // The deletes decide from the database: a tool checked out, a folder given a tool or a sub-folder,
    // a scrapped tool restored meanwhile.
    void deletes_data() {
        QTest::addColumn<QStringList>("meanwhile");
        QTest::addColumn<QList<qint64>>("tools");
        QTest::addColumn<QList<qint64>>("folders");
        QTest::addColumn<QString>("message");
        QTest::newRow("tools in the crib") << QStringList() << QList<qint64>{3, 4} << QList<qint64>() << "";
        QTest::newRow("a tool checked out meanwhile")
            << QStringList{"UPDATE Tools SET Out = 1 WHERE ID = 4"} << QList<qint64>{3, 4} << QList<qint64>()
            << CheckInBeforeDeleteMessage();
        QTest::newRow("an empty folder") << QStringList() << QList<qint64>() << QList<qint64>{3} << "";
        QTest::newRow("a tool put in the folder meanwhile")
            << QStringList{"UPDATE Tools SET Type = 3 WHERE ID = 1"} << QList<qint64>() << QList<qint64>{3}
            << FolderHasToolsMessage(FolderTable::Types);
        QTest::newRow("a folder with a sub-folder")
            << QStringList() << QList<qint64>() << QList<qint64>{1} << FolderHasSubFoldersMessage(FolderTable::Types);
        QTest::newRow("a tool gone meanwhile") << QStringList{"DELETE FROM Tools WHERE ID = 3"} << QList<qint64>{3}
                                               << QList<qint64>() << ToolGoneMessage();
    }
    void deletes() {
        QFETCH(QStringList, meanwhile);
        QFETCH(QList<qint64>, tools);
        QFETCH(QList<qint64>, folders);
        QFETCH(QString, message);
        m_folder->exec(QStringLiteral("INSERT INTO CheckOutIn (Tool_Id, Active) VALUES (3, 0)"));
        for (const QString &statement : meanwhile)
            m_folder->exec(statement);
        const QString before = snapshot();
        const WriteOutcome outcome = DeleteToolsAndFolders(db(), FolderTable::Types, tools, folders);
        QCOMPARE(outcome.message, message);
        if (!message.isEmpty()) {
            QCOMPARE(snapshot(), before);
            return;
        }
        for (const qint64 id : tools) {
            QCOMPARE(count(QStringLiteral("Tools WHERE ID = %1").arg(id)), 0);
            QCOMPARE(count(QStringLiteral("CheckOutIn WHERE Tool_Id = %1").arg(id)), 0);
        }
        for (const qint64 id : folders)
            QCOMPARE(count(QStringLiteral("Types WHERE ID = %1").arg(id)), 0);
    }

    void deleteScrappedToolRestoredMeanwhile() {
        QVERIFY(CheckOutTool(db(), outFor(5, kJobLineItemType, 100)).done());
        QVERIFY(ScrapTool(db(), scrapOf(5, QStringLiteral("Worn"))).done());
        // Restored at another workstation, then scrapped again as Scrap 2: deleting Scrap 1 (gone) is
        // refused; deleting Scrap 2 while tool 5 is back keeps its history.
        QVERIFY(RestoreScrappedTool(db(), {1, 2, 2, QString(), QString(), QStringLiteral("1/4 Drill"), 1}).done());
        QCOMPARE(DeleteScrappedTool(db(), 1).message, ScrapGoneMessage());
        m_folder->exec(QStringLiteral("INSERT INTO Scrap (ToolID, Type, Location) VALUES (5, 2, 2)"));
        QVERIFY(DeleteScrappedTool(db(), 2).done());
        QCOMPARE(count("Tools WHERE ID = 5"), 1);
        QCOMPARE(count("CheckOutIn WHERE Tool_Id = 5"), 1);
    }

    void scrapAndRestoreRefusals() {
        QCOMPARE(ScrapTool(db(), scrapOf(9, QStringLiteral("Worn"))).message, ToolGoneMessage());
        QVERIFY(ScrapTool(db(), scrapOf(5, QStringLiteral("Worn"))).done());
        QCOMPARE(ScrapTool(db(), scrapOf(5, QStringLiteral("Worn"))).message, ToolGoneMessage());
        QCOMPARE(RestoreScrappedTool(db(), {1, 9, 2, QString(), QString(), QStringLiteral("x"), 0}).message,
                 FolderGoneMessage(FolderTable::Types));
        QCOMPARE(RestoreScrappedTool(db(), {1, 2, 0, QString(), QString(), QStringLiteral("x"), 0}).message,
                 FolderGoneMessage(FolderTable::Locations));
        QCOMPARE(count("Scrap"), 1);
        QCOMPARE(CheckOutTool(db(), outFor(5, kJobLineItemType, 100)).message, ToolGoneMessage());
        QCOMPARE(CheckInTool(db(), 5, kNow).message, ToolGoneMessage());
    }

    // Each write of the crib says what it changed, once, after its commit; a refusal or a failure
    // says nothing. The writes run in turn on the one database, each from what the one before left.
    void writesAnnounceTheirRows() {
        QStringList said;
        int notices = 0;
        const QMetaObject::Connection listening = connect(
            &DataChangeNotices::instance(), &DataChangeNotices::committed, this, [&](const DataChangeList &changes) {
                ++notices;
                for (const DataChange &change : changes) {
                    QStringList keys;
                    for (const qint64 key : change.keys)
                        keys << QString::number(key);
                    const char *kind = change.kind == DataChange::Kind::Added     ? "Added"
                                       : change.kind == DataChange::Kind::Removed ? "Removed"
                                                                                  : "Changed";
                    said << change.table + u' ' + QLatin1String(kind) + u' ' +
                                (keys.isEmpty() ? QStringLiteral("*") : keys.join(u','));
                }
            });
        RestoreEntry restore;
        restore.scrapId = 1;
        restore.type = 2;
        restore.location = 2;
        restore.description = QStringLiteral("1/4 Drill");
        NewTools tools;
        tools.type = 2;
        tools.location = 2;
        tools.description = QStringLiteral("Tap M6");
        tools.quantity = 2;
        const struct {
            const char *write;
            std::function<WriteOutcome()> run;
            QStringList expected; // empty: refused or failed, and nothing said
        } cases[] = {
            {"new tools", [&] { return CreateTools(db(), tools); }, {"Tools Added 6,7"}},
            {"tool changed", [&] { return UpdateTool(db(), 6, {}, {}, QStringLiteral("Tap M8"), 1); },
             {"Tools Changed 6"}},
            {"tool gone", [&] { return UpdateTool(db(), 99, {}, {}, QStringLiteral("Tap"), 1); }, {}},
            {"new folder", [&] { return CreateFolder(db(), FolderTable::Types, 1, QStringLiteral("Taps")); },
             {"Types Added 4"}},
            {"duplicate folder", [&] { return CreateFolder(db(), FolderTable::Types, 1, QStringLiteral("Taps")); },
             {}},
            {"folder renamed", [&] { return RenameFolder(db(), FolderTable::Locations, 2, QStringLiteral("Bin 4")); },
             {"Locations Changed 2"}},
            {"tool and folder moved", [&] { return MoveTools(db(), FolderTable::Types, {6}, {4}, 3); },
             {"Tools Changed 6", "Types Changed 4"}},
            {"checked out", [&] { return CheckOutTool(db(), outFor(1, kJobLineItemType, 100)); },
             {"Tools Changed 1", "CheckOutIn Added 1"}},
            {"checked out again", [&] { return CheckOutTool(db(), outFor(1, kJobLineItemType, 100)); }, {}},
            {"checked in", [&] { return CheckInTool(db(), 1, kNow); }, {"CheckOutIn Changed *", "Tools Changed 1"}},
            {"checked in again", [&] { return CheckInTool(db(), 1, kNow); }, {}},
            {"scrapped", [&] { return ScrapTool(db(), scrapOf(5, QStringLiteral("Broken"))); },
             {"ScrapReasons Added 1", "Tools Removed 5", "Scrap Added 1"}},
            {"restored", [&] { return RestoreScrappedTool(db(), restore); }, {"Scrap Removed 1", "Tools Added 5"}},
            {"restored again", [&] { return RestoreScrappedTool(db(), restore); }, {}},
            {"scrapped again", [&] { return ScrapTool(db(), scrapOf(5, QStringLiteral("Broken"))); },
             {"Tools Removed 5", "Scrap Added 2"}},
            {"scrap deleted", [&] { return DeleteScrappedTool(db(), 2); }, {"Scrap Removed 2", "CheckOutIn Removed *"}},
            {"tool deleted", [&] { return DeleteToolsAndFolders(db(), FolderTable::Types, {7}, {}); },
             {"CheckOutIn Removed *", "Tools Removed 7"}},
            {"folder holding a tool and a folder",
             [&] { return DeleteToolsAndFolders(db(), FolderTable::Types, {}, {3}); }, {}},
            {"database refuses", [&] {
                 QString error;
                 if (!RefuseWrites(db(), QStringLiteral("Tools"), QStringLiteral("UPDATE"), QStringLiteral("held"),
                                   {}, &error))
                     return WriteOutcome::failed(error);
                 const WriteOutcome outcome = UpdateTool(db(), 6, {}, {}, QStringLiteral("Tap M10"), 1);
                 AllowWrites(db(), QStringLiteral("Tools"));
                 return outcome;
             },
             {}},
        };
        for (const auto &write : cases) {
            said.clear();
            notices = 0;
            const WriteOutcome outcome = write.run();
            QVERIFY2(outcome.done() == !write.expected.isEmpty(), write.write);
            QVERIFY2(said == write.expected, qPrintable(QString::fromLatin1(write.write) + QStringLiteral(": ") + said.join(QStringLiteral("; "))));
            QCOMPARE(notices, write.expected.isEmpty() ? 0 : 1);
        }
        disconnect(listening);
    }

private:
    QSqlDatabase db() const { return m_folder->db(); }
    int count(const char *from) const { return count(QString::fromLatin1(from)); }
    int count(const QString &from) const {
        return m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + from).toInt();
    }
    int onHand() const { return count("Tools WHERE Type = 2 AND Out = 0"); }
    QSqlDatabase secondConnection(const QString &name) const {
        QSqlDatabase second = QSqlDatabase::cloneDatabase(m_folder->db(), name);
        if (!second.open())
            qFatal("no second connection");
        QString error;
        if (EngineOf(second) == Engine::SQLite && !PrepareConnection(second, &error))
            qFatal("%s", qPrintable(error));
        return second;
    }
    // Every crib row that a move may touch, as text.
    QString snapshot() const {
        QStringList parts;
        for (const char *sql :
             {"SELECT ID, Out, Type FROM Tools ORDER BY ID", "SELECT ID, Tool_Id, Active, DateIn FROM CheckOutIn ORDER BY ID",
              "SELECT ID, ToolID FROM Scrap ORDER BY ID", "SELECT ID, Description FROM ScrapReasons ORDER BY ID",
              "SELECT ID, Parent FROM Types ORDER BY ID"}) {
            QSqlQuery query = m_folder->exec(QString::fromLatin1(sql));
            while (query.next()) {
                QStringList row;
                for (int c = 0; c < query.record().count(); ++c)
                    row << query.value(c).toString();
                parts << row.join(QLatin1Char(','));
            }
            parts << QStringLiteral("|");
        }
        return parts.join(QLatin1Char(' '));
    }

    std::unique_ptr<TestProgramFolder> m_folder;
};

QTEST_MAIN(TestCribMoves)
#include "tst_cribmoves.moc"
