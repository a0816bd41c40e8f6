#include "JobPrinting.h"

#include "CodedValues.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ReportPreview.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSqlQuery>

QString JobReportFormula(qint64 jobNo) {
    return QStringLiteral("{Job.JobNo} = %1").arg(jobNo);
}

QString JobTravelerFormula(qint64 jobNo) {
    return QStringLiteral("{Job.jobno} = %1").arg(jobNo);
}

qint64 ShownJobNumber(const QString &label) {
    bool ok = false;
    const qint64 number = label.trimmed().toLongLong(&ok);
    return ok && number > 0 ? number : 0;
}

QString FindTravelerReport(bool withNotes) {
    const QString file = QLatin1String(withNotes ? ReportFile::JobTravelerNotes : ReportFile::JobTraveler);
    QSqlQuery q(MainDatabase());
    q.setForwardOnly(true);
    // The catalogue is typed by hand in Report Setup: the file name's case is the user's.
    q.prepare(QStringLiteral(
        "SELECT FileName FROM Reports WHERE Module = ? AND lower(FileName) = lower(?) ORDER BY ID"));
    q.addBindValue(kJobReportModule);
    q.addBindValue(file);
    if (q.exec() && q.next())
        return q.value(0).toString().trimmed();
    return {};
}

void PrintJobShown(ReportControl &crp1, qint64 jobNo) {
    PreviewDefaultReport(crp1, kJobReportModule, JobReportFormula(jobNo), QStringLiteral("Job Report"));
}

void PrintJobBom(ReportControl &crp1, qint64 jobNo) {
    PreviewReport(crp1, kJobBomReport, JobReportFormula(jobNo), QStringLiteral("Job BOM Report"));
}

void PrintJobTraveler(ReportControl &crp1, qint64 jobNo, bool withNotes) {
    if (jobNo <= 0)
        return;
    const QString file = FindTravelerReport(withNotes);
    if (file.isEmpty()) {
        ShowMessage(QStringLiteral("The Job Traveler Report is missing!"), QMessageBox::Critical,
                    QMessageBox::Ok, QStringLiteral("No Job Traveler Report"));
        return;
    }
    PreviewReport(crp1, file, JobTravelerFormula(jobNo), QStringLiteral("Traveler Report"));
}
