#pragma once

#include <QRect>
#include <QSize>
#include <Qt>

class QWidget;

// Most dialogs open centred on the screen; child and login windows over the main window.
void CentreOver(QWidget *window, const QRect &area);
void CentreOnScreen(QWidget *window);
// Over the main window while one shows, else on the screen.
void CentreOverMainWindow(QWidget *window);
// A child window opens in the middle of the main window's workspace: `window` is the widget a
// workspace frame holds; outside a workspace nothing moves.
void CentreInWorkspace(QWidget *window);
// A child window whose grids want more room than their layout asks for opens at `wanted` (its
// frame included), never larger than the workspace, and centred in it.
void OpenInWorkspace(QWidget *window, const QSize &wanted);
// A child window opens in the middle of the workspace the first time it shows, and not again when
// it shows after being hidden; with fit, also never larger than the workspace (what does not fit
// scrolls inside the window). Called once, from the window's constructor.
void CentreInWorkspaceWhenFirstShown(QWidget *window, bool fit = false);

// The flags of a dialog that keeps its size: a caption with a close button, and no
// maximise or minimise button.
Qt::WindowFlags FixedSizeDialogFlags();
// Gives `dialog` those flags and fixes its size at its present size, or at what its
// contents need when that is larger, so it cannot be resized or maximised.
void FixDialogSize(QWidget *dialog);
