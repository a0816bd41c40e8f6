#pragma once

#include "ConfigReportsWindow.h"

namespace Crib {

// The crib's report set-up (Reports > Configure Reports): the reports of one crib module at a time,
// with Yes/No cells, names and descriptions edited in place and the crib's wording.
// Stands on ConfigReportsWindow, the report set-up the office shows as well, in the crib's look.
class frmConfigReports : public ConfigReportsWindow {
    Q_OBJECT
public:
    explicit frmConfigReports(QWidget *parent = nullptr);
};

// Opens the set-up in the main window's workspace, or brings it forward.
frmConfigReports *ShowConfigReports();

} // namespace Crib
