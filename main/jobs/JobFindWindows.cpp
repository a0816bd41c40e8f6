#include "JobsWindows.h"

#include "RecordTarget.h"
#include "WindowCatalogue.h"
#include "frmJob.h"
#include "frmJobFind.h"
#include "frmJobShip.h"

namespace {
// The job window a button of it asked from, or the one the catalogue opens.
QWidget *jobWindow(QWidget *parent) {
    if (AsRecordTarget(parent))
        return parent;
    return OpenWindow(QStringLiteral("frmJob"), parent);
}

void addJobDialog(WindowCatalogue &catalogue, const QString &name, WindowCatalogue::Runner run) {
    // Guarded as the job window is, without a menu item of their own.
    WindowCatalogue::Entry entry;
    entry.name = name;
    entry.right = QStringLiteral("mnuFileJob");
    entry.run = std::move(run);
    catalogue.add(entry);
}
} // namespace

void RegisterJobFindWindows(WindowCatalogue &catalogue) {
    // "&Goto Job" of the job window.
    addJobDialog(catalogue, QStringLiteral("frmJobFind"), [](QWidget *parent) {
        if (auto *job = qobject_cast<frmJob *>(jobWindow(parent)))
            GotoJobNumber(job, job->listsActiveOnly());
    });
    // "G&oto Part" of the job window.
    addJobDialog(catalogue, QStringLiteral("frmJobFound"), [](QWidget *parent) {
        if (auto *job = qobject_cast<frmJob *>(jobWindow(parent)))
            GotoJobPart(job, job->listsActiveOnly());
    });
    // "Shipping History" of the job window: the shipments of the job it shows.
    addJobDialog(catalogue, QStringLiteral("frmJobShip"), [](QWidget *parent) {
        auto *job = qobject_cast<frmJob *>(jobWindow(parent));
        if (!job || job->currentKey() <= 0)
            return;
        frmJobShip history(job);
        history.startUp(job->currentKey(), job->entry().shipped);
    });
}
