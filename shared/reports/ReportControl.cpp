#include "ReportControl.h"

#include "Globals.h"
#include "ReportEngine.h"
#include "ReportPreviewWindow.h"
#include "WindowRegistry.h"

#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
// The workspace of the window the preview belongs to, if it has one.
QMdiArea *workspaceOf(QWidget *parent) {
    QMdiArea *registered = WindowRegistry::instance().mdiArea();
    if (registered && (!parent || registered->window() == parent))
        return registered;
    if (!parent)
        return nullptr;
    if (auto *area = qobject_cast<QMdiArea *>(parent))
        return area;
    if (auto *main = qobject_cast<QMainWindow *>(parent))
        if (auto *area = qobject_cast<QMdiArea *>(main->centralWidget()))
            return area;
    return parent->findChild<QMdiArea *>();
}
// The size and place asked for are worked out from the main window's outer size, while
// the workspace is smaller by the menus and toolbar: the preview is kept wholly inside it.
QRect insideWorkspace(QRect geometry, const QRect &workspace) {
    geometry.setSize(geometry.size().boundedTo(workspace.size()));
    if (geometry.right() > workspace.right())
        geometry.moveRight(workspace.right());
    if (geometry.bottom() > workspace.bottom())
        geometry.moveBottom(workspace.bottom());
    if (geometry.left() < workspace.left())
        geometry.moveLeft(workspace.left());
    if (geometry.top() < workspace.top())
        geometry.moveTop(workspace.top());
    return geometry;
}
} // namespace

ReportPreviewWindow *ReportControl::previewWindow() const {
    return m_preview;
}

int ReportControl::PrintReport() {
    LastErrorNumber = ReportCode::Success;
    LastErrorString.clear();

    // The control is given a full path; only a file of the program folder is accepted,
    // which LoadReport checks on the name that is left.
    QString fileName = ReportFileName;
    const QString folder = QDir::cleanPath(ProgramFolder) + QLatin1Char('/');
    if (fileName.startsWith(folder))
        fileName = fileName.mid(folder.size());

    ReportRun run = RunReport(fileName, SelectionFormula);
    if (auto *error = std::get_if<ReportError>(&run)) {
        LastErrorNumber = error->code;
        LastErrorString = error->detail;
        qWarning("Report %s: %d %s", qPrintable(ReportFileName), error->code, qPrintable(error->detail));
        return error->code;
    }

    auto report = std::move(std::get<std::unique_ptr<RenderedReport>>(run));
    const QString caption = WindowTitle.isEmpty() ? report->title() : WindowTitle;
    auto *window = new ReportPreviewWindow(std::move(report));
    window->setWindowTitle(caption);
    const QRect geometry(WindowLeft, WindowTop, WindowWidth, WindowHeight);

    if (QMdiArea *area = workspaceOf(WindowParent)) {
        QMdiSubWindow *frame = area->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        if (geometry.isValid())
            frame->setGeometry(insideWorkspace(geometry, area->viewport()->rect()));
        frame->show();
        area->setActiveSubWindow(frame);
        // The keyboard focus goes with it. While the main window is not active (a dialog over it
        // has just closed) the workspace remembers the focus of the window the request came from,
        // and the activation that follows would bring that window back over the preview.
        window->setFocus(Qt::OtherFocusReason);
    } else {
        window->setParent(WindowParent, Qt::Window);
        if (geometry.isValid())
            window->setGeometry(geometry);
        window->show();
    }
    m_preview = window;
    return ReportCode::Success;
}
