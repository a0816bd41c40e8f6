// A laid-out report drawn onto something of its own: an image, a printer, a PDF file.
#include "ReportEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

QImage RenderedReport::pageImage(int page, double scale) const {
    const QSizeF size = pageSize() * scale;
    QImage image(qMax(1, qCeil(size.width())), qMax(1, qCeil(size.height())), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, page, QRectF(QPointF(0, 0), size));
    return image;
}

int RenderedReport::print(QPrinter &printer, const Progress &progress) const {
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty())
        return ReportCode::NoDefaultPrinter;
    const int pages = pageCount();
    printer.setFullPage(true);
    printer.setDocName(m_title);
    QPainter painter;
    if (!painter.begin(&printer))
        return printer.outputFormat() == QPrinter::PdfFormat ? ReportCode::FileIoError
                                                             : ReportCode::InvalidPrinter;

    int from = 1;
    int to = pages;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qMax(from, printer.fromPage());
        to = qMin(to, printer.toPage());
    }
    // A report laid out for another paper keeps its proportions and sits at the top left.
    const QSizeF size = pageSize();
    const double scale = qMin(printer.width() / size.width(), printer.height() / size.height());
    for (int page = from; page <= to; ++page) {
        if (progress && !progress(page - from, to - from + 1)) {
            printer.abort();
            painter.end();
            return ReportCode::Cancelled;
        }
        if (page > from)
            printer.newPage();
        paintPage(painter, page - 1, QRectF(QPointF(0, 0), size * scale));
    }
    return painter.end() ? ReportCode::Success : ReportCode::InvalidPrinter;
}

int RenderedReport::writePdf(const QString &path, const Progress &progress) const {
    const int pages = pageCount();
    // Written beside the target and renamed when complete, so a cancelled or failed PDF
    // never leaves half a file under the name the user chose.
    const QString partial = path + QStringLiteral(".part");
    int code = ReportCode::Success;
    {
        QPdfWriter writer(partial);
        writer.setResolution(300);
        writer.setTitle(m_title);
        writer.setCreator(QStringLiteral("Tavex"));
        // The report's own margins are part of each page, so the PDF page has none of its own.
        writer.setPageLayout(QPageLayout(m_pageLayout.pageSize(), m_pageLayout.orientation(), QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer))
            return ReportCode::FileIoError;
        for (int page = 0; page < pages; ++page) {
            if (progress && !progress(page, pages)) {
                code = ReportCode::Cancelled;
                break;
            }
            if (page > 0)
                writer.newPage();
            paintPage(painter, page, QRectF(0, 0, writer.width(), writer.height()));
        }
        if (!painter.end() && code == ReportCode::Success)
            code = ReportCode::FileIoError;
    }
    if (code == ReportCode::Success && QFileInfo(partial).size() == 0)
        code = ReportCode::FileIoError;
    if (code == ReportCode::Success) {
        QFile::remove(path);
        if (!QFile::rename(partial, path))
            code = ReportCode::FileIoError;
    }
    if (code != ReportCode::Success)
        QFile::remove(partial);
    return code;
}
