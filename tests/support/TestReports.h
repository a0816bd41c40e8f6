#pragma once

// Running reports in tests. Header-only, so that only the test programs that include it link
// the report engine.

#include "ReportEngine.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <memory>
#include <variant>

// The report files this build ships, and one of them.
inline QString shippedReportFolder() {
    return sourcePath(QStringLiteral("reports"));
}

inline QString shippedReport(const QString &name) {
    return QDir(shippedReportFolder()).filePath(name);
}

// Copies a shipped report into a program folder under its own name.
inline bool installShippedReport(const QString &folder, const QString &name) {
    return QFile::copy(shippedReport(name), QDir(folder).filePath(name));
}

// The result code of a load or a run: ReportCode::Success, or the error's code.
inline int codeOf(const ReportLoad &load) {
    const auto *error = std::get_if<ReportError>(&load);
    return error ? error->code : ReportCode::Success;
}

inline int codeOf(const ReportRun &run) {
    const auto *error = std::get_if<ReportError>(&run);
    return error ? error->code : ReportCode::Success;
}

// A failed run's code and detail, for the message of a failed check; empty for a report.
inline QString detailOf(const ReportRun &run) {
    const auto *error = std::get_if<ReportError>(&run);
    return error ? QStringLiteral("%1 %2").arg(error->code).arg(error->detail) : QString();
}

// The report a run made; null when it failed.
inline RenderedReport *reportOf(const ReportRun &run) {
    const auto *report = std::get_if<std::unique_ptr<RenderedReport>>(&run);
    return report ? report->get() : nullptr;
}

// Parses a report file's text and runs it with the selection formula.
inline ReportRun runText(const QString &text, const QString &formula = QString()) {
    const ReportLoad load = ParseReport(text);
    if (const auto *error = std::get_if<ReportError>(&load))
        return *error;
    return RunReport(std::get<ReportDefinition>(load), formula);
}
