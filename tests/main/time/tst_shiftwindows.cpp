#include "CurrentUser.h"
#include "Globals.h"
#include "MessageRecorder.h"
#include "ProgramLock.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "TimeEdit.h"
#include "TimeWindows.h"
#include "TrayProgramHolder.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmShifts.h"
#include "frmShiftsAddEdit.h"
#include "frmShiftsTimer.h"

#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QTreeWidget>
#include <QtTest>

namespace {
const QString kVorloRunning =
    QStringLiteral("You may not change any Shift records while the Vorlo application is running.");
const QString kSignedIn = QStringLiteral("An employee belonging to this shift is currently signed in. Please "
                                         "sign out everyone in the shift before changing this record.");
const QString kReferenced =
    QStringLiteral("This shift item has been referenced in the employee table. It cannot be deleted!");
const QString kAskDelete = QStringLiteral("Delete this item?");
const QString kResetNote = QStringLiteral(
    "Note that the Vorlo Suspend and Sign-Out Times for this Shift will be reset. You will have to enter the "
    "new times based on the new Earliest and Latest Sign-In Time Range.");
const QString kBadSignouts =
    QStringLiteral("You have entered an invalid Auto Sign-Out Time Series. Please check.");

// Clicks a button that must open no dialog: true when none came up (one that did is closed).
bool clickOpensNothing(const QWidget *window, const char *name) {
    bool opened = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&opened] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            opened = true;
            dialog->close();
        }
    });
    guard.start(0);
    click(window, name);
    guard.stop();
    return !opened;
}

void setTime(const QWidget *dialog, const char *field, const QTime &time) {
    child<TimeEdit>(dialog, field)->setTime(time);
}

QStringList fieldTexts(const QList<QLineEdit *> &fields) {
    QStringList texts;
    for (const QLineEdit *f : fields)
        texts << f->text();
    return texts;
}

void fill(const QList<QLineEdit *> &fields, const QStringList &texts) {
    for (int i = 0; i < fields.size(); ++i)
        fields.at(i)->setText(texts.value(i));
}

void selectRow(QTreeWidget *list, const QString &description) {
    const QList<QTreeWidgetItem *> found = list->findItems(description, Qt::MatchExactly, 1);
    if (found.isEmpty())
        qFatal("no row %s", qPrintable(description));
    list->setCurrentItem(found.first());
    found.first()->setSelected(true);
}

enum class Button { New, Edit, Delete, Timer };
const char *buttonName(Button button) {
    switch (button) {
    case Button::New:
        return "cmdNew";
    case Button::Edit:
        return "cmdEdit";
    case Button::Delete:
        return "cmdDelete";
    case Button::Timer:
        return "cmdShiftAuto";
    }
    return "";
}
} // namespace

Q_DECLARE_METATYPE(Button)

// The work shifts list, the shift editor and the timetable editor, driven by their control names.
class TestShiftWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuItemOpensTheListWithItsRight_data();
    void menuItemOpensTheListWithItsRight();
    void nightShiftAndItsTimetable();
    void timetableReset_data();
    void timetableReset();
    void guardsInOrder_data();
    void guardsInOrder();
    void staleLockFileLetsNewOpen();
    void timetableOfASignedInShiftIsReadOnly();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void okAndNewKeepsTheTimes();
    void descriptionRefusesSqlCharacters();
    void vanishedShift_data();
    void vanishedShift();
    void timerFieldIsEmptiedWhenNoTime_data();
    void timerFieldIsEmptiedWhenNoTime();
    void timerOkWithoutChangeWritesNothing();
    void timerRefusesAnEmptyTimetable();
    void storedRowsFillTheFieldsInOrder();
    void listSortsAndKeepsThePosition();

private:
    frmShifts *openList();
    qint64 addShift(const QString &description, const QString &from, const QString &to) const;
    void addEmployee(qint64 empId, qint64 shiftId, bool signedIn) const;
    QStringList timetableRows(qint64 shiftId) const;
    QTreeWidget *list() const { return child<QTreeWidget>(m_window, "lvwItems"); }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QMdiArea> m_area;
    frmShifts *m_window = nullptr;
};

void TestShiftWindows::initTestCase() {
    RegisterTimeWindows(WindowCatalogue::instance());
}

void TestShiftWindows::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1000, 700);
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_window = nullptr;
}

void TestShiftWindows::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::instance().setMdiArea(nullptr);
    m_area.reset();
    ClearCurrentUser();
    m_folder.reset();
}

frmShifts *TestShiftWindows::openList() {
    m_window = OpenWindow<frmShifts>(QStringLiteral("frmShifts"));
    return m_window;
}

qint64 TestShiftWindows::addShift(const QString &description, const QString &from, const QString &to) const {
    return m_folder->insert(
        QStringLiteral("INSERT INTO Shifts (Description, earliestsignin, latestsignout) VALUES (?, ?, ?)"),
        {description, from.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(from),
         to.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(to)},
        QStringLiteral("ID"));
}

void TestShiftWindows::addEmployee(qint64 empId, qint64 shiftId, bool signedIn) const {
    m_folder->exec(
        QStringLiteral("INSERT INTO Employee (EmpID, FirstName, ShiftsID, SignedIn) VALUES (?, 'Eve', ?, ?)"),
        {empId, shiftId, signedIn ? 1 : 0});
}

QStringList TestShiftWindows::timetableRows(qint64 shiftId) const {
    QStringList rows;
    QSqlQuery q = m_folder->exec(
        QStringLiteral("SELECT runtype, runtime FROM ShiftsTimer WHERE shiftsid = ? ORDER BY ID"), {shiftId});
    while (q.next())
        rows << q.value(0).toString() + u' ' + q.value(1).toString();
    return rows;
}

void TestShiftWindows::menuItemOpensTheListWithItsRight_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("opens");
    QTest::newRow("granted") << QStringList{"mnuTablesShifts"} << true;
    QTest::newRow("not granted") << QStringList{"mnuTablesTerms"} << false;
}

void TestShiftWindows::menuItemOpensTheListWithItsRight() {
    QFETCH(QStringList, codes);
    QFETCH(bool, opens);
    QCOMPARE(WindowCatalogue::instance().windowForMenuItem(QStringLiteral("mnuTablesShifts")),
             QStringLiteral("frmShifts"));
    const qint64 day =
        addShift(QStringLiteral("Day"), QStringLiteral("08:00:00"), QStringLiteral("17:00:00"));
    const qint32 group = m_folder->addGroup(QStringLiteral("Office"), codes);
    const qint32 user =
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group);
    SetCurrentUser(QStringLiteral("clerk"), user, group);

    MessageRecorder messages;
    frmShifts *window = openList();
    QCOMPARE(window != nullptr, opens);
    QCOMPARE(messages.texts(), opens ? QStringList() : QStringList{NoRightToOpenMessage()});
    if (!opens)
        return;
    QCOMPARE(window->windowTitle(), QStringLiteral("Work Shifts"));
    QTreeWidget *lvwItems = list();
    QCOMPARE(lvwItems->headerItem()->text(0), QStringLiteral("No."));
    QCOMPARE(lvwItems->headerItem()->text(1), QStringLiteral("Description"));
    QCOMPARE(treeColumn(lvwItems, 0), QStringList{QString::number(day)});
    QCOMPARE(treeColumn(lvwItems, 1), QStringList{"Day"});
    QCOMPARE(lvwItems->topLevelItem(0)->data(0, frmShifts::KeyRole).toString(),
             QStringLiteral("I%1").arg(day));
    QVERIFY(lvwItems->topLevelItem(0)->isSelected());
    for (const auto &[name, text] :
         {std::pair{"cmdNew", "&New"}, std::pair{"cmdEdit", "&Edit"}, std::pair{"cmdDelete", "&Delete"},
          std::pair{"cmdShiftAuto", "&Vorlo Timer"}, std::pair{"cmdClose", "&Close"}})
        QCOMPARE(child<QPushButton>(window, name)->text(), QLatin1String(text));
    // The same window again, not a second one.
    QCOMPARE(openList(), window);
    click(window, "cmdClose");
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmShifts")));
}

// "Night", 10 PM to 6 AM, from New to its timetable, and its window moved an hour earlier.
void TestShiftWindows::nightShiftAndItsTimetable() {
    QVERIFY(openList());
    MessageRecorder messages;
    QSignalSpy lookups(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);
    whenShown<frmShiftsAddEdit>([](frmShiftsAddEdit *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("New Shift"));
        QCOMPARE(child<TimeEdit>(d, "fpEarliestSI")->text(), QStringLiteral("6:50:35 PM"));
        QCOMPARE(child<TimeEdit>(d, "fpLatestSO")->text(), QStringLiteral("6:50:35 PM"));
        QVERIFY(child<QPushButton>(d, "cmdOKNew")->isEnabled());
        child<QLineEdit>(d, "txtDescription")->setText(QStringLiteral("Night"));
        setTime(d, "fpEarliestSI", QTime(22, 0));
        setTime(d, "fpLatestSO", QTime(6, 0));
        QCOMPARE(child<TimeEdit>(d, "fpEarliestSI")->text(), QStringLiteral("10:00:00 PM"));
        click(d, "cmdOK");
        QVERIFY(!d->isVisible());
    });
    click(m_window, "cmdNew");
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(treeColumn(list(), 1), QStringList{"Night"});
    const qint64 night = list()->topLevelItem(0)->text(0).toLongLong();
    QCOMPARE(
        m_folder
            ->scalar(QStringLiteral("SELECT earliestsignin || ' ' || latestsignout FROM Shifts WHERE ID = ?"),
                     {night})
            .toString(),
        QStringLiteral("22:00:00 06:00:00"));
    QCOMPARE(lookups.size(), 1);
    QCOMPARE(lookups.at(0).at(0).toString(), QStringLiteral("Shifts"));

    whenShown<frmShiftsTimer>([&messages](frmShiftsTimer *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Auto Timer: Night"));
        QCOMPARE(child<QLabel>(d, "lblEarliestSI")->text(), QStringLiteral("10:00:00 PM"));
        QCOMPARE(child<QLabel>(d, "lblLatestSO")->text(), QStringLiteral("6:00:00 AM"));
        QCOMPARE(fieldTexts(d->suspendFields() + d->signoutFields()), QStringList(10, QString()));
        // Reversed, then in the daytime gap: refused, and the window stays with what was typed.
        for (const QStringList &refused :
             {QStringList{"5:00:00 AM", "11:30:00 PM"}, QStringList{"11:30:00 PM", "7:00:00 AM"}}) {
            messages.clear();
            fill(d->signoutFields(), refused);
            click(d, "cmdOK");
            QCOMPARE(messages.texts(), QStringList{kBadSignouts});
            QCOMPARE(messages.last().title, QStringLiteral("Auto Timer: Night"));
            QCOMPARE(messages.last().icon, QMessageBox::Warning);
            QVERIFY(d->isVisible());
            QCOMPARE(fieldTexts(d->signoutFields()).first(2), refused);
        }
        messages.clear();
        fill(d->signoutFields(), {"11:30:00 PM", "5:00:00 AM"});
        click(d, "cmdOK");
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(!d->isVisible());
    });
    click(m_window, "cmdShiftAuto");
    QCOMPARE(timetableRows(night), (QStringList{"Signout 23:30:00", "Signout 05:00:00"}));

    // Shown again as typed.
    whenShown<frmShiftsTimer>([](frmShiftsTimer *d) {
        QCOMPARE(fieldTexts(d->signoutFields()), (QStringList{"11:30:00 PM", "5:00:00 AM", "", "", ""}));
        click(d, "cmdCancel");
    });
    click(m_window, "cmdShiftAuto");

    messages.clear();
    whenShown<frmShiftsAddEdit>([&messages](frmShiftsAddEdit *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Shift"));
        QVERIFY(!child<QPushButton>(d, "cmdOKNew")->isEnabled());
        QCOMPARE(child<QLineEdit>(d, "txtDescription")->text(), QStringLiteral("Night"));
        QCOMPARE(child<TimeEdit>(d, "fpEarliestSI")->text(), QStringLiteral("10:00:00 PM"));
        QCOMPARE(child<TimeEdit>(d, "fpLatestSO")->text(), QStringLiteral("6:00:00 AM"));
        QCOMPARE(messages.texts(), QStringList());
        setTime(d, "fpEarliestSI", QTime(21, 0));
        QCOMPARE(messages.texts(), QStringList{kResetNote});
        QCOMPARE(messages.last().title, QStringLiteral("Edit Shift"));
        QCOMPARE(messages.last().icon, QMessageBox::Information);
        click(d, "cmdOK");
    });
    click(m_window, "cmdEdit");
    QCOMPARE(timetableRows(night), QStringList());
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT earliestsignin FROM Shifts WHERE ID = ?"), {night})
                 .toString(),
             QStringLiteral("21:00:00"));
    QCOMPARE(lookups.size(), 2);
}

void TestShiftWindows::timetableReset_data() {
    QTest::addColumn<bool>("changeTime");
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("notes");
    QTest::addColumn<int>("rowsLeft");
    QTest::newRow("time changed and saved") << true << true << 2 << 0;
    QTest::newRow("time changed back and saved") << true << true << 2 << 0;
    QTest::newRow("description only") << false << true << 0 << 2;
    QTest::newRow("time changed, then Cancel") << true << false << 2 << 2;
}

void TestShiftWindows::timetableReset() {
    QFETCH(bool, changeTime);
    QFETCH(bool, save);
    QFETCH(int, notes);
    QFETCH(int, rowsLeft);
    const bool changeBack = QByteArray(QTest::currentDataTag()).contains("back");
    const qint64 night =
        addShift(QStringLiteral("Night"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    m_folder->exec(
        QStringLiteral("INSERT INTO ShiftsTimer (shiftsid, runtime, runtype) VALUES (?, '23:30:00', "
                       "'Signout'), (?, '05:00:00', 'Signout')"),
        {night, night});
    QVERIFY(openList());
    MessageRecorder messages;
    whenShown<frmShiftsAddEdit>([&](frmShiftsAddEdit *d) {
        child<QLineEdit>(d, "txtDescription")->setText(QStringLiteral("Late Night"));
        if (changeTime) {
            setTime(d, "fpLatestSO", QTime(7, 0));
            // Each change of a time says so.
            setTime(d, "fpLatestSO", changeBack ? QTime(6, 0) : QTime(7, 30));
        }
        click(d, save ? "cmdOK" : "cmdCancel");
    });
    click(m_window, "cmdEdit");
    QCOMPARE(messages.texts(), QStringList(notes, kResetNote));
    QCOMPARE(timetableRows(night).size(), rowsLeft);
    QCOMPARE(treeColumn(list(), 1), QStringList{save ? "Late Night" : "Night"});
}

void TestShiftWindows::guardsInOrder_data() {
    QTest::addColumn<Button>("button");
    QTest::addColumn<bool>("trayHeld");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("assigned");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("New, tray program running")
        << Button::New << true << true << true << QStringList{kVorloRunning} << false;
    QTest::newRow("New, employee signed in") << Button::New << false << true << true << QStringList() << true;
    QTest::newRow("Edit, tray program running")
        << Button::Edit << true << true << true << QStringList{kVorloRunning} << false;
    QTest::newRow("Edit, employee signed in")
        << Button::Edit << false << true << true << QStringList{kSignedIn} << false;
    QTest::newRow("Edit, employee assigned")
        << Button::Edit << false << false << true << QStringList() << true;
    QTest::newRow("Delete, tray program running")
        << Button::Delete << true << true << true << QStringList{kVorloRunning} << false;
    QTest::newRow("Delete, employee signed in")
        << Button::Delete << false << true << true << QStringList{kSignedIn} << false;
    QTest::newRow("Delete, employee assigned")
        << Button::Delete << false << false << true << QStringList{kReferenced} << false;
    QTest::newRow("Delete, free") << Button::Delete << false << false << false << QStringList{kAskDelete}
                                  << false;
    QTest::newRow("Timer, tray program running")
        << Button::Timer << true << true << true << QStringList{kVorloRunning} << false;
    QTest::newRow("Timer, employee signed in")
        << Button::Timer << false << true << true << QStringList{kSignedIn} << true;
}

void TestShiftWindows::guardsInOrder() {
    QFETCH(Button, button);
    QFETCH(bool, trayHeld);
    QFETCH(bool, signedIn);
    QFETCH(bool, assigned);
    QFETCH(QStringList, messages);
    QFETCH(bool, dialog);
    const qint64 night =
        addShift(QStringLiteral("Night"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    if (assigned)
        addEmployee(5, night, signedIn);
    const QString lockFile = m_folder->filePath(ProgramLock::fileName(ProgramLock::Kind::TrayProgram));
    std::unique_ptr<QProcess> holder;
    if (trayHeld) {
        holder = TrayProgramHolder::start(m_folder->path());
        QVERIFY(holder);
    }
    const bool fileBefore = QFile::exists(lockFile);
    QVERIFY(openList());
    MessageRecorder boxes;
    boxes.answer(QMessageBox::Ok);
    boxes.answer(QMessageBox::No); // to "Delete this item?"
    bool shown = false;
    if (dialog) {
        if (button == Button::Timer)
            whenShown<frmShiftsTimer>([&shown](frmShiftsTimer *) { shown = true; });
        else
            whenShown<frmShiftsAddEdit>([&shown](frmShiftsAddEdit *) { shown = true; });
        click(m_window, buttonName(button));
    } else {
        QVERIFY(clickOpensNothing(m_window, buttonName(button)));
    }
    QCOMPARE(shown, dialog);
    QCOMPARE(boxes.texts(), messages);
    if (!messages.isEmpty()) {
        QCOMPARE(boxes.shown().first().title,
                 messages.first() == kReferenced || messages.first() == kAskDelete
                     ? QStringLiteral("Delete")
                     : QStringLiteral("Work Shifts"));
        QCOMPARE(boxes.shown().first().icon,
                 messages.first() == kAskDelete ? QMessageBox::Question : QMessageBox::Information);
    }
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM Shifts")).toInt(), 1);
    // The lock file is the tray program's: the test leaves it as it was.
    QCOMPARE(QFile::exists(lockFile), fileBefore);
    if (holder)
        QVERIFY(TrayProgramHolder::stop(*holder));
}

// A lock file left behind by a tray program that did not end normally stops nobody, and stays.
void TestShiftWindows::staleLockFileLetsNewOpen() {
    const QString lockFile = m_folder->filePath(ProgramLock::fileName(ProgramLock::Kind::TrayProgram));
    {
        QFile stale(lockFile);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("left behind");
    }
    QVERIFY(openList());
    MessageRecorder messages;
    QString title;
    whenShown<frmShiftsAddEdit>([&title](frmShiftsAddEdit *d) { title = d->windowTitle(); });
    click(m_window, "cmdNew");
    QCOMPARE(title, QStringLiteral("New Shift"));
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(QFile::exists(lockFile));
}

void TestShiftWindows::timetableOfASignedInShiftIsReadOnly() {
    const qint64 night =
        addShift(QStringLiteral("Night"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    m_folder->exec(
        QStringLiteral("INSERT INTO ShiftsTimer (shiftsid, runtime, runtype) VALUES (?, '01:00:00', "
                       "'Suspend')"),
        {night});
    addEmployee(5, night, true);
    QVERIFY(openList());
    MessageRecorder messages;
    whenShown<frmShiftsTimer>([](frmShiftsTimer *d) {
        QCOMPARE(fieldTexts(d->suspendFields()).first(), QStringLiteral("1:00:00 AM"));
        for (const QLineEdit *field : d->suspendFields() + d->signoutFields())
            QVERIFY(!field->isEnabled());
        click(d, "cmdOK");
        QVERIFY(!d->isVisible());
    });
    click(m_window, "cmdShiftAuto");
    QCOMPARE(messages.texts(), QStringList{kSignedIn});
    QCOMPARE(timetableRows(night), QStringList{"Suspend 01:00:00"});
}

void TestShiftWindows::deleteAsksFirst_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("yes") << QMessageBox::Yes;
    QTest::newRow("no") << QMessageBox::No;
}

void TestShiftWindows::deleteAsksFirst() {
    QFETCH(QMessageBox::StandardButton, answer);
    const qint64 night =
        addShift(QStringLiteral("Night"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    addShift(QStringLiteral("Day"), QStringLiteral("08:00:00"), QStringLiteral("17:00:00"));
    m_folder->exec(
        QStringLiteral("INSERT INTO ShiftsTimer (shiftsid, runtime, runtype) VALUES (?, '01:00:00', "
                       "'Suspend')"),
        {night});
    QVERIFY(openList());
    selectRow(list(), QStringLiteral("Night"));
    QSignalSpy lookups(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);
    MessageRecorder messages;
    messages.answer(answer);
    QVERIFY(clickOpensNothing(m_window, "cmdDelete"));
    QCOMPARE(messages.texts(), QStringList{kAskDelete});
    const bool deleted = answer == QMessageBox::Yes;
    QCOMPARE(treeColumn(list(), 1), deleted ? QStringList{"Day"} : (QStringList{"Night", "Day"}));
    QCOMPARE(timetableRows(night).size(), deleted ? 0 : 1);
    QCOMPARE(lookups.size(), deleted ? 1 : 0);
}

// OK and New saves and stays open for the next shift; Cancel afterwards still refills the list.
void TestShiftWindows::okAndNewKeepsTheTimes() {
    QVERIFY(openList());
    MessageRecorder messages;
    whenShown<frmShiftsAddEdit>([](frmShiftsAddEdit *d) {
        child<QLineEdit>(d, "txtDescription")->setText(QStringLiteral("Day"));
        setTime(d, "fpEarliestSI", QTime(8, 0));
        setTime(d, "fpLatestSO", QTime(17, 0));
        click(d, "cmdOKNew");
        QVERIFY(d->isVisible());
        QCOMPARE(child<QLineEdit>(d, "txtDescription")->text(), QString());
        QCOMPARE(child<TimeEdit>(d, "fpEarliestSI")->text(), QStringLiteral("8:00:00 AM"));
        QCOMPARE(child<TimeEdit>(d, "fpLatestSO")->text(), QStringLiteral("5:00:00 PM"));
        // The same description again is refused, in other case too.
        child<QLineEdit>(d, "txtDescription")->setText(QStringLiteral("DAY"));
        click(d, "cmdOKNew");
        click(d, "cmdCancel");
    });
    click(m_window, "cmdNew");
    QCOMPARE(messages.texts(), QStringList{"DAY already exists!"});
    QCOMPARE(messages.last().title, QStringLiteral("New Shift"));
    QCOMPARE(treeColumn(list(), 1), QStringList{"Day"});
}

void TestShiftWindows::descriptionRefusesSqlCharacters() {
    QVERIFY(openList());
    whenShown<frmShiftsAddEdit>([](frmShiftsAddEdit *d) {
        auto *description = child<QLineEdit>(d, "txtDescription");
        QTest::keyClicks(description, QStringLiteral("A|B'C#D[E]F\"G h"));
        QCOMPARE(description->text(), QStringLiteral("ABCDEFG h"));
        QCOMPARE(description->maxLength(), 50);
    });
    click(m_window, "cmdNew");
}

void TestShiftWindows::vanishedShift_data() {
    QTest::addColumn<Button>("button");
    QTest::addColumn<bool>("withTimes"); // the shift stays, without its times
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::newRow("edit") << Button::Edit << false
                          << " item no. not found! Shifts table may need to be fixed!"
                          << "Edit Shift" << QMessageBox::Critical;
    QTest::newRow("timer") << Button::Timer << false
                           << " record id not found! Shifts table may need to be fixed!"
                           << "Shift Auto Timer for:" << QMessageBox::Critical;
    QTest::newRow("timer without times")
        << Button::Timer << true
        << "Please enter the Shift's Earliest Sign-In and Latest Sign-Out Times first!"
        << "Shift Auto Timer for:" << QMessageBox::Warning;
}

void TestShiftWindows::vanishedShift() {
    QFETCH(Button, button);
    QFETCH(bool, withTimes);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QMessageBox::Icon, icon);
    const qint64 night =
        addShift(QStringLiteral("Night"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    QVERIFY(openList());
    if (withTimes)
        m_folder->exec(QStringLiteral("UPDATE Shifts SET latestsignout = NULL"));
    else
        m_folder->exec(QStringLiteral("DELETE FROM Shifts"));
    MessageRecorder messages;
    QVERIFY(clickOpensNothing(m_window, buttonName(button)));
    QCOMPARE(messages.texts(), QStringList{withTimes ? message : QString::number(night) + message});
    QCOMPARE(messages.last().title, title);
    QCOMPARE(messages.last().icon, icon);
}

void TestShiftWindows::timerFieldIsEmptiedWhenNoTime_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("kept");
    QTest::newRow("a time") << "11:30:00 PM" << true;
    QTest::newRow("minutes 75") << "10:75:00 AM" << false;
    QTest::newRow("hour 13") << "13:00:00 PM" << false;
    QTest::newRow("no designator") << "11:30:00" << false;
    QTest::newRow("small letters") << "11:30:00 pm" << false;
    QTest::newRow("words") << "late" << false;
}

void TestShiftWindows::timerFieldIsEmptiedWhenNoTime() {
    QFETCH(QString, text);
    QFETCH(bool, kept);
    addShift(QStringLiteral("Night"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    QVERIFY(openList());
    MessageRecorder messages;
    whenShown<frmShiftsTimer>([&](frmShiftsTimer *d) {
        QLineEdit *field = d->suspendFields().at(2);
        field->setText(text);
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &leave);
        QCOMPARE(field->text(), kept ? text : QString());
    });
    click(m_window, "cmdShiftAuto");
    QCOMPARE(messages.texts(), QStringList());
}

void TestShiftWindows::timerOkWithoutChangeWritesNothing() {
    const qint64 night =
        addShift(QStringLiteral("Night"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    // An older row in the shown form and one whose time is in the daytime gap: shown as stored,
    // and left alone while nothing is changed.
    m_folder->exec(
        QStringLiteral("INSERT INTO ShiftsTimer (shiftsid, runtime, runtype) VALUES (?, '7:00:00 AM', "
                       "'Signout')"),
        {night});
    QVERIFY(openList());
    MessageRecorder messages;
    whenShown<frmShiftsTimer>([](frmShiftsTimer *d) {
        QCOMPARE(fieldTexts(d->signoutFields()).first(), QStringLiteral("7:00:00 AM"));
        click(d, "cmdOK");
        QVERIFY(!d->isVisible());
    });
    click(m_window, "cmdShiftAuto");
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(timetableRows(night), QStringList{"Signout 7:00:00 AM"});
}

void TestShiftWindows::timerRefusesAnEmptyTimetable() {
    const qint64 night =
        addShift(QStringLiteral("Night"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    m_folder->exec(
        QStringLiteral("INSERT INTO ShiftsTimer (shiftsid, runtime, runtype) VALUES (?, '01:00:00', "
                       "'Suspend')"),
        {night});
    QVERIFY(openList());
    MessageRecorder messages;
    whenShown<frmShiftsTimer>([](frmShiftsTimer *d) {
        d->suspendFields().first()->clear();
        click(d, "cmdOK");
        QVERIFY(d->isVisible());
        QVERIFY(d->TimetableIsBlank());
    });
    click(m_window, "cmdShiftAuto");
    QCOMPARE(messages.texts(), QStringList{"Please enter at least one Suspend or one Signout time!"});
    QCOMPARE(messages.last().title, QStringLiteral("Auto Timer: Night"));
    QCOMPARE(timetableRows(night), QStringList{"Suspend 01:00:00"});
}

// Rows fill the fields of their kind in the order they were written; a sixth of a kind has no
// field and is gone at the next save.
void TestShiftWindows::storedRowsFillTheFieldsInOrder() {
    const qint64 day =
        addShift(QStringLiteral("Day"), QStringLiteral("06:00:00"), QStringLiteral("18:00:00"));
    for (const char *time : {"07:00:00", "08:00:00", "09:00:00", "10:00:00", "11:00:00", "12:00:00"})
        m_folder->exec(
            QStringLiteral("INSERT INTO ShiftsTimer (shiftsid, runtime, runtype) VALUES (?, ?, 'Suspend')"),
            {day, QLatin1String(time)});
    m_folder->exec(
        QStringLiteral("INSERT INTO ShiftsTimer (shiftsid, runtime, runtype) VALUES (?, '17:00:00', "
                       "'SIGNOUT')"),
        {day});
    QVERIFY(openList());
    MessageRecorder messages;
    whenShown<frmShiftsTimer>([](frmShiftsTimer *d) {
        QCOMPARE(fieldTexts(d->suspendFields()),
                 (QStringList{"7:00:00 AM", "8:00:00 AM", "9:00:00 AM", "10:00:00 AM", "11:00:00 AM"}));
        QCOMPARE(fieldTexts(d->signoutFields()), (QStringList{"5:00:00 PM", "", "", "", ""}));
        d->signoutFields().at(1)->setText(QStringLiteral("6:00:00 PM"));
        click(d, "cmdOK");
    });
    click(m_window, "cmdShiftAuto");
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(timetableRows(day),
             (QStringList{"Suspend 07:00:00", "Suspend 08:00:00", "Suspend 09:00:00", "Suspend 10:00:00",
                          "Suspend 11:00:00", "Signout 17:00:00", "Signout 18:00:00"}));
}

void TestShiftWindows::listSortsAndKeepsThePosition() {
    for (const char *name : {"Night", "Day", "Swing"})
        addShift(QLatin1String(name), QStringLiteral("08:00:00"), QStringLiteral("17:00:00"));
    for (int i = 0; i < 8; ++i)
        addShift(QStringLiteral("Extra %1").arg(i), QStringLiteral("08:00:00"), QStringLiteral("17:00:00"));
    QVERIFY(openList());
    QTreeWidget *lvwItems = list();
    // By number, as numbers: 10 after 9.
    QCOMPARE(treeColumn(lvwItems, 1).first(3), (QStringList{"Night", "Day", "Swing"}));
    QCOMPARE(treeColumn(lvwItems, 0).last(), QStringLiteral("11"));
    lvwItems->header()->sectionClicked(1);
    QCOMPARE(treeColumn(lvwItems, 1).first(2), (QStringList{"Day", "Extra 0"}));
    QCOMPARE(treeColumn(lvwItems, 1).mid(9), (QStringList{"Night", "Swing"}));
    lvwItems->header()->sectionClicked(1); // ascending again, never descending
    QCOMPARE(treeColumn(lvwItems, 1).last(), QStringLiteral("Swing"));

    // The row at the same place is selected after an edit refills the list.
    selectRow(lvwItems, QStringLiteral("Night"));
    const int place = lvwItems->indexOfTopLevelItem(lvwItems->currentItem());
    MessageRecorder messages;
    whenShown<frmShiftsAddEdit>([](frmShiftsAddEdit *d) {
        child<QLineEdit>(d, "txtDescription")->setText(QStringLiteral("Nights"));
        click(d, "cmdOK");
    });
    emit lvwItems->itemDoubleClicked(lvwItems->currentItem(), 1); // double-click edits
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(lvwItems->indexOfTopLevelItem(lvwItems->currentItem()), place);
    QVERIFY(lvwItems->currentItem()->isSelected());
    QCOMPARE(lvwItems->currentItem()->text(1), QStringLiteral("Nights"));
}

int main(int argc, char *argv[]) {
    if (const int code = TrayProgramHolder::runIfAsked(argc, argv); code >= 0)
        return code;
    QApplication app(argc, argv);
    TestShiftWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shiftwindows.moc"
