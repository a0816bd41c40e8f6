#include "CurrentUser.h"
#include "Globals.h"
#include "MDIMain.h"
#include "MessageRecorder.h"
#include "OfficeWindows.h"
#include "TavexMain.h"
#include "TestProgramFolder.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

// The header-and-lines windows on a small screen: the main window at 1024x740 must still let a
// user reach and press every command button of a window larger than its workspace.
class TestWindowFit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyButtonReachable_data();
    void everyButtonReachable();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MDIMain> m_main;
};

void TestWindowFit::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    RegisterOfficeWindows(WindowCatalogue::instance());
    m_main = std::make_unique<MDIMain>();
    SetMainWindow(m_main.get());
    m_main->resize(1024, 740);
    m_main->show();
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_main->SecureMenuObjects();
    const qint64 customer =
        m_folder->insert(QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"), {"Acme"}, "CustID");
    m_folder->insert(QStringLiteral("INSERT INTO Estimate (CustID, PartNo, Description, Quantity) VALUES (?, ?, ?, ?)"),
                     {customer, "P-1", "Bracket", 10}, "EstNo");
    m_folder->insert(
        QStringLiteral("INSERT INTO Job (CustID, PartNo, Description, Quantity, Shipped) VALUES (?, ?, ?, ?, 0)"),
        {customer, "P-1", "Bracket", 10}, "JobNo");
}

void TestWindowFit::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMainWindow(nullptr);
    m_main.reset();
    m_folder.reset();
}

void TestWindowFit::everyButtonReachable_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("edit"); // in Edit the Save and Cancel buttons show instead
    for (const char *name : {"frmEstimate", "frmJob"})
        for (const bool edit : {false, true})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(name, edit ? "Edit" : "Browse")))
                << QString::fromLatin1(name) << edit;
}

void TestWindowFit::everyButtonReachable() {
    QFETCH(QString, window);
    QFETCH(bool, edit);
    MessageRecorder recorder;
    QWidget *opened = OpenWindow(window);
    QVERIFY(opened);
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    if (edit) {
        auto *cmdEdit = opened->findChild<QPushButton *>(QStringLiteral("cmdEdit"));
        QVERIFY(cmdEdit);
        cmdEdit->click();
    }
    QApplication::processEvents();

    QMdiArea *area = m_main->mdiArea();
    auto *frame = qobject_cast<QMdiSubWindow *>(opened->parentWidget());
    QVERIFY(frame);
    const QRect workspace = area->viewport()->rect();
    // It opens no larger than the workspace, wholly inside it.
    QVERIFY2(workspace.contains(frame->geometry()),
             qPrintable(QStringLiteral("frame %1x%2 at %3,%4 in %5x%6")
                            .arg(frame->width())
                            .arg(frame->height())
                            .arg(frame->x())
                            .arg(frame->y())
                            .arg(workspace.width())
                            .arg(workspace.height())));
    auto *scroll = opened->findChild<QScrollArea *>(QStringLiteral("recordScroll"));
    QVERIFY(scroll);

    int checked = 0;
    const QList<QPushButton *> buttons = opened->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (!button->isVisibleTo(opened) || !button->isEnabled())
            continue;
        // Scrolled to, the button shows inside the workspace and a click at its middle lands on it.
        scroll->ensureWidgetVisible(button);
        QApplication::processEvents();
        const QPoint middle = button->mapTo(area->viewport(), button->rect().center());
        QVERIFY2(workspace.contains(middle), qPrintable(button->objectName()));
        QWidget *hit = area->viewport()->childAt(middle);
        QVERIFY2(hit == button || button->isAncestorOf(hit), qPrintable(button->objectName()));
        ++checked;
    }
    QVERIFY(checked >= 5);
    QVERIFY(opened->findChild<QPushButton *>(edit ? QStringLiteral("cmdSave") : QStringLiteral("cmdClose"))
                ->isVisibleTo(opened));
    // Closing leaves the edit unsaved.
    recorder.answer(QMessageBox::No);
    QVERIFY(frame->close());
}

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
