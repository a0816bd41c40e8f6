#include "Dialect.h"
#include "ProgramLock.h"
#include "ShiftRules.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TimeOfDay.h"
#include "TrayProgramHolder.h"

#include <QFile>
#include <QtTest>

Q_DECLARE_METATYPE(ShiftField)

// The rules behind the shift windows: times of day, the timetable series, the shift checks, the
// saves and the delete, and the question whether the tray program runs.
class TestShiftRules : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void amPmReading_data();
    void amPmReading();
    void storedTimeReading_data();
    void storedTimeReading();
    void timeSeries_data();
    void timeSeries();
    void timetableCheck_data();
    void timetableCheck();
    void validateShift_data();
    void validateShift();
    void nightShiftIsStoredIn24Hours();
    void saveRefusesADescriptionTakenMeanwhile();
    void timetableReset_data();
    void timetableReset();
    void nightTimetableIsSavedInFieldOrder();
    void equalTimesOfOneKindAreWrittenOnce();
    void failedTimetableSaveKeepsTheOldRows();
    void deleteTestsTheEmployeesItself();
    void employeesOfTheShift();
    void trayProgramLock_data();
    void trayProgramLock();

private:
    qint64 addShift(const QString &description, const QString &from, const QString &to) const;
    QStringList timetableRows(qint64 shiftId) const;

    std::unique_ptr<TestProgramFolder> m_folder;
};

namespace {
QTime amPm(const char *text) {
    return ReadAmPmTime(QLatin1String(text)).value_or(QTime());
}

// The times of a table row ("8:00:00 AM|12:00:00 PM|5:00:00 PM") as a series of stored texts.
QStringList series(const QString &amPmTimes) {
    QStringList out;
    for (const QString &t : amPmTimes.split(u'|', Qt::SkipEmptyParts))
        out << To24Hour(t).value_or(QStringLiteral("bad time ") + t);
    return out;
}

QList<QTime> times(const QString &amPmTimes) {
    QList<QTime> out;
    for (const QString &t : amPmTimes.split(u'|'))
        out << ReadAmPmTime(t).value_or(QTime());
    return out;
}
} // namespace

void TestShiftRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void TestShiftRules::cleanup() {
    m_folder.reset();
}

qint64 TestShiftRules::addShift(const QString &description, const QString &from, const QString &to) const {
    return m_folder->insert(
        QStringLiteral("INSERT INTO Shifts (Description, earliestsignin, latestsignout) VALUES (?, ?, ?)"),
        {description, from, to}, QStringLiteral("ID"));
}

QStringList TestShiftRules::timetableRows(qint64 shiftId) const {
    QStringList rows;
    QSqlQuery q = m_folder->exec(
        QStringLiteral("SELECT runtype, runtime FROM ShiftsTimer WHERE shiftsid = ? ORDER BY ID"), {shiftId});
    while (q.next())
        rows << q.value(0).toString() + u' ' + q.value(1).toString();
    return rows;
}

void TestShiftRules::amPmReading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::newRow("morning") << "8:00:00 AM"
                             << "08:00:00";
    QTest::newRow("midnight") << "12:00:00 AM"
                              << "00:00:00";
    QTest::newRow("past midnight") << "12:30:15 AM"
                                   << "00:30:15";
    QTest::newRow("noon") << "12:00:00 PM"
                          << "12:00:00";
    QTest::newRow("afternoon") << "1:05:09 PM"
                               << "13:05:09";
    QTest::newRow("last second") << "11:59:59 PM"
                                 << "23:59:59";
    QTest::newRow("leading zero") << "06:50:35 PM"
                                  << "18:50:35";
    QTest::newRow("blanks around") << " 6:50:35 PM "
                                   << "18:50:35";
    QTest::newRow("minutes out of range") << "10:75:00 AM"
                                          << "";
    QTest::newRow("seconds out of range") << "10:00:60 AM"
                                          << "";
    QTest::newRow("hour 0") << "0:30:00 AM"
                            << "";
    QTest::newRow("hour 13") << "13:00:00 PM"
                             << "";
    QTest::newRow("small letters") << "10:00:00 am"
                                   << "";
    QTest::newRow("no designator") << "10:00:00"
                                   << "";
    QTest::newRow("no blank") << "10:00:00AM"
                              << "";
    QTest::newRow("no seconds") << "10:00 AM"
                                << "";
    QTest::newRow("one-digit minutes") << "10:5:00 AM"
                                       << "";
    QTest::newRow("more after it") << "6:50:35 PMX"
                                   << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestShiftRules::amPmReading() {
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QCOMPARE(IsValidAmPmTime(text), !stored.isEmpty());
    QCOMPARE(To24Hour(text).value_or(QString()), stored);
    if (!stored.isEmpty())
        QCOMPARE(To12Hour(stored), std::optional<QString>(AmPmText(*ReadAmPmTime(text))));
}

void TestShiftRules::storedTimeReading_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown"); // empty: not read
    QTest::newRow("midnight") << "00:00:00"
                              << "12:00:00 AM";
    QTest::newRow("noon") << "12:00:00"
                          << "12:00:00 PM";
    QTest::newRow("evening") << "18:50:35"
                             << "6:50:35 PM";
    QTest::newRow("no seconds") << "06:00"
                                << "6:00:00 AM";
    QTest::newRow("with a carrier date") << "1899-12-30 22:00:00"
                                         << "10:00:00 PM";
    QTest::newRow("shown form of older rows") << "6:50:35 PM"
                                              << "6:50:35 PM";
    QTest::newRow("hour 24") << "24:00:00"
                             << "";
    QTest::newRow("minutes 60") << "10:60:00"
                                << "";
    QTest::newRow("words") << "late"
                           << "";
}

void TestShiftRules::storedTimeReading() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(To12Hour(stored).value_or(QString()), shown);
    QVERIFY(ReadStoredTime(QVariant()).value_or(QTime(1, 1)).isNull());
    QVERIFY(ReadStoredTime(QString()).value_or(QTime(1, 1)).isNull());
}

void TestShiftRules::timeSeries_data() {
    QTest::addColumn<QString>("times"); // earliest sign-in | the filled fields | latest sign-out
    QTest::addColumn<bool>("valid");
    QTest::newRow("day: suspend at noon") << "8:00:00 AM|12:00:00 PM|5:00:00 PM" << true;
    QTest::newRow("day: sign-out at the end") << "8:00:00 AM|5:00:00 PM|5:00:00 PM" << true;
    QTest::newRow("day: at the start") << "8:00:00 AM|8:00:00 AM|5:00:00 PM" << true;
    QTest::newRow("day: before the start") << "8:00:00 AM|7:30:00 AM|5:00:00 PM" << false;
    QTest::newRow("day: after the end") << "8:00:00 AM|5:30:00 PM|5:00:00 PM" << false;
    QTest::newRow("day: descending") << "8:00:00 AM|1:00:00 PM|12:00:00 PM|5:00:00 PM" << false;
    QTest::newRow("day: no fields") << "8:00:00 AM|5:00:00 PM" << true;
    QTest::newRow("night: over midnight") << "10:00:00 PM|11:30:00 PM|5:00:00 AM|6:00:00 AM" << true;
    QTest::newRow("night: reversed") << "10:00:00 PM|5:00:00 AM|11:30:00 PM|6:00:00 AM" << false;
    QTest::newRow("night: in the daytime gap") << "10:00:00 PM|7:00:00 AM|6:00:00 AM" << false;
    QTest::newRow("night: before the start") << "10:00:00 PM|9:00:00 PM|6:00:00 AM" << false;
    QTest::newRow("night: equal neighbours before midnight")
        << "10:00:00 PM|11:30:00 PM|11:30:00 PM|6:00:00 AM" << true;
    QTest::newRow("night: equal neighbours after midnight")
        << "10:00:00 PM|5:00:00 AM|5:00:00 AM|6:00:00 AM" << true;
    QTest::newRow("night: midnight") << "10:00:00 PM|12:00:00 AM|6:00:00 AM" << true;
    QTest::newRow("night: back twice") << "10:00:00 PM|1:00:00 AM|12:30:00 AM|6:00:00 AM" << false;
    QTest::newRow("night: no fields") << "10:00:00 PM|6:00:00 AM" << true;
}

void TestShiftRules::timeSeries() {
    QFETCH(QString, times);
    QFETCH(bool, valid);
    QCOMPARE(IsValidTimeSeries(series(times)), valid);
}

void TestShiftRules::timetableCheck_data() {
    QTest::addColumn<QString>("window");  // earliest|latest
    QTest::addColumn<QString>("suspend"); // five fields, empty ones blank
    QTest::addColumn<QString>("signout");
    QTest::addColumn<TimetableCheck>("result");
    QTest::newRow("all empty") << "8:00:00 AM|5:00:00 PM"
                               << "||||"
                               << "||||" << TimetableCheck::Blank;
    QTest::newRow("day, both kinds") << "8:00:00 AM|5:00:00 PM"
                                     << "12:00:00 PM||||"
                                     << "||||5:00:00 PM" << TimetableCheck::Valid;
    QTest::newRow("gaps are skipped") << "8:00:00 AM|5:00:00 PM"
                                      << "|10:00:00 AM||3:00:00 PM|"
                                      << "||||" << TimetableCheck::Valid;
    QTest::newRow("suspend before the start") << "8:00:00 AM|5:00:00 PM"
                                              << "7:30:00 AM||||"
                                              << "||||" << TimetableCheck::InvalidSuspend;
    QTest::newRow("suspend checked first") << "8:00:00 AM|5:00:00 PM"
                                           << "1:00:00 PM|12:00:00 PM|||"
                                           << "7:00:00 AM||||" << TimetableCheck::InvalidSuspend;
    QTest::newRow("night sign-outs reversed")
        << "10:00:00 PM|6:00:00 AM"
        << "||||"
        << "5:00:00 AM|11:30:00 PM|||" << TimetableCheck::InvalidSignout;
    QTest::newRow("night sign-out in the day") << "10:00:00 PM|6:00:00 AM"
                                               << "||||"
                                               << "7:00:00 AM||||" << TimetableCheck::InvalidSignout;
}

void TestShiftRules::timetableCheck() {
    QFETCH(QString, window);
    QFETCH(QString, suspend);
    QFETCH(QString, signout);
    QFETCH(TimetableCheck, result);
    const QList<QTime> bounds = times(window);
    QCOMPARE(ValidateTimetable(bounds.at(0), bounds.at(1), {times(suspend), times(signout)}), result);
}

void TestShiftRules::validateShift_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("editNight"); // the entry is the stored "Night" itself
    QTest::addColumn<QString>("earliest");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<QString>("message");
    QTest::addColumn<ShiftField>("field");
    QTest::newRow("fine") << "Day" << false << "8:00:00 AM"
                          << "5:00:00 PM" << QString() << ShiftField::None;
    QTest::newRow("blank") << "" << false << "8:00:00 AM"
                           << "5:00:00 PM"
                           << "Description may not be blank!" << ShiftField::Description;
    QTest::newRow("longer than its field") << QString(51, u'D') << false << "8:00:00 AM"
                                           << "5:00:00 PM"
                                           << "The Description may be at most 50 characters long."
                                           << ShiftField::Description;
    QTest::newRow("blanks only pass") << "   " << false << "8:00:00 AM"
                                      << "5:00:00 PM" << QString() << ShiftField::None;
    QTest::newRow("taken in other case") << "NIGHT" << false << "8:00:00 AM"
                                         << "5:00:00 PM"
                                         << "NIGHT already exists!" << ShiftField::Description;
    QTest::newRow("own description on edit") << "night" << true << "9:00:00 PM"
                                             << "6:00:00 AM" << QString() << ShiftField::None;
    QTest::newRow("no earliest") << "Day" << false << ""
                                 << "5:00:00 PM"
                                 << "Earliest Sign-In Time may not be blank!" << ShiftField::EarliestSignIn;
    QTest::newRow("no latest") << "Day" << false << "8:00:00 AM"
                               << ""
                               << "Latest Sign-Out Time may not be blank!" << ShiftField::LatestSignOut;
    QTest::newRow("equal times") << "Day" << false << "8:00:00 AM"
                                 << "8:00:00 AM"
                                 << "Earliest Sign-In Time may not be equal to Latest Sign-Out Time!"
                                 << ShiftField::LatestSignOut;
    QTest::newRow("taken before equal times") << "Night" << false << "8:00:00 AM"
                                              << "8:00:00 AM"
                                              << "Night already exists!" << ShiftField::Description;
}

void TestShiftRules::validateShift() {
    QFETCH(QString, description);
    QFETCH(bool, editNight);
    QFETCH(QString, earliest);
    QFETCH(QString, latest);
    QFETCH(QString, message);
    QFETCH(ShiftField, field);
    const qint64 night =
        addShift(QStringLiteral("Night"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    const ShiftEntry entry{editNight ? night : 0, description, ReadAmPmTime(earliest).value_or(QTime()),
                           ReadAmPmTime(latest).value_or(QTime())};
    const ShiftProblem problem = ValidateShift(m_folder->db(), entry);
    QCOMPARE(problem.message, message);
    QCOMPARE(problem.field, field);
}

void TestShiftRules::nightShiftIsStoredIn24Hours() {
    ShiftEntry night{0, QStringLiteral("Night"), amPm("10:00:00 PM"), amPm("6:00:00 AM")};
    QString error;
    QCOMPARE(SaveShift(m_folder->db(), night, false, &error), ShiftSave::Saved);
    QVERIFY(night.id > 0);
    QSqlQuery q =
        m_folder->exec(QStringLiteral("SELECT Description, earliestsignin, latestsignout FROM Shifts "
                                      "WHERE ID = ?"),
                       {night.id});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Night"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("22:00:00"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("06:00:00"));
    const std::optional<ShiftEntry> loaded = LoadShift(m_folder->db(), night.id, &error);
    QVERIFY(loaded);
    QCOMPARE(loaded->earliestSignIn, QTime(22, 0));
    QCOMPARE(loaded->latestSignOut, QTime(6, 0));
    QCOMPARE(ShiftList(m_folder->db())->size(), 1);
    QVERIFY(!LoadShift(m_folder->db(), night.id + 1, &error));
    QVERIFY(error.isEmpty());
}

void TestShiftRules::saveRefusesADescriptionTakenMeanwhile() {
    addShift(QStringLiteral("Night"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    ShiftEntry other{0, QStringLiteral("NIGHT"), amPm("9:00:00 PM"), amPm("5:00:00 AM")};
    QCOMPARE(SaveShift(m_folder->db(), other, false), ShiftSave::Duplicate);
    QCOMPARE(other.id, 0);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM Shifts")).toInt(), 1);
    ShiftEntry gone{4711, QStringLiteral("Gone"), amPm("9:00:00 PM"), amPm("5:00:00 AM")};
    QCOMPARE(SaveShift(m_folder->db(), gone, true), ShiftSave::NotFound);
}

void TestShiftRules::timetableReset_data() {
    QTest::addColumn<bool>("reset");
    QTest::addColumn<int>("rowsLeft");
    QTest::newRow("times changed") << true << 0;
    QTest::newRow("description only") << false << 2;
}

void TestShiftRules::timetableReset() {
    QFETCH(bool, reset);
    QFETCH(int, rowsLeft);
    const qint64 night =
        addShift(QStringLiteral("Night"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    const qint64 day =
        addShift(QStringLiteral("Day"), QStringLiteral("08:00:00"), QStringLiteral("17:00:00"));
    QVERIFY(SaveTimetable(m_folder->db(), night, {{}, {amPm("11:30:00 PM"), amPm("5:00:00 AM")}}));
    QVERIFY(SaveTimetable(m_folder->db(), day, {{amPm("12:00:00 PM")}, {}}));
    QCOMPARE(ShiftHasTimetable(m_folder->db(), night), std::optional<bool>(true));
    ShiftEntry entry{night, QStringLiteral("Late Night"), amPm("9:00:00 PM"), amPm("6:00:00 AM")};
    QCOMPARE(SaveShift(m_folder->db(), entry, reset), ShiftSave::Saved);
    QCOMPARE(timetableRows(night).size(), rowsLeft);
    QCOMPARE(ShiftHasTimetable(m_folder->db(), night), std::optional<bool>(rowsLeft > 0));
    // Another shift's timetable is never touched.
    QCOMPARE(timetableRows(day), QStringList{"Suspend 12:00:00"});
}

void TestShiftRules::nightTimetableIsSavedInFieldOrder() {
    const qint64 night =
        addShift(QStringLiteral("Night"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    const Timetable timetable{times("||||"), times("11:30:00 PM||5:00:00 AM||")};
    QCOMPARE(ValidateTimetable(QTime(22, 0), QTime(6, 0), timetable), TimetableCheck::Valid);
    QString error;
    QVERIFY2(SaveTimetable(m_folder->db(), night, timetable, &error), qPrintable(error));
    QCOMPARE(timetableRows(night), (QStringList{"Signout 23:30:00", "Signout 05:00:00"}));
    const std::optional<QList<TimetableRow>> rows = LoadTimetableRows(m_folder->db(), night);
    QVERIFY(rows);
    QCOMPARE(rows->size(), 2);
    QCOMPARE(rows->at(0).runTime, QStringLiteral("23:30:00"));
    QCOMPARE(rows->at(1).runType, QStringLiteral("Signout"));
    // Saved again, the set replaces the old one.
    QVERIFY(SaveTimetable(m_folder->db(), night, {times("11:00:00 PM||||"), times("||||")}));
    QCOMPARE(timetableRows(night), QStringList{"Suspend 23:00:00"});
}

void TestShiftRules::equalTimesOfOneKindAreWrittenOnce() {
    const qint64 night =
        addShift(QStringLiteral("Night"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    const Timetable timetable{times("1:00:00 AM|1:00:00 AM|||"), times("1:00:00 AM|5:00:00 AM|5:00:00 AM||")};
    QCOMPARE(ValidateTimetable(QTime(22, 0), QTime(6, 0), timetable), TimetableCheck::Valid);
    QVERIFY(SaveTimetable(m_folder->db(), night, timetable));
    QCOMPARE(timetableRows(night), (QStringList{"Suspend 01:00:00", "Signout 01:00:00", "Signout 05:00:00"}));
}

// The database refuses one insert of the new set: the old set is still there, whole.
void TestShiftRules::failedTimetableSaveKeepsTheOldRows() {
    const qint64 night =
        addShift(QStringLiteral("Night"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    QVERIFY(
        SaveTimetable(m_folder->db(), night, {times("1:00:00 AM||||"), times("11:30:00 PM|5:00:00 AM|||")}));
    const QStringList before = timetableRows(night);
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("ShiftsTimer"), QStringLiteral("INSERT"),
                          QStringLiteral("refused"), QStringLiteral("NEW.runtime = '04:00:00'"), &error),
             qPrintable(error));
    // The delete and the first inserts have run when the sign-out at four is refused.
    QVERIFY(!SaveTimetable(m_folder->db(), night,
                           {times("2:00:00 AM||||"), times("11:00:00 PM|4:00:00 AM|||")}, &error));
    QVERIFY2(error.contains(QLatin1String("refused")), qPrintable(error));
    QCOMPARE(timetableRows(night), before);
    // The connection is good for the next save.
    QVERIFY(SaveTimetable(m_folder->db(), night, {times("2:00:00 AM||||"), times("||||")}, &error));
    QCOMPARE(timetableRows(night), QStringList{"Suspend 02:00:00"});
}

void TestShiftRules::deleteTestsTheEmployeesItself() {
    const qint64 night =
        addShift(QStringLiteral("Night"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    QVERIFY(SaveTimetable(m_folder->db(), night, {times("1:00:00 AM||||"), times("||||")}));
    // Given to an employee after the list looked: the delete itself refuses.
    m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, ShiftsID) VALUES (5, 'Eve', ?)"),
                   {night});
    QString error;
    QCOMPARE(DeleteShift(m_folder->db(), night, &error), ShiftDelete::InUse);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM Shifts")).toInt(), 1);
    QCOMPARE(timetableRows(night).size(), 1);

    m_folder->exec(QStringLiteral("UPDATE Employee SET ShiftsID = 0"));
    QCOMPARE(DeleteShift(m_folder->db(), night, &error), ShiftDelete::Deleted);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM Shifts")).toInt(), 0);
    QCOMPARE(timetableRows(night), QStringList());
    QCOMPARE(DeleteShift(m_folder->db(), night, &error), ShiftDelete::NotFound);
}

void TestShiftRules::employeesOfTheShift() {
    const qint64 night =
        addShift(QStringLiteral("Night"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    const qint64 day =
        addShift(QStringLiteral("Day"), QStringLiteral("08:00:00"), QStringLiteral("17:00:00"));
    m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, ShiftsID, SignedIn) VALUES "
                                  "(5, 'Eve', ?, 0), (6, 'Sam', ?, 1)"),
                   {night, day});
    const QSqlDatabase db = m_folder->db();
    QCOMPARE(ShiftHasEmployees(db, night), std::optional<bool>(true));
    QCOMPARE(ShiftHasSignedInEmployees(db, night), std::optional<bool>(false));
    QCOMPARE(ShiftHasSignedInEmployees(db, day), std::optional<bool>(true));
    QCOMPARE(ShiftHasEmployees(db, day + night), std::optional<bool>(false));
    m_folder->exec(QStringLiteral("UPDATE Employee SET SignedIn = 1 WHERE EmpID = 5"));
    QCOMPARE(ShiftHasSignedInEmployees(db, night), std::optional<bool>(true));
}

void TestShiftRules::trayProgramLock_data() {
    QTest::addColumn<bool>("staleFile");
    QTest::addColumn<bool>("held");
    QTest::newRow("no file, nobody") << false << false;
    QTest::newRow("stale file") << true << false;
    QTest::newRow("held by another program") << false << true;
}

// Whether the tray program runs is asked of its lock alone: the file is neither made, nor
// removed where it was left behind or is held.
void TestShiftRules::trayProgramLock() {
    QFETCH(bool, staleFile);
    QFETCH(bool, held);
    const QString file = m_folder->filePath(ProgramLock::fileName(ProgramLock::Kind::TrayProgram));
    if (staleFile) {
        QFile stale(file);
        QVERIFY(stale.open(QIODevice::WriteOnly));
    }
    std::unique_ptr<QProcess> holder;
    if (held) {
        holder = TrayProgramHolder::start(m_folder->path());
        QVERIFY(holder);
    }
    const bool fileBefore = QFile::exists(file);
    QString error;
    QCOMPARE(IsVorloRunning(m_folder->db(), &error), std::optional<bool>(held));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(QFile::exists(file), fileBefore);
    if (holder) {
        QVERIFY(TrayProgramHolder::stop(*holder));
        QCOMPARE(IsVorloRunning(m_folder->db(), &error), std::optional<bool>(false));
    }
    QCOMPARE(QFile::exists(file), fileBefore);
}

int main(int argc, char *argv[]) {
    if (const int code = TrayProgramHolder::runIfAsked(argc, argv); code >= 0)
        return code;
    QCoreApplication app(argc, argv);
    TestShiftRules test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shiftrules.moc"
