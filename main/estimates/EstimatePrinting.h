#pragma once

#include <QString>
#include <QtGlobal>

class ReportControl;

// The estimate window's two print buttons. Both preview one estimate, chosen by its number, in a
// window of their own over the main window; neither writes to the database.

// The module whose default report "Quick &Report Shown" prints.
inline const QString kEstimateReportModule = QStringLiteral("Estimates");
// The bill of materials' fixed report file.
inline const QString kEstimateBomReport = QStringLiteral("estimate_bom.rpt");

// The formulas that select the estimate: "{Estimate.Estno} = 57" and "{estimate.estNo} = 57".
QString EstimateReportFormula(qint64 estNo);
QString EstimateBomFormula(qint64 estNo);

// "Quick &Report Shown": the module's default report, titled "Estimate Report". Without a
// default report the "No Default Report" message, and nothing runs.
void PrintEstimateShown(ReportControl &crp1, qint64 estNo);
// "Print BOM": estimate_bom.rpt, titled "Estimate BOM Report", the hourglass shown meanwhile.
void PrintEstimateBom(ReportControl &crp1, qint64 estNo);
