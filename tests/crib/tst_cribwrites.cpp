// What the crib writes when tools and folders are made, changed and moved: one transaction each,
// the checks read again inside it, and a refusal or failure that leaves every row as it was.
#include "CribShop.h"
#include "CribWrites.h"
#include "Database.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"

#include <QtTest>

#include <cmath>

using namespace Crib;

namespace {

NewTools drills(int quantity) {
    NewTools tools;
    tools.type = 2;
    tools.location = 2;
    tools.manufacturer = QStringLiteral("Acme");
    tools.partNumber = QStringLiteral("D-250");
    tools.description = QStringLiteral("1/4 Drill");
    tools.pricePer = 12.4;
    tools.quantity = quantity;
    return tools;
}

} // namespace

class TestCribWrites : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
        AddCribFolders(*m_folder);
    }
    void cleanup() { m_folder.reset(); }

    void numberText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::newRow("digits") << "12" << true;
        QTest::newRow("signed decimal") << "-3.5" << true;
        QTest::newRow("exponent") << "1e3" << true;
        QTest::newRow("blanks around") << " 7 " << true;
        QTest::newRow("point first") << ".5" << true;
        QTest::newRow("letters and digits") << "M12 Taps" << false;
        QTest::newRow("blank") << "  " << false;
        QTest::newRow("two numbers") << "1 2" << false;
    }
    void numberText() {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QCOMPARE(IsNumberText(text), number);
    }

    // The checks of a name in their order: a number, a blank, a backslash; each table its own words.
    void folderText_data() {
        QTest::addColumn<bool>("types");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("type number") << true << "12" << "You may not use a number for a Type!";
        QTest::newRow("location number") << false << "-3.5" << "You may not use a number for a Location!";
        QTest::newRow("blank") << true << "   " << "Please enter a description.";
        QTest::newRow("backslash") << false << "A\\B" << "You may not use a '\\' character for the description.";
        QTest::newRow("passes") << true << "M12 Taps" << "";
    }
    void folderText() {
        QFETCH(bool, types);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(FolderTextProblem(types ? FolderTable::Types : FolderTable::Locations, text), message);
    }

    void duplicates_data() {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<qint64>("id"); // the folder renamed, or the parent of the new one
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("other case") << false << qint64(1) << "drills" << "Types may not be duplicated.";
        QTest::newRow("under another parent") << false << qint64(0) << "MILLS" << "Types may not be duplicated.";
        QTest::newRow("rename to its own name") << true << qint64(2) << "Drills" << "";
        QTest::newRow("rename to another's") << true << qint64(2) << "mills" << "Types may not be duplicated.";
        QTest::newRow("parent gone") << false << qint64(99) << "Reamers" << FolderGoneMessage(FolderTable::Types);
        QTest::newRow("renamed folder gone") << true << qint64(99) << "Reamers"
                                             << FolderGoneMessage(FolderTable::Types);
    }
    void duplicates() {
        QFETCH(bool, rename);
        QFETCH(qint64, id);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const QVariant before = m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Types"));
        const WriteOutcome outcome = rename ? RenameFolder(m_folder->db(), FolderTable::Types, id, text)
                                            : CreateFolder(m_folder->db(), FolderTable::Types, id, text);
        QCOMPARE(outcome.message, message);
        QCOMPARE(outcome.done(), message.isEmpty());
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Types")), before);
    }

    void newFolderIsItsInsertsKey() {
        const WriteOutcome outcome = CreateFolder(m_folder->db(), FolderTable::Types, 1, QStringLiteral("Reamers"));
        QVERIFY2(outcome.done(), qPrintable(outcome.message));
        QCOMPARE(outcome.ids, QList<qint64>{4});
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Parent FROM Types WHERE ID = 4")).toLongLong(), 1);
        QCOMPARE(CreateFolder(m_folder->db(), FolderTable::Types, 0, QStringLiteral("reamers")).message,
                 QStringLiteral("Types may not be duplicated."));
        // The table itself refuses a second one, whatever a program checks.
        QSqlQuery raw(m_folder->db());
        QVERIFY(!raw.exec(QStringLiteral("INSERT INTO Locations (Description, Parent) VALUES ('crib a', 0)")));
    }

    // Two workstations make "Reamers": the second one's check, inside its transaction, sees the first's.
    void twoConnectionsOneFolder() {
        const QString name = QStringLiteral("tst_cribwrites_second");
        {
            QSqlDatabase second = QSqlDatabase::cloneDatabase(m_folder->db(), name);
            QVERIFY(second.open());
            QString error;
            QVERIFY2(EngineOf(second) != Engine::SQLite || PrepareConnection(second, &error), qPrintable(error));
            const WriteOutcome there = CreateFolder(second, FolderTable::Types, 1, QStringLiteral("Reamers"));
            QVERIFY2(there.done(), qPrintable(there.message));
            const WriteOutcome here = CreateFolder(m_folder->db(), FolderTable::Types, 3, QStringLiteral("REAMERS"));
            QCOMPARE(here.message, QStringLiteral("Types may not be duplicated."));
            second.close();
        }
        QSqlDatabase::removeDatabase(name);
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Types WHERE Description = 'reamers'"))
                     .toInt(),
                 1);
    }

    void createTools() {
        const WriteOutcome outcome = CreateTools(m_folder->db(), drills(5));
        QVERIFY2(outcome.done(), qPrintable(outcome.message));
        QCOMPARE(outcome.ids, (QList<qint64>{1, 2, 3, 4, 5}));
        QCOMPARE(m_folder
                     ->scalar(QStringLiteral("SELECT COUNT(*) FROM Tools WHERE Type = 2 AND Location = 2 AND "
                                             "PricePer = 12.4 AND Out = 0 AND Description = '1/4 Drill' AND "
                                             "PartNumber = 'D-250' AND Manufacturer = 'Acme'"))
                     .toInt(),
                 5);
    }

    void createToolsAllOrNothing() {
        QString error;
        QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("Tools"), QStringLiteral("INSERT"),
                              QStringLiteral("the fourth tool is refused"), QStringLiteral("NEW.ID = 4"), &error),
                 qPrintable(error));
        const WriteOutcome outcome = CreateTools(m_folder->db(), drills(5));
        QCOMPARE(outcome.result, WriteResult::Failed);
        QVERIFY2(outcome.message.contains(QStringLiteral("the fourth tool is refused")), qPrintable(outcome.message));
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Tools")).toInt(), 0);
    }

    void createToolsFolderGone_data() {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<qint64>("location");
        QTest::addColumn<QString>("message");
        QTest::newRow("type") << qint64(9) << qint64(2) << FolderGoneMessage(FolderTable::Types);
        QTest::newRow("location") << qint64(2) << qint64(9) << FolderGoneMessage(FolderTable::Locations);
        QTest::newRow("top") << qint64(0) << qint64(2) << FolderGoneMessage(FolderTable::Types);
    }
    void createToolsFolderGone() {
        QFETCH(qint64, type);
        QFETCH(qint64, location);
        QFETCH(QString, message);
        NewTools tools = drills(2);
        tools.type = type;
        tools.location = location;
        const WriteOutcome outcome = CreateTools(m_folder->db(), tools);
        QCOMPARE(outcome.result, WriteResult::Refused);
        QCOMPARE(outcome.message, message);
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Tools")).toInt(), 0);
    }

    // What the tool editor's boxes would not take, refused by the writes themselves.
    void toolFiguresOutOfRange_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<double>("cost");
        QTest::addColumn<QString>("message");
        QTest::newRow("no tools") << false << 0 << 12.4 << ToolQuantityMessage();
        QTest::newRow("101 tools") << false << 101 << 12.4 << ToolQuantityMessage();
        QTest::newRow("a cost below 0") << false << 1 << -0.01 << ToolCostMessage();
        QTest::newRow("a cost above 999,999") << false << 1 << 999999.01 << ToolCostMessage();
        QTest::newRow("a cost that is no number") << false << 1 << std::nan("") << ToolCostMessage();
        QTest::newRow("changed to a cost above 999,999") << true << 1 << 1e9 << ToolCostMessage();
        QTest::newRow("changed to a cost below 0") << true << 1 << -5.0 << ToolCostMessage();
    }
    void toolFiguresOutOfRange() {
        QFETCH(bool, update);
        QFETCH(int, quantity);
        QFETCH(double, cost);
        QFETCH(QString, message);
        if (update)
            QVERIFY(CreateTools(m_folder->db(), drills(1)).done());
        const auto tools = [this] {
            return QStringList{
                m_folder->scalar(QStringLiteral("SELECT count(*) FROM Tools")).toString(),
                m_folder->scalar(QStringLiteral("SELECT max(PricePer) FROM Tools")).toString()};
        };
        const QStringList before = tools();
        NewTools typed = drills(quantity);
        typed.pricePer = cost;
        const WriteOutcome outcome = update ? UpdateTool(m_folder->db(), 1, typed.manufacturer,
                                                         typed.partNumber, typed.description, cost)
                                            : CreateTools(m_folder->db(), typed);
        QCOMPARE(outcome.result, WriteResult::Refused);
        QCOMPARE(outcome.message, message);
        QCOMPARE(tools(), before);
    }

    void updateTool() {
        QVERIFY(CreateTools(m_folder->db(), drills(2)).done());
        m_folder->exec(QStringLiteral("UPDATE Tools SET Out = 1 WHERE ID = 2"));
        const WriteOutcome outcome = UpdateTool(m_folder->db(), 2, QStringLiteral("Bosch"), QStringLiteral("B-1"),
                                                QStringLiteral("It's a drill"), 3.5);
        QVERIFY2(outcome.done(), qPrintable(outcome.message));
        QSqlQuery row = m_folder->exec(
            QStringLiteral("SELECT Manufacturer, PartNumber, Description, PricePer, Type, Location, Out FROM "
                           "Tools WHERE ID = 2"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("Bosch"));
        QCOMPARE(row.value(1).toString(), QStringLiteral("B-1"));
        QCOMPARE(row.value(2).toString(), QStringLiteral("It's a drill"));
        QCOMPARE(row.value(3).toDouble(), 3.5);
        QCOMPARE(row.value(4).toLongLong(), 2);
        QCOMPARE(row.value(5).toLongLong(), 2);
        QCOMPARE(row.value(6).toInt(), 1);
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Description FROM Tools WHERE ID = 1")).toString(),
                 QStringLiteral("1/4 Drill"));
        // Deleted or scrapped elsewhere since the list was filled: said, not "saved".
        const WriteOutcome gone = UpdateTool(m_folder->db(), 9, QString(), QString(), QStringLiteral("x"), 0);
        QCOMPARE(gone.result, WriteResult::Refused);
        QCOMPARE(gone.message, ToolGoneMessage());
    }

    // Folders A (4) and B (5) at the top, tools 1 to 5 in Drills; what the database holds when the
    // move runs may differ from the explorer's tree.
    void moves_data() {
        QTest::addColumn<QStringList>("before"); // statements run first
        QTest::addColumn<QList<qint64>>("tools");
        QTest::addColumn<QList<qint64>>("folders");
        QTest::addColumn<qint64>("target");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<qint64>>("stayed");
        QTest::addColumn<QString>("after"); // "Type of tools 1..5 | Parent of A, B, Drills"

        QTest::newRow("tools to Mills") << QStringList() << QList<qint64>{4, 5} << QList<qint64>() << qint64(3)
                                        << "" << QList<qint64>() << "2 2 2 3 3|0 0 1";
        QTest::newRow("tools onto the root")
            << QStringList() << QList<qint64>{4} << QList<qint64>() << qint64(0) << ToolsOnRootMessage()
            << QList<qint64>() << "2 2 2 2 2|0 0 1";
        QTest::newRow("a tool checked out meanwhile stays")
            << QStringList{"UPDATE Tools SET Out = 1 WHERE ID = 5"} << QList<qint64>{4, 5} << QList<qint64>()
            << qint64(3) << "" << QList<qint64>{5} << "2 2 2 3 2|0 0 1";
        QTest::newRow("folder onto the root") << QStringList() << QList<qint64>() << QList<qint64>{2} << qint64(0)
                                              << "" << QList<qint64>() << "2 2 2 2 2|0 0 0";
        QTest::newRow("folder onto itself") << QStringList() << QList<qint64>() << QList<qint64>{4} << qint64(4)
                                            << OwnChildMessage() << QList<qint64>() << "2 2 2 2 2|0 0 1";
        QTest::newRow("into its own subtree, the tree stale")
            << QStringList{"UPDATE Types SET Parent = 4 WHERE ID = 5"} << QList<qint64>() << QList<qint64>{4}
            << qint64(5) << OwnChildMessage() << QList<qint64>() << "2 2 2 2 2|0 4 1";
        QTest::newRow("target deleted meanwhile")
            << QStringList{"DELETE FROM Types WHERE ID = 3"} << QList<qint64>{4} << QList<qint64>() << qint64(3)
            << FolderGoneMessage(FolderTable::Types) << QList<qint64>() << "2 2 2 2 2|0 0 1";
        QTest::newRow("tools and a folder together")
            << QStringList() << QList<qint64>{1} << QList<qint64>{5} << qint64(4) << "" << QList<qint64>()
            << "4 2 2 2 2|0 4 1";
    }
    void moves() {
        QFETCH(QStringList, before);
        QFETCH(QList<qint64>, tools);
        QFETCH(QList<qint64>, folders);
        QFETCH(qint64, target);
        QFETCH(QString, message);
        QFETCH(QList<qint64>, stayed);
        QFETCH(QString, after);
        QVERIFY(CreateTools(m_folder->db(), drills(5)).done());
        QVERIFY(CreateFolder(m_folder->db(), FolderTable::Types, 0, QStringLiteral("A")).done());
        QVERIFY(CreateFolder(m_folder->db(), FolderTable::Types, 0, QStringLiteral("B")).done());
        for (const QString &statement : before)
            m_folder->exec(statement);
        const WriteOutcome outcome = MoveTools(m_folder->db(), FolderTable::Types, tools, folders, target);
        QCOMPARE(outcome.message, message);
        QCOMPARE(outcome.done(), message.isEmpty());
        QCOMPARE(outcome.stayed, stayed);
        QStringList types, parents;
        QSqlQuery rows = m_folder->exec(QStringLiteral("SELECT Type FROM Tools ORDER BY ID"));
        while (rows.next())
            types << rows.value(0).toString();
        for (const QString &folder : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Drills")})
            parents << m_folder->scalar(QStringLiteral("SELECT Parent FROM Types WHERE Description = ?"), {folder})
                           .toString();
        QCOMPARE(types.join(QLatin1Char(' ')) + QLatin1Char('|') + parents.join(QLatin1Char(' ')), after);
    }

    void toolAndFolderReads() {
        QVERIFY(CreateTools(m_folder->db(), drills(1)).done());
        QCOMPARE(ToolFolder(m_folder->db(), FolderTable::Types, 1), std::optional<qint64>(2));
        QCOMPARE(ToolFolder(m_folder->db(), FolderTable::Locations, 1), std::optional<qint64>(2));
        QCOMPARE(FolderParent(m_folder->db(), FolderTable::Types, 2), std::optional<qint64>(1));
        QCOMPARE(FolderDescription(m_folder->db(), FolderTable::Types, 0), std::optional<QString>("Tools"));
        QCOMPARE(FolderDescription(m_folder->db(), FolderTable::Types, 3), std::optional<QString>("Mills"));
        QCOMPARE(ReadManufacturers(m_folder->db()), std::optional<QStringList>(QStringList{"Acme"}));
    }

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

QTEST_MAIN(TestCribWrites)
#include "tst_cribwrites.moc"
