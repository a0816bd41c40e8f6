#include "ReportPreview.h"

#include "Globals.h"
#include "MessageBox.h"
#include "ReportCodes.h"
#include "ReportControl.h"
#include "WaitCursor.h"
#include "WindowRegistry.h"

#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QSqlQuery>
#include <cmath>
#include <exception>

QString FindDefaultReport(const QString &module) {
    QSqlQuery q(MainDatabase());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT FileName FROM Reports WHERE Module = ? AND \"default\" <> 0 ORDER BY ID LIMIT 1"));
    q.addBindValue(module);
    if (q.exec() && q.next()) {
        const QString fileName = q.value(0).toString();
        if (!fileName.trimmed().isEmpty())
            return fileName;
    }
    ShowMessage(
        QStringLiteral("You do not have a Default Report specified for this Module or the Default Report is "
                       "missing!"),
        QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("No Default Report"));
    return {};
}

void PreviewDefaultReport(ReportControl &crp1, const QString &module, const QString &formula,
                          const QString &title) {
    const QString fileName = FindDefaultReport(module);
    if (fileName.isEmpty())
        return;
    // The formula is set every time, the empty one too, so an earlier preview of one record
    // never narrows a later one of all.
    PreviewReport(crp1, fileName, formula, title);
}

QRect PreviewWindowGeometry(const QSize &mainWindow, double widthFactor, double heightFactor) {
    const int W = mainWindow.width();
    const int H = mainWindow.height();
    // The control keeps its width and height as 16-bit numbers; what it keeps is what
    // the position is worked out from.
    const qint16 height = qint16(int(H * heightFactor));
    const qint16 width = qint16(int(W * widthFactor));
    // nearbyint rounds halves to the even neighbour, as the placement has always been worked out.
    const int top = int(std::nearbyint(((H - height) / 2) * 0.65));
    const int left = (W - width) / 2;
    return QRect(left, top, width, height);
}

void PreviewReport(ReportControl &crp, const QString &fileName, const QString &formula,
                   const QString &title) {
    WaitCursor wait;
    crp.ReportFileName = QDir::cleanPath(ProgramFolder) + QLatin1Char('/') + fileName;
    crp.SelectionFormula = formula;
    crp.WindowTitle = title;

    QWidget *main = nullptr;
    if (QMdiArea *area = WindowRegistry::instance().mdiArea())
        main = area->window();
    QSize size;
    if (main)
        size = main->frameGeometry().size();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = screen->availableSize();
    const QRect geometry = PreviewWindowGeometry(size, ReportWidthFactor, ReportHeightFactor);
    crp.WindowHeight = qint16(geometry.height());
    crp.WindowWidth = qint16(geometry.width());
    crp.WindowTop = geometry.top();
    crp.WindowLeft = geometry.left();
    crp.WindowParent = main;

    // A run that breaks down without a result code is told too, never passed over.
    int code = 0;
    QString failure;
    try {
        code = crp.PrintReport();
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown failure");
    }
    wait.restore();
    if (!failure.isEmpty()) {
        qWarning("Report %s failed: %s", qPrintable(crp.ReportFileName), qPrintable(failure));
        ShowMessage(QStringLiteral("The report %1 could not be run: %2").arg(fileName, failure),
                    QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Report Error"));
    } else if (code != 0) {
        ShowCrystalError(code);
    }
}
