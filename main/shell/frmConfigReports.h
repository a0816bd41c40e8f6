#pragma once

#include "ConfigReportsWindow.h"

// The office's report catalogue window: the reports of one report type (every module that begins
// with it), with tick boxes, a read-only grid and the office's wording and help.
// Stands on ConfigReportsWindow, the report set-up the crib shows as well, in the office's look.
class frmConfigReports : public ConfigReportsWindow {
    Q_OBJECT
public:
    explicit frmConfigReports(QWidget *parent = nullptr);
};
