// The note editor of a job operation, on its own and opened from the job window's note column.
#include "../estimates/ModalDriver.h"
#include "CurrentUser.h"
#include "Globals.h"
#include "Grid.h"
#include "JobGridRules.h"
#include "JobsWindows.h"
#include "MessageRecorder.h"
#include "TestProgramFolder.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmJob.h"
#include "frmJobOperNote.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

class TestJobOperNote : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void modes_data();
    void modes();
    void defaultNoteGoesInFront_data();
    void defaultNoteGoesInFront();
    void browsingShowsTheNoteReadOnly();
    void editedNoteStoredWithTheJob_data();
    void editedNoteStoredWithTheJob();

private:
    frmJob *openOnJob();
    qint64 notesUnderZero() const;

    std::unique_ptr<TestProgramFolder> m_folder;
    qint64 m_job = 0;
    qint64 m_sawOper = 0;
    qint64 m_millOper = 0;
};

void TestJobOperNote::initTestCase() {
    RegisterJobsWindows(WindowCatalogue::instance());
}

void TestJobOperNote::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    CurrencySymbol = QStringLiteral("$");
    const qint64 cust = m_folder->insert(QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"),
                                         {QStringLiteral("Acme")}, QStringLiteral("CustID"));
    const auto oper = [this](const char *name, const char *type) {
        return m_folder->insert(
            QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES (?, ?, 40)"),
            {QString::fromLatin1(name), QString::fromLatin1(type)}, QStringLiteral("OperNo"));
    };
    const qint64 saw = oper("Saw", "I");
    const qint64 mill = oper("Mill", "I");
    m_folder->exec(QStringLiteral("INSERT INTO OperNote (OperNo, Note) VALUES (?, 'Cut to length')"), {saw});
    m_job = m_folder->insert(
        QStringLiteral(
            "INSERT INTO Job (CustID, PONo, PartNo, Description, Quantity, JobShopRate, InvoiceEach, "
            "JobDateIn, JobDueDate, Shipped) VALUES (?, 'PO-1', 'P-100', 'Bracket', 8, 42.5, 31.25, "
            "'2026-01-05', '2026-02-01', 0)"),
        {cust}, QStringLiteral("JobNo"));
    const auto jobOper = [this](qint64 seqNo, qint64 operNo) {
        return m_folder->insert(QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperShopRate, "
                                               "OperTime_Amount, Status) VALUES (?, ?, ?, 40, 0, ' ')"),
                                {m_job, seqNo, operNo}, QStringLiteral("ID"));
    };
    m_sawOper = jobOper(1, saw);
    m_millOper = jobOper(2, mill);
    m_folder->exec(
        QStringLiteral("INSERT INTO JobOperNote (ID, JobNo, SeqNo, OperNotes) VALUES (?, ?, 1, ?)"),
        {m_sawOper, m_job, QStringLiteral("Don't scratch")});
}

void TestJobOperNote::cleanup() {
    {
        MessageRecorder recorder;
        recorder.answer(QMessageBox::Yes);
        WindowRegistry::instance().closeAll();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ClearCurrentUser();
    m_folder.reset();
}

frmJob *TestJobOperNote::openOnJob() {
    return OpenWindow<frmJob>(QStringLiteral("frmJob"));
}

qint64 TestJobOperNote::notesUnderZero() const {
    return m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM JobOperNote WHERE JobNo = 0 OR ID = 0"))
        .toLongLong();
}

void TestJobOperNote::modes_data() {
    QTest::addColumn<FormMode>("mode");
    QTest::addColumn<QString>("jobNo");
    QTest::addColumn<QString>("okText");
    QTest::addColumn<bool>("handedBack");
    QTest::newRow("browse") << FormMode::Browse << QStringLiteral("120") << QStringLiteral("&OK") << false;
    QTest::newRow("edit") << FormMode::Edit << QStringLiteral("120") << QStringLiteral("Up&date") << true;
    QTest::newRow("add") << FormMode::Add << QStringLiteral("New") << QStringLiteral("Up&date") << true;
}

void TestJobOperNote::modes() {
    QFETCH(FormMode, mode);
    QFETCH(QString, jobNo);
    QFETCH(QString, okText);
    QFETCH(bool, handedBack);
    frmJobOperNote editor;
    whenShown<frmJobOperNote>([&](frmJobOperNote *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Job Operation Notes"));
        QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("Job No.: "));
        QCOMPARE(child<QLabel>(w, "lblJobNo")->text(), jobNo);
        QCOMPARE(child<QLabel>(w, "lblSeqNo")->text(), QStringLiteral("3"));
        QCOMPARE(child<QPushButton>(w, "cmdOK")->text(), okText);
        QCOMPARE(child<QPushButton>(w, "cmdCancel")->text(), QStringLiteral("Ca&ncel"));
        QCOMPARE(child<QPushButton>(w, "cmdCancel")->isVisibleTo(w), mode != FormMode::Browse);
        auto *text = child<QPlainTextEdit>(w, "Text1");
        QCOMPARE(text->isReadOnly(), mode == FormMode::Browse);
        QCOMPARE(text->toPlainText(), QStringLiteral("It's fine"));
        text->setPlainText(QStringLiteral("It's changed"));
        child<QPushButton>(w, "cmdOK")->click();
    });
    QCOMPARE(editor.startUp(mode, jobNo, 3, QStringLiteral("Saw"), QStringLiteral("It's fine")), handedBack);
    if (handedBack)
        QCOMPARE(editor.OperNotes, QStringLiteral("It's changed"));
    QCOMPARE(notesUnderZero(), 0);
}

void TestJobOperNote::defaultNoteGoesInFront_data() {
    QTest::addColumn<FormMode>("mode");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("after");
    QTest::newRow("edit with a default note")
        << FormMode::Edit << QStringLiteral("saw") << true << QStringLiteral("Cut to length\nT");
    QTest::newRow("edit without one")
        << FormMode::Edit << QStringLiteral("Mill") << false << QStringLiteral("T");
    QTest::newRow("browse") << FormMode::Browse << QStringLiteral("Saw") << false << QStringLiteral("T");
}

void TestJobOperNote::defaultNoteGoesInFront() {
    QFETCH(FormMode, mode);
    QFETCH(QString, description);
    QFETCH(bool, enabled);
    QFETCH(QString, after);
    frmJobOperNote editor;
    whenShown<frmJobOperNote>([&](frmJobOperNote *w) {
        auto *insert = child<QAction>(w, "mnuEditInsert");
        QCOMPARE(insert->isEnabled(), enabled);
        QCOMPARE(insert->text(), QStringLiteral("Insert Default Notes"));
        w->mnuEditInsert_Click(); // as the menu would, were it enabled
        QCOMPARE(child<QPlainTextEdit>(w, "Text1")->toPlainText(), after);
        child<QPushButton>(w, "cmdOK")->click();
    });
    editor.startUp(mode, QStringLiteral("5"), 1, description, QStringLiteral("T"));
}

void TestJobOperNote::browsingShowsTheNoteReadOnly() {
    frmJob *window = openOnJob();
    QVERIFY(window);
    QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
    auto *grid = child<Grid>(window, "sprOper");
    QCOMPARE(grid->rowCount(), 2);
    whenShown<frmJobOperNote>([&](frmJobOperNote *w) {
        QCOMPARE(child<QLabel>(w, "lblJobNo")->text(), QString::number(m_job));
        QCOMPARE(child<QLabel>(w, "lblSeqNo")->text(), QStringLiteral("1"));
        auto *text = child<QPlainTextEdit>(w, "Text1");
        QCOMPARE(text->toPlainText(), QStringLiteral("Don't scratch"));
        QVERIFY(text->isReadOnly());
        QVERIFY(!child<QPushButton>(w, "cmdCancel")->isVisibleTo(w));
        text->setFocus();
        text->selectAll();
        child<QAction>(w, "mnuEditDelete")->trigger();
        QCOMPARE(text->toPlainText(), QStringLiteral("Don't scratch"));
        child<QPushButton>(w, "cmdOK")->click();
    });
    emit grid->clicked(grid->model()->index(0, OperNoteCol));
    QCOMPARE(window->operNote(0), QStringLiteral("Don't scratch"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT OperNotes FROM JobOperNote WHERE ID = ?"), {m_sawOper})
                 .toString(),
             QStringLiteral("Don't scratch"));
    // Another column opens nothing.
    bool shown = false;
    noneShown(&shown);
    emit grid->clicked(grid->model()->index(0, OperDescCol));
    QCoreApplication::processEvents();
    QVERIFY(!shown);
}

void TestJobOperNote::editedNoteStoredWithTheJob_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("notes"); // rows of JobOperNote after the save
    QTest::newRow("changed") << 0 << QStringLiteral("It's bent") << qint64(1);
    QTest::newRow("emptied") << 0 << QString() << qint64(0);
    QTest::newRow("new on the second operation") << 1 << QStringLiteral("Slot 3 mm") << qint64(2);
}

void TestJobOperNote::editedNoteStoredWithTheJob() {
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(qint64, notes);
    frmJob *window = openOnJob();
    QVERIFY(window);
    child<QPushButton>(window, "cmdEdit")->click();
    QCOMPARE(window->JobMode(), QStringLiteral("Edit"));
    auto *grid = child<Grid>(window, "sprOper");
    whenShown<frmJobOperNote>([&](frmJobOperNote *w) {
        QCOMPARE(child<QPushButton>(w, "cmdOK")->text(), QStringLiteral("Up&date"));
        child<QPlainTextEdit>(w, "Text1")->setPlainText(typed);
        child<QPushButton>(w, "cmdOK")->click();
    });
    emit grid->clicked(grid->model()->index(row, OperNoteCol));
    QCOMPARE(window->operNote(row), typed);
    QCOMPARE(grid->value(row, OperNoteCol).isNull(), typed.isEmpty()); // the note picture
    // Nothing is written, let alone parked under 0, before the job is saved.
    QCOMPARE(notesUnderZero(), 0);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM JobOperNote")).toLongLong(), 1);

    // Cancel in the editor changes nothing.
    whenShown<frmJobOperNote>([](frmJobOperNote *w) {
        child<QPlainTextEdit>(w, "Text1")->setPlainText(QStringLiteral("dropped"));
        child<QPushButton>(w, "cmdCancel")->click();
    });
    emit grid->clicked(grid->model()->index(row, OperNoteCol));
    QCOMPARE(window->operNote(row), typed);

    MessageRecorder recorder;
    child<QPushButton>(window, "cmdSave")->click();
    QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM JobOperNote")).toLongLong(), notes);
    QCOMPARE(notesUnderZero(), 0);
    // Each note sits under its own operation's ID.
    QSqlQuery q =
        m_folder->exec(QStringLiteral("SELECT n.SeqNo, n.OperNotes FROM JobOperNote n INNER JOIN JobOper o "
                                      "ON o.ID = n.ID AND o.SeqNo = n.SeqNo WHERE n.JobNo = ? AND "
                                      "o.JobNo = ? ORDER BY n.SeqNo"),
                       {m_job, m_job});
    QStringList stored;
    while (q.next())
        stored << q.value(0).toString() + u' ' + q.value(1).toString();
    QCOMPARE(stored.size(), int(notes));
    if (!typed.isEmpty())
        QVERIFY2(stored.contains(QString::number(row + 1) + u' ' + typed), qPrintable(stored.join(u'|')));
}

QTEST_MAIN(TestJobOperNote)
#include "tst_jobopernote.moc"
