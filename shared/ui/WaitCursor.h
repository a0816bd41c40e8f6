#pragma once

#include <QGuiApplication>

// Shows the hourglass for as long as it lives, for openings and runs that keep the
// user waiting. Nested cursors stack, so an inner one does not end an outer one.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    // Ends the hourglass early, for example before a message box that waits for the user.
    void restore() {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
        m_active = false;
    }

private:
    bool m_active = true;
};
