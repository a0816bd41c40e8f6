#include "WindowRegistry.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>

namespace {
// A window holding unsaved changes: it refuses to close while `refuse` is set.
class StubbornWindow : public QWidget {
    Q_OBJECT
public:
    bool refuse = true;

protected:
    void closeEvent(QCloseEvent *event) override {
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};
} // namespace

class TestWindowRegistry : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void openTwiceGivesOneWindow_data();
    void openTwiceGivesOneWindow();
    void windowsGoWhereTheyBelong_data();
    void windowsGoWhereTheyBelong();
    void closedWindowLeavesAndOpensAnew_data();
    void closedWindowLeavesAndOpensAnew();
    void closeAllStopsAtARefusal();
    void lookupChangesReachListeners();

private:
    QMdiArea *m_area = nullptr;
};

void TestWindowRegistry::init() {
    m_area = new QMdiArea;
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area);
}

void TestWindowRegistry::cleanup() {
    WindowRegistry &registry = WindowRegistry::instance();
    for (QWidget *window : registry.windows())
        if (auto *stubborn = qobject_cast<StubbornWindow *>(window))
            stubborn->refuse = false;
    QVERIFY(registry.closeAll());
    delete m_area;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(registry.windows().isEmpty());
}

void TestWindowRegistry::openTwiceGivesOneWindow_data() {
    QTest::addColumn<QString>("secondName");
    QTest::addColumn<bool>("same");
    QTest::newRow("same name") << "frmJob" << true;
    QTest::newRow("name in capitals") << "FRMJOB" << true;
    QTest::newRow("other name") << "frmJobList" << false;
}

void TestWindowRegistry::openTwiceGivesOneWindow() {
    QFETCH(QString, secondName);
    QFETCH(bool, same);

    WindowRegistry &registry = WindowRegistry::instance();
    int made = 0;
    auto factory = [&made] {
        ++made;
        return new QWidget;
    };
    QWidget *job = registry.open(QStringLiteral("frmJob"), factory);
    QCOMPARE(job->objectName(), QStringLiteral("frmJob"));
    registry.open(QStringLiteral("frmCustomer"), factory);
    QCOMPARE(m_area->activeSubWindow()->widget()->objectName(), QStringLiteral("frmCustomer"));

    QWidget *second = registry.open(secondName, factory);
    QCOMPARE(second == job, same);
    QCOMPARE(made, same ? 2 : 3);
    QCOMPARE(m_area->activeSubWindow()->widget(), second);
    QCOMPARE(registry.windows().size(), made);
    QCOMPARE(m_area->subWindowList().size(), made);
}

void TestWindowRegistry::windowsGoWhereTheyBelong_data() {
    QTest::addColumn<bool>("withWorkspace");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("inWorkspace");
    QTest::newRow("window in the workspace") << true << false << true;
    QTest::newRow("dialog stays on its own") << true << true << false;
    QTest::newRow("no workspace") << false << false << false;
}

void TestWindowRegistry::windowsGoWhereTheyBelong() {
    QFETCH(bool, withWorkspace);
    QFETCH(bool, dialog);
    QFETCH(bool, inWorkspace);

    WindowRegistry &registry = WindowRegistry::instance();
    if (!withWorkspace)
        registry.setMdiArea(nullptr);
    QWidget *window = registry.open(QStringLiteral("frmPick"),
                                    [dialog]() -> QWidget * { return dialog ? new QDialog : new QWidget; });
    QVERIFY(window->isVisible());
    QCOMPARE(window->isWindow(), !inWorkspace);
    QCOMPARE(m_area->subWindowList().size(), inWorkspace ? 1 : 0);
    QCOMPARE(registry.find(QStringLiteral("FRMPICK")), window);
}

void TestWindowRegistry::closedWindowLeavesAndOpensAnew_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("window closes itself") << "window";
    QTest::newRow("user closes its frame") << "frame";
    QTest::newRow("window deleted") << "deleted";
}

void TestWindowRegistry::closedWindowLeavesAndOpensAnew() {
    QFETCH(QString, ending);

    WindowRegistry &registry = WindowRegistry::instance();
    int made = 0;
    auto factory = [&made] {
        ++made;
        return new QWidget;
    };
    const QString name = QStringLiteral("frmEstimate");
    QPointer<QWidget> first = registry.open(name, factory);
    QPointer<QMdiSubWindow> frame = m_area->subWindowList().constFirst();

    if (ending == QLatin1String("window"))
        QVERIFY(first->close());
    else if (ending == QLatin1String("frame"))
        QVERIFY(frame->close());
    else
        delete first.data();
    // Gone at once, before the deletion that follows on the next turn of the event loop.
    QVERIFY(!registry.isOpen(name));
    QVERIFY(registry.windows().isEmpty());

    QWidget *second = registry.open(name, factory);
    QCOMPARE(made, 2);
    QVERIFY(registry.isOpen(name));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(frame.isNull());
    QCOMPARE(registry.find(name), second);
    QCOMPARE(m_area->subWindowList().size(), 1); // no empty frame left behind
}

void TestWindowRegistry::closeAllStopsAtARefusal() {
    WindowRegistry &registry = WindowRegistry::instance();
    registry.open(QStringLiteral("frmFirst"), [] { return new QWidget; });
    auto *stubborn = qobject_cast<StubbornWindow *>(
        registry.open(QStringLiteral("frmStubborn"), [] { return new StubbornWindow; }));
    registry.open(QStringLiteral("frmLast"), [] { return new QDialog; });

    QVERIFY(!registry.closeAll());
    QVERIFY(!registry.isOpen(QStringLiteral("frmFirst")));
    QVERIFY(registry.isOpen(QStringLiteral("frmStubborn")));
    QVERIFY(registry.isOpen(QStringLiteral("frmLast")));
    QVERIFY(stubborn->isVisible());

    stubborn->refuse = false;
    QVERIFY(registry.closeAll());
    QVERIFY(registry.windows().isEmpty());
}

void TestWindowRegistry::lookupChangesReachListeners() {
    QSignalSpy spy(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);
    WindowRegistry::instance().notifyLookupChanged(QStringLiteral("States"));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.constFirst().constFirst().toString(), QStringLiteral("States"));
}

QTEST_MAIN(TestWindowRegistry)
#include "tst_windowregistry.moc"
