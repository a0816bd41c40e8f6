#include "Dialect.h"
#include "FolderTreeModel.h"
#include "Globals.h"
#include "SqliteHandle.h"
#include "TestProgramFolder.h"
#include "TreeKeys.h"

#include <sqlite3.h>

#include <QTest>
#include <QTreeView>

#include <limits>

namespace {

// Folders of one tree table, added through the fixture's connection as another workstation would.
struct Folders {
    const TestProgramFolder &folder;
    QString table;

    qint64 add(const QString &description, qint64 parent) const {
        return folder.insert(QStringLiteral("INSERT INTO %1 (Description, Parent) VALUES (?, ?)").arg(table),
                             {description, parent}, QStringLiteral("ID"));
    }
    void rename(qint64 id, const QString &description) const {
        folder.exec(QStringLiteral("UPDATE %1 SET Description = ? WHERE ID = ?").arg(table),
                    {description, id});
    }
    void remove(qint64 id) const {
        folder.exec(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(table), {id});
    }
};

// The texts of a node's rows, in order.
QStringList rowTexts(const FolderTreeModel &model, const QModelIndex &parent) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row)
        texts.append(model.index(row, 0, parent).data().toString());
    return texts;
}

// Whether a node's picture is that one (each QIcon made anew has a key of its own).
bool shows(const QModelIndex &index, const QIcon &icon) {
    const QImage shown = index.data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage();
    return !shown.isNull() && shown == icon.pixmap(16).toImage();
}

void addTables() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("rootText");
    QTest::newRow("types") << QStringLiteral("ItemTypes") << QStringLiteral("Item Types");
    QTest::newRow("locations") << QStringLiteral("ItemLocations") << QStringLiteral("Item Locations");
}

// The other table of the pair, filled with folders that must never show.
QString otherTable(const QString &table) {
    return table == u"ItemTypes" ? QStringLiteral("ItemLocations") : QStringLiteral("ItemTypes");
}

// Every node below the index, depth first in the tree's order: its depth, its parent's key, its key
// and text.
void addNodes(const FolderTreeModel &model, const QModelIndex &parent, int depth, QStringList *nodes) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex child = model.index(row, 0, parent);
        nodes->append(QStringLiteral("%1 %2 %3 %4")
                          .arg(depth)
                          .arg(model.keyOf(parent), model.keyOf(child), child.data().toString()));
        addNodes(model, child, depth + 1, nodes);
    }
}

// Expands the node and everything below it one node at a time, as a user opening each does.
void expandEach(QTreeView &view, const FolderTreeModel &model, const QModelIndex &index) {
    view.expand(index);
    for (int row = 0; row < model.rowCount(index); ++row)
        expandEach(view, model, model.index(row, 0, index));
}

// Counts the statements a SQLite connection starts that read the table, while it lives.
class StatementCounter {
public:
    StatementCounter(const QSqlDatabase &db, const QString &table)
        : m_handle(SqliteHandle(db)), m_from(QStringLiteral("FROM %1 ").arg(SqlName(table)).toUtf8()) {
        if (m_handle)
            sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &StatementCounter::traced, this);
    }
    ~StatementCounter() {
        if (m_handle)
            sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
    }
    bool counts() const { return m_handle != nullptr; }
    int count() const { return m_count; }

private:
    static int traced(unsigned, void *context, void *, void *text) {
        auto *self = static_cast<StatementCounter *>(context);
        if (QByteArray(static_cast<const char *>(text)).contains(self->m_from))
            ++self->m_count;
        return 0;
    }
    sqlite3 *m_handle;
    QByteArray m_from;
    int m_count = 0;
};

} // namespace

class TestFolderTreeModel : public QObject {
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void makesKeys();
    void readsOneLevelAhead_data() { addTables(); }
    void readsOneLevelAhead();
    void ordersAndFinds_data() { addTables(); }
    void ordersAndFinds();
    void expandsToFolderSixDeep_data() { addTables(); }
    void expandsToFolderSixDeep();
    void expansionTakesChangesFromElsewhere_data() { addTables(); }
    void expansionTakesChangesFromElsewhere();
    void callersWrites_data() { addTables(); }
    void callersWrites();
    void expandsWholeSubtreeALevelAStatement_data() { addTables(); }
    void expandsWholeSubtreeALevelAStatement();
    void opensAgainAsItWasAndMoves_data() { addTables(); }
    void opensAgainAsItWasAndMoves();
    void inAShownView();
    void failedReadIsSaid();
};

void TestFolderTreeModel::keys_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("id");       // -1: refused
    QTest::addColumn<qint64>("folderId"); // as a tree node's key; -1: refused
    const qint64 most = std::numeric_limits<qint64>::max();
    QTest::newRow("folder node") << "C12" << qint64(12) << qint64(12);
    QTest::newRow("root") << "x0" << qint64(0) << qint64(0);
    QTest::newRow("folder row") << "f7" << qint64(7) << qint64(-1);
    QTest::newRow("item row") << "i9" << qint64(9) << qint64(-1);
    QTest::newRow("largest") << "C9223372036854775807" << most << most;
    QTest::newRow("beyond 64 bits") << "C9223372036854775808" << qint64(-1) << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1) << qint64(-1);
    QTest::newRow("letter alone") << "C" << qint64(-1) << qint64(-1);
    QTest::newRow("root letter alone") << "x" << qint64(-1) << qint64(-1);
    QTest::newRow("root with a number") << "x1" << qint64(-1) << qint64(-1);
    QTest::newRow("folder zero") << "C0" << qint64(-1) << qint64(-1);
    QTest::newRow("padded") << "C012" << qint64(-1) << qint64(-1);
    QTest::newRow("signed") << "C-3" << qint64(-1) << qint64(-1);
    QTest::newRow("plus") << "C+3" << qint64(-1) << qint64(-1);
    QTest::newRow("lower-case letter") << "c12" << qint64(-1) << qint64(-1);
    QTest::newRow("other letter") << "Z5" << qint64(-1) << qint64(-1);
    QTest::newRow("trailing blank") << "C12 " << qint64(-1) << qint64(-1);
    QTest::newRow("leading blank") << " C12" << qint64(-1) << qint64(-1);
    QTest::newRow("trailing letter") << "C1a" << qint64(-1) << qint64(-1);
    QTest::newRow("other digits") << QStringLiteral("C\u0661\u0662") << qint64(-1) << qint64(-1);
}

void TestFolderTreeModel::keys() {
    QFETCH(QString, key);
    QFETCH(qint64, id);
    QFETCH(qint64, folderId);
    QCOMPARE(KeyId(key).value_or(-1), id);
    QCOMPARE(FolderKeyId(key).value_or(-1), folderId);
}

void TestFolderTreeModel::makesKeys() {
    QCOMPARE(FolderNodeKey(0), QStringLiteral("x0"));
    QCOMPARE(FolderNodeKey(12), QStringLiteral("C12"));
    QCOMPARE(FolderRowKey(12), QStringLiteral("f12"));
    QCOMPARE(ItemRowKey(12), QStringLiteral("i12"));
}

void TestFolderTreeModel::readsOneLevelAhead() {
    QFETCH(QString, table);
    QFETCH(QString, rootText);
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Folders folders{folder, table};
    const qint64 fasteners = folders.add(QStringLiteral("Fasteners"), 0);
    const qint64 adhesives = folders.add(QStringLiteral("Adhesives"), 0);
    const qint64 bolts = folders.add(QStringLiteral("Bolts"), fasteners);
    const qint64 hex = folders.add(QStringLiteral("Hex"), bolts);
    const qint64 metric = folders.add(QStringLiteral("Metric"), hex);

    FolderTreeModel model(table, rootText);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY2(model.load(), qPrintable(model.lastError()));
    QCOMPARE(model.rowCount(), 1);
    const QModelIndex root = model.rootIndex();
    QCOMPARE(root.data().toString(), rootText);
    QCOMPARE(model.keyOf(root), QStringLiteral("x0"));

    // The top level and the level below it are read; nothing under Bolts is.
    QVERIFY(model.childrenRead(root));
    QVERIFY(model.childrenRead(model.indexOfFolder(fasteners)));
    QVERIFY(model.childrenRead(model.indexOfFolder(adhesives)));
    QVERIFY(model.indexOfFolder(bolts).isValid());
    QVERIFY(!model.childrenRead(model.indexOfFolder(bolts)));
    QVERIFY(!model.hasNode(FolderNodeKey(hex)));
    // So the shown nodes' expanders are right: Fasteners has a sub-folder, Adhesives none.
    QVERIFY(model.hasChildren(model.indexOfFolder(fasteners)));
    QVERIFY(!model.hasChildren(model.indexOfFolder(adhesives)));
    QVERIFY(!model.canFetchMore(root));
    QVERIFY(model.canFetchMore(model.indexOfFolder(fasteners)));

    // A view expanding Fasteners reads the level under Bolts, not the one under Hex.
    QTreeView view;
    model.attach(&view);
    view.expand(model.rootIndex());
    view.expand(model.indexOfFolder(fasteners));
    QVERIFY(view.isExpanded(model.indexOfFolder(fasteners)));
    QVERIFY(model.childrenRead(model.indexOfFolder(bolts)));
    QVERIFY(model.hasNode(FolderNodeKey(hex)));
    QVERIFY(model.hasChildren(model.indexOfFolder(bolts)));
    QVERIFY(!model.childrenRead(model.indexOfFolder(hex)));
    QVERIFY(!model.hasNode(FolderNodeKey(metric)));
    // An expanded folder shows the open folder.
    QVERIFY(FolderTreeModel::folderIcon().pixmap(16).toImage() !=
            FolderTreeModel::openFolderIcon().pixmap(16).toImage());
    QVERIFY(shows(model.indexOfFolder(fasteners), FolderTreeModel::openFolderIcon()));
    QVERIFY(shows(model.indexOfFolder(adhesives), FolderTreeModel::folderIcon()));
    view.collapse(model.indexOfFolder(fasteners));
    QVERIFY(shows(model.indexOfFolder(fasteners), FolderTreeModel::folderIcon()));
}

void TestFolderTreeModel::ordersAndFinds() {
    QFETCH(QString, table);
    QFETCH(QString, rootText);
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Folders folders{folder, table};
    const qint64 fasteners = folders.add(QStringLiteral("Fasteners"), 0);
    folders.add(QStringLiteral("cutting"), 0);
    folders.add(QStringLiteral("Adhesives"), 0);
    const qint64 nuts = folders.add(QStringLiteral("Nuts"), fasteners);
    const qint64 bolts = folders.add(QStringLiteral("bolts"), fasteners);
    // The same name under another parent is another folder.
    const qint64 otherBolts = folders.add(QStringLiteral("Bolts"), nuts);
    // The other tree's folders never show in this one.
    const Folders other{folder, otherTable(table)};
    const qint64 foreign = other.add(QStringLiteral("Shelf A"), 0);
    other.add(QStringLiteral("Bin 3"), foreign);

    FolderTreeModel model(table, rootText);
    QVERIFY2(model.load(), qPrintable(model.lastError()));
    const QModelIndex root = model.rootIndex();
    // By name, without regard to case, on either engine.
    QCOMPARE(rowTexts(model, root), (QStringList{QStringLiteral("Adhesives"), QStringLiteral("cutting"),
                                                 QStringLiteral("Fasteners")}));
    QCOMPARE(rowTexts(model, model.indexOfFolder(fasteners)),
             (QStringList{QStringLiteral("bolts"), QStringLiteral("Nuts")}));

    const QModelIndex found = model.indexOfKey(FolderNodeKey(bolts));
    QVERIFY(found.isValid());
    QCOMPARE(found.data().toString(), QStringLiteral("bolts"));
    QCOMPARE(found.data(FolderTreeModel::KeyRole).toString(), FolderNodeKey(bolts));
    QCOMPARE(found.data(FolderTreeModel::FolderIdRole).toLongLong(), bolts);
    QCOMPARE(model.folderIdOf(found), bolts);
    QCOMPARE(model.parent(found), model.indexOfFolder(fasteners));
    QCOMPARE(model.indexOfKey(u"x0"), root);
    QVERIFY(model.hasNode(u"x0"));
    QVERIFY(!model.hasNode(FolderRowKey(bolts)));
    QVERIFY(!model.hasNode(u"C999999"));
    QVERIFY(!model.indexOfKey(u"nonsense").isValid());
    QCOMPARE(model.keyOf({}), QString());
    QCOMPARE(model.folderIdOf({}), qint64(-1));

    QCOMPARE(model.pathText(root), rootText);
    QCOMPARE(model.pathText(model.indexOfFolder(fasteners)), rootText + QStringLiteral("\\Fasteners"));
    QCOMPARE(model.pathText(found), rootText + QStringLiteral("\\Fasteners\\bolts"));
    QCOMPARE(model.pathText(model.revealFolder(otherBolts)),
             rootText + QStringLiteral("\\Fasteners\\Nuts\\Bolts"));
    QCOMPARE(model.pathText({}), QString());
}

void TestFolderTreeModel::expandsToFolderSixDeep() {
    QFETCH(QString, table);
    QFETCH(QString, rootText);
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Folders folders{folder, table};
    QList<qint64> chain;
    qint64 parent = 0;
    for (int level = 1; level <= 6; ++level) {
        // A sibling at each level, so the walk has to choose.
        folders.add(QStringLiteral("Side %1").arg(level), parent);
        parent = folders.add(QStringLiteral("Level %1").arg(level), parent);
        chain.append(parent);
    }
    const qint64 below = folders.add(QStringLiteral("Below"), chain.last());
    const qint64 orphan = folders.add(QStringLiteral("Orphan"), 999999);

    FolderTreeModel model(table, rootText);
    QTreeView view;
    model.attach(&view);
    QVERIFY2(model.load(), qPrintable(model.lastError()));
    QVERIFY(!model.hasNode(FolderNodeKey(chain.last())));

    const QModelIndex deepest = model.expandToFolder(&view, chain.last());
    QVERIFY(deepest.isValid());
    QCOMPARE(model.keyOf(deepest), FolderNodeKey(chain.last()));
    QCOMPARE(model.pathText(deepest),
             rootText + QStringLiteral("\\Level 1\\Level 2\\Level 3\\Level 4\\Level 5\\Level 6"));
    // Every ancestor is expanded, the root first; the folder itself is shown, not expanded, with
    // its own sub-folder read so its expander shows.
    QVERIFY(view.isExpanded(model.rootIndex()));
    for (qsizetype i = 0; i < chain.size() - 1; ++i)
        QVERIFY2(view.isExpanded(model.indexOfFolder(chain.at(i))), qPrintable(QString::number(i + 1)));
    QVERIFY(!view.isExpanded(deepest));
    QVERIFY(model.hasNode(FolderNodeKey(below)));
    QVERIFY(model.hasChildren(deepest));
    QVERIFY(view.selectionModel()->selectedIndexes().isEmpty());

    // No such folder, or one whose chain never reaches the top: nothing changes.
    const int shown = model.rowCount(model.indexOfFolder(chain.at(0)));
    QVERIFY(!model.expandToFolder(&view, 888888).isValid());
    QVERIFY(!model.expandToFolder(&view, orphan).isValid());
    QVERIFY(!model.hasNode(FolderNodeKey(orphan)));
    QCOMPARE(model.rowCount(model.indexOfFolder(chain.at(0))), shown);
    QVERIFY(model.lastError().isEmpty());
    // The root is its own answer.
    QCOMPARE(model.expandToFolder(&view, 0), model.rootIndex());
}

void TestFolderTreeModel::expansionTakesChangesFromElsewhere() {
    QFETCH(QString, table);
    QFETCH(QString, rootText);
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Folders folders{folder, table};
    const qint64 fasteners = folders.add(QStringLiteral("Fasteners"), 0);
    const qint64 bolts = folders.add(QStringLiteral("Bolts"), fasteners);
    folders.add(QStringLiteral("Nuts"), fasteners);
    const qint64 hex = folders.add(QStringLiteral("Hex"), bolts);

    FolderTreeModel model(table, rootText);
    QTreeView view;
    model.attach(&view);
    QVERIFY2(model.load(), qPrintable(model.lastError()));
    const QPersistentModelIndex root = model.rootIndex();
    view.expand(root);
    QVERIFY(model.revealFolder(hex).isValid());

    // Another workstation renames Bolts (past Nuts), recases Fasteners, adds a folder and deletes Hex.
    folders.rename(bolts, QStringLiteral("Washers"));
    folders.rename(fasteners, QStringLiteral("FASTENERS"));
    const qint64 anchors = folders.add(QStringLiteral("Anchors"), fasteners);
    folders.remove(hex);
    QCOMPARE(model.indexOfFolder(bolts).data().toString(), QStringLiteral("Bolts"));

    // Bolts' grandparent expands again: both names show, in order, with the new folder.
    view.collapse(root);
    view.expand(root);
    QCOMPARE(model.indexOfFolder(fasteners).data().toString(), QStringLiteral("FASTENERS"));
    QCOMPARE(rowTexts(model, model.indexOfFolder(fasteners)),
             (QStringList{QStringLiteral("Anchors"), QStringLiteral("Nuts"), QStringLiteral("Washers")}));
    QVERIFY(model.hasNode(FolderNodeKey(anchors)));
    // A folder deleted elsewhere stays until the tree is loaded again.
    QVERIFY(model.hasNode(FolderNodeKey(hex)));

    // And a rename one level down shows when the folder's parent expands.
    folders.rename(bolts, QStringLiteral("Bolts"));
    view.expand(model.indexOfFolder(fasteners));
    QCOMPARE(rowTexts(model, model.indexOfFolder(fasteners)),
             (QStringList{QStringLiteral("Anchors"), QStringLiteral("Bolts"), QStringLiteral("Nuts")}));
    // Now shown, the new folder's level is read: no expander.
    QVERIFY(model.childrenRead(model.indexOfFolder(anchors)));
    QVERIFY(!model.hasChildren(model.indexOfFolder(anchors)));
    QVERIFY(model.load());
    QVERIFY(!model.revealFolder(hex).isValid());
    QVERIFY(!model.hasNode(FolderNodeKey(hex)));
}

void TestFolderTreeModel::callersWrites() {
    QFETCH(QString, table);
    QFETCH(QString, rootText);
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Folders folders{folder, table};
    const qint64 fasteners = folders.add(QStringLiteral("Fasteners"), 0);
    const qint64 bolts = folders.add(QStringLiteral("Bolts"), fasteners);
    const qint64 nuts = folders.add(QStringLiteral("Nuts"), fasteners);
    const qint64 hex = folders.add(QStringLiteral("Hex"), bolts);
    const qint64 deep = folders.add(QStringLiteral("Deep"), hex);

    FolderTreeModel model(table, rootText);
    QVERIFY2(model.load(), qPrintable(model.lastError()));

    // A new folder under a read parent takes its place by name.
    const qint64 clips = folders.add(QStringLiteral("clips"), fasteners);
    const QModelIndex added = model.addFolder(fasteners, clips, QStringLiteral("clips"));
    QVERIFY(added.isValid());
    QCOMPARE(model.keyOf(added), FolderNodeKey(clips));
    QVERIFY(!model.hasChildren(added));
    QCOMPARE(rowTexts(model, model.indexOfFolder(fasteners)),
             (QStringList{QStringLiteral("Bolts"), QStringLiteral("clips"), QStringLiteral("Nuts")}));
    // One already held is not added twice.
    QCOMPARE(model.addFolder(fasteners, clips, QStringLiteral("clips")), added);
    QCOMPARE(model.rowCount(model.indexOfFolder(fasteners)), 3);
    // A top-level folder is added under the root.
    const qint64 tools = folders.add(QStringLiteral("Tools"), 0);
    QVERIFY(model.addFolder(0, tools, QStringLiteral("Tools")).isValid());
    QCOMPARE(rowTexts(model, model.rootIndex()),
             (QStringList{QStringLiteral("Fasteners"), QStringLiteral("Tools")}));
    // Under a parent whose sub-folders are not read yet, the next read brings it.
    const qint64 later = folders.add(QStringLiteral("Later"), hex);
    QVERIFY(!model.addFolder(hex, later, QStringLiteral("Later")).isValid());
    QVERIFY(!model.hasNode(FolderNodeKey(later)));

    // A rename moves the node to its new place; the path below it follows.
    QVERIFY(model.revealFolder(deep).isValid());
    QVERIFY(model.renameFolder(bolts, QStringLiteral("Washers")));
    QCOMPARE(rowTexts(model, model.indexOfFolder(fasteners)),
             (QStringList{QStringLiteral("clips"), QStringLiteral("Nuts"), QStringLiteral("Washers")}));
    QCOMPARE(model.pathText(model.indexOfFolder(hex)),
             rootText + QStringLiteral("\\Fasteners\\Washers\\Hex"));
    QVERIFY(!model.renameFolder(0, QStringLiteral("Root")));
    QVERIFY(!model.renameFolder(999999, QStringLiteral("None")));
    QCOMPARE(model.rootIndex().data().toString(), rootText);

    // A removal takes the nodes below with it.
    QVERIFY(model.removeFolder(bolts));
    QVERIFY(!model.hasNode(FolderNodeKey(bolts)));
    QVERIFY(!model.hasNode(FolderNodeKey(hex)));
    QVERIFY(!model.hasNode(FolderNodeKey(deep)));
    QCOMPARE(rowTexts(model, model.indexOfFolder(fasteners)),
             (QStringList{QStringLiteral("clips"), QStringLiteral("Nuts")}));
    QCOMPARE(model.index(1, 0, model.indexOfFolder(fasteners)), model.indexOfFolder(nuts));
    QVERIFY(!model.removeFolder(bolts));
    QVERIFY(!model.removeFolder(0));
    QVERIFY(model.rootIndex().isValid());
}

// A view on screen lays its rows out as it expands them (fetchMore), and keeps them right while a
// re-read renames and moves rows under it.
void TestFolderTreeModel::expandsWholeSubtreeALevelAStatement() {
    QFETCH(QString, table);
    QFETCH(QString, rootText);
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Folders folders{folder, table};
    // Four levels below the top, several folders a level, each level's siblings added out of order;
    // the other table's folders must never show.
    const QStringList names{QStringLiteral("Cutters"), QStringLiteral("arbors"), QStringLiteral("Bits")};
    QList<qint64> level{0};
    for (int depth = 1; depth <= 4; ++depth) {
        QList<qint64> next;
        for (const qint64 parent : std::as_const(level))
            for (int i = 0; i < (depth == 4 ? 1 : 3); ++i)
                next.append(folders.add(QStringLiteral("%1 %2").arg(names.at(i)).arg(depth), parent));
        level = next;
    }
    Folders{folder, otherTable(table)}.add(QStringLiteral("Elsewhere"), 0);

    // The tree as a user opening every node one at a time sees it.
    FolderTreeModel byNode(table, rootText);
    QTreeView byNodeView;
    byNode.attach(&byNodeView);
    QVERIFY(byNode.load());
    expandEach(byNodeView, byNode, byNode.rootIndex());
    QStringList expected;
    addNodes(byNode, byNode.rootIndex(), 1, &expected);
    QCOMPARE(expected.size(), 3 + 9 + 27 + 27);

    // The "*" key on the root: the same folders in the same order under the same parents, every
    // node with sub-folders expanded, one statement a level (the last finding none below).
    FolderTreeModel whole(table, rootText);
    QTreeView wholeView;
    whole.attach(&wholeView);
    QVERIFY(whole.load());
    wholeView.setCurrentIndex(whole.rootIndex());
    {
        const StatementCounter statements(MainDatabase(), table);
        QTest::keyClick(&wholeView, Qt::Key_Asterisk);
        if (statements.counts())
            QCOMPARE(statements.count(), 5);
    }
    QStringList shown;
    addNodes(whole, whole.rootIndex(), 1, &shown);
    QCOMPARE(shown, expected);
    QVERIFY(wholeView.isExpanded(whole.rootIndex()));
    for (const qint64 id : std::as_const(level)) {
        const QModelIndex leaf = whole.indexOfFolder(id);
        QVERIFY(!whole.hasChildren(leaf));
        QVERIFY(wholeView.isExpanded(leaf.parent()));
        QVERIFY(wholeView.isExpanded(leaf.parent().parent()));
    }
    QVERIFY(whole.lastError().isEmpty());

    // A subtree below the top the same way, and a folder added since read with it.
    const qint64 top = folders.add(QStringLiteral("Drills"), 0);
    const qint64 added = folders.add(QStringLiteral("Twist"), top);
    whole.refresh(whole.rootIndex());
    QVERIFY(whole.expandSubtree(&wholeView, whole.indexOfFolder(top)));
    QVERIFY(wholeView.isExpanded(whole.indexOfFolder(top)));
    QCOMPARE(whole.keyOf(whole.indexOfFolder(added).parent()), FolderNodeKey(top));
}

// A tree read again opens the folders that were open, a depth a statement, taking what other
// workstations changed; a folder moved by the caller takes its sub-folders with it.
void TestFolderTreeModel::opensAgainAsItWasAndMoves() {
    QFETCH(QString, table);
    QFETCH(QString, rootText);
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Folders folders{folder, table};
    const qint64 fasteners = folders.add(QStringLiteral("Fasteners"), 0);
    const qint64 tools = folders.add(QStringLiteral("Tools"), 0);
    const qint64 bolts = folders.add(QStringLiteral("Bolts"), fasteners);
    const qint64 nuts = folders.add(QStringLiteral("Nuts"), fasteners);
    const qint64 hex = folders.add(QStringLiteral("Hex"), bolts);
    const qint64 deep = folders.add(QStringLiteral("Deep"), hex);
    const qint64 far = folders.add(QStringLiteral("Far"), deep);

    FolderTreeModel model(table, rootText);
    QTreeView view;
    model.attach(&view);
    QVERIFY(model.load());
    QVERIFY(model.expandToFolder(&view, deep).isValid());
    const QList<qint64> open = model.expandedFolders();
    QCOMPARE(open, (QList<qint64>{0, fasteners, bolts, hex}));

    folders.rename(hex, QStringLiteral("Hexes"));
    folder.exec(QStringLiteral("UPDATE %1 SET Parent = ? WHERE ID = ?").arg(table), {tools, nuts});
    QVERIFY(model.load());
    QCOMPARE(model.expandedFolders(), QList<qint64>());
    {
        const StatementCounter statements(MainDatabase(), table);
        QVERIFY(model.expandFolders(&view, open));
        if (statements.counts())
            QCOMPARE(statements.count(), 2);
    }
    QCOMPARE(model.expandedFolders(), open);
    for (const qint64 id : open)
        QVERIFY(view.isExpanded(model.indexOfFolder(id)));
    QCOMPARE(model.pathText(model.indexOfFolder(deep)), rootText + QStringLiteral("\\Fasteners\\Bolts\\Hexes\\Deep"));
    QCOMPARE(rowTexts(model, model.indexOfFolder(fasteners)), QStringList{QStringLiteral("Bolts")});
    QCOMPARE(rowTexts(model, model.indexOfFolder(tools)), QStringList{QStringLiteral("Nuts")});
    // A folder gone since is left out.
    QVERIFY(model.expandFolders(&view, {999999}));

    // Bolts under Tools, with everything below it, in its place by name.
    QVERIFY(model.moveFolder(bolts, tools));
    QCOMPARE(rowTexts(model, model.indexOfFolder(tools)), (QStringList{QStringLiteral("Bolts"), QStringLiteral("Nuts")}));
    QCOMPARE(rowTexts(model, model.indexOfFolder(fasteners)), QStringList());
    QCOMPARE(model.pathText(model.indexOfFolder(deep)), rootText + QStringLiteral("\\Tools\\Bolts\\Hexes\\Deep"));
    QCOMPARE(model.index(1, 0, model.indexOfFolder(tools)), model.indexOfFolder(nuts));
    // Never into its own subtree, never the root.
    QVERIFY(!model.moveFolder(tools, hex));
    QVERIFY(!model.moveFolder(0, fasteners));
    QCOMPARE(model.keyOf(model.indexOfFolder(hex).parent()), FolderNodeKey(bolts));
    // Under a folder whose sub-folders the tree has not read, the node goes until the next read.
    QVERIFY(!model.childrenRead(model.indexOfFolder(far)));
    QVERIFY(model.moveFolder(nuts, far));
    QVERIFY(!model.hasNode(FolderNodeKey(nuts)));

    // The node under a drag shows the background given, one node at a time.
    const QBrush marked(Qt::yellow);
    model.markNode(model.indexOfFolder(bolts), marked);
    QCOMPARE(model.indexOfFolder(bolts).data(Qt::BackgroundRole).value<QBrush>(), marked);
    model.markNode(model.indexOfFolder(tools), marked);
    QVERIFY(!model.indexOfFolder(bolts).data(Qt::BackgroundRole).isValid());
    model.markNode({}, marked);
    QVERIFY(!model.indexOfFolder(tools).data(Qt::BackgroundRole).isValid());
}

void TestFolderTreeModel::inAShownView() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Folders folders{folder, QStringLiteral("ItemTypes")};
    const qint64 fasteners = folders.add(QStringLiteral("Fasteners"), 0);
    const qint64 bolts = folders.add(QStringLiteral("Bolts"), fasteners);
    folders.add(QStringLiteral("Nuts"), fasteners);
    const qint64 hex = folders.add(QStringLiteral("Hex"), bolts);
    folders.add(QStringLiteral("Metric"), hex);

    FolderTreeModel model(QStringLiteral("ItemTypes"), QStringLiteral("Item Types"));
    QTreeView view;
    model.attach(&view);
    QVERIFY(model.load());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.expand(model.rootIndex());
    view.expand(model.indexOfFolder(fasteners));
    view.expand(model.indexOfFolder(bolts));
    QVERIFY(model.hasChildren(model.indexOfFolder(hex)));
    QVERIFY(view.visualRect(model.indexOfFolder(hex)).isValid());

    folders.rename(bolts, QStringLiteral("Washers"));
    view.collapse(model.indexOfFolder(fasteners));
    view.expand(model.indexOfFolder(fasteners));
    QCOMPARE(rowTexts(model, model.indexOfFolder(fasteners)),
             (QStringList{QStringLiteral("Nuts"), QStringLiteral("Washers")}));
    // The moved folder is still expanded, with its sub-folder shown below it.
    QVERIFY(view.isExpanded(model.indexOfFolder(bolts)));
    QVERIFY(view.visualRect(model.indexOfFolder(hex)).top() >
            view.visualRect(model.indexOfFolder(bolts)).top());

    // A click selects the node it lands on.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(model.indexOfFolder(hex)).center());
    QCOMPARE(view.currentIndex(), QModelIndex(model.indexOfFolder(hex)));
}

void TestFolderTreeModel::failedReadIsSaid() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    FolderTreeModel model(QStringLiteral("ItemTypes; DROP TABLE Items"), QStringLiteral("Item Types"));
    QSignalSpy failures(&model, &FolderTreeModel::readFailed);
    QVERIFY(!model.load());
    QCOMPARE(failures.size(), 1);
    QVERIFY(!model.lastError().isEmpty());
    // The root shows alone.
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.rowCount(model.rootIndex()), 0);
    QVERIFY(folder.scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).isValid());

    model.setTable(QStringLiteral("NoSuchTable"), QStringLiteral("Item Types"));
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.load());
    QVERIFY(!model.lastError().isEmpty());
    model.setTable(QStringLiteral("ItemTypes"), QStringLiteral("Item Types"));
    QVERIFY2(model.load(), qPrintable(model.lastError()));
    QVERIFY(model.lastError().isEmpty());
}

QTEST_MAIN(TestFolderTreeModel)
#include "tst_foldertreemodel.moc"
