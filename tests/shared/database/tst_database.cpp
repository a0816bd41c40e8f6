#include "BuiltInAccount.h"
#include "DataChanges.h"
#include "Database.h"
#include "DatabaseError.h"
#include "DatabaseLock.h"
#include "Globals.h"
#include "Password.h"
#include "ProgramFolderSetup.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "TestProgramFolder.h"
#include "TestQueries.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <memory>

// Opening the shared database, its lock file, transactions (nested and contended),
// the texts of database failures, passwords and the first set-up of a program folder.
class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void refusesFilesItCannotUse_data();
    void refusesFilesItCannotUse();
    void opensWithConnectionSettings();
    void lockFileTellsSharedFromExclusive();
    void lockFileTakesTheDatabasesPermissions();
    void transactionRollsBackUnlessCommitted();
    void nestedTransaction_data();
    void nestedTransaction();
    void endingOuterTransactionEndsInnerOnes();
    void workspaceTransactionsNest();
    void ruleWithOwnTransactionRunsInsideASave();
    void reopenedConnectionStartsOutsideAnyTransaction();
    void busyWriterGetsThePlainSentence();
    void concurrentWritersLoseNoUpdate();
    void databaseErrorText_data();
    void databaseErrorText();
    void passwordRule_data();
    void passwordRule();
    void hashedPasswordsAreSaltedAndMarked();
    void hashesCarryTheirIterationCount();
    void builtInUserAddedOnlyToEmptyUsers();
    void builtInAccountReadOnceInAScope();
    void setUpProgramFolderMakesDatabaseAndPasswordOnce();
    void schemaFailureLeavesNoFile();
};

namespace {

const auto kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

// Makes the case's file (and what lies beside it) in the folder.
bool makeCase(const QString &kind, const QString &folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("Tavex.mdb"));
    const QByteArray model = fileBytes(masterDatabasePath());
    if (kind == QLatin1String("missing"))
        return true;
    if (kind == QLatin1String("folder"))
        return QDir(folder).mkdir(QStringLiteral("Tavex.mdb"));
    if (kind == QLatin1String("link to a device"))
        return QFile::link(QStringLiteral("/dev/null"), path); // empty, so the listing below reads it
    if (kind == QLatin1String("empty"))
        return writeFile(path, QByteArray());
    if (kind == QLatin1String("text"))
        return writeFile(path, QByteArray("this is not a database file, just text\n").repeated(200));
    if (kind == QLatin1String("other program's file"))
        return writeFile(path, QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(4076, '\x5a'));
    if (kind == QLatin1String("other program's database")) {
        // A SQLite database in WAL mode: reading it carelessly would leave log files behind.
        const QString script = QDir(folder).filePath(QStringLiteral("other.sql"));
        QString error;
        const bool made =
            writeFile(script, "PRAGMA journal_mode = WAL;\nCREATE TABLE Parts (ID INTEGER PRIMARY KEY);\n") &&
            CreateDatabaseFromSchema(script, path, &error);
        QFile::remove(script);
        return made && fileBytes(path).at(18) == 2;
    }
    if (kind == QLatin1String("damaged"))
        // The header survives, the catalogue behind it is overwritten.
        return model.size() > 4096 &&
               writeFile(path, model.left(100) + QByteArray(3996, '\xa5') + model.mid(4096));
    if (kind == QLatin1String("read-only"))
        return writeFile(path, model) && QFile::setPermissions(path, kReadOnly);
    if (kind == QLatin1String("read-only log beside it"))
        return writeFile(path, model) && writeFile(path + QStringLiteral("-shm"), QByteArray()) &&
               QFile::setPermissions(path + QStringLiteral("-shm"), kReadOnly);
    return false;
}

} // namespace

void TestDatabase::initTestCase() {
    SetPasswordHashIterations(kTestPasswordHashIterations);
}

void TestDatabase::refusesFilesItCannotUse_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // %1: the file named
    QTest::addColumn<QString>("named");
    const QString notFound = QStringLiteral("Could not find file '%1'.");
    const QString notADatabase = QStringLiteral("The file '%1' is not a database.");
    const QString readOnly =
        QStringLiteral("The database file '%1' is read-only, so no changes can be saved. "
                       "Ask your administrator for permission to write to it.");
    QTest::newRow("missing") << "missing" << notFound << "Tavex.mdb";
    QTest::newRow("folder") << "folder" << "The database '%1' is a folder, not a database file." << "Tavex.mdb";
    QTest::newRow("link to a device") << "link to a device"
                                      << "The database '%1' is a link to '/dev/null', which is a device or other "
                                         "special file, not a database file."
                                      << "Tavex.mdb";
    QTest::newRow("empty") << "empty" << notADatabase << "Tavex.mdb";
    QTest::newRow("text") << "text" << notADatabase << "Tavex.mdb";
    QTest::newRow("other program's file") << "other program's file" << notADatabase << "Tavex.mdb";
    QTest::newRow("other program's database") << "other program's database"
                                              << "The file '%1' is not a Tavex database."
                                              << "Tavex.mdb";
    QTest::newRow("damaged") << "damaged"
                             << "The database file '%1' is damaged. Restore it from a backup copy."
                             << "Tavex.mdb";
    QTest::newRow("read-only") << "read-only" << readOnly << "Tavex.mdb";
    QTest::newRow("read-only log beside it") << "read-only log beside it" << readOnly << "Tavex.mdb-shm";
}

void TestDatabase::refusesFilesItCannotUse() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, named);
    QTemporaryDir dir;
    QVERIFY(makeCase(kind, dir.path()));
    const QString path = dir.filePath(QStringLiteral("Tavex.mdb"));
    const QString expected = message.arg(shownPath(dir.filePath(named)));
    const QStringList before = folderListing(dir.path());

    // The programs' way (shared lock first) and the updater's (no lock) refuse alike,
    // and neither leaves anything behind: no lock file, no log files, no connection.
    SharedConnection shared;
    QString error;
    QVERIFY(!OpenSharedDatabase(path, QStringLiteral("t"), &shared, &error));
    QCOMPARE(error, expected);
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("t")));
    QCOMPARE(folderListing(dir.path()), before);

    QSqlDatabase db;
    error.clear();
    QVERIFY(!OpenDatabaseFile(path, QStringLiteral("t"), &db, &error));
    QCOMPARE(error, expected);
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("t")));
    QCOMPARE(folderListing(dir.path()), before);
}

void TestDatabase::opensWithConnectionSettings() {
    TestProgramFolder folder(Engine::SQLite);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    QCOMPARE(folder.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    QCOMPARE(folder.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    QCOMPARE(folder.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), kBusyTimeoutMs);
    QCOMPARE(folder.scalar(QStringLiteral("PRAGMA cache_size")).toInt(), -kPageCacheKiB);
    QCOMPARE(folder.scalar(QStringLiteral("SELECT JETLIKE('Bracket', 'b*t')")).toInt(), 1);
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("Tavex.ldb"))));
}

void TestDatabase::lockFileTellsSharedFromExclusive() {
    QTemporaryDir dir;
    const QString lockPath = dir.filePath(QStringLiteral("Tavex.ldb"));
    DatabaseLock a, b, updater;
    QCOMPARE(a.acquire(lockPath, DatabaseLock::Mode::Shared), DatabaseLock::Result::Acquired);
    QCOMPARE(b.acquire(lockPath, DatabaseLock::Mode::Shared), DatabaseLock::Result::Acquired);
    QCOMPARE(updater.acquire(lockPath, DatabaseLock::Mode::Exclusive), DatabaseLock::Result::Busy);
    a.release();
    QCOMPARE(updater.acquire(lockPath, DatabaseLock::Mode::Exclusive), DatabaseLock::Result::Busy);
    b.release();
    // Only a held lock counts, never the file's presence.
    QVERIFY(QFile::exists(lockPath));
    QCOMPARE(updater.acquire(lockPath, DatabaseLock::Mode::Exclusive), DatabaseLock::Result::Acquired);

    // While the updater holds it, a program cannot open the database.
    TestProgramFolder folder(Engine::SQLite, false);
    DatabaseLock exclusive;
    QCOMPARE(
        exclusive.acquire(DatabaseLock::lockPathFor(folder.databasePath()), DatabaseLock::Mode::Exclusive),
        DatabaseLock::Result::Acquired);
    SharedConnection connection;
    QString error;
    QVERIFY(!OpenSharedDatabase(folder.databasePath(), QStringLiteral("busy"), &connection, &error));
    QVERIFY2(error.contains(QStringLiteral("Tavex.mdb")) && error.contains(QStringLiteral("exclusively")),
             qPrintable(error));
    exclusive.release();
    QVERIFY2(OpenSharedDatabase(folder.databasePath(), QStringLiteral("busy"), &connection, &error),
             qPrintable(error));
    connection.db = QSqlDatabase();
    CloseDatabase(QStringLiteral("busy"));
}

void TestDatabase::lockFileTakesTheDatabasesPermissions() {
    // Everybody who may use the database may lock it, whatever the umask of the first user.
    QTemporaryDir dir;
    QFile database(dir.filePath(QStringLiteral("Tavex.mdb")));
    QVERIFY(database.open(QIODevice::WriteOnly));
    database.close();
    const auto shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                        QFile::ReadOther | QFile::WriteOther;
    QVERIFY(database.setPermissions(shared));
    DatabaseLock lock;
    QCOMPARE(lock.acquire(DatabaseLock::lockPathFor(database.fileName()), DatabaseLock::Mode::Shared),
             DatabaseLock::Result::Acquired);
    const QFile::Permissions lockPermissions = QFile::permissions(dir.filePath(QStringLiteral("Tavex.ldb")));
    QCOMPARE(lockPermissions & shared, shared);
}

void TestDatabase::transactionRollsBackUnlessCommitted() {
    TestProgramFolder folder(Engine::SQLite);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const auto count = [&] { return folder.scalar(QStringLiteral("SELECT count(*) FROM Groups")).toInt(); };
    {
        Transaction tx(folder.db());
        QVERIFY(tx.isActive());
        folder.exec(QStringLiteral("INSERT INTO Groups (GroupName) VALUES ('Lost')"));
    }
    QCOMPARE(count(), 0);
    {
        Transaction tx(folder.db());
        folder.exec(QStringLiteral("INSERT INTO Groups (GroupName) VALUES ('Kept')"));
        QVERIFY(tx.commit());
    }
    QCOMPARE(count(), 1);
    QVERIFY(MainWorkspace().BeginTrans());
    folder.exec(QStringLiteral("INSERT INTO Groups (GroupName) VALUES ('Undone')"));
    MainWorkspace().Rollback();
    QCOMPARE(count(), 1);
}

namespace {

QStringList groupNames(const QSqlDatabase &db) {
    return column(db, QStringLiteral("SELECT GroupName FROM Groups ORDER BY GroupID"));
}

// A second connection to the fixture's database, which sees only committed rows.
struct OtherConnection {
    explicit OtherConnection(const QString &path, const QString &name = QStringLiteral("other"))
        : name(name) {
        if (!OpenDatabaseFile(path, name, &db, &error))
            qWarning() << error;
    }
    ~OtherConnection() {
        db = QSqlDatabase();
        CloseDatabase(name);
    }
    QString name;
    QSqlDatabase db;
    QString error;
};

const QString kMain = QLatin1String(kMainConnection);

QString busySentence(const QString &path) {
    return QStringLiteral("The database file '%1' is busy: another user is saving changes to it. "
                          "Try again in a moment.")
        .arg(shownPath(path));
}

} // namespace

void TestDatabase::nestedTransaction_data() {
    QTest::addColumn<bool>("innerCommits");
    QTest::addColumn<bool>("outerCommits");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("inner rolled back, outer committed") << false << true << QStringList{"Outer", "After"};
    QTest::newRow("both committed") << true << true << QStringList{"Outer", "Inner", "After"};
    QTest::newRow("inner committed, outer rolled back") << true << false << QStringList{};
    QTest::newRow("both rolled back") << false << false << QStringList{};
}

void TestDatabase::nestedTransaction() {
    QFETCH(bool, innerCommits);
    QFETCH(bool, outerCommits);
    QFETCH(QStringList, kept);
    TestProgramFolder folder(Engine::SQLite);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    // What the writes say they changed goes out once, after the outermost commit, and only for
    // the levels that were not rolled back: here each group's name stands for the table.
    QStringList announced;
    int announcements = 0;
    const QMetaObject::Connection listening =
        QObject::connect(&DataChangeNotices::instance(), &DataChangeNotices::committed, [&](const DataChangeList &l) {
            ++announcements;
            for (const DataChange &change : l)
                announced << change.table;
        });
    const auto addGroup = [&](const QString &name) {
        folder.addGroup(name);
        AnnounceChange(folder.db(), name, 1, DataChange::Kind::Added);
    };
    {
        Transaction outer(folder.db());
        QVERIFY2(outer.isActive(), qPrintable(outer.error()));
        QVERIFY(!outer.isNested());
        addGroup(QStringLiteral("Outer"));
        {
            Transaction inner(folder.db());
            QVERIFY2(inner.isActive(), qPrintable(inner.error()));
            QVERIFY(inner.isNested());
            QCOMPARE(TransactionDepth(kMain), 2);
            addGroup(QStringLiteral("Inner"));
            if (innerCommits)
                QVERIFY2(inner.commit(), qPrintable(inner.error()));
            else
                inner.rollback();
            QVERIFY(!inner.isActive());
        }
        // The outer one goes on after its inner part ended either way.
        QVERIFY(outer.isActive());
        QCOMPARE(TransactionDepth(kMain), 1);
        addGroup(QStringLiteral("After"));
        QCOMPARE(announcements, 0);
        if (outerCommits)
            QVERIFY2(outer.commit(), qPrintable(outer.error()));
        else
            outer.rollback();
    }
    QCOMPARE(TransactionDepth(kMain), 0);
    QCOMPARE(announced, kept);
    QCOMPARE(announcements, kept.isEmpty() ? 0 : 1);
    // Another connection sees exactly what was committed.
    OtherConnection other(folder.databasePath());
    QVERIFY2(other.db.isOpen(), qPrintable(other.error));
    QCOMPARE(groupNames(other.db), kept);
    // A write outside any transaction has committed by itself: it is announced at once.
    addGroup(QStringLiteral("Alone"));
    QObject::disconnect(listening);
    QCOMPARE(announced, kept + QStringList{QStringLiteral("Alone")});
}

void TestDatabase::endingOuterTransactionEndsInnerOnes() {
    TestProgramFolder folder(Engine::SQLite);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    auto outer = std::make_unique<Transaction>(folder.db());
    auto middle = std::make_unique<Transaction>(folder.db());
    Transaction inner(folder.db());
    QCOMPARE(TransactionDepth(kMain), 3);
    folder.addGroup(QStringLiteral("Lost"));
    middle->rollback();
    QVERIFY(!inner.isActive());
    QVERIFY(!inner.commit());
    QVERIFY(outer->isActive());
    QCOMPARE(TransactionDepth(kMain), 1);
    QCOMPARE(groupNames(folder.db()), QStringList());

    // A rule's savepoint and the outer write lock are gone with the outer one; the
    // next transaction is an outermost one again.
    outer->rollback();
    QCOMPARE(TransactionDepth(kMain), 0);
    Transaction next(folder.db());
    QVERIFY(next.isActive());
    QVERIFY(!next.isNested());
    folder.addGroup(QStringLiteral("Kept"));
    QVERIFY(next.commit());
    QCOMPARE(groupNames(folder.db()), QStringList{"Kept"});
}

void TestDatabase::workspaceTransactionsNest() {
    TestProgramFolder folder(Engine::SQLite);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    Workspace &workspace = MainWorkspace();
    QVERIFY(workspace.BeginTrans());
    folder.addGroup(QStringLiteral("Saved"));
    {
        Transaction rule(folder.db());
        QVERIFY(rule.isNested());
        folder.addGroup(QStringLiteral("By a rule"));
        QVERIFY(rule.commit());
    }
    QVERIFY(workspace.BeginTrans());
    QCOMPARE(TransactionDepth(kMain), 2);
    folder.addGroup(QStringLiteral("Undone"));
    workspace.Rollback();
    QCOMPARE(TransactionDepth(kMain), 1);
    QString error;
    QVERIFY2(workspace.CommitTrans(&error), qPrintable(error));
    QCOMPARE(TransactionDepth(kMain), 0);
    QCOMPARE(groupNames(folder.db()), (QStringList{"Saved", "By a rule"}));
    QVERIFY(!workspace.CommitTrans(&error));
    QVERIFY(!error.isEmpty());
}

void TestDatabase::ruleWithOwnTransactionRunsInsideASave() {
    TestProgramFolder folder(Engine::SQLite);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const auto users = [&] { return folder.scalar(QStringLiteral("SELECT count(*) FROM Users")).toInt(); };
    for (const bool save : {false, true}) {
        Transaction tx(folder.db());
        folder.addGroup(QStringLiteral("Setters"));
        bool added = false;
        QString password, error;
        QVERIFY2(EnsureBuiltInUser(folder.db(), &added, &password, &error), qPrintable(error));
        QVERIFY(added);
        QVERIFY(tx.isActive());
        if (save)
            QVERIFY(tx.commit());
        else
            tx.rollback();
        QCOMPARE(users(), save ? 1 : 0);
        QCOMPARE(groupNames(folder.db()), save ? QStringList{"Setters"} : QStringList());
    }
    // With a user there, the rule rolls its own part back; the save around it stays.
    Transaction tx(folder.db());
    folder.addGroup(QStringLiteral("Turners"));
    bool added = true;
    QString password, error;
    QVERIFY2(EnsureBuiltInUser(folder.db(), &added, &password, &error), qPrintable(error));
    QVERIFY(!added);
    QVERIFY(tx.commit());
    QCOMPARE(groupNames(folder.db()), (QStringList{"Setters", "Turners"}));
}

void TestDatabase::reopenedConnectionStartsOutsideAnyTransaction() {
    {
        TestProgramFolder folder(Engine::SQLite);
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        QVERIFY(MainWorkspace().BeginTrans()); // never ended: the connection closes with it
        QCOMPARE(TransactionDepth(kMain), 1);
    }
    QCOMPARE(TransactionDepth(kMain), 0);
    TestProgramFolder folder(Engine::SQLite);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    MainWorkspace().Rollback(); // the forgotten level is not this connection's to end
    Transaction tx(folder.db());
    QVERIFY2(tx.isActive(), qPrintable(tx.error()));
    QVERIFY(!tx.isNested());
    folder.addGroup(QStringLiteral("Kept"));
    QVERIFY(tx.commit());
    OtherConnection other(folder.databasePath());
    QCOMPARE(groupNames(other.db), QStringList{"Kept"});
}

void TestDatabase::busyWriterGetsThePlainSentence() {
    TestProgramFolder folder(Engine::SQLite);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    folder.exec(QStringLiteral("CREATE TABLE Tally (n INTEGER NOT NULL)"));
    folder.exec(QStringLiteral("INSERT INTO Tally (n) VALUES (0)"));
    OtherConnection other(folder.databasePath());
    QVERIFY2(other.db.isOpen(), qPrintable(other.error));
    // The holder keeps the write lock far beyond this connection's patience.
    QVERIFY(QSqlQuery(other.db).exec(QStringLiteral("PRAGMA busy_timeout = 50")));
    const QString busy = busySentence(folder.databasePath());
    {
        Transaction holder(folder.db());
        QVERIFY(holder.isActive());
        folder.exec(QStringLiteral("UPDATE Tally SET n = n + 1"));

        Transaction loser(other.db);
        QVERIFY(!loser.isActive());
        QCOMPARE(loser.error(), busy);
        QCOMPARE(TransactionDepth(other.name), 0);
        QSqlQuery plain(other.db);
        QVERIFY(!plain.exec(QStringLiteral("UPDATE Tally SET n = n + 10")));
        QCOMPARE(ClassifyDatabaseError(plain.lastError()), DatabaseFailure::Busy);
        QCOMPARE(DatabaseErrorText(plain.lastError(), folder.databasePath()), busy);
        QVERIFY(holder.commit());
    }
    {
        Transaction retry(other.db);
        QVERIFY2(retry.isActive(), qPrintable(retry.error()));
        QVERIFY(QSqlQuery(other.db).exec(QStringLiteral("UPDATE Tally SET n = n + 10")));
        QVERIFY(retry.commit());
    }
    QCOMPARE(folder.scalar(QStringLiteral("SELECT n FROM Tally")).toInt(), 11);
}

void TestDatabase::concurrentWritersLoseNoUpdate() {
    TestProgramFolder folder(Engine::SQLite);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    folder.exec(QStringLiteral("CREATE TABLE Tally (n INTEGER NOT NULL)"));
    folder.exec(QStringLiteral("INSERT INTO Tally (n) VALUES (0)"));
    const QString path = folder.databasePath();
    constexpr int kWriters = 2;
    constexpr int kRounds = 60;
    std::atomic<int> committed{0};
    QStringList failures[kWriters];
    // Each writer reads the tally and writes it back plus one: that loses nothing only
    // because the write lock is held from the start of the transaction.
    const auto writer = [&](int index) {
        const QString name = QStringLiteral("writer-%1").arg(index);
        QStringList &failed = failures[index];
        {
            QSqlDatabase db;
            QString error;
            if (!OpenDatabaseFile(path, name, &db, &error)) {
                failed << error;
                return;
            }
            for (int round = 0; round < kRounds; ++round) {
                Transaction tx(db);
                if (!tx.isActive()) {
                    failed << tx.error();
                    continue;
                }
                QSqlQuery read(db);
                if (!read.exec(QStringLiteral("SELECT n FROM Tally")) || !read.next()) {
                    failed << DatabaseErrorText(read.lastError(), path);
                    continue;
                }
                const qint64 n = read.value(0).toLongLong();
                read.finish();
                QSqlQuery write(db);
                write.prepare(QStringLiteral("UPDATE Tally SET n = ?"));
                write.addBindValue(n + 1);
                if (!write.exec()) {
                    failed << DatabaseErrorText(write.lastError(), path);
                    continue;
                }
                if (tx.commit())
                    ++committed;
                else
                    failed << tx.error();
            }
            db = QSqlDatabase();
        }
        CloseDatabase(name);
    };
    std::unique_ptr<QThread> threads[kWriters];
    for (int i = 0; i < kWriters; ++i) {
        threads[i].reset(QThread::create(writer, i));
        threads[i]->start();
    }
    for (auto &thread : threads)
        QVERIFY(thread->wait());
    // A writer that lost the race waited and went on, or was told the database was busy.
    for (const QStringList &failed : failures)
        for (const QString &text : failed)
            QCOMPARE(text, busySentence(path));
    QVERIFY(committed > 0);
    QCOMPARE(folder.scalar(QStringLiteral("SELECT n FROM Tally")).toInt(), committed.load());
}

void TestDatabase::databaseErrorText_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected"); // %1: the file as shown
    const QString file = QStringLiteral("/srv/shop/Tavex.mdb");
    const QString busy = QStringLiteral(
        "The database file '%1' is busy: another user is saving changes to it. Try again in a moment.");
    const QString locked = QStringLiteral(
        "The database file '%1' is locked by another task of this program. Try again in a moment.");
    const QString readOnly =
        QStringLiteral("The database file '%1' is read-only, so no changes can be saved. "
                       "Ask your administrator for permission to write to it.");
    const QString ioError = QStringLiteral(
        "The database file '%1' could not be read or written because of a disk or network error.");
    const QString damaged =
        QStringLiteral("The database file '%1' is damaged. Restore it from a backup copy.");
    QTest::newRow("busy") << "5" << file << busy;
    QTest::newRow("busy, extended: snapshot") << "517" << file << busy;
    QTest::newRow("locked") << "6" << file << locked;
    QTest::newRow("locked, extended: shared cache") << "262" << file << locked;
    QTest::newRow("read-only") << "8" << file << readOnly;
    QTest::newRow("read-only, extended: file moved") << "1032" << file << readOnly;
    QTest::newRow("disk or network error") << "10" << file << ioError;
    QTest::newRow("disk or network error, extended: short read") << "522" << file << ioError;
    QTest::newRow("damaged") << "11" << file << damaged;
    QTest::newRow("damaged, extended: index") << "779" << file << damaged;
    QTest::newRow("disk full") << "13" << file
                               << "The disk that holds the database file '%1' is full. Free some space and "
                                  "try again.";
    QTest::newRow("cannot open") << "14" << file
                                 << "The database file '%1' cannot be opened. Check that it exists and that "
                                    "you may read and write it and its folder.";
    QTest::newRow("not a database") << "26" << file << "The file '%1' is not a database.";
    const QString other = QStringLiteral("The database could not carry out the work.\n\n");
    QTest::newRow("constraint: the engine's words as detail")
        << "19" << file << other + QStringLiteral("Error code: 19 (the engine's words)");
    QTest::newRow("unique constraint")
        << "2067" << file
        << "The database file '%1' already holds a record with the same number, code or name, so this one was "
           "not saved. Enter one that is not in use and try again.\n\nError code: 2067";
    QTest::newRow("primary key") << "1555" << file
                                 << "The database file '%1' already holds a record with the same number, code or "
                                    "name, so this one was not saved. Enter one that is not in use and try "
                                    "again.\n\nError code: 1555";
    QTest::newRow("too big") << "18" << file
                             << "A value is too large for the database file '%1' to store (a number beyond its "
                                "range or a text longer than its field), so it was not saved. Enter a smaller "
                                "value and try again.\n\nError code: 18";
    QTest::newRow("no code: the engine's words as detail") << "" << file << other + "the engine's words";
    QTest::newRow("SQL state of digits") << "00005" << file << other + "Error code: 00005 (the engine's words)";
    QTest::newRow("SQL state") << "42P01" << file << other + "Error code: 42P01 (the engine's words)";
    QTest::newRow("busy, no file named") << "5"
                                         << ""
                                         << "The database is busy: another user is saving changes to it. "
                                            "Try again in a moment.";
    QTest::newRow("disk full, no file named")
        << "13"
        << ""
        << "The disk that holds the database is full. Free some space and try again.";
}

void TestDatabase::databaseErrorText() {
    QFETCH(QString, code);
    QFETCH(QString, file);
    QFETCH(QString, expected);
    const QSqlError error(QStringLiteral("Unable to fetch row"), QStringLiteral("the engine's words"),
                          QSqlError::StatementError, code);
    const QString text = expected.isEmpty() ? error.text()
                         : file.isEmpty() || !expected.contains(QLatin1String("%1"))
                             ? expected
                             : expected.arg(QDir::toNativeSeparators(file));
    QCOMPARE(DatabaseErrorText(error, file), text);
    // Without a file named, the sentence names the program's database.
    const QString saved = DatabasePath;
    DatabasePath = file;
    QCOMPARE(DatabaseErrorText(error), text);
    DatabasePath = saved;
}

void TestDatabase::passwordRule_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::addColumn<bool>("upgrade");
    const QString hashed = HashPassword(QStringLiteral("Lathe-42"));
    QTest::newRow("hashed, same text") << hashed << "Lathe-42" << true << false;
    QTest::newRow("hashed, other case") << hashed << "LATHE-42" << true << false;
    QTest::newRow("hashed, wrong") << hashed << "Lathe-43" << false << false;
    QTest::newRow("hashed, empty typed") << hashed << "" << false << false;
    QTest::newRow("clear, other case") << "mill"
                                       << "MILL" << true << true;
    QTest::newRow("clear, wrong") << "mill"
                                  << "mil" << false << false;
    QTest::newRow("clear with quote") << "o'neil"
                                      << "O'NEIL" << true << true;
    QTest::newRow("empty matches empty only") << ""
                                              << "" << true << false;
    QTest::newRow("empty against text") << ""
                                        << "x" << false << false;
    QTest::newRow("mark with bad body") << "$pbkdf2-sha256$x$y$z"
                                        << "x" << false << false;
    QTest::newRow("mark with absurd count") << "$pbkdf2-sha256$999999999$c2FsdA==$aGFzaA=="
                                            << "x" << false << false;
    QTest::newRow("mark alone") << "$pbkdf2-sha256$"
                                << "$pbkdf2-sha256$" << false << false;
}

void TestDatabase::passwordRule() {
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    QFETCH(bool, upgrade);
    bool needsUpgrade = !upgrade;
    QCOMPARE(PasswordMatches(stored, typed, &needsUpgrade), matches);
    QCOMPARE(needsUpgrade, upgrade);
}

void TestDatabase::hashedPasswordsAreSaltedAndMarked() {
    const QString a = HashPassword(QStringLiteral("secret"));
    const QString b = HashPassword(QStringLiteral("secret"));
    QVERIFY(IsHashedPassword(a));
    QVERIFY(!IsHashedPassword(QStringLiteral("secret")));
    QVERIFY(a != b);
    QVERIFY(!a.contains(QStringLiteral("secret"), Qt::CaseInsensitive));
    const QString generated = GenerateInitialPassword();
    QCOMPARE(generated.size(), 12);
    QVERIFY(generated != GenerateInitialPassword());
}

void TestDatabase::hashesCarryTheirIterationCount() {
    // A hash keeps the count it was made with, so changing the setting never locks
    // anybody out, and the count in the text is the one that is used.
    SetPasswordHashIterations(200);
    const QString older = HashPassword(QStringLiteral("Lathe-42"));
    SetPasswordHashIterations(3);
    const QString newer = HashPassword(QStringLiteral("Lathe-42"));
    QVERIFY2(older.startsWith(QStringLiteral("$pbkdf2-sha256$200$")), qPrintable(older));
    QVERIFY2(newer.startsWith(QStringLiteral("$pbkdf2-sha256$3$")), qPrintable(newer));
    QVERIFY(PasswordMatches(older, QStringLiteral("LATHE-42")));
    QVERIFY(PasswordMatches(newer, QStringLiteral("lathe-42")));
    QVERIFY(!PasswordMatches(QString(older).replace(QStringLiteral("$200$"), QStringLiteral("$201$")),
                             QStringLiteral("Lathe-42")));
    SetPasswordHashIterations(0);
    QCOMPARE(PasswordHashIterations(), 1);
    SetPasswordHashIterations(kTestPasswordHashIterations);
}

void TestDatabase::builtInUserAddedOnlyToEmptyUsers() {
    TestProgramFolder folder(Engine::SQLite);
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    bool added = false;
    QString password, error;
    // The model ships without an administrator password: one is made on the spot.
    QVERIFY2(EnsureBuiltInUser(folder.db(), &added, &password, &error), qPrintable(error));
    QVERIFY(added);
    QVERIFY(!password.isEmpty());
    auto account = ReadBuiltInAccount(folder.db());
    QVERIFY(account);
    QVERIFY(PasswordMatches(account->password, password));
    QSqlQuery q = folder.exec(QStringLiteral("SELECT UserID, UserName, Password FROM Users"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), account->userId);
    QCOMPARE(q.value(1).toString(), account->userName);
    QVERIFY(PasswordMatches(q.value(2).toString(), password.toLower()));
    QVERIFY(!q.next());
    q.finish();

    QVERIFY(EnsureBuiltInUser(folder.db(), &added, &password, &error));
    QVERIFY(!added);
    QVERIFY(password.isEmpty());
    QCOMPARE(folder.scalar(QStringLiteral("SELECT count(*) FROM Users")).toInt(), 1);
    QVERIFY(IsBuiltInLogin(account->userId.toUpper(), *account));
    QVERIFY(!IsBuiltInLogin(account->userId + QLatin1Char(' '), *account));
    // Only the letters A-Z fold, as in the login look-up: "admın" is somebody else.
    QVERIFY(!IsBuiltInLogin(QString(account->userId).replace(QLatin1Char('i'), QChar(0x0131)), *account));
}

void TestDatabase::builtInAccountReadOnceInAScope() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const auto rename = [&folder](const QString &login) {
        folder.exec(QStringLiteral("UPDATE SystemSettings SET BuiltInUserID = ?"), {login});
    };
    rename(QStringLiteral("first"));
    {
        const BuiltInAccountScope opening;
        QCOMPARE(ReadBuiltInAccount(folder.db())->userId, QStringLiteral("first"));
        rename(QStringLiteral("second"));
        // Within the scope, and within one inside it, the first answer stands.
        QCOMPARE(ReadBuiltInAccount(folder.db())->userId, QStringLiteral("first"));
        {
            const BuiltInAccountScope inner;
            QCOMPARE(ReadBuiltInAccount(folder.db())->userId, QStringLiteral("first"));
        }
        QCOMPARE(ReadBuiltInAccount(folder.db())->userId, QStringLiteral("first"));
    }
    // Outside any, each read asks the database.
    QCOMPARE(ReadBuiltInAccount(folder.db())->userId, QStringLiteral("second"));
    rename(QStringLiteral("third"));
    QCOMPARE(ReadBuiltInAccount(folder.db())->userId, QStringLiteral("third"));
}

void TestDatabase::setUpProgramFolderMakesDatabaseAndPasswordOnce() {
    QTemporaryDir dir;
    QString error;
    FolderSetUp done;
    QVERIFY(!SetUpProgramFolder(dir.path(), &done, &error)); // no model yet
    QVERIFY(error.contains(QStringLiteral("master.mdb")));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Tavex.mdb"))));

    QVERIFY(QFile::copy(masterDatabasePath(), dir.filePath(QStringLiteral("master.mdb"))));
    QVERIFY2(SetUpProgramFolder(dir.path(), &done, &error), qPrintable(error));
    QVERIFY(done.createdDatabase);
    QVERIFY(!done.initialPassword.isEmpty());
    QVERIFY(!done.adminLogin.isEmpty());
    {
        QSqlDatabase db;
        QVERIFY(OpenDatabaseFile(dir.filePath(QStringLiteral("Tavex.mdb")), QStringLiteral("check"), &db,
                                 &error));
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT Password FROM Users")) && q.next());
        QVERIFY(PasswordMatches(q.value(0).toString(), done.initialPassword));
        QVERIFY(!q.value(0).toString().contains(done.initialPassword));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));

    FolderSetUp again;
    QVERIFY2(SetUpProgramFolder(dir.path(), &again, &error), qPrintable(error));
    QVERIFY(!again.createdDatabase);
    QVERIFY(again.initialPassword.isEmpty());
}

void TestDatabase::schemaFailureLeavesNoFile() {
    QTemporaryDir dir;
    const QString schema = dir.filePath(QStringLiteral("bad.sql"));
    QFile f(schema);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("CREATE TABLE A (x INTEGER);\nCREATE TABLE oops (;\n");
    f.close();
    QString error;
    const QString out = dir.filePath(QStringLiteral("master.mdb"));
    QVERIFY(!CreateDatabaseFromSchema(schema, out, &error));
    QVERIFY(error.contains(QStringLiteral("bad.sql")));
    QVERIFY(!QFile::exists(out));
    QVERIFY(!QFile::exists(out + QStringLiteral(".partial")));
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
