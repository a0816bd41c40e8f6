#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include "ReportCodes.h" // ShowCrystalError

class ReportControl;

// The three steps every printing window of the office program takes.

// The FileName of the first Reports row (by ID) of the module that is marked Default.
// Without one it says so ("No Default Report") and gives an empty name; the caller stops.
QString FindDefaultReport(const QString &module);

// Sets the control to the report file of the program folder, the formula and the title,
// sizes the preview from the main window, runs the report and shows a failure's code.
void PreviewReport(ReportControl &crp, const QString &fileName, const QString &formula, const QString &title);

// Previews the module's default report (FindDefaultReport) in the window's report control, with
// the formula (empty: every record) and the title. Without a default report it says so and nothing
// runs; the engine's failures show their result code.
void PreviewDefaultReport(ReportControl &crp1, const QString &module, const QString &formula,
                          const QString &title);

// Where a preview goes in a main window of the given outer size: widthFactor and
// heightFactor of its size, centred across and placed at 65 % of the centred position
// down, nearer the top. 1024 x 768 with 0.8 gives 819 x 614 at left 102, top 50.
QRect PreviewWindowGeometry(const QSize &mainWindow, double widthFactor, double heightFactor);
