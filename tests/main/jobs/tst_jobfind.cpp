#include "CurrentUser.h"
#include "DateText.h"
#include "FindSearch.h"
#include "Grid.h"
#include "JobsWindows.h"
#include "MessageRecorder.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmJob.h"
#include "frmJobFind.h"
#include "frmJobFound.h"

#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>

namespace {
QList<qint64> found(const QString &pattern, bool activeOnly) {
    QSqlQuery result;
    QString error;
    if (!RunFind(JobPartQuery(pattern, activeOnly), result, &error))
        qFatal("%s", qPrintable(error));
    QList<qint64> keys;
    while (result.next())
        keys << result.value(0).toLongLong();
    return keys;
}

QStringList headers(const Grid *grid) {
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c)
        out << grid->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

void clickCell(Grid *grid, int row, int column, bool twice = false) {
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}
} // namespace

// "&Goto Job" and "G&oto Part" of the job window: frmJobFind and frmJobFound.
class TestJobFind : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void partPattern_data();
    void partPattern();
    void captions_data();
    void captions();
    void keyFilter_data();
    void keyFilter();
    void pastedText_data();
    void pastedText();
    void answers_data();
    void answers();

    void notFound();
    void listFollowsTheHighlightedRow();
    void keysPressSelect_data();
    void keysPressSelect();
    void doubleClickChoosesCancelKeepsLastFollowed();
    void gotoJobNumber_data();
    void gotoJobNumber();
    void gotoPartFromTheJobWindow();

private:
    frmJob *openJobWindow();

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    QHash<QString, qint64> m_job; // by part number
    qint64 m_acme = 0;
};

void TestJobFind::initTestCase() {
    RegisterJobsWindows(WindowCatalogue::instance());
}

void TestJobFind::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_acme = m_folder->insert(QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"), {"Acme"},
                              QStringLiteral("CustID"));
    m_job.clear();
    // Job numbers in this order; the shipped one is AB_12S.
    const QStringList parts{"AB-12", "XAB-12", "AB 12X", "AB/12-7", "AB_12S", "AB12", "O'RING-1", "ZZ"};
    int day = 1;
    for (const QString &part : parts)
        m_job.insert(part, m_folder->insert(
                               QStringLiteral("INSERT INTO Job (CustID, PONo, PartNo, Quantity, JobDueDate, "
                                              "Shipped) VALUES (?, ?, ?, 1, ?, ?)"),
                               {m_acme, QStringLiteral("PO%1").arg(day), part,
                                QStringLiteral("2026-04-%1").arg(day++, 2, 10, QChar(u'0')),
                                part == QLatin1String("AB_12S") ? 1 : 0},
                               QStringLiteral("JobNo")));
}

void TestJobFind::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ClearCurrentUser();
    m_messages.reset();
    m_folder.reset();
}

frmJob *TestJobFind::openJobWindow() {
    auto *window = OpenWindow<frmJob>(QStringLiteral("frmJob"));
    if (!window)
        qFatal("frmJob did not open");
    return window;
}

void TestJobFind::partPattern_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("activeOnly");
    QTest::addColumn<QStringList>("parts"); // by job number
    QTest::newRow("AB-12, active only") << "AB-12" << true << QStringList{"AB-12", "AB 12X", "AB/12-7"};
    QTest::newRow("AB-12, all jobs") << "AB-12" << false
                                     << QStringList{"AB-12", "AB 12X", "AB/12-7", "AB_12S"};
    QTest::newRow("a quote is only a character") << "O'RING" << true << QStringList{"O'RING-1"};
    QTest::newRow("case is not told apart") << "zz" << true << QStringList{"ZZ"};
    QTest::newRow("nothing") << "Q-1" << false << QStringList();
}

void TestJobFind::partPattern() {
    QFETCH(QString, typed);
    QFETCH(bool, activeOnly);
    QFETCH(QStringList, parts);
    QList<qint64> expected;
    for (const QString &part : parts)
        expected << m_job.value(part);
    QCOMPARE(found(PartPattern(typed), activeOnly), expected);
    // The pattern goes to the database as a value, never as statement text.
    const std::optional<CriteriaSql> sql = FindSql(JobPartQuery(PartPattern(typed), activeOnly));
    QVERIFY(sql);
    QVERIFY(!sql->clause.contains(typed));
    QVERIFY(sql->clause.contains(QStringLiteral("JETLIKE"), Qt::CaseInsensitive));
    QVERIFY(sql->values.contains(QVariant(PartPattern(typed))));
}

void TestJobFind::captions_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("frame");
    QTest::newRow("job") << "Job"
                         << "Find Job"
                         << "Enter a Job No. to Find...";
    QTest::newRow("part") << "Part No."
                          << "Find Part"
                          << "Enter a Part No. to Find...";
    QTest::newRow("kind is compared with its case") << "job"
                                                    << "Find Part"
                                                    << "Enter a Part No. to Find...";
}

void TestJobFind::captions() {
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QString, frame);
    frmJobFind find;
    whenShown<frmJobFind>(QStringLiteral("frmJobFind"), [&](frmJobFind *w) {
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(child<QGroupBox>(w, "fraValue")->title(), frame);
        QCOMPARE(child<QLineEdit>(w, "txtNo")->text(), QString());
        QCOMPARE(child<QPushButton>(w, "cmdFind")->text(), QStringLiteral("&Find"));
        QCOMPARE(child<QPushButton>(w, "cmdCancel")->text(), QStringLiteral("&Cancel"));
        QVERIFY(child<QPushButton>(w, "cmdFind")->isDefault());
        child<QPushButton>(w, "cmdCancel")->click();
    });
    QString value = QStringLiteral("stale");
    find.startUp(kind, value);
    QCOMPARE(value, QString());
    QCOMPARE(find.FindKind, kind);
}

void TestJobFind::keyFilter_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("job: digits only") << "Job"
                                      << "1a2 b-3.+"
                                      << "123";
    QTest::newRow("job: nine at most") << "Job"
                                       << "12345678901"
                                       << "123456789";
    QTest::newRow("part: every key") << "Part No."
                                     << "AB|'\"-*?#[1] "
                                     << "AB|'\"-*?#[1] ";
    QTest::newRow("part: 25 at most") << "Part No." << QString(30, u'x') << QString(25, u'x');
}

void TestJobFind::keyFilter() {
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    frmJobFind find;
    whenShown<frmJobFind>(QStringLiteral("frmJobFind"), [&](frmJobFind *w) {
        auto *box = child<QLineEdit>(w, "txtNo");
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), kept);
        // Backspace still works at the limit.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), kept.chopped(1));
        QTest::keyClick(box, Qt::Key_Return);
    });
    QString value;
    find.startUp(kind, value);
    QCOMPARE(value, kept.chopped(1));
}

void TestJobFind::pastedText_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("job: eleven digits cut at nine") << "Job"
                                                    << "12345678901"
                                                    << "123456789";
    QTest::newRow("job: digits only, pasted too") << "Job"
                                                  << "A1B2 C3"
                                                  << "123";
    QTest::newRow("job: digits only, cut after the letters go") << "Job"
                                                                << "A1B2C3D4E5F6G7H8I9J0"
                                                                << "123456789";
    QTest::newRow("part: cut at 25 without leading blanks")
        << "Part No." << QStringLiteral("  ABCDEFGHIJKLMNOPQRSTUVWXYZ12")
        << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    QTest::newRow("part: shorter text left alone") << "Part No."
                                                   << "  AB|'12 "
                                                   << "  AB|'12 ";
}

void TestJobFind::pastedText() {
    QFETCH(QString, kind);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    frmJobFind find;
    whenShown<frmJobFind>(QStringLiteral("frmJobFind"), [&](frmJobFind *w) {
        auto *box = child<QLineEdit>(w, "txtNo");
        // The box takes no more than the field it searches holds.
        QCOMPARE(box->maxLength(), kind == u"Job" ? frmJobFind::kNumberLimit : kJobPartNoLength);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keySequence(box, QKeySequence::Paste);
        QCOMPARE(box->text(), kept);
        child<QPushButton>(w, "cmdFind")->click();
    });
    QString value;
    find.startUp(kind, value);
    QCOMPARE(value, kept);
}

void TestJobFind::answers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("value");
    QTest::newRow("find: as typed, not trimmed") << " AB "
                                                 << "cmdFind"
                                                 << " AB ";
    QTest::newRow("find with an empty box") << ""
                                            << "cmdFind"
                                            << "";
    QTest::newRow("cancel") << "AB"
                            << "cmdCancel"
                            << "";
    QTest::newRow("escape") << "AB"
                            << "escape"
                            << "";
    QTest::newRow("close box") << "AB"
                               << "close"
                               << "";
}

void TestJobFind::answers() {
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, value);
    frmJobFind find;
    whenShown<frmJobFind>(QStringLiteral("frmJobFind"), [&](frmJobFind *w) {
        child<QLineEdit>(w, "txtNo")->setText(typed);
        if (button == QLatin1String("escape"))
            QTest::keyClick(child<QLineEdit>(w, "txtNo"), Qt::Key_Escape);
        else if (button == QLatin1String("close"))
            w->close();
        else
            child<QPushButton>(w, button)->click();
    });
    QString answer = QStringLiteral("stale");
    find.startUp(QStringLiteral("Part No."), answer);
    QCOMPARE(answer, value);
}

void TestJobFind::notFound() {
    FakeRecordWindow jobWindow;
    frmJobFound list(&jobWindow);
    bool shown = false;
    QTimer::singleShot(0, [&shown] { shown = QApplication::activeModalWidget() != nullptr; });
    QVERIFY(!list.startUp(PartPattern(QStringLiteral("Q-1")), false));
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    QCOMPARE(m_messages->texts(), QStringList{"Part(s) not found!"});
    QCOMPARE(m_messages->last().title, ProgramTitle());
    QCOMPARE(m_messages->last().icon, QMessageBox::Information);
    QVERIFY(jobWindow.keys.isEmpty());
}

void TestJobFind::listFollowsTheHighlightedRow() {
    FakeRecordWindow jobWindow;
    frmJobFound list(&jobWindow);
    whenShown<frmJobFound>(QStringLiteral("frmJobFound"), [&](frmJobFound *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Found Jobs"));
        auto *grid = child<Grid>(w, "sprJobFound");
        auto *select = child<QPushButton>(w, "cmdSelect");
        QCOMPARE(select->text(), QStringLiteral("&Select"));
        QCOMPARE(child<QPushButton>(w, "cmdCancel")->text(), QStringLiteral("Cancel"));
        QCOMPARE(headers(grid), (QStringList{"Job #", "Customer", "PO #", "Part #", "Due Date"}));
        QCOMPARE(gridColumn(grid, 3), (QStringList{"AB-12", "AB 12X", "AB/12-7"}));
        // The customer's number, not its name; the due date as a day.
        QCOMPARE(gridColumn(grid, 1), QStringList(3, QString::number(m_acme)));
        QCOMPARE(gridColumn(grid, 4), (QStringList{ShortDate(QDate(2026, 4, 1)), ShortDate(QDate(2026, 4, 3)),
                                                   ShortDate(QDate(2026, 4, 4))}));
        // Opening moves nothing and leaves Select disabled; Enter and Escape do nothing yet.
        QVERIFY(!select->isEnabled());
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QVERIFY(jobWindow.keys.isEmpty());

        // A move arms the timer; the job window follows once it has run.
        clickCell(grid, 1, 2);
        QVERIFY(w->timer()->isActive());
        QCOMPARE(w->timer()->interval(), frmJobFound::kFollowDelay);
        QVERIFY(jobWindow.keys.isEmpty());
        QTRY_VERIFY(select->isEnabled());
        QCOMPARE(jobWindow.keys, QList<qint64>{m_job.value("AB 12X")});
        // Moving along the same row to another cell follows too.
        QTest::keyClick(grid, Qt::Key_Down);
        QTRY_COMPARE(jobWindow.keys.size(), 2);
        QCOMPARE(jobWindow.keys.last(), m_job.value("AB/12-7"));
        child<QPushButton>(w, "cmdCancel")->click();
    });
    QVERIFY(list.startUp(PartPattern(QStringLiteral("AB-12")), true));
    QCOMPARE(list.ChosenKey, 0);
    // Cancel leaves the job window where it last followed.
    QCOMPARE(jobWindow.keys.last(), m_job.value("AB/12-7"));
}

void TestJobFind::keysPressSelect_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("escape acts as select") << int(Qt::Key_Escape);
}

void TestJobFind::keysPressSelect() {
    QFETCH(int, key);
    FakeRecordWindow jobWindow;
    frmJobFound list(&jobWindow);
    whenShown<frmJobFound>(QStringLiteral("frmJobFound"), [&](frmJobFound *w) {
        auto *grid = child<Grid>(w, "sprJobFound");
        clickCell(grid, 2, 1);
        w->Timer1_Timer();
        QVERIFY(w->selectEnabled());
        QTest::keyClick(w, Qt::Key(key));
    });
    QVERIFY(list.startUp(PartPattern(QStringLiteral("AB-12")), false));
    QCOMPARE(list.ChosenKey, m_job.value("AB/12-7"));
    QCOMPARE(jobWindow.keys.last(), m_job.value("AB/12-7"));
}

void TestJobFind::doubleClickChoosesCancelKeepsLastFollowed() {
    FakeRecordWindow jobWindow;
    frmJobFound list(&jobWindow);
    whenShown<frmJobFound>(QStringLiteral("frmJobFound"), [&](frmJobFound *w) {
        auto *grid = child<Grid>(w, "sprJobFound");
        // A double-click on the heading row does nothing.
        QTest::mouseDClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                           grid->horizontalHeader()->rect().center());
        QVERIFY(w->isVisible());
        clickCell(grid, 3, 0, true);
    });
    QVERIFY(list.startUp(PartPattern(QStringLiteral("AB-12")), false));
    QCOMPARE(list.ChosenKey, m_job.value("AB_12S"));
    QCOMPARE(jobWindow.keys.last(), m_job.value("AB_12S"));
}

void TestJobFind::gotoJobNumber_data() {
    QTest::addColumn<bool>("allJobs");
    QTest::addColumn<QString>("part"); // of the job asked for; empty: one that does not exist
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown"); // the part of the job shown afterwards
    QTest::newRow("an active job") << false << "AB 12X"
                                   << ""
                                   << "AB 12X";
    QTest::newRow("a shipped job, active only") << false << "AB_12S"
                                                << " is an Inactive Job!"
                                                << "ZZ";
    QTest::newRow("a shipped job, all jobs") << true << "AB_12S"
                                             << ""
                                             << "AB_12S";
    QTest::newRow("no such job") << false << ""
                                 << " does not exist!"
                                 << "ZZ";
    QTest::newRow("no such job, all jobs") << true << ""
                                           << " does not exist!"
                                           << "ZZ";
}

void TestJobFind::gotoJobNumber() {
    QFETCH(bool, allJobs);
    QFETCH(QString, part);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    frmJob *window = openJobWindow();
    if (allJobs) {
        child<QRadioButton>(window, "optShow_1")->click();
        QVERIFY(window->goToRecord(m_job.value("ZZ")));
    }
    const qint64 jobNo = part.isEmpty() ? 99999 : m_job.value(part);
    whenShown<frmJobFind>(QStringLiteral("frmJobFind"), [&](frmJobFind *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Find Job"));
        QTest::keyClicks(child<QLineEdit>(w, "txtNo"), QString::number(jobNo));
        QTest::keyClick(child<QLineEdit>(w, "txtNo"), Qt::Key_Return);
    });
    child<QPushButton>(window, "cmdFind")->click();
    QCOMPARE(m_messages->texts(),
             message.isEmpty() ? QStringList() : QStringList{"Job No. " + QString::number(jobNo) + message});
    QCOMPARE(window->currentKey(), m_job.value(shown));
}

void TestJobFind::gotoPartFromTheJobWindow() {
    frmJob *window = openJobWindow();
    QCOMPARE(window->currentKey(), m_job.value("ZZ"));
    whenShown<frmJobFind>(QStringLiteral("frmJobFind"), [this, window](frmJobFind *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Find Part"));
        QTest::keyClicks(child<QLineEdit>(w, "txtNo"), QStringLiteral("ab-12"));
        whenShown<frmJobFound>(QStringLiteral("frmJobFound"), [this, window](frmJobFound *list) {
            auto *grid = child<Grid>(list, "sprJobFound");
            // Active only, as the job window shows.
            QCOMPARE(gridColumn(grid, 3), (QStringList{"AB-12", "AB 12X", "AB/12-7"}));
            clickCell(grid, 0, 3);
            QTRY_COMPARE(window->currentKey(), m_job.value("AB-12"));
            clickCell(grid, 2, 3, true);
        });
        child<QPushButton>(w, "cmdFind")->click();
    });
    child<QPushButton>(window, "cmdGotoPart")->click();
    QCOMPARE(m_messages->texts(), QStringList());
    QCOMPARE(window->currentKey(), m_job.value("AB/12-7"));
}

QTEST_MAIN(TestJobFind)
#include "tst_jobfind.moc"
