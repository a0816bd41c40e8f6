#include "ScheduleWindows.h"

#include "QueryWindows.h"
#include "ScheduleQueryWindows.h"
#include "WindowCatalogue.h"
#include "frmSchedule.h"
#include "frmScheduleView.h"

void RegisterScheduleWindows(WindowCatalogue &catalogue) {
    // Without a customer with an unshipped job, or beside a job window that is not browsing, the
    // window says why and stays shut.
    catalogue.addWindow(QStringLiteral("frmSchedule"), QStringLiteral("mnuSchedule"), []() -> QWidget * {
        return frmSchedule::refuseToOpen() ? nullptr : new frmSchedule;
    });
    // The entry dialogs run from the schedule window, which makes them itself for its row and bar.
    catalogue.addDialog(QStringLiteral("frmScheduleAdd"), QString(), [](QWidget *) {});
    catalogue.addDialog(QStringLiteral("frmScheduleEdit"), QString(), [](QWidget *) {});
    // The viewer is opened from the schedule window, under the same right, without a menu item.
    WindowCatalogue::Entry viewer;
    viewer.name = QStringLiteral("frmScheduleView");
    viewer.right = QStringLiteral("mnuSchedule");
    viewer.create = []() -> QWidget * { return new frmScheduleView; };
    catalogue.add(viewer);
    // The schedule query and its results, opened from the schedule window under the same right.
    AddQueryPair<frmScheduleQuery, frmScheduleQResults>(catalogue, ScheduleQuery());
}
