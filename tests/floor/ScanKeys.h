#pragma once

#include "ScanningWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <QtTest>

// What a barcode scanner types, as the terminal's windows get it: the characters of a code and then
// Return. A scanned command runs from the event loop once its scan has ended.

namespace Barcode {

// Lets the command of the target's ended scan run (the target is a scanning window or one of its
// controls). Only that window's queued calls are delivered: windows closed meanwhile stay until the test
// lets them go, and what the test queued itself (a dialog's answer) waits for the loop it is meant for.
inline void runScannedCommand(QWidget *target) {
    for (QWidget *widget = target; widget; widget = widget->parentWidget()) {
        if (auto *window = qobject_cast<ScanningWindow *>(widget)) {
            QCoreApplication::sendPostedEvents(window, QEvent::MetaCall);
            return;
        }
    }
}

// Types a scan into the target key by key as QTest does, each key delivered before the next, and lets
// its command run.
inline void typeScan(QWidget *target, const QString &code) {
    QTest::keyClicks(target, code);
    QTest::keyClick(target, Qt::Key_Return);
    runScannedCommand(target);
}

// How a burst reaches the terminal.
enum class Burst {
    Whole,           // every key is queued before the event loop turns
    TurnBeforeReturn // the loop turns once between the code's characters and the Return
};

// Queues a scan's key presses and releases for the target, as a scanner's burst waits in the event
// queue, then lets the event loop deliver them and run what they start. Closed windows go (hold
// QPointers).
inline void postScan(QWidget *target, const QString &code, Burst burst = Burst::Whole) {
    const auto post = [target](int key, const QString &text) {
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    };
    for (const QChar c : code)
        post(int(c.toUpper().unicode()), QString(c)); // Qt's key codes of ASCII are its capitals
    if (burst == Burst::TurnBeforeReturn)
        QCoreApplication::sendPostedEvents();
    post(Qt::Key_Return, QStringLiteral("\r"));
    // Each turn delivers what the one before queued: the keys, then the command of the scan, then
    // what the command queued in its turn.
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::sendPostedEvents();
}

} // namespace Barcode
