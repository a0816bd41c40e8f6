#include "ReportPreviewWindow.h"
#include "ui_ReportPreviewWindow.h"

#include "ReportCodes.h"
#include "ReportEngine.h"
#include "ReportPreview.h"
#include "WaitCursor.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStandardPaths>

ReportPreviewWindow::ReportPreviewWindow(std::unique_ptr<RenderedReport> report, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::ReportPreviewWindow>()), m_report(std::move(report)) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_report->title());
    ui->scrollArea->setBackgroundRole(QPalette::Dark);
    connect(ui->cmdFirst, &QPushButton::clicked, this, &ReportPreviewWindow::cmdFirst_Click);
    connect(ui->cmdPrev, &QPushButton::clicked, this, &ReportPreviewWindow::cmdPrev_Click);
    connect(ui->cmdNext, &QPushButton::clicked, this, &ReportPreviewWindow::cmdNext_Click);
    connect(ui->cmdLast, &QPushButton::clicked, this, &ReportPreviewWindow::cmdLast_Click);
    connect(ui->cboZoom, &QComboBox::currentIndexChanged, this, &ReportPreviewWindow::cboZoom_Change);
    connect(ui->cmdPrint, &QPushButton::clicked, this, &ReportPreviewWindow::cmdPrint_Click);
    connect(ui->cmdExport, &QPushButton::clicked, this, &ReportPreviewWindow::cmdExport_Click);
    showPage(0);
}

ReportPreviewWindow::~ReportPreviewWindow() = default;

void ReportPreviewWindow::showPage(int page) {
    m_page = qBound(0, page, m_report->pageCount() - 1);
    const bool atFirst = m_page == 0;
    const bool atLast = m_page == m_report->pageCount() - 1;
    ui->cmdFirst->setEnabled(!atFirst);
    ui->cmdPrev->setEnabled(!atFirst);
    ui->cmdNext->setEnabled(!atLast);
    ui->cmdLast->setEnabled(!atLast);
    ui->lblPage->setText(QStringLiteral("Page %1 of %2").arg(m_page + 1).arg(m_report->pageCount()));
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
    showPage(m_report->pageCount() - 1);
}

void ReportPreviewWindow::cboZoom_Change() {
    render();
}

void ReportPreviewWindow::cmdPrint_Click() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_report->pageLayout());
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, m_report->pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    WaitCursor wait;
    const int code = m_report->print(printer);
    wait.restore();
    if (code != ReportCode::Success)
        ShowCrystalError(code);
}

void ReportPreviewWindow::cmdExport_Click() {
    QString name = windowTitle().trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save as PDF"),
        folder.filePath(name.isEmpty() ? QStringLiteral("Report.pdf") : name + QStringLiteral(".pdf")),
        QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    WaitCursor wait;
    const int code = m_report->writePdf(path);
    wait.restore();
    if (code != ReportCode::Success)
        ShowCrystalError(code);
}
