// The compaction window: what it says, how it asks, and the compaction it runs on the program's own
// connection, on a file as on a server.
#include "Compaction.h"
#include "Database.h"
#include "Dialect.h"
#include "Globals.h"
#include "MessageRecorder.h"
#include "OfficeWindows.h"
#include "ProgramLock.h"
#include "TavexMain.h"
#include "TestProgramFolder.h"
#include "Transaction.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmDBMaint.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

const QString kQuestion = QStringLiteral("Make sure that everyone is off the system.\n\nSTART?");
const QString kUnable = QStringLiteral(
    "Unable to Compact the Database at this time. Please report to the supervisor the following errors:\n");

// A program folder whose database this test opens as the office program does: the main connection
// with its shared lock, known to the compaction window.
class OpenProgram {
public:
    explicit OpenProgram(Engine engine) : folder(engine, false) {
        if (folder.isValid())
            m_open = OpenMainDatabase(folder.path(), &connection);
        SetMainConnection(&connection);
    }
    ~OpenProgram() {
        SetMainConnection(nullptr);
        CloseProgramDatabase(&connection, QLatin1String(kMainConnection));
    }
    bool isOpen() const { return m_open; }
    bool isSQLite() const { return EngineOf(connection.db) == Engine::SQLite; }

    TestProgramFolder folder;
    SharedConnection connection;

private:
    bool m_open = false;
};

qint64 scalar(const QString &sql) {
    QSqlQuery query(MainDatabase());
    if (!query.exec(sql) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

// A child window that will not close, as one holding unsaved work the user keeps.
class Stubborn : public QWidget {
protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

// Runs the window's process as the main window does, with the box answered Yes, and gives what it
// said.
QStringList runCompaction(MessageRecorder *recorder) {
    frmDBMaint window;
    QString process = QStringLiteral("Compact");
    bool noShow = true;
    window.startUp(process, noShow);
    window.show();
    recorder->answer(QMessageBox::Yes);
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmdRun")), Qt::LeftButton);
    if (window.isVisible())
        return {QStringLiteral("the window stayed open")};
    return recorder->texts();
}

} // namespace

class TestDbMaint : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        WindowRegistry::instance().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowCatalogue::instance().remove(QStringLiteral("frmPass"));
        WindowCatalogue::instance().remove(QStringLiteral("frmDBMaint"));
    }

    // The menu item opens the window as a dialog, for those holding its right.
    void openedFromItsMenuItem() {
        RegisterOfficeWindows(WindowCatalogue::instance());
        QCOMPARE(WindowCatalogue::instance().windowForMenuItem(QStringLiteral("mnuUtilitiesDMCompact")),
                 QStringLiteral("frmDBMaint"));
        const std::optional<WindowCatalogue::Entry> entry =
            WindowCatalogue::instance().entry(QStringLiteral("frmDBMaint"));
        QVERIFY(entry);
        QCOMPARE(entry->right, QStringLiteral("mnuUtilitiesDMCompact"));
        QVERIFY(entry->run);
        QVERIFY(!entry->create);
    }

    // startUp names the process; answering No leaves the window open with its buttons, and Cancel
    // closes it, both without touching anything.
    void askedFirst() {
        OpenProgram program(TestProgramFolder::engine());
        QVERIFY2(program.folder.isValid() && program.isOpen(), qPrintable(program.folder.error()));
        MessageRecorder recorder;
        frmDBMaint window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Database Maintenance"));
        QString process = QStringLiteral("Compact");
        bool noShow = true;
        QVERIFY(window.startUp(process, noShow));
        QVERIFY(!window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("Compact Database"));
        QVERIFY(window.findChild<QLabel *>(QStringLiteral("lblProcess"))
                    ->text()
                    .startsWith(
                        QLatin1String("As the users change data, the database file can become fragmented")));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblWait"))->text(),
                 QStringLiteral("Please wait while compacting the database..."));
        window.show();
        QVERIFY(!window.findChild<QWidget *>(QStringLiteral("picWait"))->isVisible());
        auto *run = window.findChild<QPushButton *>(QStringLiteral("cmdRun"));
        QVERIFY(run->isDefault());

        recorder.answer(QMessageBox::No);
        QTest::mouseClick(run, Qt::LeftButton);
        QCOMPARE(recorder.texts(), QStringList{kQuestion});
        QCOMPARE(recorder.last().title, QStringLiteral("Compact Database"));
        QCOMPARE(recorder.last().icon, QMessageBox::Question);
        QCOMPARE(recorder.last().buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(window.isVisible());
        QVERIFY(run->isVisible());
        QVERIFY(run->isEnabled());

        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(recorder.shown().size(), 1);
        QVERIFY(!QFileInfo::exists(program.folder.filePath(PreviousDatabaseFileName())));
    }

    // On either engine: the open child windows close, the compaction runs, every row stays, and the
    // program works on its database as before.
    void compactsOnEitherEngine() {
        OpenProgram program(TestProgramFolder::engine());
        QVERIFY2(program.folder.isValid() && program.isOpen(), qPrintable(program.folder.error()));
        WindowRegistry::instance().open(QStringLiteral("frmSomething"), [] { return new QWidget; });
        qint32 last = 0;
        for (const QString &name : {QStringLiteral("ann"), QStringLiteral("bob"), QStringLiteral("cy")})
            last = program.folder.addUser(name, name, QStringLiteral("Shop7"));
        program.folder.exec(QStringLiteral("DELETE FROM Users WHERE UserID = 'cy'"));
        const qint64 users = scalar(QStringLiteral("SELECT COUNT(*) FROM Users"));
        MessageRecorder recorder;

        QCOMPARE(runCompaction(&recorder), (QStringList{kQuestion, QStringLiteral("Process Completed!")}));
        QCOMPARE(recorder.last().icon, QMessageBox::Information);
        QCOMPARE(recorder.last().title, QStringLiteral("Compact Database"));
        QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmSomething")));
        QVERIFY(MainDatabase().isOpen());
        QCOMPARE(users, 2);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Users")), users);
        // The deleted user's number is not given again.
        QCOMPARE(
            program.folder.addUser(QStringLiteral("dee"), QStringLiteral("dee"), QStringLiteral("Shop7")),
            last + 1);
        QCOMPARE(program.isSQLite(), QFileInfo::exists(program.folder.filePath(PreviousDatabaseFileName())));
        // The program holds the database shared again.
        ProgramLock other(MainDatabase());
        QCOMPARE(other.tryAcquire(ProgramLock::Kind::Database, ProgramLock::Mode::Exclusive),
                 ProgramLock::Result::Busy);
    }

    // Another program has the database open: refused as busy, with the step named, and the program
    // goes on with its connection.
    void refusedWhileAnotherProgramHasIt() {
        OpenProgram program(TestProgramFolder::engine());
        QVERIFY2(program.folder.isValid() && program.isOpen(), qPrintable(program.folder.error()));
        ProgramLock other(MainDatabase());
        QCOMPARE(other.tryAcquire(ProgramLock::Kind::Database, ProgramLock::Mode::Shared),
                 ProgramLock::Result::Acquired);
        MessageRecorder recorder;

        const QStringList said = runCompaction(&recorder);
        QCOMPARE(said.size(), 2);
        QVERIFY2(said.last().startsWith(kUnable +
                                        QStringLiteral("Error #: 5\nDescription: Taking the database for "
                                                       "the compaction: ")),
                 qPrintable(said.last()));
        QVERIFY2(said.last().endsWith(
                     QLatin1String(" is in use by another program; compaction needs it to itself.")),
                 qPrintable(said.last()));
        QCOMPARE(recorder.last().title, QStringLiteral("Tavex"));
        QCOMPARE(recorder.last().icon, QMessageBox::NoIcon);
        QVERIFY(MainDatabase().isOpen());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM SystemSettings")), 1);
        QVERIFY(!QFileInfo::exists(program.folder.filePath(PreviousDatabaseFileName())));
    }

    // A child window that keeps its work stops the compaction before anything is touched.
    void stoppedByAWindowThatStaysOpen() {
        OpenProgram program(TestProgramFolder::engine());
        QVERIFY2(program.folder.isValid() && program.isOpen(), qPrintable(program.folder.error()));
        QWidget *stubborn =
            WindowRegistry::instance().open(QStringLiteral("frmStubborn"), [] { return new Stubborn; });
        MessageRecorder recorder;

        QCOMPARE(runCompaction(&recorder), QStringList{kQuestion});
        QVERIFY(WindowRegistry::instance().isOpen(QStringLiteral("frmStubborn")));
        QVERIFY(MainDatabase().isOpen());
        QVERIFY(!QFileInfo::exists(program.folder.filePath(PreviousDatabaseFileName())));
        delete stubborn;
    }

    // 2,000 customers with long notes, all but 100 deleted: the file shrinks from several MB to about
    // its fresh size, the 100 stay, the old file is kept as TAVEXOLD.MDB, and the next customer's
    // number goes on after the deleted ones.
    void largeFileShrinks() {
        OpenProgram program(Engine::SQLite);
        QVERIFY2(program.folder.isValid() && program.isOpen(), qPrintable(program.folder.error()));
        // The fresh file's own size (its structure, every table and index empty) is the floor the
        // compaction can reach; the 100 customers kept add about 200 kB to it.
        QCOMPARE(scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")), 0);
        const qint64 empty = QFileInfo(program.folder.databasePath()).size();
        {
            Transaction transaction(MainDatabase());
            QVERIFY2(transaction.isActive(), qPrintable(transaction.error()));
            QSqlQuery insert(MainDatabase());
            QVERIFY(insert.prepare(QStringLiteral("INSERT INTO Customer (Company, OurNotes) VALUES (?, ?)")));
            for (int i = 1; i <= 2000; ++i) {
                insert.addBindValue(QStringLiteral("Customer %1").arg(i));
                insert.addBindValue(QString(2000, QLatin1Char('a' + i % 26)));
                QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
            }
            QVERIFY2(transaction.commit(), qPrintable(transaction.error()));
        }
        QCOMPARE(scalar(QStringLiteral("SELECT MAX(CustID) FROM Customer")), 2000);
        QSqlQuery remove(MainDatabase());
        QVERIFY(remove.exec(QStringLiteral("DELETE FROM Customer WHERE CustID > 100")));
        QCOMPARE(scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")), 0);
        const qint64 before = QFileInfo(program.folder.databasePath()).size();
        QVERIFY2(before > 4'000'000, qPrintable(QString::number(before)));
        MessageRecorder recorder;

        QCOMPARE(runCompaction(&recorder), (QStringList{kQuestion, QStringLiteral("Process Completed!")}));
        const qint64 after = QFileInfo(program.folder.databasePath()).size();
        QVERIFY2(after < empty + 500'000, qPrintable(QStringLiteral("%1 from %2").arg(after).arg(empty)));
        QCOMPARE(QFileInfo(program.folder.filePath(PreviousDatabaseFileName())).size(), before);
        QVERIFY(!QFileInfo::exists(program.folder.filePath(CompactionCopyFileName())));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")), 100);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE length(OurNotes) = 2000")), 100);
        const std::optional<qint64> next =
            InsertReturningKey(MainDatabase(), QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"),
                               QStringLiteral("CustID"), {QStringLiteral("Next")});
        QCOMPARE(next, std::optional<qint64>(2001));
    }
};

QTEST_MAIN(TestDbMaint)
#include "tst_dbmaint.moc"
