#include "EmployeeReports.h"
#include "MessageRecorder.h"
#include "ReportControl.h"
#include "ReportPreviewWindow.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "WindowRegistry.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

namespace {
// The last names a preview lists, of those expected.
QStringList namesShown(const ReportControl &crp, const QStringList &candidates) {
    QStringList shown;
    if (ReportPreviewWindow *preview = crp.previewWindow()) {
        const QString text = preview->report().plainText();
        for (const QString &name : candidates)
            if (text.contains(name))
                shown << name;
    }
    return shown;
}
} // namespace

// "Quick Report  &All" and "Quick &Report Shown" of the employee window.
class TestEmployeeReports : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void selection_data();
    void selection();
    void onlyTheDefaultRowCounts();
    void noDefaultReport_data();
    void noDefaultReport();

private:
    QMainWindow *m_main = nullptr;
    QMdiArea *m_area = nullptr;
    std::unique_ptr<TestProgramFolder> m_folder;
    const QStringList m_names{"Baker", "Carver", "Dunmore"};
};

void TestEmployeeReports::init() {
    m_main = new QMainWindow;
    m_area = new QMdiArea;
    m_main->setCentralWidget(m_area);
    m_main->resize(1024, 768);
    m_main->show();
    WindowRegistry::instance().setMdiArea(m_area);
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("Employee_List.rpt")));
    // Employees 1, 12 and 100.
    const QList<qint64> numbers{1, 12, 100};
    for (int n = 0; n < numbers.size(); ++n)
        m_folder->exec(
            QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName) VALUES (?, 'Ann', ?)"),
            {numbers[n], m_names[n]});
}

void TestEmployeeReports::cleanup() {
    m_folder.reset();
    WindowRegistry::instance().setMdiArea(nullptr);
    delete m_main;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestEmployeeReports::selection_data() {
    QTest::addColumn<qint64>("shown"); // 0: Report All
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("shown 1") << qint64(1) << "{Employee.Empid} = 1"
                             << "Employee Report" << QStringList{"Baker"};
    QTest::newRow("shown 12") << qint64(12) << "{Employee.Empid} = 12"
                              << "Employee Report" << QStringList{"Carver"};
    QTest::newRow("all") << qint64(0) << ""
                         << "Full Employee Report" << QStringList{"Baker", "Carver", "Dunmore"};
}

void TestEmployeeReports::selection() {
    QFETCH(qint64, shown);
    QFETCH(QString, formula);
    QFETCH(QString, title);
    QFETCH(QStringList, listed);

    MessageRecorder messages;
    ReportControl crp1;
    // One employee first, so that Report All shows the formula is set anew each time.
    PrintShownEmployee(crp1, 100);
    shown ? PrintShownEmployee(crp1, shown) : PrintAllEmployees(crp1);
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QCOMPARE(crp1.ReportFileName, m_folder->filePath(QStringLiteral("Employee_List.rpt")));
    QCOMPARE(crp1.SelectionFormula, formula);
    QCOMPARE(crp1.WindowTitle, title);
    QCOMPARE(crp1.WindowParent.data(), m_main);
    QCOMPARE(namesShown(crp1, m_names), listed);
    QCOMPARE(m_area->subWindowList().last()->windowTitle(), title);
}

void TestEmployeeReports::onlyTheDefaultRowCounts() {
    // Another employee report, not the default, listed first; and another module's default.
    QVERIFY(QFile::copy(m_folder->filePath(QStringLiteral("Employee_List.rpt")),
                        m_folder->filePath(QStringLiteral("Other.rpt"))));
    m_folder->exec(QStringLiteral("UPDATE Reports SET \"default\" = 0 WHERE Module = 'Employee'"));
    m_folder->exec(
        QStringLiteral("INSERT INTO Reports (Name, Module, FileName, \"default\") VALUES (?, ?, ?, ?)"),
        {QStringLiteral("Plain"), QStringLiteral("Employee"), QStringLiteral("Other.rpt"), 0});
    m_folder->exec(QStringLiteral("UPDATE Reports SET \"default\" = 1 WHERE FileName = 'Employee_List.rpt'"));
    MessageRecorder messages;
    ReportControl crp1;
    PrintShownEmployee(crp1, 1);
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QCOMPARE(crp1.ReportFileName, m_folder->filePath(QStringLiteral("Employee_List.rpt")));

    // Changing the default changes the report, without a change to the program.
    m_folder->exec(QStringLiteral("UPDATE Reports SET \"default\" = 0 WHERE Module = 'Employee'"));
    m_folder->exec(QStringLiteral("UPDATE Reports SET \"default\" = 1 WHERE FileName = 'Other.rpt'"));
    PrintAllEmployees(crp1);
    QCOMPARE(crp1.ReportFileName, m_folder->filePath(QStringLiteral("Other.rpt")));
}

void TestEmployeeReports::noDefaultReport_data() {
    QTest::addColumn<bool>("shown");
    QTest::newRow("all") << false;
    QTest::newRow("shown") << true;
}

void TestEmployeeReports::noDefaultReport() {
    QFETCH(bool, shown);
    m_folder->exec(QStringLiteral("UPDATE Reports SET \"default\" = 0 WHERE Module = 'Employee'"));
    MessageRecorder messages;
    ReportControl crp1;
    shown ? PrintShownEmployee(crp1, 1) : PrintAllEmployees(crp1);
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("You do not have a Default Report specified for this "
                                        "Module or the Default Report is missing!")});
    QCOMPARE(messages.last().title, QStringLiteral("No Default Report"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QVERIFY(!crp1.previewWindow());
    QVERIFY(m_area->subWindowList().isEmpty());
}

QTEST_MAIN(TestEmployeeReports)
#include "tst_employeereports.moc"
