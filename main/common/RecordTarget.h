#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// What another window needs of a record window to move it: go to the record of a key. A record
// window class derives from it beside QWidget, so that a window opened by its name through the
// window catalogue can be moved without linking its library.
class RecordTarget {
public:
    virtual ~RecordTarget() = default;

    // Shows the record whose key is `key`, read afresh from the database. Refused (false) when the
    // window is not in Browse mode or the record is not there; the window then stays as it was, and
    // the caller tells the user why.
    virtual bool goToRecord(qint64 key) = 0;
};

// The record window behind a widget, or null when the widget is none.
RecordTarget *AsRecordTarget(QWidget *window);

// Opens the record window of that name through the window catalogue (which checks the right and
// brings it to the front) and moves it to the key. False when it did not open, is no record
// window (logged), or refused the move.
bool GoToRecordIn(const QString &windowName, qint64 key, QWidget *parent = nullptr);
