#pragma once

#include <QPointer>
#include <QWidget>

namespace Barcode {

// The commands of a window that are under way. A command that waits for a prompt or another window
// runs an event loop of its own, in which the window's idle timer (or another window) may ask the
// window to close; closing it then would pull it from under the command. The close is kept until
// the last command under way has returned, and carried out then.
class CommandsUnderWay {
public:
    // One command under way, from its construction to its end.
    class Scope {
    public:
        Scope(CommandsUnderWay &commands, QWidget *window) : m_commands(&commands), m_window(window) {
            ++m_commands->m_count;
        }
        ~Scope() {
            if (!m_window)
                return; // the window went, and its commands with it
            if (--m_commands->m_count == 0 && m_commands->m_closePending) {
                m_commands->m_closePending = false;
                m_window->close();
            }
        }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        CommandsUnderWay *m_commands;
        QPointer<QWidget> m_window;
    };

    bool underWay() const { return m_count > 0; }
    // True when the window may close now; otherwise the close is kept for the end of the commands.
    bool mayCloseNow() {
        if (m_count == 0)
            return true;
        m_closePending = true;
        return false;
    }

private:
    int m_count = 0;
    bool m_closePending = false;
};

} // namespace Barcode
