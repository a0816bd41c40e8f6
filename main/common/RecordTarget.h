#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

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

    // The same for records keyed by text, such as a quotation request's "57-12". A window whose
    // records have a whole-number key has none of these and refuses every one.
    virtual bool goToRecordByText(const QString &key) {
        Q_UNUSED(key)
        return false;
    }
};

// What an open record window shows: the key of its record (0 while it shows none), whether it is
// in Browse and, when not, whether it is adding a record (else editing). A window that writes a
// record another window may hold in an edit asks this first, by the other window's name, instead
// of holding that window.
struct RecordShown {
    qint64 key = 0;
    bool browsing = true;
    bool adding = false;
};
// nullopt when no record window of that name is open.
std::optional<RecordShown> RecordShownIn(const QString &windowName);

// The record window behind a widget, or null when the widget is none.
RecordTarget *AsRecordTarget(QWidget *window);

// Opens the record window of that name through the window catalogue (which checks the right and
// brings it to the front) and moves it to the key. False when it did not open, is no record
// window (logged), or refused the move.
bool GoToRecordIn(const QString &windowName, qint64 key, QWidget *parent = nullptr);
// The same for a window whose records are keyed by text.
bool GoToRecordIn(const QString &windowName, const QString &key, QWidget *parent = nullptr);

// How a list opens the record of a row in its own window (a double-click in the history window or
// in a list of found rows or query results).
struct RecordOpening {
    RecordOpening(QString window = {}, QString module = {}, std::function<void(QWidget *)> beforeMove = {},
                  QString lockedTitle = {})
        : window(std::move(window)), module(std::move(module)), beforeMove(std::move(beforeMove)),
          lockedTitle(std::move(lockedTitle)) {}

    QString window; // the record window's catalogue name: "frmJob"
    QString module; // its name in the lock message: "Job"
    // Runs on the opened window after the mode check and before it moves (the job window first
    // lists shipped jobs too); may be empty.
    std::function<void(QWidget *window)> beforeMove;
    // The lock message's title, where the module's window says it otherwise; empty: the usual.
    QString lockedTitle;
};

// What came of opening a record.
enum class RecordOpened {
    Moved,      // the window shows the record
    NoWindow,   // the program has no such window yet: nothing happened
    NotOpened,  // the catalogue refused or failed to open it, and has said so
    Locked,     // the window is in Add or Edit: the lock message was shown, the window did not move
    NotMoved,   // the window did not go (no record window, or the record is not in its list)
};

// The lock message of a module whose record window is in Add or Edit, and its title.
QString RecordLockedText(const QString &module);
QString RecordLockedTitle(const QString &module);

// The go-to convention of lists: a window the program does not have yet is left alone (nothing is
// shown); otherwise it is opened through the catalogue (the right is checked there), and moved to
// the key only while it is in Browse mode, else the module's lock message is shown (critical
// icon) and it stays on its record. A key the window cannot find moves nothing and is not told.
RecordOpened OpenRecordIn(const RecordOpening &opening, qint64 key, QWidget *parent = nullptr);
RecordOpened OpenRecordIn(const RecordOpening &opening, const QString &key, QWidget *parent = nullptr);
