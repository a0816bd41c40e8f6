// A fresh database: the record windows that need a list nobody has filled yet say so as they open,
// before anything is typed, naming the menu where the list is filled.
#include "CurrentUser.h"
#include "Globals.h"
#include "MDIMain.h"
#include "MessageRecorder.h"
#include "OfficeWindows.h"
#include "SetupGuidance.h"
#include "TavexMain.h"
#include "TestProgramFolder.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"

#include <QtTest>

class TestFirstDay : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
        RegisterOfficeWindows(WindowCatalogue::instance());
        m_main = std::make_unique<MDIMain>();
        SetMainWindow(m_main.get());
        SetCurrentUser(m_folder->builtInUserId(), 0, 0);
        m_main->SecureMenuObjects();
    }
    void cleanup() {
        WindowRegistry::instance().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetMainWindow(nullptr);
        m_main.reset();
        m_folder.reset();
    }

    void emptyListsSaidAtOpen_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("filled"); // statements that fill lists before the window opens
        QTest::addColumn<QString>("guidance");   // the first message shown; empty: none but the window's own
        const QString country = QStringLiteral("INSERT INTO Country (Code, Country) VALUES ('US', 'United States')");
        const QString state = QStringLiteral("INSERT INTO States (Code, Description) VALUES ('OH', 'Ohio')");
        const QString shift = QStringLiteral("INSERT INTO Shifts (Description) VALUES ('Days')");
        const QString both = SetupGuidance::Countries + u'\n' + SetupGuidance::States;
        QTest::newRow("employee, no shifts") << "frmEmployee" << QStringList{country, state} << SetupGuidance::Shifts;
        QTest::newRow("employee, shifts") << "frmEmployee" << QStringList{shift} << QString();
        QTest::newRow("customer, nothing") << "frmCustomer" << QStringList() << both;
        QTest::newRow("customer, no states") << "frmCustomer" << QStringList{country} << SetupGuidance::States;
        QTest::newRow("customer, both") << "frmCustomer" << QStringList{country, state} << QString();
        QTest::newRow("vendor, nothing") << "frmVendor" << QStringList() << both;
        QTest::newRow("vendor, no countries") << "frmVendor" << QStringList{state} << SetupGuidance::Countries;
    }
    void emptyListsSaidAtOpen() {
        QFETCH(QString, window);
        QFETCH(QStringList, filled);
        QFETCH(QString, guidance);
        for (const QString &sql : std::as_const(filled))
            m_folder->exec(sql);
        MessageRecorder messages;
        if (!guidance.isEmpty())
            messages.answer(QMessageBox::Ok);
        messages.answer(QMessageBox::No); // the question of an empty table: the window stays shut
        OpenWindow(window);
        const QStringList texts = messages.texts();
        // Then the "No Records!" question of the empty table, which the guidance comes before.
        QCOMPARE(texts.size(), guidance.isEmpty() ? 1 : 2);
        if (!guidance.isEmpty()) {
            QCOMPARE(texts.first(), guidance);
            QCOMPARE(messages.shown().first().title, QStringLiteral("System Message"));
        }
        QCOMPARE(messages.last().title, QStringLiteral("No Records!"));
    }

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MDIMain> m_main;
};

QTEST_MAIN(TestFirstDay)
#include "tst_firstday.moc"
