#include "CurrentUser.h"
#include "Dialect.h"
#include "MDIMain.h"
#include "MessageRecorder.h"
#include "MoneyEdit.h"
#include "OfficeWindows.h"
#include "TavexMain.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "Transaction.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmSystemSettings.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QTabWidget>
#include <QtTest>

namespace {
const QString kCaption = QStringLiteral("System Preferences");

bool buttonsEnabled(const QWidget *window) {
    return child<QPushButton>(window, "cmdOK")->isEnabled() &&
           child<QPushButton>(window, "cmdClose")->isEnabled() &&
           child<QPushButton>(window, "cmdUpdate")->isEnabled();
}

void choose(const QWidget *window, const char *name, const QString &text) {
    auto *list = child<QComboBox>(window, name);
    const int row = list->findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    list->setCurrentIndex(row);
}
} // namespace

// The preferences window driven by its controls: what it shows, what Apply, OK and Cancel
// store, the boxes it refuses, a failing save, and its opening from the main window.
class TestSystemSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheRowOnTheFirstTab();
    void applyStoresTheControls();
    void emptyBoxesStoreEmptyTextsAndNoNumbers();
    void refusedBox_data();
    void refusedBox();
    void failedSaveRollsBackAndGivesTheButtonsBack();
    void okAppliesAndCloses();
    void cancelAfterApplyKeepsWhatWasApplied();
    void menuItemOpensTheDialog();
    void noRowSaysSoAndDoesNotOpen();
    void userWithoutTheRightIsRefused();

private:
    void refuseUpdates();
    QVariant stored(const QString &column) const;
    // Opens the window from the main window's menu; `act` runs while it is shown.
    bool openFromMenu(const std::function<void(frmSystemSettings *)> &act);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
};

void TestSystemSettings::initTestCase() {
    // Amounts are typed and shown as in the United States.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestSystemSettings::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    for (const auto &[code, name] : {std::pair{"NY", "New York"}, std::pair{"CA", "California"}})
        m_folder->exec("INSERT INTO States (Code, Description) VALUES (?, ?)", {code, name});
    for (const auto &[code, name] : {std::pair{"US", "United States"}, std::pair{"CA", "Canada"}})
        m_folder->exec("INSERT INTO Country (Code, Country) VALUES (?, ?)", {code, name});
    for (const char *terms : {"Net 30", "Net 45"})
        m_folder->exec("INSERT INTO Terms (Description, NetDue) VALUES (?, ?)", {terms, 30});
    m_folder->exec("UPDATE SystemSettings SET Vorlo = ?, BuiltInPassword = ?", {5, "$kept$"});
}

void TestSystemSettings::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetCurrentUser(QString(), 0, 0);
    m_messages.reset();
    m_folder.reset();
}

void TestSystemSettings::refuseUpdates() {
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("SystemSettings"), QStringLiteral("UPDATE"),
                          QStringLiteral("preferences are locked"), {}, &error),
             qPrintable(error));
}

QVariant TestSystemSettings::stored(const QString &column) const {
    return m_folder->scalar(QStringLiteral("SELECT %1 FROM SystemSettings").arg(column));
}

void TestSystemSettings::showsTheRowOnTheFirstTab() {
    m_folder->exec(
        "UPDATE SystemSettings SET CompanyName = ?, CompanyState = ?, companycountry = ?, Terms = ?, "
        "vTerms = ?, POShiptoState = ?, EstOneRate = ?, jobonerate = NULL, ArchiveMonths = ?, "
        "Securityon = ?, SecurityCode = ?, PartsQtyOn = ?",
        {" Acme ", "ny", "US", "net 30", "Net 45", "XX", 85.5, 24, 1, "X", -1});
    frmSystemSettings window;
    QVERIFY(window.Form_Load());
    QVERIFY(m_messages->shown().isEmpty());
    QCOMPARE(window.windowTitle(), kCaption);

    auto *tabs = child<QTabWidget>(&window, "SSTab1");
    QCOMPARE(tabs->currentIndex(), 0);
    const QStringList titles = {"&Company Information", "Customer Default Info.",
                                "Vendor Default Information", "P.O. Default Information", "Miscellaneous"};
    const QStringList frames = {"Frame1", "Frame2", "Frame3", "Frame4", "Frame7"};
    QCOMPARE(tabs->count(), titles.size());
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(tabs->tabText(i), titles.at(i));
        QVERIFY(tabs->widget(i)->findChild<QFrame *>(frames.at(i)));
    }

    QCOMPARE(box(&window, "txtMname")->text(), QStringLiteral(" Acme "));
    QCOMPARE(child<QComboBox>(&window, "dbcState")->currentText(), QStringLiteral("New York"));
    QCOMPARE(child<QComboBox>(&window, "dbcCountry")->currentText(), QStringLiteral("United States"));
    QCOMPARE(child<QComboBox>(&window, "dbcTerms")->currentText(), QStringLiteral("Net 30"));
    QCOMPARE(child<QComboBox>(&window, "dbcVterms")->currentText(), QStringLiteral("Net 45"));
    // A code the list does not hold selects nothing.
    QCOMPARE(child<QComboBox>(&window, "dbcPstate")->currentText(), QString());
    QCOMPARE(child<MoneyEdit>(&window, "txtRate_1")->value(), Money::fromUnits(855000));
    QCOMPARE(box(&window, "txtRate_2")->text(), QString());
    QCOMPARE(box(&window, "txtArchM")->text(), QStringLiteral("24"));
    QVERIFY(child<QCheckBox>(&window, "chkSec")->isChecked());
    QVERIFY(child<QCheckBox>(&window, "chkPartsQty")->isChecked());
    // A code of one character opens and closes the badge alike.
    QCOMPARE(box(&window, "txtSec_0")->text(), QStringLiteral("X"));
    QCOMPARE(box(&window, "txtSec_1")->text(), QStringLiteral("X"));
    QCOMPARE(child<QLabel>(&window, "lblSecNote")->text(),
             QStringLiteral("NOTE: Any time you change the security characters you will need to print new "
                            "Employee ID Badges!"));
    QVERIFY(child<QProgressBar>(&window, "PB")->isHidden());
    QCOMPARE(child<QPushButton>(&window, "cmdOK")->text(), QStringLiteral("&OK"));
    QCOMPARE(child<QPushButton>(&window, "cmdUpdate")->text(), QStringLiteral("&Apply"));
    QCOMPARE(child<QPushButton>(&window, "cmdClose")->text(), QStringLiteral("&Cancel"));
}

void TestSystemSettings::applyStoresTheControls() {
    frmSystemSettings window;
    QVERIFY(window.Form_Load());
    window.show();
    QTest::keyClicks(box(&window, "txtMname"), QStringLiteral("  Acme Machining "));
    box(&window, "txtMcity")->setText(QStringLiteral("O'Fallon"));
    choose(&window, "dbcState", QStringLiteral("California"));
    choose(&window, "dbcCountry", QStringLiteral("Canada"));
    choose(&window, "dbcTerms", QStringLiteral("Net 45"));
    box(&window, "txtQValid")->setText(QStringLiteral("Good for 30 days"));
    box(&window, "txtPadd3")->setText(QStringLiteral("Suite 9"));
    choose(&window, "dbcPCountry", QStringLiteral("United States"));
    box(&window, "txtRate_1")->setText(QStringLiteral("$45.5"));
    box(&window, "txtRate_2")->setText(QStringLiteral("999.99"));
    box(&window, "txtArchM")->setText(QStringLiteral("36"));
    child<QCheckBox>(&window, "chkSec")->setChecked(true);
    QTest::keyClicks(box(&window, "txtSec_0"), QStringLiteral("*"));
    child<QCheckBox>(&window, "chkPartsQty")->setChecked(true);

    QTest::mouseClick(child<QPushButton>(&window, "cmdUpdate"), Qt::LeftButton);
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join('\n')));
    QVERIFY(window.isVisible());
    QVERIFY(buttonsEnabled(&window));
    QVERIFY(child<QProgressBar>(&window, "PB")->isHidden());

    QCOMPARE(stored("CompanyName").toString(), QStringLiteral("  Acme Machining "));
    QCOMPARE(stored("CompanyCity").toString(), QStringLiteral("O'Fallon"));
    QCOMPARE(stored("CompanyState").toString(), QStringLiteral("CA"));
    QCOMPARE(stored("companycountry").toString(), QStringLiteral("CA"));
    QCOMPARE(stored("Terms").toString(), QStringLiteral("Net 45"));
    QCOMPARE(stored("vTerms").toString(), QString());
    QCOMPARE(stored("QteVMessage").toString(), QStringLiteral("Good for 30 days"));
    QCOMPARE(stored("POShiptoAddress3").toString(), QStringLiteral("Suite 9"));
    QCOMPARE(stored("POShiptoCountry").toString(), QStringLiteral("US"));
    QCOMPARE(Money::fromSql(stored("EstOneRate")), Money::fromUnits(455000));
    QCOMPARE(Money::fromSql(stored("jobonerate")), Money::fromUnits(9999900));
    QCOMPARE(stored("ArchiveMonths").toLongLong(), 36);
    QCOMPARE(stored("Securityon").toLongLong(), 1);
    QCOMPARE(stored("SecurityCode").toString(), QStringLiteral("*"));
    QCOMPARE(stored("PartsQtyOn").toLongLong(), 1);
    QCOMPARE(stored("Vorlo").toLongLong(), 5);
    QCOMPARE(stored("BuiltInPassword").toString(), QStringLiteral("$kept$"));
}

void TestSystemSettings::emptyBoxesStoreEmptyTextsAndNoNumbers() {
    m_folder->exec("UPDATE SystemSettings SET CompanyName = NULL, POShiptoEmail = NULL, SecurityCode = NULL, "
                   "EstOneRate = NULL, jobonerate = NULL, ArchiveMonths = NULL");
    frmSystemSettings window;
    QVERIFY(window.Form_Load());
    for (const char *name :
         {"txtMname", "txtEm2", "txtSec_0", "txtSec_1", "txtRate_1", "txtRate_2", "txtArchM"})
        QVERIFY2(box(&window, name)->text().isEmpty(), name);
    QVERIFY(window.cmdUpdate_Click());
    for (const char *column : {"CompanyName", "POShiptoEmail", "SecurityCode"}) {
        QVERIFY2(!stored(column).isNull(), column);
        QCOMPARE(stored(column).toString(), QString());
    }
    for (const char *column : {"EstOneRate", "jobonerate", "ArchiveMonths"})
        QVERIFY2(stored(column).isNull(), column);
}

void TestSystemSettings::refusedBox_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString estimate =
        QStringLiteral("The Default Hourly Rate for Estimate must be from 0.01 to 999.99!");
    const QString job = QStringLiteral("The Default Hourly Rate for Job must be from 0.01 to 999.99!");
    const QString months = QStringLiteral("Archive Months must be from 3 to 120!");
    QTest::newRow("estimate rate of a thousand") << "txtRate_1"
                                                 << "1,000.00" << estimate;
    QTest::newRow("estimate rate of nothing") << "txtRate_1"
                                              << "0" << estimate;
    QTest::newRow("job rate not an amount") << "txtRate_2"
                                            << "12..5" << job;
    QTest::newRow("job rate negative") << "txtRate_2"
                                       << "-20" << job;
    QTest::newRow("too many months") << "txtArchM"
                                     << "200" << months;
    QTest::newRow("too few months") << "txtArchM"
                                    << "2" << months;
}

void TestSystemSettings::refusedBox() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, message);
    m_folder->exec("UPDATE SystemSettings SET EstOneRate = ?, jobonerate = ?, ArchiveMonths = ?",
                   {50, 60, 12});
    frmSystemSettings window;
    QVERIFY(window.Form_Load());
    window.show();
    box(&window, "txtMname")->setText(QStringLiteral("Not saved"));
    box(&window, qPrintable(name))->setText(text);

    QTest::mouseClick(child<QPushButton>(&window, "cmdOK"), Qt::LeftButton);
    QCOMPARE(m_messages->texts(), QStringList{message});
    QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
    QCOMPARE(m_messages->last().title, kCaption);
    QVERIFY(window.isVisible());
    QVERIFY(buttonsEnabled(&window));
    QVERIFY(child<QTabWidget>(&window, "SSTab1")->currentWidget()->findChild<QFrame *>("Frame7"));
    QCOMPARE(window.focusWidget(), box(&window, qPrintable(name)));
    QCOMPARE(stored("CompanyName").toString(), QString());
    QCOMPARE(Money::fromSql(stored("EstOneRate")), Money::fromUnits(500000));
}

void TestSystemSettings::failedSaveRollsBackAndGivesTheButtonsBack() {
    refuseUpdates();
    frmSystemSettings window;
    QVERIFY(window.Form_Load());
    window.show();
    box(&window, "txtMname")->setText(QStringLiteral("Acme"));
    box(&window, "txtRate_1")->setText(QStringLiteral("75"));

    QTest::mouseClick(child<QPushButton>(&window, "cmdUpdate"), Qt::LeftButton);
    QCOMPARE(m_messages->shown().size(), 1);
    const QString text = m_messages->last().text;
    QVERIFY2(
        text.startsWith(QStringLiteral("Unable to save System Preferences. Please try again later!\n\n")),
        qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("preferences are locked")), qPrintable(text));
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    QCOMPARE(m_messages->last().title, kCaption);
    QVERIFY(buttonsEnabled(&window));
    QVERIFY(child<QProgressBar>(&window, "PB")->isHidden());
    QCOMPARE(box(&window, "txtMname")->text(), QStringLiteral("Acme"));
    QCOMPARE(stored("CompanyName").toString(), QString());
    QCOMPARE(Money::fromSql(stored("EstOneRate")), Money());
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);

    // OK does not close over a save that failed: the typing is still there to try again.
    m_messages->clear();
    QTest::mouseClick(child<QPushButton>(&window, "cmdOK"), Qt::LeftButton);
    QCOMPARE(m_messages->shown().size(), 1);
    QVERIFY(window.isVisible());
    QVERIFY(buttonsEnabled(&window));
}

void TestSystemSettings::okAppliesAndCloses() {
    frmSystemSettings window;
    QVERIFY(window.Form_Load());
    window.show();
    box(&window, "txtPname")->setText(QStringLiteral("Receiving"));
    QTest::mouseClick(child<QPushButton>(&window, "cmdOK"), Qt::LeftButton);
    QVERIFY(m_messages->shown().isEmpty());
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(stored("POShiptoName").toString(), QStringLiteral("Receiving"));
}

void TestSystemSettings::cancelAfterApplyKeepsWhatWasApplied() {
    frmSystemSettings window;
    QVERIFY(window.Form_Load());
    window.show();
    box(&window, "txtFob")->setText(QStringLiteral("Albany"));
    QTest::mouseClick(child<QPushButton>(&window, "cmdUpdate"), Qt::LeftButton);
    box(&window, "txtFob")->setText(QStringLiteral("Troy"));
    QTest::mouseClick(child<QPushButton>(&window, "cmdClose"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QVERIFY(m_messages->shown().isEmpty());
    QCOMPARE(stored("FOB").toString(), QStringLiteral("Albany"));
}

bool TestSystemSettings::openFromMenu(const std::function<void(frmSystemSettings *)> &act) {
    MDIMain main;
    SetMainWindow(&main);
    main.show();
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    main.SecureMenuObjects();
    QAction *item = main.menuItem(QStringLiteral("mnuUtilitiesSystemParameters"));
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<frmSystemSettings *>(QApplication::activeModalWidget());
        if (!window) {
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        shown = window->isModal() && window->parentWidget() == &main;
        act(window);
        if (window->isVisible())
            window->cmdClose_Click();
    });
    const bool enabled = item->isEnabled();
    item->trigger();
    QCoreApplication::processEvents();
    SetMainWindow(nullptr);
    return enabled && shown;
}

void TestSystemSettings::menuItemOpensTheDialog() {
    RegisterOfficeWindows(WindowCatalogue::instance());
    QCOMPARE(WindowCatalogue::instance().windowForMenuItem(QStringLiteral("mnuUtilitiesSystemParameters")),
             QStringLiteral("frmSystemSettings"));
    QString company;
    QVERIFY(openFromMenu([&company](frmSystemSettings *window) {
        company = box(window, "txtMname")->text();
        box(window, "txtMname")->setText(QStringLiteral("From the menu"));
        window->cmdOK_Click();
    }));
    QCOMPARE(company, QString());
    QCOMPARE(stored("CompanyName").toString(), QStringLiteral("From the menu"));
    QVERIFY(m_messages->shown().isEmpty());
}

void TestSystemSettings::noRowSaysSoAndDoesNotOpen() {
    RegisterOfficeWindows(WindowCatalogue::instance());
    // A user holding the right (the built-in administrator is known by the row itself).
    const qint32 group =
        m_folder->addGroup(QStringLiteral("Office"), {QStringLiteral("mnuUtilitiesSystemParameters")});
    const qint32 user =
        m_folder->addUser(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("Desk1"), group);
    SetCurrentUser(QStringLiteral("bob"), user, group);
    m_folder->exec("DELETE FROM SystemSettings");
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        if (QWidget *window = QApplication::activeModalWidget()) {
            shown = true;
            window->close();
        }
    });
    QVERIFY(!OpenWindow(QStringLiteral("frmSystemSettings")));
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    QCOMPARE(m_messages->texts(),
             QStringList{"System Preferences record not found! SystemSettings table may need to be fixed!"});
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    QCOMPARE(m_messages->last().title, kCaption);
}

void TestSystemSettings::userWithoutTheRightIsRefused() {
    RegisterOfficeWindows(WindowCatalogue::instance());
    const qint32 group = m_folder->addGroup(QStringLiteral("Floor"), {QStringLiteral("mnuCreports")});
    const qint32 user =
        m_folder->addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Shop7"), group);
    SetCurrentUser(QStringLiteral("ann"), user, group);
    QVERIFY(!WindowCatalogue::instance().mayOpen(QStringLiteral("frmSystemSettings")));
    QVERIFY(!OpenWindow(QStringLiteral("frmSystemSettings")));
    QCOMPARE(m_messages->texts(), QStringList{NoRightToOpenMessage()});

    m_folder->grantUser(user, QStringLiteral("mnuUtilitiesSystemParameters"));
    QVERIFY(WindowCatalogue::instance().mayOpen(QStringLiteral("frmSystemSettings")));
}

QTEST_MAIN(TestSystemSettings)
#include "tst_systemsettings.moc"
