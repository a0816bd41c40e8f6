#include "FolderRules.h"
#include "InventoryDeletes.h"
#include "InventoryShop.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"

#include <QTest>

namespace {

// The shop's folders and Hardware, empty.
struct Shop : InventoryShop {
    explicit Shop(const TestProgramFolder &folder) : InventoryShop(folder) {
        addFolder(folder, QStringLiteral("Hardware"));
    }
};

struct Row {
    QString description;
    qint64 parent = 0;
};

const QString kTypeDuplicate = QStringLiteral("A Sub-Type with this description already exists in this Type. "
                                              "Please specify another Sub-Type description.");
const QString kLocationDuplicate =
    QStringLiteral("A Sub-Location with this description already exists in this Location. Please specify "
                   "another Sub-Location description.");

} // namespace

Q_DECLARE_METATYPE(FolderProblem)

class TestFolderRules : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void messages_data();
    void messages();
    void newFolder_data();
    void newFolder();
    void renameFolder_data();
    void renameFolder();
    void failedWriteLeavesEverything_data();
    void failedWriteLeavesEverything();

private:
    std::optional<Row> row(InventoryView view, qint64 id) const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<Shop> m_shop;
};

void TestFolderRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_shop = std::make_unique<Shop>(*m_folder);
}

void TestFolderRules::cleanup() {
    m_shop.reset();
    m_folder.reset();
}

std::optional<Row> TestFolderRules::row(InventoryView view, qint64 id) const {
    QSqlQuery q = m_folder->exec(
        QStringLiteral("SELECT Description, Parent FROM %1 WHERE ID = ?").arg(FolderTableOf(view)), {id});
    if (!q.next())
        return std::nullopt;
    return Row{q.value(0).toString(), q.value(1).toLongLong()};
}

void TestFolderRules::messages_data() {
    QTest::addColumn<InventoryView>("view");
    QTest::addColumn<FolderProblem>("problem");
    QTest::addColumn<QString>("message");
    for (const InventoryView view : {InventoryView::Type, InventoryView::Location}) {
        const QByteArray tree = view == InventoryView::Type ? "type " : "location ";
        QTest::newRow(tree + "none") << view << FolderProblem::None << QString();
        QTest::newRow(tree + "blank")
            << view << FolderProblem::Blank << QStringLiteral("Please enter a description.");
        QTest::newRow(tree + "backslash")
            << view << FolderProblem::Backslash
            << QStringLiteral("You may not use a '\\' character for the description.");
        QTest::newRow(tree + "root") << view << FolderProblem::Root
                                     << QStringLiteral("Cannot rename the root.");
        QTest::newRow(tree + "gone") << view << FolderProblem::Gone << FolderGoneMessage();
        QTest::newRow(tree + "too long")
            << view << FolderProblem::TooLong
            << QStringLiteral("The description may be at most 255 characters long.");
    }
    QTest::newRow("type duplicate") << InventoryView::Type << FolderProblem::Duplicate << kTypeDuplicate;
    QTest::newRow("location duplicate")
        << InventoryView::Location << FolderProblem::Duplicate << kLocationDuplicate;
}

void TestFolderRules::messages() {
    QFETCH(InventoryView, view);
    QFETCH(FolderProblem, problem);
    QFETCH(QString, message);
    QCOMPARE(FolderProblemMessage(view, problem), message);
}

void TestFolderRules::newFolder_data() {
    QTest::addColumn<InventoryView>("view");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<FolderProblem>("problem");
    QTest::addColumn<QString>("stored");
    for (const InventoryView view : {InventoryView::Type, InventoryView::Location}) {
        const QByteArray tree = view == InventoryView::Type ? "type " : "location ";
        const auto row = [&](const char *name, const char *parent, const QString &typed,
                             FolderProblem problem, const QString &stored = {}) {
            QTest::newRow(tree + name) << view << QString::fromLatin1(parent) << typed << problem << stored;
        };
        row("same parent other case", "Fasteners", QStringLiteral("BOLTS"), FolderProblem::Duplicate);
        row("same name at the top", "root", QStringLiteral("hardware"), FolderProblem::Duplicate);
        row("other parent", "Hardware", QStringLiteral("Bolts"), FolderProblem::None,
            QStringLiteral("Bolts"));
        row("new at the top", "root", QStringLiteral("Tooling"), FolderProblem::None,
            QStringLiteral("Tooling"));
        row("parent's own name", "Fasteners", QStringLiteral("Fasteners"), FolderProblem::None,
            QStringLiteral("Fasteners"));
        row("empty", "Fasteners", QString(), FolderProblem::Blank);
        row("blanks only", "Fasteners", QStringLiteral("   "), FolderProblem::Blank);
        row("backslash", "Fasteners", QStringLiteral("Nuts\\Bolts"), FolderProblem::Backslash);
        row("blanks kept", "Fasteners", QStringLiteral("  Washers "), FolderProblem::None,
            QStringLiteral("  Washers "));
        row("longest", "Fasteners", QString(255, u'W'), FolderProblem::None, QString(255, u'W'));
        row("too long", "Fasteners", QString(256, u'W'), FolderProblem::TooLong);
        row("parent gone", "gone", QStringLiteral("Washers"), FolderProblem::Gone);
    }
    // Type names lose their single quotes, before every check; location names keep them.
    QTest::newRow("type quotes stripped") << InventoryView::Type << "Fasteners" << QStringLiteral("O'Ring")
                                          << FolderProblem::None << QStringLiteral("ORing");
    QTest::newRow("type quotes only")
        << InventoryView::Type << "Fasteners" << QStringLiteral("''") << FolderProblem::Blank << QString();
    QTest::newRow("type stripped name taken") << InventoryView::Type << "Fasteners" << QStringLiteral("N'uts")
                                              << FolderProblem::Duplicate << QString();
    QTest::newRow("location quotes kept")
        << InventoryView::Location << "Fasteners" << QStringLiteral("O'Ring") << FolderProblem::None
        << QStringLiteral("O'Ring");
    QTest::newRow("location quotes only") << InventoryView::Location << "Fasteners" << QStringLiteral("''")
                                          << FolderProblem::None << QStringLiteral("''");
}

void TestFolderRules::newFolder() {
    QFETCH(InventoryView, view);
    QFETCH(QString, parent);
    QFETCH(QString, typed);
    QFETCH(FolderProblem, problem);
    QFETCH(QString, stored);
    const qint64 parentId = m_shop->id(view, parent);
    const int before = FolderCount(*m_folder, view);

    QString error;
    QCOMPARE(CheckNewFolder(m_folder->db(), view, parentId, typed, &error), std::optional(problem));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(FolderCount(*m_folder, view), before);

    const std::optional<FolderSaveOutcome> outcome = AddFolder(m_folder->db(), view, parentId, typed, &error);
    QVERIFY2(outcome, qPrintable(error));
    QCOMPARE(outcome->problem, problem);
    if (problem != FolderProblem::None) {
        QCOMPARE(FolderCount(*m_folder, view), before);
        return;
    }
    QCOMPARE(FolderCount(*m_folder, view), before + 1);
    QCOMPARE(outcome->description, stored);
    QCOMPARE(outcome->parentId, parentId);
    // The key is this insert's own, even where another folder has the same name elsewhere.
    const std::optional<Row> written = row(view, outcome->folderId);
    QVERIFY(written);
    QCOMPARE(written->description, stored);
    QCOMPARE(written->parent, parentId);
    // The other tree is not touched.
    const InventoryView other = view == InventoryView::Type ? InventoryView::Location : InventoryView::Type;
    QCOMPARE(FolderCount(*m_folder, other), 4);
}

void TestFolderRules::renameFolder_data() {
    QTest::addColumn<InventoryView>("view");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<FolderProblem>("problem");
    QTest::addColumn<QString>("stored");
    for (const InventoryView view : {InventoryView::Type, InventoryView::Location}) {
        const QByteArray tree = view == InventoryView::Type ? "type " : "location ";
        const auto row = [&](const char *name, const char *folder, const QString &typed,
                             FolderProblem problem, const QString &stored = {}) {
            QTest::newRow(tree + name) << view << QString::fromLatin1(folder) << typed << problem << stored;
        };
        row("own name recased", "Bolts", QStringLiteral("BOLTS"), FolderProblem::None,
            QStringLiteral("BOLTS"));
        row("own name unchanged", "Bolts", QStringLiteral("Bolts"), FolderProblem::None,
            QStringLiteral("Bolts"));
        row("sibling's name", "Bolts", QStringLiteral("nuts"), FolderProblem::Duplicate);
        row("top sibling's name", "Hardware", QStringLiteral("FASTENERS"), FolderProblem::Duplicate);
        // Its sub-folders are not its siblings.
        row("own sub-folder's name", "Fasteners", QStringLiteral("Nuts"), FolderProblem::None,
            QStringLiteral("Nuts"));
        row("name under another parent", "Hardware", QStringLiteral("Bolts"), FolderProblem::None,
            QStringLiteral("Bolts"));
        row("blank", "Bolts", QStringLiteral(" "), FolderProblem::Blank);
        row("backslash", "Bolts", QStringLiteral("\\"), FolderProblem::Backslash);
        row("blanks kept", "Bolts", QStringLiteral(" Bolts"), FolderProblem::None, QStringLiteral(" Bolts"));
        row("root", "root", QStringLiteral("Everything"), FolderProblem::Root);
        row("gone", "gone", QStringLiteral("Washers"), FolderProblem::Gone);
    }
    QTest::newRow("type quotes stripped") << InventoryView::Type << "Bolts" << QStringLiteral("'Bolts'")
                                          << FolderProblem::None << QStringLiteral("Bolts");
    QTest::newRow("location quotes kept") << InventoryView::Location << "Bolts" << QStringLiteral("'Bolts'")
                                          << FolderProblem::None << QStringLiteral("'Bolts'");
}

void TestFolderRules::renameFolder() {
    QFETCH(InventoryView, view);
    QFETCH(QString, folder);
    QFETCH(QString, typed);
    QFETCH(FolderProblem, problem);
    QFETCH(QString, stored);
    const qint64 id = m_shop->id(view, folder);
    const std::optional<Row> before = row(view, id);

    QString error;
    QCOMPARE(CheckRenameFolder(m_folder->db(), view, id, typed, &error), std::optional(problem));
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const std::optional<FolderSaveOutcome> outcome = RenameFolder(m_folder->db(), view, id, typed, &error);
    QVERIFY2(outcome, qPrintable(error));
    QCOMPARE(outcome->problem, problem);
    const std::optional<Row> after = row(view, id);
    if (problem != FolderProblem::None) {
        QCOMPARE(after.has_value(), before.has_value());
        if (after)
            QCOMPARE(after->description, before->description);
        return;
    }
    QCOMPARE(outcome->folderId, id);
    QCOMPARE(outcome->description, stored);
    QVERIFY(after);
    QCOMPARE(after->description, stored);
    QCOMPARE(after->parent, before->parent);
    QCOMPARE(outcome->parentId, before->parent);
}

void TestFolderRules::failedWriteLeavesEverything_data() {
    AddNewAndRenameRows();
}

void TestFolderRules::failedWriteLeavesEverything() {
    QFETCH(InventoryView, view);
    QFETCH(bool, rename);
    const QString table = FolderTableOf(view);
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), table, rename ? QStringLiteral("UPDATE") : QStringLiteral("INSERT"),
                          QStringLiteral("no folders today"), {}, &error),
             qPrintable(error));
    const qint64 bolts = m_shop->id(view, QStringLiteral("Bolts"));
    const int before = FolderCount(*m_folder, view);
    const std::optional<FolderSaveOutcome> outcome =
        rename ? RenameFolder(m_folder->db(), view, bolts, QStringLiteral("Screws"), &error)
               : AddFolder(m_folder->db(), view, m_shop->id(view, QStringLiteral("Fasteners")),
                           QStringLiteral("Screws"), &error);
    QVERIFY(!outcome);
    QVERIFY(error.contains(QStringLiteral("no folders today")));
    QCOMPARE(FolderCount(*m_folder, view), before);
    QCOMPARE(row(view, bolts)->description, QStringLiteral("Bolts"));
    QVERIFY2(AllowWrites(m_folder->db(), table, &error), qPrintable(error));
}

QTEST_MAIN(TestFolderRules)
#include "tst_folderrules.moc"
