#include "Globals.h"
#include "MessageRecorder.h"
#include "ReportControl.h"
#include "ReportPreview.h"
#include "ReportPreviewWindow.h"
#include "TestFiles.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

namespace {

// Three pages, one for each part.
const char *const kThreePages = "[group]\n"
                                "by = N.x\n"
                                "newpage = yes\n"
                                "[query]\n"
                                "SELECT column1 AS \"N.x\" FROM (VALUES (1), (2), (3)) AS v WHERE {selection}\n"
                                "[layout]\n"
                                "{{#groups}}<h1{{#newpage}} style=\"page-break-before: always\"{{/newpage}}>"
                                "Part {{N.x}}</h1>{{/groups}}\n";

// Many short pages: long enough that laying it out takes a good many slices.
QString manyRows(int rows) {
    return QStringLiteral(
               "[report]\npage = A5\n[query]\nWITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
               "FROM n WHERE x < %1) SELECT x AS \"N.x\" FROM n WHERE {selection}\n[layout]\n"
               "{{#rows}}<p>Row {{N.x}}</p>{{/rows}}\n")
        .arg(rows);
}

QSizeF pixmapSize(const QLabel *label) {
    return label->pixmap().deviceIndependentSize();
}

} // namespace

class TestReportPreview : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void previewGeometry_data();
    void previewGeometry();
    void showCrystalError_data();
    void showCrystalError();
    void findDefaultReport_data();
    void findDefaultReport();
    void previewOpensAWindowEachTime();
    void previewFailureShowsItsCode_data();
    void previewFailureShowsItsCode();
    void previewWindowPagesAndZooms();
    void longReportLaysOutWhileShown();
    void cancelStopsAndClosesTheReport_data();
    void cancelStopsAndClosesTheReport();
    void scrollingOnTurnsThePage();
    void previewStaysInsideTheWorkspace();
    void previewStaysInFrontWhenTheMainWindowComesBack();

private:
    QMainWindow *m_main = nullptr;
    QMdiArea *m_area = nullptr;
};

void TestReportPreview::init() {
    m_main = new QMainWindow;
    m_area = new QMdiArea;
    m_main->setCentralWidget(m_area);
    m_main->show();
    // The preview is sized on the main window's outer size, frame included.
    m_main->resize(QSize(1024, 768) - (m_main->frameGeometry().size() - m_main->size()));
    WindowRegistry::instance().setMdiArea(m_area);
}

void TestReportPreview::cleanup() {
    WindowRegistry::instance().setMdiArea(nullptr);
    delete m_main;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestReportPreview::previewGeometry_data() {
    QTest::addColumn<QSize>("mainWindow");
    QTest::addColumn<QRect>("preview");
    QTest::newRow("1024 x 768") << QSize(1024, 768) << QRect(102, 50, 819, 614);
    QTest::newRow("800 x 600") << QSize(800, 600) << QRect(80, 39, 640, 480);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << QRect(128, 66, 1024, 819);
    QTest::newRow("half rounds down to even") << QSize(100, 100) << QRect(10, 6, 80, 80);  // 6.5
    QTest::newRow("half rounds up to even") << QSize(300, 300) << QRect(30, 20, 240, 240); // 19.5
    QTest::newRow("odd sizes") << QSize(1001, 701) << QRect(100, 46, 800, 560);            // 45.5
}

void TestReportPreview::previewGeometry() {
    QFETCH(QSize, mainWindow);
    QFETCH(QRect, preview);
    QCOMPARE(PreviewWindowGeometry(mainWindow, 0.8, 0.8), preview);
}

void TestReportPreview::showCrystalError_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("report not found")
        << 20504 << "20504:  Report Not Found.  You have specified a report that does not exist.";
    QTest::newRow("first of the range")
        << 20500
        << "20500:  Not Enough Memory For Operation or Not Enough Memory To Get Selection Formula or Cannot "
           "Get "
           "Selection Formula. There is not enough memory available to complete the call.";
    QTest::newRow("gap in the range") << 20516 << "20516:  Unknown Error!";
    QTest::newRow("below the range") << 19999 << "19999:  Unknown Error!";
    QTest::newRow("last of the range")
        << 20557
        << "20557:  Graph col Value Cannot be Changed  If the report is not a crosstab, the col value of the "
           "GraphData property cannot be different than the graphs current value.";
    QTest::newRow("above the range") << 20558 << "20558:  Unknown Error!";
    QTest::newRow("disk full, blank at the end") << 20529
                                                 << "20529:  Disk Full.  When printing to file or when "
                                                    "sorting, the program requires more room than is "
                                                    "available on the disk. ";
}

void TestReportPreview::showCrystalError() {
    QFETCH(int, code);
    QFETCH(QString, text);
    MessageRecorder messages;
    ShowCrystalError(code);
    QCOMPARE(messages.texts(), QStringList{text});
    QCOMPARE(messages.last().title, QStringLiteral("Report Error"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QCOMPARE(messages.last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestReportPreview::findDefaultReport_data() {
    QTest::addColumn<QStringList>("rows"); // Module|FileName|Default, in ID order
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("found");
    QTest::newRow("empty catalogue") << QStringList{} << "PO"
                                     << "";
    QTest::newRow("none marked") << QStringList{"PO|a.rpt|0", "PO|b.rpt|0"} << "PO"
                                 << "";
    QTest::newRow("another module's default") << QStringList{"RFQ|r.rpt|1", "PO|p.rpt|0"} << "PO"
                                              << "";
    QTest::newRow("several marked: the first row")
        << QStringList{"PO|z.rpt|0", "PO|y.rpt|1", "PO|x.rpt|1"} << "PO"
        << "y.rpt";
    QTest::newRow("module in other letter case") << QStringList{"Spare Parts|s.rpt|1"} << "spare parts"
                                                 << "s.rpt";
}

void TestReportPreview::findDefaultReport() {
    QFETCH(QStringList, rows);
    QFETCH(QString, module);
    QFETCH(QString, found);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    folder.exec(QStringLiteral("DELETE FROM Reports"));
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        folder.exec(
            QStringLiteral("INSERT INTO Reports (Name, Module, FileName, \"default\") VALUES (?, ?, ?, ?)"),
            {f[1], f[0], f[1], f[2].toInt()});
    }
    MessageRecorder messages;
    QCOMPARE(FindDefaultReport(module), found);
    if (!found.isEmpty()) {
        QVERIFY(messages.shown().isEmpty());
        return;
    }
    QCOMPARE(messages.texts(),
             QStringList{"You do not have a Default Report specified for this Module or the "
                         "Default Report is missing!"});
    QCOMPARE(messages.last().title, QStringLiteral("No Default Report"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
}

void TestReportPreview::previewOpensAWindowEachTime() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(installShippedReport(folder.path(), QStringLiteral("Job_Traveler.rpt")));
    folder.exec(QStringLiteral("INSERT INTO Job (JobNo, PartNo) VALUES (12, 'P-12')"));
    QCOMPARE(m_main->frameGeometry().size(), QSize(1024, 768));

    MessageRecorder messages;
    ReportControl crp1;
    PreviewReport(crp1, QStringLiteral("Job_Traveler.rpt"), QString(), QStringLiteral("Traveler Report"));
    PreviewReport(crp1, QStringLiteral("Job_Traveler.rpt"), QString(), QStringLiteral("Traveler Report"));
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
    QCOMPARE(crp1.ReportFileName, folder.filePath(QStringLiteral("Job_Traveler.rpt")));
    QCOMPARE(QRect(crp1.WindowLeft, crp1.WindowTop, crp1.WindowWidth, crp1.WindowHeight),
             QRect(102, 50, 819, 614));
    QCOMPARE(crp1.WindowParent.data(), m_main);

    const QList<QMdiSubWindow *> frames = m_area->subWindowList();
    QCOMPARE(frames.size(), 2);
    for (QMdiSubWindow *frame : frames) {
        QCOMPARE(frame->windowTitle(), QStringLiteral("Traveler Report"));
        QCOMPARE(frame->geometry(), QRect(102, 50, 819, 614));
        QVERIFY(qobject_cast<ReportPreviewWindow *>(frame->widget()));
    }
    QCOMPARE(crp1.previewWindow(), frames.last()->widget());

    // Closing a preview ends it; the other stays.
    QPointer<QMdiSubWindow> frame = frames.first();
    QPointer<QWidget> preview = frame->widget();
    QVERIFY(frame->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(frame.isNull());
    QVERIFY(preview.isNull());
    QCOMPARE(m_area->subWindowList().size(), 1);
}

void TestReportPreview::previewFailureShowsItsCode_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("text");
    QTest::newRow("missing file")
        << "Job_Traveler_Notes.rpt"
        << ""
        << "20504:  Report Not Found.  You have specified a report that does not exist.";
    QTest::newRow("outside the program folder")
        << "../Job_Traveler.rpt"
        << ""
        << "20507:  Invalid File Name.  There is an error in the file name you specified.";
    QTest::newRow("damaged file")
        << "Damaged.rpt"
        << ""
        << "20525:  Unable To Load Report.  There is something wrong with the report you "
           "are trying to open.";
    QTest::newRow("field the report does not offer") << "Job_Traveler.rpt"
                                                     << "{Job.Secret} = 1"
                                                     << "20515:  Error In Formula.  There is a formula error "
                                                        "in the replacement formula text. Review the formula "
                                                        "syntax and retry.";
}

void TestReportPreview::previewFailureShowsItsCode() {
    QFETCH(QString, fileName);
    QFETCH(QString, formula);
    QFETCH(QString, text);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    // The program runs from a folder inside the test's folder, which holds a good report
    // that a name with ".." would reach.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("program")));
    ProgramFolder = folder.filePath(QStringLiteral("program"));
    QVERIFY(installShippedReport(folder.path(), QStringLiteral("Job_Traveler.rpt")));
    QVERIFY(installShippedReport(ProgramFolder, QStringLiteral("Job_Traveler.rpt")));
    QVERIFY(
        writeFile(QDir(ProgramFolder).filePath(QStringLiteral("Damaged.rpt")), QStringLiteral("[layout]\n")));

    MessageRecorder messages;
    ReportControl crp1;
    PreviewReport(crp1, fileName, formula, QStringLiteral("Traveler Report"));
    QCOMPARE(messages.texts(), QStringList{text});
    QCOMPARE(messages.last().title, QStringLiteral("Report Error"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QCOMPARE(crp1.LastErrorNumber, text.left(5).toInt());
    QVERIFY(m_area->subWindowList().isEmpty());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestReportPreview::previewWindowPagesAndZooms() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(folder.filePath(QStringLiteral("Parts.rpt")), QLatin1String(kThreePages)));
    MessageRecorder messages;
    ReportControl crpMain;
    PreviewReport(crpMain, QStringLiteral("Parts.rpt"), QString(), QStringLiteral("Parts"));
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
    ReportPreviewWindow *window = crpMain.previewWindow();
    QVERIFY(window);

    auto *cmdFirst = window->findChild<QPushButton *>(QStringLiteral("cmdFirst"));
    auto *cmdPrev = window->findChild<QPushButton *>(QStringLiteral("cmdPrev"));
    auto *cmdNext = window->findChild<QPushButton *>(QStringLiteral("cmdNext"));
    auto *cmdLast = window->findChild<QPushButton *>(QStringLiteral("cmdLast"));
    auto *lblPage = window->findChild<QLabel *>(QStringLiteral("lblPage"));
    auto *cboZoom = window->findChild<QComboBox *>(QStringLiteral("cboZoom"));
    auto *pageView = window->findChild<QLabel *>(QStringLiteral("pageView"));
    QVERIFY(cmdFirst && cmdPrev && cmdNext && cmdLast && lblPage && cboZoom && pageView);
    QVERIFY(window->findChild<QPushButton *>(QStringLiteral("cmdPrint")));
    QVERIFY(window->findChild<QPushButton *>(QStringLiteral("cmdExport")));

    // Paging: each button lands on its page and the ends cannot be passed.
    struct Step {
        QPushButton *button;
        const char *label;
    };
    QCOMPARE(lblPage->text(), QStringLiteral("Page 1 of 3"));
    QImage shown = pageView->pixmap().toImage();
    for (const Step &step : {Step{cmdNext, "Page 2 of 3"}, Step{cmdLast, "Page 3 of 3"},
                             Step{cmdPrev, "Page 2 of 3"}, Step{cmdFirst, "Page 1 of 3"}}) {
        step.button->click();
        QCOMPARE(lblPage->text(), QLatin1String(step.label));
        QVERIFY(pageView->pixmap().toImage() != shown);
        shown = pageView->pixmap().toImage();
        const bool first = window->currentPage() == 0;
        const bool last = window->currentPage() == 2;
        QCOMPARE(cmdFirst->isEnabled(), !first);
        QCOMPARE(cmdPrev->isEnabled(), !first);
        QCOMPARE(cmdNext->isEnabled(), !last);
        QCOMPARE(cmdLast->isEnabled(), !last);
    }

    // Zoom: the page grows with the percentage; fit width follows the window.
    cboZoom->setCurrentText(QStringLiteral("100%"));
    const double full = pixmapSize(pageView).width();
    cboZoom->setCurrentText(QStringLiteral("200%"));
    QVERIFY(qAbs(pixmapSize(pageView).width() - 2 * full) <= 2);
    cboZoom->setCurrentText(QStringLiteral("50%"));
    QVERIFY(qAbs(pixmapSize(pageView).width() - full / 2) <= 2);
    cboZoom->setCurrentText(QStringLiteral("Fit Width"));
    auto *scrollArea = window->findChild<QScrollArea *>();
    const double fitted = pixmapSize(pageView).width();
    QVERIFY(fitted <= scrollArea->viewport()->width());
    QVERIFY(fitted > scrollArea->viewport()->width() / 2);
    m_area->subWindowList().first()->resize(600, 500);
    QVERIFY(pixmapSize(pageView).width() < fitted);
    QCOMPARE(lblPage->text(), QStringLiteral("Page 1 of 3"));
}

void TestReportPreview::longReportLaysOutWhileShown() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(folder.filePath(QStringLiteral("Many.rpt")), manyRows(6000)));
    MessageRecorder messages;
    ReportControl crpMain;
    PreviewReport(crpMain, QStringLiteral("Many.rpt"), QString(), QStringLiteral("Many"));
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
    ReportPreviewWindow *window = crpMain.previewWindow();
    QVERIFY(window);
    auto *lblPage = window->findChild<QLabel *>(QStringLiteral("lblPage"));
    auto *prgLayout = window->findChild<QProgressBar *>(QStringLiteral("prgLayout"));
    auto *cmdCancel = window->findChild<QPushButton *>(QStringLiteral("cmdCancel"));
    auto *cmdLast = window->findChild<QPushButton *>(QStringLiteral("cmdLast"));
    QVERIFY(lblPage && prgLayout && cmdCancel && cmdLast);

    // The first page is there at once; the count follows when the rest is laid out.
    QVERIFY(!window->isLaidOut());
    QVERIFY(!window->findChild<QLabel *>(QStringLiteral("pageView"))->pixmap().isNull());
    QVERIFY2(lblPage->text().startsWith(QLatin1String("Page 1 of ")) &&
                 lblPage->text().endsWith(QLatin1Char('+')),
             qPrintable(lblPage->text()));
    QVERIFY(prgLayout->isVisibleTo(window));
    QVERIFY(cmdCancel->isVisibleTo(window));
    QVERIFY(!cmdLast->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(window->isLaidOut(), 240000);
    const int pages = window->report().pageCount();
    QVERIFY(pages > 100);
    QCOMPARE(lblPage->text(), QStringLiteral("Page 1 of %1").arg(pages));
    QVERIFY(!prgLayout->isVisibleTo(window));
    QVERIFY(!cmdCancel->isVisibleTo(window));
    cmdLast->click();
    QCOMPARE(window->currentPage(), pages - 1);
}

// By its button, or by Esc as a dialog closes.
void TestReportPreview::cancelStopsAndClosesTheReport_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("cancel button") << false;
    QTest::newRow("escape") << true;
}

void TestReportPreview::cancelStopsAndClosesTheReport() {
    QFETCH(bool, escape);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(folder.filePath(QStringLiteral("Many.rpt")), manyRows(6000)));
    ReportControl crpMain;
    PreviewReport(crpMain, QStringLiteral("Many.rpt"), QString(), QStringLiteral("Many"));
    QPointer<ReportPreviewWindow> window = crpMain.previewWindow();
    QVERIFY(window);
    QVERIFY(!window->isLaidOut());
    if (escape) {
        m_area->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_area->window()));
        QWidget *zoom = window->findChild<QComboBox *>(QStringLiteral("cboZoom"));
        zoom->setFocus();
        QTest::keyClick(zoom, Qt::Key_Escape);
    } else {
        window->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    }
    QTRY_VERIFY(window.isNull());
    QVERIFY(m_area->subWindowList().isEmpty());
}

void TestReportPreview::scrollingOnTurnsThePage() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(folder.filePath(QStringLiteral("Parts.rpt")), QLatin1String(kThreePages)));
    ReportControl crpMain;
    PreviewReport(crpMain, QStringLiteral("Parts.rpt"), QString(), QStringLiteral("Parts"));
    ReportPreviewWindow *window = crpMain.previewWindow();
    QVERIFY(window);
    window->findChild<QComboBox *>(QStringLiteral("cboZoom"))->setCurrentText(QStringLiteral("200%"));
    auto *scrollArea = window->findChild<QScrollArea *>();
    QScrollBar *bar = scrollArea->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    const auto wheel = [&](int delta) {
        const QPointF at(scrollArea->viewport()->rect().center());
        QWheelEvent event(at, scrollArea->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(scrollArea->viewport(), &event);
    };
    // Within a page the wheel scrolls it; past its foot comes the next page, from its top.
    bar->setValue(0);
    wheel(-120);
    QCOMPARE(window->currentPage(), 0);
    bar->setValue(bar->maximum());
    wheel(-120);
    QCOMPARE(window->currentPage(), 1);
    QCOMPARE(bar->value(), bar->minimum());
    // And back up past its top to the foot of the page before.
    wheel(120);
    QCOMPARE(window->currentPage(), 0);
    QCOMPARE(bar->value(), bar->maximum());
    // Nothing comes after the last page.
    window->cmdLast_Click();
    bar->setValue(bar->maximum());
    wheel(-120);
    QCOMPARE(window->currentPage(), 2);
}

void TestReportPreview::previewStaysInsideTheWorkspace() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(folder.filePath(QStringLiteral("Parts.rpt")), QLatin1String(kThreePages)));
    // A toolbar and a menu take room from the workspace, which is smaller than the
    // main window the preview's size is worked out from.
    m_main->addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("x"));
    m_main->menuBar()->addMenu(QStringLiteral("&File"));
    QCoreApplication::processEvents();
    ReportControl crpMain;
    PreviewReport(crpMain, QStringLiteral("Parts.rpt"), QString(), QStringLiteral("Parts"));
    QVERIFY(crpMain.previewWindow());
    QMdiSubWindow *frame = m_area->subWindowList().first();
    QVERIFY2(m_area->viewport()->rect().contains(frame->geometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                            .arg(frame->x())
                            .arg(frame->y())
                            .arg(frame->width())
                            .arg(frame->height())
                            .arg(m_area->viewport()->width())
                            .arg(m_area->viewport()->height())));
}

// A window opened while a dialog over the main window was up leaves the main window inactive once
// the dialog goes. Its first click brings the main window back, and with it the keyboard focus to
// where it last was: the preview that click opened must keep the front, not that window.
void TestReportPreview::previewStaysInFrontWhenTheMainWindowComesBack() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(folder.filePath(QStringLiteral("Parts.rpt")), QLatin1String(kThreePages)));
    QVERIFY(QTest::qWaitForWindowActive(m_main));
    auto *opener = new QPushButton(QStringLiteral("Report Shown"));
    QMdiSubWindow *openerFrame = m_area->addSubWindow(opener);
    openerFrame->show();
    m_area->setActiveSubWindow(openerFrame);
    opener->setFocus();
    QCOMPARE(QApplication::focusWidget(), opener);

    // Another top-level window takes the activation, as the dialog did.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    elsewhere.hide();

    ReportControl crp;
    PreviewReport(crp, QStringLiteral("Parts.rpt"), QString(), QStringLiteral("Parts"));
    QVERIFY(crp.previewWindow());
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main));
    QCoreApplication::processEvents();
    QVERIFY(m_area->activeSubWindow());
    QCOMPARE(m_area->activeSubWindow()->widget(), crp.previewWindow());
    QCOMPARE(m_area->subWindowList(QMdiArea::StackingOrder).last()->widget(), crp.previewWindow());
}

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
