#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class ReportPreviewWindow;

// The report control a printing window holds (crp1 on record windows and the report
// picker, crpMain on result lists). It keeps what it was last asked for, as the callers
// set it member by member, and PrintReport runs that report into a preview window.
class ReportControl {
public:
    QString ReportFileName;   // the program folder, "/" and the report's file name
    QString SelectionFormula; // a record-selection formula; empty selects every record
    QString WindowTitle;      // the preview window's caption
    int WindowLeft = 0;       // pixels, within the parent's workspace
    int WindowTop = 0;
    qint16 WindowWidth = 0; // pixels; 0 leaves the size to the workspace
    qint16 WindowHeight = 0;
    QPointer<QWidget> WindowParent; // the main window: the preview opens in its workspace

    // What the last PrintReport failed with: its result code and, for the log, the cause
    // (the user is shown the code's own text).
    int LastErrorNumber = 0;
    QString LastErrorString;

    // Runs the report and opens it in a new preview window. Returns the result code, 0 for
    // success; on failure no window opens.
    int PrintReport();

    // The preview window of the last successful PrintReport, while it is open.
    ReportPreviewWindow *previewWindow() const;

private:
    QPointer<ReportPreviewWindow> m_preview;
};
