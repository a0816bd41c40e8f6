#include "CurrentUser.h"
#include "Globals.h"
#include "JobPrinting.h"
#include "MDIMain.h"
#include "MessageRecorder.h"
#include "OfficeWindows.h"
#include "ReportPreviewWindow.h"
#include "TavexMain.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmJob.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The main window's traveler menu, which the job window pops up: its items are there at login and
// print the traveler of the job the job window shows.
class TestTravelerMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void itemsAreEnabledAtLogin_data();
    void itemsAreEnabledAtLogin();
    void itemsPrintTheShownJob_data();
    void itemsPrintTheShownJob();
    void withoutAJobWindowNothingHappens();
    void missingCatalogueRowIsTold();
    void editedJobIsNotPrinted();

private:
    qint64 addJob(const QString &partNo, const QString &operation) const;
    void trigger(const char *item) const { m_main->menuItem(QLatin1String(item))->trigger(); }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MDIMain> m_main;
    qint64 m_cust = 0;
};

void TestTravelerMenu::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    RegisterOfficeWindows(WindowCatalogue::instance());
    m_main = std::make_unique<MDIMain>();
    SetMainWindow(m_main.get());
    m_main->resize(1200, 800);
    m_main->show();
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_main->SecureMenuObjects();
    for (const char *name : {"Job_Traveler.rpt", "Job_Traveler_Notes.rpt"})
        QVERIFY(installShippedReport(m_folder->path(), QLatin1String(name)));
    m_cust = m_folder->insert(QStringLiteral("INSERT INTO Customer (Company) VALUES ('Acme Tool')"), {},
                              QStringLiteral("CustID"));
}

void TestTravelerMenu::cleanup() {
    {
        MessageRecorder recorder;
        recorder.answer(QMessageBox::No);
        m_main->closeChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SetMainWindow(nullptr);
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ClearCurrentUser();
    m_folder.reset();
}

qint64 TestTravelerMenu::addJob(const QString &partNo, const QString &operation) const {
    const qint64 jobNo = m_folder->insert(
        QStringLiteral(
            "INSERT INTO Job (CustID, PONo, PartNo, Quantity, Shipped) VALUES (?, 'PO-1', ?, 4, 0)"),
        {m_cust, partNo}, QStringLiteral("JobNo"));
    const qint64 oper = m_folder->insert(
        QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES (?, 'I', 45)"),
        {operation}, QStringLiteral("OperNo"));
    const qint64 id = m_folder->insert(
        QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperShopRate, OperTime_Amount, Status) "
                       "VALUES (?, 1, ?, 45, 2, ' ')"),
        {jobNo, oper}, QStringLiteral("ID"));
    m_folder->exec(
        QStringLiteral("INSERT INTO JobOperNote (ID, JobNo, SeqNo, OperNotes) VALUES (?, ?, 1, ?)"),
        {id, jobNo, operation + QStringLiteral(" note")});
    return jobNo;
}

void TestTravelerMenu::itemsAreEnabledAtLogin_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::newRow("traveler") << "mnuTravel"
                              << "Traveler";
    QTest::newRow("with notes") << "mnuTravelwNotes"
                                << "Traveler with Notes";
}

void TestTravelerMenu::itemsAreEnabledAtLogin() {
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QVERIFY(m_main->hasMenuHandler(item));
    QAction *action = m_main->menuItem(item);
    QVERIFY(action->isEnabled());
    QCOMPARE(action->text().remove(u'&'), caption);
    QVERIFY(m_main->mnuTravelPopup()->actions().contains(action));
    // No right governs them: a user without any right has them too.
    const qint32 group = m_folder->addGroup(QStringLiteral("Floor"), {QStringLiteral("mnuFileJob")});
    const qint32 user =
        m_folder->addUser(QStringLiteral("op"), QStringLiteral("Op"), QStringLiteral("pw"), group);
    SetCurrentUser(QStringLiteral("op"), user, group);
    m_main->SecureMenuObjects();
    QVERIFY(action->isEnabled());
}

void TestTravelerMenu::itemsPrintTheShownJob_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("notes");
    QTest::newRow("traveler") << "mnuTravel"
                              << "Job_Traveler.rpt" << false;
    QTest::newRow("with notes") << "mnuTravelwNotes"
                                << "Job_Traveler_Notes.rpt" << true;
}

void TestTravelerMenu::itemsPrintTheShownJob() {
    QFETCH(QString, item);
    QFETCH(QString, fileName);
    QFETCH(bool, notes);
    const qint64 first = addJob(QStringLiteral("P-1"), QStringLiteral("Turn"));
    addJob(QStringLiteral("P-2"), QStringLiteral("Mill"));
    auto *job = OpenWindow<frmJob>(QStringLiteral("frmJob"));
    QVERIFY(job);
    QVERIFY(job->goToRecord(first));
    // The job window's button pops the menu up.
    job->findChild<QPushButton *>(QStringLiteral("cmdTraveler"))->click();
    QVERIFY(m_main->mnuTravelPopup()->isVisible());
    m_main->mnuTravelPopup()->hide();
    MessageRecorder messages;
    m_main->menuItem(item)->trigger();
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QCOMPARE(m_main->crp1.ReportFileName, m_folder->filePath(fileName));
    QCOMPARE(m_main->crp1.SelectionFormula, JobTravelerFormula(first));
    QCOMPARE(m_main->crp1.WindowTitle, QStringLiteral("Traveler Report"));
    QVERIFY(m_main->crp1.previewWindow());
    const QString text = m_main->crp1.previewWindow()->report().plainText();
    QVERIFY2(text.contains(QLatin1String("P-1")) && text.contains(QLatin1String("Turn")), qPrintable(text));
    QVERIFY(!text.contains(QLatin1String("P-2")));
    QCOMPARE(text.contains(QLatin1String("Turn note")), notes);
}

void TestTravelerMenu::withoutAJobWindowNothingHappens() {
    addJob(QStringLiteral("P-1"), QStringLiteral("Turn"));
    MessageRecorder messages;
    trigger("mnuTravel");
    trigger("mnuTravelwNotes");
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
}

void TestTravelerMenu::missingCatalogueRowIsTold() {
    addJob(QStringLiteral("P-1"), QStringLiteral("Turn"));
    m_folder->exec(QStringLiteral("DELETE FROM Reports WHERE Module = 'Jobs'"));
    auto *job = OpenWindow<frmJob>(QStringLiteral("frmJob"));
    QVERIFY(job);
    MessageRecorder messages;
    trigger("mnuTravel");
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("The Job Traveler Report is missing!")});
    QCOMPARE(messages.last().title, QStringLiteral("No Job Traveler Report"));
    QVERIFY(!m_main->crp1.previewWindow());
}

// A job being edited is not printed: its traveler would not show what is typed.
void TestTravelerMenu::editedJobIsNotPrinted() {
    addJob(QStringLiteral("P-1"), QStringLiteral("Turn"));
    auto *job = OpenWindow<frmJob>(QStringLiteral("frmJob"));
    QVERIFY(job);
    job->cmdEdit_Click();
    QCOMPARE(job->JobMode(), QStringLiteral("Edit"));
    MessageRecorder messages;
    trigger("mnuTravel");
    trigger("mnuTravelwNotes");
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(!m_main->crp1.previewWindow());
    QVERIFY(m_main->crp1.ReportFileName.isEmpty());
}

QTEST_MAIN(TestTravelerMenu)
#include "tst_travelermenu.moc"
