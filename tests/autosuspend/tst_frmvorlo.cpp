// The tray program's window, driven by its control names: the timetable with its marks, the details
// log and its limit, the exit question, and no closing while a pass runs.
#include "ColumnFit.h"
#include "DateText.h"
#include "MessageRecorder.h"
#include "Statements.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "TimeLog.h"
#include "frmVorlo.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QTreeWidget>
#include <QtTest>

namespace {

QDateTime at(const char *text) {
    return TimeLogTimeFromText(QString::fromLatin1(text));
}

qint64 addShift(const TestProgramFolder &folder, const QString &name) {
    return folder.insert(QStringLiteral("INSERT INTO Shifts (Description) VALUES (?)"), {name},
                         QStringLiteral("ID"));
}

void addTimer(const TestProgramFolder &folder, qint64 shiftID, const char *runTime, const char *runType) {
    folder.exec(QStringLiteral("INSERT INTO ShiftsTimer (shiftsid, runtime, runtype) VALUES (?, ?, ?)"),
                {shiftID, QString::fromLatin1(runTime), QString::fromLatin1(runType)});
}

} // namespace

class TestFrmVorlo : public QObject {
    Q_OBJECT

private slots:
    void emptyTimetableEnds() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        MessageRecorder messages;
        frmVorlo window(folder.db(), false);
        QVERIFY(!window.Startup());
        QCOMPARE(messages.texts(),
                 QStringList{"You have not defined any Suspend and Signout Times in the Shifts Table!"});
        QVERIFY(!window.isVisible());
    }

    void startupRunsDueRowsAndMarksThem() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        const qint64 first = addShift(folder, QStringLiteral("First"));
        addTimer(folder, first, "23:59:00", "Signout");
        addTimer(folder, first, "17:00:00", "Suspend");
        folder.exec(QStringLiteral("UPDATE SystemSettings SET Vorlo = 0"));
        MessageRecorder messages;
        frmVorlo window(folder.db(), true);
        QDateTime now = at("2026-06-10 17:05:00");
        window.setClock([&now] { return now; });
        QVERIFY(window.Startup());
        QVERIFY(window.isVisible());
        auto *timetable = window.findChild<QTreeWidget *>(QStringLiteral("lvShiftsTimer"));
        auto *details = window.findChild<QTreeWidget *>(QStringLiteral("lvProcess"));
        QVERIFY(timetable && details);
        QCOMPARE(treeColumn(timetable, 0), (QStringList{"5:00:00 PM", "11:59:00 PM"}));
        QCOMPARE(treeColumn(timetable, 2), (QStringList{"First", "First"}));
        QCOMPARE(treeColumn(timetable, 3), (QStringList{"Done", ""}));
        QCOMPARE(treeColumn(details, 0), QStringList{"Suspend"});
        QCOMPARE(treeColumn(details, 1), QStringList{"None"});
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblPbar"))->text(),
                 QStringLiteral("Waiting to Process..."));
        QVERIFY(window.findChild<QWidget *>(QStringLiteral("picPartsQtyOn"))->isVisibleTo(&window));
        QVERIFY(!details->isVisibleTo(&window));
        QVERIFY(!window.findChild<QProgressBar *>(QStringLiteral("Pbar"))->isVisibleTo(&window));
        QCOMPARE(folder.scalar(QStringLiteral("SELECT Idle FROM Vorlo")).toInt(), 1);

        // The next tick in the window does nothing more; the mark goes with the day.
        now = at("2026-06-10 17:05:10");
        window.RunShiftTimers();
        QCOMPARE(details->topLevelItemCount(), 1);
        now = at("2026-06-11 08:00:00");
        window.RunShiftTimers();
        QCOMPARE(treeColumn(timetable, 3), (QStringList{"", ""}));

        // The tray setting is written for the next start.
        window.findChild<QCheckBox *>(QStringLiteral("Check1"))->click();
        QCOMPARE(folder.scalar(QStringLiteral("SELECT Vorlo FROM SystemSettings")).toInt(), 1);
        QVERIFY(messages.shown().isEmpty());
    }

    // A table the window reads or writes that the database cannot find: told in the system's words
    // after the window's own first line, the engine's code on the detail line, no driver's words.
    void brokenTableIsToldInTheSystemsWords_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("atStart");  // broken before the start, else before the tray setting
        QTest::addColumn<QString>("first"); // what the text begins with
        const QString refused = QStringLiteral("The database could not carry out the work.\n\nError code: ");
        QTest::newRow("timetable at the start") << "ShiftsTimer" << true << refused;
        QTest::newRow("tray setting") << "SystemSettings" << false << QStringLiteral("Error: ") + refused;
    }

    void brokenTableIsToldInTheSystemsWords() {
        QFETCH(QString, table);
        QFETCH(bool, atStart);
        QFETCH(QString, first);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        addTimer(folder, addShift(folder, QStringLiteral("First")), "23:59:00", "Signout");
        // Unprepared, as a server prepares no change of the structure.
        const auto breakTable = [&] {
            QString error;
            QVERIFY2(RunStatement(folder.db(), QStringLiteral("ALTER TABLE %1 RENAME TO %1Gone").arg(table),
                                  {}, &error),
                     qPrintable(error));
        };
        MessageRecorder messages;
        frmVorlo window(folder.db(), false);
        window.setClock([] { return at("2026-06-10 08:00:00"); });
        QString text;
        if (atStart) {
            breakTable();
            QVERIFY(!window.Startup());
            QCOMPARE(messages.shown().size(), 1);
            text = messages.texts().constFirst();
        } else {
            QVERIFY(window.Startup());
            breakTable();
            window.findChild<QCheckBox *>(QStringLiteral("Check1"))->click();
            QVERIFY(messages.shown().isEmpty());
            text = window.findChild<QLabel *>(QStringLiteral("lblPbar"))->text();
        }
        QVERIFY2(text.startsWith(first), qPrintable(text));
        for (const char *raw : {"QPSQL", "QSQLITE", "Unable to"})
            QVERIFY2(!text.contains(QLatin1String(raw)), qPrintable(text));
    }

    // Ann signed in at 08:00 and began work at 17:10; the workstation slept over the 17:00 sign-out
    // and the pass runs at 17:30: she stays signed in with that work, and the details say why.
    void lateSignOutIsToldInTheDetails() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        const qint64 first = addShift(folder, QStringLiteral("First"));
        addTimer(folder, first, "17:00:00", "Signout");
        const qint64 milling = folder.insert(
            QStringLiteral("INSERT INTO Operation (Description, OperType) VALUES ('Milling', 'I')"), {},
            QStringLiteral("OperNo"));
        folder.exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus, ShiftsID, "
                                   "OpenJobs, SignedIn) VALUES (7, 'Ann', 'Smith', 'Active', ?, 0, 1)"),
                    {first});
        const qint64 period = folder.insert(
            QStringLiteral("INSERT INTO Sign_In (EmpID, Sign_In) VALUES (7, '2026-06-10 08:00:00')"), {},
            QStringLiteral("ID"));
        MessageRecorder messages;
        frmVorlo window(folder.db(), false);
        QDateTime now = at("2026-06-10 16:55:00");
        window.setClock([&now] { return now; });
        QVERIFY(window.Startup());
        // A terminal starts her next operation while the workstation sleeps.
        const TimeLogClock terminal = [] { return at("2026-06-10 17:10:00"); };
        qint64 work = 0;
        QVERIFY(StartTimeLogRow(folder.db(), 7, 0, milling, false, {}, period, &work, terminal).done());

        now = at("2026-06-10 17:30:00");
        window.RunShiftTimers();
        auto *details = window.findChild<QTreeWidget *>(QStringLiteral("lvProcess"));
        QCOMPARE(treeColumn(details, 0), (QStringList{"Sign-out", "Warning"}));
        QCOMPARE(treeColumn(details, 1), (QStringList{"Ann Smith", "Ann Smith"}));
        QCOMPARE(treeColumn(details, 4),
                 (QStringList{QString(),
                              QStringLiteral("Left signed in for work begun at ") +
                                  ShortDateTime(at("2026-06-10 17:10:00"))}));
        QCOMPARE(treeColumn(details, 5), (QStringList{"First", "First"}));
        QCOMPARE(folder.scalar(QStringLiteral("SELECT Status FROM TimeLog WHERE ID = ?"), {work}).toString(),
                 QStringLiteral("A"));
        QVERIFY(
            folder.scalar(QStringLiteral("SELECT Sign_Out FROM Sign_In WHERE ID = ?"), {period}).isNull());
        QCOMPARE(folder.scalar(QStringLiteral("SELECT SignedIn FROM Employee WHERE EmpID = 7")).toInt(), 1);
        QCOMPARE(folder.scalar(QStringLiteral("SELECT OpenJobs FROM Employee WHERE EmpID = 7")).toInt(), 1);
        QVERIFY(messages.shown().isEmpty());
    }

    void detailsOpenAndKeepTheirLimit() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        addTimer(folder, addShift(folder, QStringLiteral("First")), "17:00:00", "Suspend");
        frmVorlo window(folder.db(), false);
        window.setClock([] { return at("2026-06-10 09:00:00"); });
        QVERIFY(window.Startup());
        auto *details = window.findChild<QTreeWidget *>(QStringLiteral("lvProcess"));
        auto *button = window.findChild<QPushButton *>(QStringLiteral("cmdDetails"));
        const int collapsed = window.height();
        // A tray program's window opens in the screen's bottom right corner, and stays wholly on
        // the screen as its details open.
        const QRect screen = window.screen()->availableGeometry();
        QCOMPARE(window.frameGeometry().bottomRight(), screen.bottomRight());
        button->click();
        QCOMPARE(button->text(), QStringLiteral("<<  &Details"));
        QVERIFY(details->isVisibleTo(&window));
        QVERIFY(window.height() > collapsed);
        QVERIFY(screen.contains(window.frameGeometry()));
        // Every line reads whole: the columns widen to what they hold.
        const QString when = ShortDateTime(at("2026-12-18 18:50:35"));
        window.AddProcessRow(QStringLiteral("Suspend"), QStringLiteral("Ann Smith"), when, {}, {},
                             QStringLiteral("First"));
        ColumnFit::of(details)->fitNow();
        QVERIFY(details->columnWidth(0) > details->fontMetrics().horizontalAdvance(QStringLiteral("Suspend")));
        QVERIFY(details->columnWidth(2) > details->fontMetrics().horizontalAdvance(when));
        details->clear();
        button->click();
        QCOMPARE(button->text(), QStringLiteral("&Details  >>"));
        QVERIFY(!details->isVisibleTo(&window));

        for (int i = 1; i <= frmVorlo::kDetailsMost; ++i)
            window.AddProcessRow(QStringLiteral("Suspend"), QString::number(i), {}, {}, {},
                                 QStringLiteral("First"));
        QCOMPARE(details->topLevelItemCount(), 201);
        window.AddProcessRow(QStringLiteral("Sign-out"), QStringLiteral("202"), {}, {}, {},
                             QStringLiteral("First"));
        QCOMPARE(details->topLevelItemCount(), 102);
        QCOMPARE(details->topLevelItem(0)->text(1), QStringLiteral("101"));
        QCOMPARE(details->topLevelItem(101)->text(1), QStringLiteral("202"));
    }

    // Closing while a pass runs does nothing and asks nothing; afterwards it asks, and No keeps the
    // window open.
    void noCloseWhileBusy() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        addTimer(folder, addShift(folder, QStringLiteral("First")), "17:00:00", "Suspend");
        MessageRecorder messages;
        frmVorlo window(folder.db(), false);
        QDateTime now = at("2026-06-10 09:00:00");
        window.setClock([&now] { return now; });
        QVERIFY(window.Startup());
        QSignalSpy exited(&window, &frmVorlo::exited);
        auto *exitButton = window.findChild<QPushButton *>(QStringLiteral("cmdExit"));
        bool exitEnabledDuringPass = true;
        bool busyDuringPass = false;
        QTimer::singleShot(0, &window, [&] {
            busyDuringPass = window.isBusy();
            exitEnabledDuringPass = exitButton->isEnabled();
            window.close();
        });
        now = at("2026-06-10 17:00:00");
        window.RunShiftTimers();
        QVERIFY(busyDuringPass);
        QVERIFY(!exitEnabledDuringPass);
        QVERIFY(window.isVisible());
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(exited.count(), 0);
        QVERIFY(exitButton->isEnabled());

        messages.answer(QMessageBox::No);
        exitButton->click();
        QCOMPARE(messages.texts(), QStringList{"Are you sure you want to exit this application?"});
        QVERIFY(window.isVisible());
        QCOMPARE(exited.count(), 0);
        messages.answer(QMessageBox::Yes);
        exitButton->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(exited.count(), 1);
    }
};

QTEST_MAIN(TestFrmVorlo)
#include "tst_frmvorlo.moc"
