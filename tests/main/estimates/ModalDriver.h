#pragma once

#include "TestWindows.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

// Fails the test, and closes it, should any window be shown modally: for calls that must return
// without showing one.
inline void noneShown(bool *shown) {
    QTimer::singleShot(0, [shown] {
        if (QWidget *other = QApplication::activeModalWidget()) {
            *shown = true;
            other->close();
        }
    });
}
