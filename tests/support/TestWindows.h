#pragma once

#include "Grid.h"
#include "RecordTarget.h"

#include <QApplication>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

// Windows in tests: finding controls, acting on modal windows, standing in for record windows.

// Stands for a record window that found lists move: keeps the keys it was sent to.
class FakeRecordWindow : public QWidget, public RecordTarget {
    Q_OBJECT
public:
    bool goToRecord(qint64 key) override {
        keys << key;
        return true;
    }
    QList<qint64> keys;
};

// The control of that class and name in the window; the test program stops when there is none.
template <class T = QWidget> T *child(const QWidget *window, const QString &name) {
    auto *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// The texts of one column of a grid, top to bottom.
QStringList gridColumn(const Grid *grid, int column);

// Acts on the modal window of that class and name once its loop runs; a window the act leaves
// open is closed and the test fails, so that a failing test cannot hang.
template <class Window> void whenShown(const QString &name, const std::function<void(Window *)> &act) {
    QTimer::singleShot(0, [name, act] {
        auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
        if (!window || window->objectName() != name) {
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            QFAIL(qPrintable(name + QStringLiteral(" is not shown")));
        }
        QVERIFY(QTest::qWaitForWindowExposed(window));
        act(window);
        if (window->isVisible()) {
            window->close();
            QFAIL(qPrintable(name + QStringLiteral(" is still open")));
        }
    });
}

// Acts on the modal dialog of that class once its loop runs, and closes it should the act leave it
// open (a failed comparison does), so that a failing test cannot hang; any other modal window
// fails the test.
template <class Dialog> void whenShown(const std::function<void(Dialog *)> &act) {
    QTimer::singleShot(0, [act] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            act(dialog);
            if (dialog->isVisible())
                dialog->close();
            return;
        }
        if (QWidget *other = QApplication::activeModalWidget())
            other->close();
        QFAIL("the expected dialog is not shown");
    });
}
