#include "CribConfigReports.h"
#include "Globals.h"
#include "Help.h"
#include "MessageRecorder.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowRegistry.h"
#include "frmConfigReports.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QUrl>
#include <QtTest>

// The report set-up as each of its two programs shows it: the one window keeps each program's grid,
// cells, wording and help.
class TestConfigReports : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keepsTheProgramsGrid_data() { programs(); }
    void keepsTheProgramsGrid();
    void keepsTheProgramsWording_data() { programs(); }
    void keepsTheProgramsWording();
    void keepsTheProgramsHelp_data() { programs(); }
    void keepsTheProgramsHelp();

private:
    static void programs();
    // Opens the program's window with one shipped default report listed, which it returns.
    ConfigReportsWindow *open();
    QTableWidget *grid() const;

    std::unique_ptr<TestProgramFolder> m_folder;
    ConfigReportsWindow *m_window = nullptr;
    qint64 m_shipped = 0;
};

void TestConfigReports::programs() {
    QTest::addColumn<bool>("crib");
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<QString>("listed"); // the entry the window opens on
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<bool>("ticks"); // yes/no cells as tick boxes rather than words
    QTest::addColumn<QString>("nothingTitle");
    QTest::addColumn<int>("refusalIcon");
    QTest::addColumn<QStringList>("removeShipped"); // what Remove of a shipped report shows, answered OK
    QTest::addColumn<int>("helpTopic");             // 0: F1 opens nothing
    const QStringList five{"ID", "Name", "Description", "OEM", "Default"};
    QTest::newRow("office") << false << "sprReport"
                            << "Customer" << (QStringList(five) << "Module") << true << "Error"
                            << int(QMessageBox::Warning) << QStringList{"You Cannot Delete OEM Reports!."}
                            << 7000;
    QTest::newRow("crib") << true << "dbgReport"
                          << "Tools Out" << five << false << "Selection Error"
                          << int(QMessageBox::Information)
                          << QStringList{"Delete This Record?", "You Cannot Delete OEM Reports!."} << 0;
}

void TestConfigReports::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_folder->exec(QStringLiteral("DELETE FROM Reports"));
    m_window = nullptr;
}

void TestConfigReports::cleanup() {
    SetHelpOpener({});
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_folder.reset();
}

ConfigReportsWindow *TestConfigReports::open() {
    QFETCH(bool, crib);
    QFETCH(QString, listed);
    m_shipped =
        m_folder->insert(QStringLiteral("INSERT INTO Reports (Name, Description, Module, FileName, "
                                        "\"default\", OEM) VALUES ('Shipped', 'd', ?, 'x.rpt', 1, 1)"),
                         {listed}, QStringLiteral("ID"));
    if (crib)
        m_window = Crib::ShowConfigReports();
    else
        m_window = WindowRegistry::instance().open<frmConfigReports>(QStringLiteral("frmConfigReports"));
    return m_window;
}

QTableWidget *TestConfigReports::grid() const {
    QFETCH(QString, gridName);
    return child<QTableWidget>(m_window, gridName);
}

void TestConfigReports::keepsTheProgramsGrid() {
    QFETCH(QString, listed);
    QFETCH(QStringList, headers);
    QFETCH(bool, ticks);
    QVERIFY(open());
    QCOMPARE(m_window->module(), listed);
    QCOMPARE(m_window->findChildren<QTableWidget *>().size(), 1);
    QTableWidget *g = grid();
    QStringList shown;
    for (int c = 0; c < g->columnCount(); ++c)
        shown << g->horizontalHeaderItem(c)->text();
    QCOMPARE(shown, headers);
    QCOMPARE(g->rowCount(), 1);
    // The key reads as a number whether it shows or not.
    QCOMPARE(QLocale().toDouble(g->item(0, 0)->text()), double(m_shipped));
    for (const int column : {3, 4}) {
        const QTableWidgetItem *yes = g->item(0, column);
        QCOMPARE(yes->data(Qt::CheckStateRole).isValid(), ticks);
        QCOMPARE(yes->text(), ticks ? QString() : QStringLiteral("Yes"));
        QVERIFY(!(yes->flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)));
    }
}

void TestConfigReports::keepsTheProgramsWording() {
    QFETCH(QString, nothingTitle);
    QFETCH(int, refusalIcon);
    QFETCH(QStringList, removeShipped);
    QVERIFY(open());
    MessageRecorder messages;
    button(m_window, "cmdDefault")->click();
    QCOMPARE(messages.texts(), QStringList{"Nothing Selected!."});
    QCOMPARE(messages.last().title, nothingTitle);
    QCOMPARE(int(messages.last().icon), refusalIcon);

    messages.clear();
    messages.answer(QMessageBox::Ok);
    grid()->selectRow(0);
    button(m_window, "cmdRemove")->click();
    QCOMPARE(messages.texts(), removeShipped);
    QCOMPARE(messages.last().title, QStringLiteral("Delete Error"));
    QCOMPARE(int(messages.last().icon), refusalIcon);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Reports")).toInt(), 1);
}

void TestConfigReports::keepsTheProgramsHelp() {
    QFETCH(int, helpTopic);
    QList<QUrl> asked;
    SetHelpOpener([&asked](const QUrl &url) {
        asked << url;
        return true;
    });
    QVERIFY(open());
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTest::keyClick(grid(), Qt::Key_F1);
    QCOMPARE(asked.size(), helpTopic == 0 ? 0 : 1);
    if (helpTopic != 0)
        QCOMPARE(asked.first().toLocalFile(), HelpPagePath(ProgramFolder, helpTopic));
}

QTEST_MAIN(TestConfigReports)
#include "tst_configreports.moc"
