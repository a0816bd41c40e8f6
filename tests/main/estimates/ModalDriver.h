#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

// Runs `act` on the dialog of that class once it is shown modally, and closes it should `act`
// leave it open (a failed comparison does), so that a failing test cannot hang; any other modal
// window fails the test.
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

template <class W = QWidget> W *child(const QWidget *window, const char *name) {
    auto *w = window->findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}
