#pragma once

#include "Grid.h"
#include "RecordTarget.h"

#include <QAnyStringView>
#include <QApplication>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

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
// Names come as literals or as strings, whichever the test has at hand.
template <class T = QWidget> T *child(const QWidget *window, QAnyStringView name) {
    const QString text = name.toString();
    auto *found = window ? window->findChild<T *>(text) : nullptr;
    if (!found)
        qFatal("no control %s", qPrintable(text));
    return found;
}

// The controls most tests drive, each found by name like child(): a button to click (push, tool,
// check or radio button), the push button itself to look at, a line edit, a check box, a combo
// box, a grid, and the text a label shows.
void click(const QWidget *window, QAnyStringView name);
QPushButton *button(const QWidget *window, QAnyStringView name);
QLineEdit *box(const QWidget *window, QAnyStringView name);
QCheckBox *checkBox(const QWidget *window, QAnyStringView name);
QComboBox *combo(const QWidget *window, QAnyStringView name);
Grid *grid(const QWidget *window, QAnyStringView name);
QString label(const QWidget *window, QAnyStringView name);

// Makes the entry of that text current in a combo box; a missing entry fails the test.
void choose(QComboBox *box, const QString &text);
// Picks the entry as a user does, so that the box also reports it activated; a missing entry stops
// the test program.
void pick(QComboBox *box, const QString &text);

// The texts of one column of a grid, top to bottom.
QStringList gridColumn(const Grid *grid, int column);
// The same of a tree list's top-level rows.
QStringList treeColumn(const QTreeWidget *list, int column = 0);
// The entries of a combo box and of a list, in their order.
QStringList comboTexts(const QComboBox *box);
QStringList listTexts(const QListWidget *list);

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

// Acts on the modal dialog of that class once it is in front, however many other modal windows come
// and go first; gives up (closing what is in front) after a few hundred looks.
template <class Dialog> void whenModal(const std::function<void(Dialog *)> &act, int looks = 300) {
    QTimer::singleShot(5, [act, looks] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (looks > 0)
                whenModal<Dialog>(act, looks - 1);
            else if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        act(dialog);
        if (dialog->isVisible())
            dialog->close();
    });
}
