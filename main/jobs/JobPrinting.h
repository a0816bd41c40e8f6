#pragma once

#include <QString>
#include <QtGlobal>

class ReportControl;

// The job window's printing: each preview shows one job, chosen by its number, in a window of its
// own over the main window; none writes to the database.

// The module whose default report "Quick &Report Shown" prints, and whose catalogue rows name the
// travelers.
inline const QString kJobReportModule = QStringLiteral("Jobs");
// The bill of materials' fixed report file, not looked up in the catalogue.
inline const QString kJobBomReport = QStringLiteral("job_bom.rpt");

// "{Job.JobNo} = 57", the formula of the quick report and the bill of materials.
QString JobReportFormula(qint64 jobNo);
// "{Job.jobno} = 57", the traveler's formula.
QString JobTravelerFormula(qint64 jobNo);

// The job number a window's label shows ("57"), or 0 for anything that is no job yet ("New", empty).
qint64 ShownJobNumber(const QString &label);

// The traveler's file as the catalogue holds it, from the Jobs rows naming Job_Traveler.rpt (or
// Job_Traveler_Notes.rpt with notes), the name compared without regard to case; empty when there
// is none.
QString FindTravelerReport(bool withNotes);

// "Quick &Report Shown": the module's default report, titled "Job Report". Without a default
// report the "No Default Report" message, and nothing runs.
void PrintJobShown(ReportControl &crp1, qint64 jobNo);
// "Print BOM": job_bom.rpt, titled "Job BOM Report".
void PrintJobBom(ReportControl &crp1, qint64 jobNo);
// The main window's "Traveler" and "Traveler with Notes", titled "Traveler Report". Without its
// catalogue row: "The Job Traveler Report is missing!", and nothing runs. A job number of 0 (no
// job shown) does nothing.
void PrintJobTraveler(ReportControl &crp1, qint64 jobNo, bool withNotes);
