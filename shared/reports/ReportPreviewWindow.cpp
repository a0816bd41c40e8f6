#include "ReportPreviewWindow.h"
#include "ui_ReportPreviewWindow.h"

#include "MessageBox.h"
#include "ReportCodes.h"
#include "ReportEngine.h"

#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QWheelEvent>

ReportPreviewWindow::ReportPreviewWindow(std::unique_ptr<RenderedReport> report, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::ReportPreviewWindow>()), m_report(std::move(report)) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_report->title());
    ui->scrollArea->setBackgroundRole(QPalette::Dark);
    ui->scrollArea->viewport()->installEventFilter(this);
    ui->pageView->installEventFilter(this);
    connect(ui->cmdFirst, &QPushButton::clicked, this, &ReportPreviewWindow::cmdFirst_Click);
    connect(ui->cmdPrev, &QPushButton::clicked, this, &ReportPreviewWindow::cmdPrev_Click);
    connect(ui->cmdNext, &QPushButton::clicked, this, &ReportPreviewWindow::cmdNext_Click);
    connect(ui->cmdLast, &QPushButton::clicked, this, &ReportPreviewWindow::cmdLast_Click);
    connect(ui->cboZoom, &QComboBox::currentIndexChanged, this, &ReportPreviewWindow::cboZoom_Change);
    connect(ui->cmdPrint, &QPushButton::clicked, this, &ReportPreviewWindow::cmdPrint_Click);
    connect(ui->cmdExport, &QPushButton::clicked, this, &ReportPreviewWindow::cmdExport_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &ReportPreviewWindow::cmdCancel_Click);
    // Esc closes the preview as it closes a dialog, wherever in the preview the focus is.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &ReportPreviewWindow::cmdCancel_Click);

    // The first page is shown as soon as it is laid out; the rest is laid out in slices
    // between the user's clicks, so a long report never freezes the program.
    m_layoutTimer.setInterval(0);
    connect(&m_layoutTimer, &QTimer::timeout, this, &ReportPreviewWindow::layOutSome);
    m_report->layOutFor(100); // a short report is laid out whole at once
    while (!m_report->isLaidOut() && m_report->pagesReady() < 1)
        m_report->layOutFor(50);
    if (!m_report->isLaidOut())
        m_layoutTimer.start();
    showPage(0);
}

ReportPreviewWindow::~ReportPreviewWindow() = default;

bool ReportPreviewWindow::isLaidOut() const {
    return m_report->isLaidOut();
}

void ReportPreviewWindow::layOutSome() {
    // Page one goes on the screen before anything else is laid out.
    if (!m_pageDrawn && ui->pageView->isVisible())
        return;
    const int before = m_report->pagesReady();
    if (m_report->layOutFor(40)) {
        m_layoutTimer.stop();
        showPage(m_page); // the page number at the foot now gives the count
        return;
    }
    if (m_report->pagesReady() != before)
        updatePaging();
}

void ReportPreviewWindow::updatePaging() {
    const bool done = m_report->isLaidOut();
    const int ready = qMax(1, m_report->pagesReady());
    const bool atFirst = m_page == 0;
    const bool atLast = m_page >= ready - 1;
    ui->cmdFirst->setEnabled(!atFirst);
    ui->cmdPrev->setEnabled(!atFirst);
    ui->cmdNext->setEnabled(!atLast);
    ui->cmdLast->setEnabled(done && !atLast);
    ui->lblPage->setText(done ? QStringLiteral("Page %1 of %2").arg(m_page + 1).arg(m_report->pageCount())
                              : QStringLiteral("Page %1 of %2+").arg(m_page + 1).arg(ready));
    ui->prgLayout->setVisible(!done);
    ui->cmdCancel->setVisible(!done);
    ui->prgLayout->setValue(qRound(m_report->layoutProgress() * 100));
    if (const QString failure = m_report->readFailure(); !failure.isEmpty() && !m_toldReadFailure) {
        m_toldReadFailure = true;
        ShowMessage(QStringLiteral("The rest of this report could not be read from the database, so it ends "
                                   "with the pages read before that.\n\n%1")
                        .arg(failure),
                    QMessageBox::Warning, QMessageBox::Ok, windowTitle());
    }
    if (done && m_report->pageLimitReached() && !m_toldPageLimit) {
        m_toldPageLimit = true;
        const QString pages = QLocale().toString(RenderedReport::MaxPages);
        ShowMessage(QStringLiteral("This report runs to more than %1 pages. Only its first %1 pages are shown, "
                                   "printed and saved; choose fewer records to see the rest.")
                        .arg(pages),
                    QMessageBox::Warning, QMessageBox::Ok, windowTitle());
    }
}

void ReportPreviewWindow::showPage(int page) {
    const int last = m_report->isLaidOut() ? m_report->pageCount() - 1 : qMax(0, m_report->pagesReady() - 1);
    m_page = qBound(0, page, last);
    updatePaging();
    render();
}

double ReportPreviewWindow::zoomScale() const {
    if (ui->cboZoom->currentIndex() <= 0) {
        // Fit the page across the view, leaving room for the scroll bar it will need.
        const int room = ui->scrollArea->width() - 2 * ui->scrollArea->frameWidth() -
                         ui->scrollArea->verticalScrollBar()->sizeHint().width() - 2 * ui->pageView->margin();
        return qMax(0.1, room / m_report->pageSize().width());
    }
    const int percent = ui->cboZoom->currentText().remove(QLatin1Char('%')).toInt();
    return percent / 100.0 * logicalDpiX() / RenderedReport::LayoutDpi;
}

void ReportPreviewWindow::render() {
    const double ratio = devicePixelRatioF();
    QImage image = m_report->pageImage(m_page, zoomScale() * ratio);
    image.setDevicePixelRatio(ratio);
    ui->pageView->setPixmap(QPixmap::fromImage(image));
}

void ReportPreviewWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (ui->cboZoom->currentIndex() <= 0)
        render();
}

void ReportPreviewWindow::cmdFirst_Click() {
    showPage(0);
}

void ReportPreviewWindow::cmdPrev_Click() {
    showPage(m_page - 1);
}

void ReportPreviewWindow::cmdNext_Click() {
    showPage(m_page + 1);
}

void ReportPreviewWindow::cmdLast_Click() {
    if (finishLayout())
        showPage(m_report->pageCount() - 1);
}

void ReportPreviewWindow::cmdCancel_Click() {
    m_layoutTimer.stop();
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

bool ReportPreviewWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui->pageView && event->type() == QEvent::Paint)
        m_pageDrawn = true;
    // Scrolling on past the end of a page turns to the next one, and back past its top to
    // the one before, as paper is read.
    if (watched == ui->scrollArea->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        QScrollBar *bar = ui->scrollArea->verticalScrollBar();
        const int delta = wheel->angleDelta().y();
        if (delta < 0 && bar->value() >= bar->maximum() && ui->cmdNext->isEnabled()) {
            showPage(m_page + 1);
            bar->setValue(bar->minimum());
            return true;
        }
        if (delta > 0 && bar->value() <= bar->minimum() && ui->cmdPrev->isEnabled()) {
            showPage(m_page - 1);
            bar->setValue(bar->maximum());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool ReportPreviewWindow::finishLayout() {
    if (m_report->isLaidOut())
        return true;
    m_layoutTimer.stop();
    QProgressDialog dialog(QStringLiteral("Laying out the pages..."), QStringLiteral("Cancel"), 0, 100, this);
    dialog.setWindowTitle(windowTitle());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(300);
    while (!m_report->layOutFor(50)) {
        dialog.setValue(qRound(m_report->layoutProgress() * 100));
        if (dialog.wasCanceled()) {
            m_layoutTimer.start();
            updatePaging();
            return false;
        }
    }
    dialog.setValue(100);
    showPage(m_page);
    return true;
}

RenderedReport::Progress ReportPreviewWindow::progressTo(QProgressDialog &dialog) {
    return [&dialog](int done, int total) {
        dialog.setMaximum(total);
        dialog.setValue(done);
        return !dialog.wasCanceled();
    };
}

void ReportPreviewWindow::cboZoom_Change() {
    render();
}

void ReportPreviewWindow::cmdPrint_Click() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_report->pageLayout());
    printer.setDocName(windowTitle());
    if (!finishLayout())
        return;
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, m_report->pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    QProgressDialog progress(QStringLiteral("Printing..."), QStringLiteral("Cancel"), 0,
                             m_report->pageCount(), this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const int code = m_report->print(printer, progressTo(progress));
    progress.reset();
    if (code != ReportCode::Success && code != ReportCode::Cancelled)
        ShowCrystalError(code);
}

void ReportPreviewWindow::cmdExport_Click() {
    QString name = windowTitle().trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    if (!finishLayout())
        return;
    QDir folder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!folder.exists())
        folder = QDir::home();
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save as PDF"),
        folder.filePath(name.isEmpty() ? QStringLiteral("Report.pdf") : name + QStringLiteral(".pdf")),
        QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QProgressDialog progress(QStringLiteral("Saving as PDF..."), QStringLiteral("Cancel"), 0,
                             m_report->pageCount(), this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const int code = m_report->writePdf(path, progressTo(progress));
    progress.reset();
    if (code != ReportCode::Success && code != ReportCode::Cancelled)
        ShowCrystalError(code);
}
