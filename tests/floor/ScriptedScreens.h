#pragma once

#include "TerminalScreens.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace Barcode {

// A hold message as the screens were asked to show it.
struct Shown {
    QString text;
    int seconds = 0;
    bool beeped = false;
    bool operator==(const Shown &) const = default;
};

// The terminal's windows, scripted: scans are answered from a list ("ESC" once it is used up) and
// every prompt, hold message and window call is kept.
class ScriptedScreens : public TerminalScreens {
public:
    QStringList scans;
    struct Prompt {
        QString text;
        int wait = 0;
        bool hidden = false;
    };
    QList<Prompt> prompts;
    QList<Shown> messages;
    QStringList calls;
    int closes = 0;
    // Runs while a prompt stands, before it is answered (what the terminal does meanwhile).
    std::function<void(const QString &prompt)> whileAsking;

    QString scanCode(const QString &prompt, int waitSeconds, bool hidden) override {
        prompts.append({prompt, waitSeconds, hidden});
        if (whileAsking)
            whileAsking(prompt);
        return scans.isEmpty() ? QStringLiteral("ESC") : scans.takeFirst();
    }
    void showHoldMessage(const QString &text, int seconds) override {
        messages.append({text, seconds, m_beepPending});
        m_beepPending = false;
    }
    void closeHoldMessage() override { ++closes; }
    void beep() override { m_beepPending = true; }
    void hideSupervisorItems() override { calls.append(QStringLiteral("hideSupervisorItems")); }
    QWidget *showMainWindow() override {
        calls.append(QStringLiteral("showMainWindow"));
        return &m_window;
    }
    void showBadgeScreen() override { calls.append(QStringLiteral("showBadgeScreen")); }

private:
    bool m_beepPending = false;
    QWidget m_window;
};

} // namespace Barcode
