// Scans as a scanner sends them: a command's characters and its Return queued in one burst, or with
// one turn of the event loop before the Return. Each scan acts once, in the window it was scanned in,
// exactly as the button it stands for: the command screen's codes, those of the windows it opens
// (Start Operation, Start Overhead) and those of the parts-quantity window.
#include "CommandShop.h"
#include "FloorWindows.h"
#include "ScanKeys.h"
#include "ShopFloorData.h"
#include "frmCommands.h"
#include "frmPartsQty.h"

#include <QApplication>
#include <QInputDialog>
#include <QSqlQuery>
#include <QTreeWidget>

using namespace Barcode;

Q_DECLARE_METATYPE(Barcode::Burst)

namespace {

// The terminal's windows on screen, front first: a window opened from the command screen stands
// above it.
QList<ScanningWindow *> shownWindows() {
    QList<ScanningWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<ScanningWindow *>(widget);
        if (!window || !window->isVisible())
            continue;
        if (qobject_cast<frmCommands *>(window))
            windows.append(window);
        else
            windows.prepend(window);
    }
    return windows;
}

QString nameOf(const QObject *window) {
    return QString::fromLatin1(window->metaObject()->className()).remove(QStringLiteral("Barcode::"));
}

} // namespace

class TestScanBursts : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachScanActsOnceInItsWindow_data();
    void eachScanActsOnceInItsWindow();
    void theBoxOpenedByAScanTakesTheRestOfIt_data();
    void theBoxOpenedByAScanTakesTheRestOfIt();

private:
    // The terminal's windows on screen, front first, each with the selected row of its list.
    static QString windows();
    // The time records, oldest first, as "operation status".
    QString rows() const;

    std::unique_ptr<CommandShop> m_shop;
};

void TestScanBursts::init() {
    m_shop = std::make_unique<CommandShop>();
    QVERIFY2(m_shop->isValid(), qPrintable(m_shop->folder.error()));
    const qint64 shift = m_shop->shift(QStringLiteral("06:30:00"), QStringLiteral("15:00:00"));
    // Several operations at once and locating are allowed: no supervisor is asked for in between.
    m_shop->employee(17, shift, QStringLiteral("Machinist"), true, true);
    m_shop->operation(30, QStringLiteral("Deburr"), QStringLiteral("I"));
    m_shop->operation(31, QStringLiteral("Sweep floor"), QStringLiteral("O"));
    m_shop->operation(33, QStringLiteral("Cleaning"), QStringLiteral("O"));
    m_shop->job(2041, 12);
    m_shop->jobOper(2041, 10, 30, 48.0);
    m_shop->signIn(17, QStringLiteral("2026-03-10 06:40:00"));
    m_shop->start(17, 0, 31, QStringLiteral("2026-03-10 07:15:00"));
}

void TestScanBursts::cleanup() {
    CloseCommandScreen();
    CloseTerminalWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_shop.reset();
}

QString TestScanBursts::windows() {
    QStringList names;
    for (ScanningWindow *window : shownWindows()) {
        QString name = nameOf(window);
        if (auto *list = window->findChild<QTreeWidget *>(QStringLiteral("lvwOperations")))
            name += QLatin1Char('(') +
                    (list->currentItem() ? list->currentItem()->text(0).trimmed() : QString()) +
                    QLatin1Char(')');
        names.append(name);
    }
    return names.isEmpty() ? QStringLiteral("badge screen") : names.join(QLatin1String(" > "));
}

QString TestScanBursts::rows() const {
    QSqlQuery q(m_shop->folder.db());
    q.exec(QStringLiteral("SELECT Operation.Description, TimeLog.Status FROM TimeLog INNER JOIN Operation "
                          "ON Operation.OperNo = TimeLog.OperNo ORDER BY TimeLog.ID"));
    QStringList rows;
    while (q.next())
        rows.append(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString());
    return rows.join(QLatin1String(", "));
}

void TestScanBursts::eachScanActsOnceInItsWindow_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<Burst>("burst");
    QTest::addColumn<QString>("windows");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("openDays");
    const QString job = QStringLiteral("Scan Job Number");
    // The scans begin on the command screen ("commands") or on the parts quantities ("quantities").
    struct Case {
        const char *name;
        const char *first;
        QStringList codes;
        const char *windows;
        QStringList prompts;
        const char *held;
        const char *rows;
        int openDays;
    };
    // clang-format off
    const Case cases[] = {
        {"start operation", "commands", {"+07%"},
         "frmStartOper(10.  Deburr) > frmCommands", {job}, "", "Sweep floor A", 1},
        {"start operation, Start", "commands", {"+07%", "+14%"},
         "badge screen", {job}, "You have started Operation:  10.  Deburr", "Sweep floor A, Deburr A", 1},
        {"start operation, Cancel", "commands", {"+07%", "+02%"},
         "frmCommands", {job}, "", "Sweep floor A", 1},
        {"start operation, Locate", "commands", {"+07%", "+15%"},
         "frmStartOper(10.  Deburr) > frmCommands", {job, job}, "", "Sweep floor A", 1},
        {"start overhead", "commands", {"+08%"},
         "frmStartOverhead(Cleaning) > frmCommands", {}, "", "Sweep floor A", 1},
        {"start overhead, Start", "commands", {"+08%", "+14%"},
         "badge screen", {}, "You have started Overhead: Cleaning", "Sweep floor A, Cleaning A", 1},
        {"start overhead, Down, Up, Down", "commands", {"+08%", "+06%", "+05%", "+06%"},
         "frmStartOverhead(Sweep floor) > frmCommands", {}, "", "Sweep floor A", 1},
        {"start overhead, Pagedown, Pageup", "commands", {"+08%", "+04%", "+03%"},
         "frmStartOverhead(Cleaning) > frmCommands", {}, "", "Sweep floor A", 1},
        {"start overhead, Cancel", "commands", {"+08%", "+02%"},
         "frmCommands", {}, "", "Sweep floor A", 1},
        {"send/receive", "commands", {"+09%"},
         "frmSendReceive > frmCommands", {job}, "", "Sweep floor A", 1},
        {"ship", "commands", {"+10%"},
         "frmShipJob > frmCommands", {job}, "", "Sweep floor A", 1},
        {"end day", "commands", {"+11%"},
         "badge screen", {}, "You have entered END DAY", "Sweep floor F", 0},
        {"finish the overhead row", "commands", {"+12%"},
         "frmCommands", {}, "Finished Overhead Operation: Sweep floor", "Sweep floor F", 1},
        {"locate", "commands", {"+15%"},
         "frmLocateOper(10.  Deburr) > frmCommands", {job}, "", "Sweep floor A", 1},
        {"parts quantities, Ok", "quantities", {"+01%"},
         "frmCommands", {}, "", "Sweep floor A, Deburr D", 1},
        {"parts quantities, Cancel", "quantities", {"+02%"},
         "badge screen", {}, "", "Sweep floor A, Deburr D", 1},
    };
    // clang-format on
    for (const Case &c : cases) {
        for (const auto &[burst, how] : {std::pair{Burst::Whole, "in one burst"},
                                         std::pair{Burst::TurnBeforeReturn, "a turn before Return"}})
            QTest::addRow("%s, %s", c.name, how)
                << QString::fromLatin1(c.first) << c.codes << burst << QString::fromLatin1(c.windows)
                << c.prompts << QString::fromLatin1(c.held) << QString::fromLatin1(c.rows) << c.openDays;
    }
}

void TestScanBursts::eachScanActsOnceInItsWindow() {
    QFETCH(QString, first);
    QFETCH(QStringList, codes);
    QFETCH(Burst, burst);
    QFETCH(QString, windows);
    QFETCH(QStringList, prompts);
    QFETCH(QString, held);
    QFETCH(QString, rows);
    QFETCH(int, openDays);
    // The job scanned at the first job prompt; any later one is left unanswered.
    m_shop->screens.scans = QStringList{QStringLiteral("2041")};
    if (first == QLatin1String("quantities")) {
        PartsQtyOnSetting = true;
        m_shop->row(17, 2041, 30, QStringLiteral("D"), QStringLiteral("2026-03-10 07:00:00"), true);
        QVERIFY(OpenPartsQty(17));
    } else {
        QVERIFY(OpenCommandScreen(17));
    }
    for (const QString &code : codes) {
        const QList<ScanningWindow *> shown = shownWindows();
        QVERIFY2(!shown.isEmpty(), qPrintable(code));
        ScanningWindow *front = shown.first();
        postScan(front->focusWidget() ? front->focusWidget() : front, code, burst);
    }
    // Every scan asked its box once, and nothing else was asked.
    QCOMPARE(m_shop->messages.texts(), QStringList(codes.size(), QStringLiteral("Barcode")));
    QCOMPARE(TestScanBursts::windows(), windows);
    QStringList asked;
    for (const ScriptedScreens::Prompt &prompt : m_shop->screens.prompts)
        asked.append(prompt.text);
    QCOMPARE(asked, prompts);
    QCOMPARE(m_shop->held().join(QLatin1String(", ")), held);
    QCOMPARE(this->rows(), rows);
    QCOMPARE(m_shop->number(
                 QStringLiteral("SELECT COUNT(*) FROM Sign_In WHERE Sign_Out IS NULL OR Sign_Out = ''")),
             openDays);
}

void TestScanBursts::theBoxOpenedByAScanTakesTheRestOfIt_data() {
    QTest::addColumn<Burst>("burst");
    QTest::newRow("in one burst") << Burst::Whole;
    QTest::newRow("a turn before Return") << Burst::TurnBeforeReturn;
}

// The "Barcode" box as it really opens: the scan's Return, which reached the screen before the box
// could have the focus, is handed to it and closes it, and the command goes on.
void TestScanBursts::theBoxOpenedByAScanTakesTheRestOfIt() {
    QFETCH(Burst, burst);
    SetInputHandler({});
    QVERIFY(OpenCommandScreen(17));
    frmCommands *screen = qobject_cast<frmCommands *>(shownWindows().value(0));
    QVERIFY(screen);
    // Watches the boxes shown; one still standing once its loop has run is closed, so that a failure
    // cannot hang the test.
    struct BoxWatch : QObject {
        int shown = 0;
        bool leftStanding = false;
        bool eventFilter(QObject *watched, QEvent *event) override {
            auto *box = qobject_cast<QInputDialog *>(watched);
            if (!box || event->type() != QEvent::Show)
                return false;
            ++shown;
            QMetaObject::invokeMethod(
                this,
                [this, box = QPointer<QInputDialog>(box)] {
                    if (box && box->isVisible()) {
                        leftStanding = true;
                        box->reject();
                    }
                },
                Qt::QueuedConnection);
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    postScan(screen->focusWidget(), QStringLiteral("+12%"), burst);
    qApp->removeEventFilter(&watch);
    QCOMPARE(watch.shown, 1);
    QVERIFY(!watch.leftStanding);
    QCOMPARE(windows(), QStringLiteral("frmCommands"));
    QCOMPARE(m_shop->held(), QStringList{"Finished Overhead Operation: Sweep floor"});
    QCOMPARE(rows(), QStringLiteral("Sweep floor F"));
}

QTEST_MAIN(TestScanBursts)
#include "tst_scanbursts.moc"
