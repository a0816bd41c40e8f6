#pragma once

#include "TerminalScreens.h"

#include <QPointer>
#include <QString>

class QMainWindow;

namespace Barcode {

// The terminal's screens as they stand: a plain main window under the program's title, the hold
// messages in its status line for their seconds, and the scan prompt as an input box.
class StartupScreens : public TerminalScreens {
public:
    explicit StartupScreens(QString title);
    ~StartupScreens() override;

    QString scanCode(const QString &prompt, int waitSeconds, bool hidden) override;
    void showHoldMessage(const QString &text, int seconds) override;
    void closeHoldMessage() override;
    void beep() override;
    void hideSupervisorItems() override;
    QWidget *showMainWindow() override;
    void showBadgeScreen() override;

private:
    QString m_title;
    QPointer<QMainWindow> m_window;
};

} // namespace Barcode
