#include "BuiltInAccount.h"
#include "Database.h"
#include "DatabaseError.h"
#include "DatabaseLock.h"
#include "Globals.h"
#include "Password.h"
#include "ProgramFolderSetup.h"
#include "TestProgramFolder.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// Opening the shared database, its lock file, transactions, passwords and the
// first set-up of a program folder.
class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void refusesFilesThatAreNoDatabase_data();
    void refusesFilesThatAreNoDatabase();
    void opensWithConnectionSettings();
    void lockFileTellsSharedFromExclusive();
    void lockFileTakesTheDatabasesPermissions();
    void transactionRollsBackUnlessCommitted();
    void databaseErrorText_data();
    void databaseErrorText();
    void passwordRule_data();
    void passwordRule();
    void hashedPasswordsAreSaltedAndMarked();
    void hashesCarryTheirIterationCount();
    void builtInUserAddedOnlyToEmptyUsers();
    void setUpProgramFolderMakesDatabaseAndPasswordOnce();
    void schemaFailureLeavesNoFile();
};

void TestDatabase::initTestCase() {
    SetPasswordHashIterations(kTestPasswordHashIterations);
}

void TestDatabase::refusesFilesThatAreNoDatabase_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing") << "missing"
                             << "Could not find file";
    QTest::newRow("folder") << "folder"
                            << "Could not find file";
    QTest::newRow("not a database") << "garbage"
                                    << "cannot be opened";
    QTest::newRow("empty file") << "empty"
                                << "not a Tavex database";
}

void TestDatabase::refusesFilesThatAreNoDatabase() {
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tavex.mdb"));
    QByteArray before;
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Tavex.mdb")));
    } else if (kind != QLatin1String("missing")) {
        before = kind == QLatin1String("garbage")
                     ? QByteArray("this is not a database file, just text\n").repeated(200)
                     : QByteArray();
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    SharedConnection connection;
    QString error;
    QVERIFY(!OpenSharedDatabase(path, QStringLiteral("t"), &connection, &error));
    QVERIFY2(error.contains(expected), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("Tavex.mdb")), qPrintable(error));
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("t")));
    if (kind == QLatin1String("missing"))
        QVERIFY(!QFile::exists(path)); // never created
    if (kind == QLatin1String("garbage") || kind == QLatin1String("empty")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before); // left as it was
    }
}

void TestDatabase::opensWithConnectionSettings() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    QCOMPARE(folder.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    QCOMPARE(folder.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    QCOMPARE(folder.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), kBusyTimeoutMs);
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
    TestProgramFolder folder(false);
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
    TestProgramFolder folder;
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

void TestDatabase::databaseErrorText_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected"); // %1: the file as shown; empty: the driver's text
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
    QTest::newRow("constraint: driver text") << "19" << file << "";
    QTest::newRow("unique constraint: driver text") << "2067" << file << "";
    QTest::newRow("no code: driver text") << "" << file << "";
    QTest::newRow("SQL state of digits: driver text") << "53100" << file << "";
    QTest::newRow("SQL state: driver text") << "40P01" << file << "";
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
                         : file.isEmpty()   ? expected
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
    TestProgramFolder folder;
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

void TestDatabase::setUpProgramFolderMakesDatabaseAndPasswordOnce() {
    QTemporaryDir dir;
    QString error;
    FolderSetUp done;
    QVERIFY(!SetUpProgramFolder(dir.path(), &done, &error)); // no model yet
    QVERIFY(error.contains(QStringLiteral("master.mdb")));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Tavex.mdb"))));

    QVERIFY(QFile::copy(QStringLiteral(TAVEX_MASTER_MDB), dir.filePath(QStringLiteral("master.mdb"))));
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
