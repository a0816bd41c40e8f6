#include "EstimatePrinting.h"

#include "ReportPreview.h"

#include <QCursor>
#include <QGuiApplication>

QString EstimateReportFormula(qint64 estNo) {
    return QStringLiteral("{Estimate.Estno} = %1").arg(estNo);
}

QString EstimateBomFormula(qint64 estNo) {
    return QStringLiteral("{estimate.estNo} = %1").arg(estNo);
}

void PrintEstimateShown(ReportControl &crp1, qint64 estNo) {
    PreviewDefaultReport(crp1, kEstimateReportModule, EstimateReportFormula(estNo),
                         QStringLiteral("Estimate Report"));
}

void PrintEstimateBom(ReportControl &crp1, qint64 estNo) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    PreviewReport(crp1, kEstimateBomReport, EstimateBomFormula(estNo), QStringLiteral("Estimate BOM Report"));
    QGuiApplication::restoreOverrideCursor();
}
