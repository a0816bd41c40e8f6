#pragma once

#include "RecordTarget.h"

#include "FormMode.h"
#include "RecordFingerprint.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QWidget>

#include <functional>

class Grid;
class LookupList;
class QAbstractButton;
class QScrollArea;
class QLabel;
class QPushButton;
class RecordNavigator;

// The base of the office program's record windows (customers, vendors, estimates, jobs,
// employees...): one row of one table at a time, in one of three modes, FormMode Browse (read-
// only), Add (a new row being typed) and Edit (the row shown being changed).
//
// A window derived from it lays out its own controls, names them to the base once (setUp), and
// fills in the hooks below. The base does the rest the same way for every window:
// - the mode switch (setMode): which buttons are enabled or shown, which one Enter presses, the
//   mode label ("BROWSE" red, "ADD" and "EDIT" green), the help topic, whether the navigation
//   bar moves, and then the field routine of the mode: LockFields and a fresh display of the
//   row in Browse; UnlockFields then PrepareNewRecord in Add; UnlockFields in Edit;
// - opening (startUp): the last row in key order in Browse, or on an empty table the question
//   "No Records!" (Yes: AddFirstRecord, Add unless a window replaces it; No: the window does not
//   open);
// - Edit begins on the row as stored now (read again and shown) and takes its fingerprint (the
//   row and its lines, see Setup::fingerprint);
// - Save: the line grids' edits in progress end, CheckRecord, then WriteRecord inside one write
//   Transaction; on success Browse on the saved key, read back from the database. A refusal or
//   any failure rolls everything back, sets SaveFailed and keeps the mode and what was typed; a
//   failure is said in a message. An edit of a row that another workstation changed or deleted
//   since the edit began is refused the same way, before anything is written;
// - Delete: ConfirmDelete, then DeleteRecord inside one write Transaction (its refusals roll it
//   back), then the next row in key order (or the one before it);
// - opening in the middle of the main window's workspace;
// - line grids (addLineGrid): locks by mode and a per-cell rule, a typed cell makes the record
//   dirty, rows inserted before or after the current one, removed after a question with the key
//   of a stored row kept for the line writer (WriteLines);
// - a window larger than the main window's workspace scrolls inside itself and opens no larger
//   than the workspace;
// - Cancel's question, the close question in Add and Edit (whichever way the window closes),
//   canLeave() for the main window's Exit and Login, isDirty(), Alt+Left and Alt+Right, Esc
//   (presses the close button while it shows), F1 (the help topic of the mode);
// - money: the controls named as secured amounts are hidden, and emptied after every display,
//   unless the opener passes showMoney (UserHasRight("ShowDollar")). A window whose amounts are
//   hidden must leave their columns alone when it writes (showsMoney() tells).
// After a save or a delete it announces the table through WindowRegistry's lookupChanged, so
// other open windows read their lists of these rows again.
// It is the record-window base itself, on a plain QWidget.
class RecordWindow : public QWidget, public RecordTarget {
    Q_OBJECT
public:
    ~RecordWindow() override;

    // The mode and the text it was last set with (a window may publish that text, e.g.
    // CustomerMode; "BROWSE" after a save). The text is empty until a mode is first set.
    FormMode mode() const { return m_mode; }
    QString modeText() const { return m_modeText; }
    // Runs the mode switch. `text` defaults to formModeText(mode).
    void setMode(FormMode mode, const QString &text = QString());

    // Opens the window on its table, as its factory calls it before it is shown: the last row in
    // Browse, or the "No Records!" question on an empty table. False when the user declined to
    // add the first row; the window is then to be discarded unseen. See OpenRecordWindow.
    bool startUp();

    // The go-to convention: shows the row of that key, read fresh. Refused (false, nothing
    // changes, nothing is shown) unless the window is in Browse, and when no such row exists
    // (deleted meanwhile): the window then stays where it was. A caller says why it did not
    // move, telling the two apart by mode().
    bool goToRecord(qint64 key) override;
    // Whether the table holds a row of that key, asked of the database.
    bool recordExists(qint64 key) const;

    // The key of the row shown; 0 while none is (Add shows none).
    qint64 currentKey() const;
    // The row shown, as last read.
    QSqlRecord currentRecord() const;

    // Whether anything was typed or chosen in a field since Add or Edit began (always false in
    // Browse). Programs set fields without it; markDirty() counts a change made another way.
    bool isDirty() const { return m_dirty; }
    void markDirty();

    // Whether the window may go (the main window's Exit and Login ask before they close
    // windows): true in Browse and when NothingToSave(); in Add and Edit otherwise the close
    // question, as closing asks it.
    bool canLeave();

    // Whether the secured amounts show (set once by the opener, before startUp).
    bool showsMoney() const { return m_showMoney; }
    void setShowMoney(bool show);

    // The help topic of the current mode.
    int helpContext() const;

    // Whether the last Save was refused or failed; false from the start of each Save.
    bool SaveFailed = false;

public slots:
    // The buttons' work, also for code that presses them. Each does nothing outside the modes
    // in which its button is enabled. True when the row was saved or deleted, or the question
    // answered Yes.
    bool save();
    bool deleteCurrent();
    bool cancel();

signals:
    // A save wrote (and committed) the row of that key; a delete removed it.
    void recordSaved(qint64 key);
    void recordDeleted(qint64 key);
    // The mode switch ran.
    void modeChanged(FormMode mode);

protected:
    // The controls the base works, named once by the derived window from its constructor.
    struct Controls {
        QPushButton *cmdNew = nullptr;
        QPushButton *cmdEdit = nullptr;
        QPushButton *cmdSave = nullptr;
        QPushButton *cmdDelete = nullptr;
        QPushButton *cmdCancel = nullptr;     // shown in Add and Edit
        QPushButton *cmdClose = nullptr;      // shown in Browse ("Do&ne")
        QList<QWidget *> browseOnly;          // further controls enabled in Browse only (find, reports)
        QList<QWidget *> editOnly;            // enabled in Add and Edit only (copy buttons)
        QList<QWidget *> fields;              // the record's fields, locked in Browse
        QList<QWidget *> money;               // secured amounts and their labels
        RecordNavigator *navigator = nullptr; // its source is set by setUp
        QLabel *modeLabel = nullptr;
        // The mode label's colours: Browse, then Add and Edit.
        QColor browseColour{250, 0, 0};
        QColor editColour{0, 250, 0};
    };
    // The table, its key, and the texts and numbers that differ between windows.
    struct Setup {
        QString table;     // e.g. "Customer"
        QString keyColumn; // e.g. "CustID"
        QString module;    // the name the "No Records!" question uses, e.g. "Customer"
        int helpBrowse = 0;
        int helpAdd = 0;
        int helpEdit = 0;
        // What an edit's save compares (RecordFingerprint): empty reads every column of the
        // table's row. A window names its line tables here, and leaves out the figures other
        // programs keep in its rows (hours, cost, status), which a save does not write over.
        QList<FingerprintSource> fingerprint;
    };

    explicit RecordWindow(QWidget *parent = nullptr);
    // Wires the buttons (New, Edit, Save, Delete, Cancel, Done), the navigator and the keys.
    void setUp(const Setup &setup, const Controls &controls);
    const Controls &controls() const { return m_controls; }
    // A button that opens another window (a query builder) from this record: it works in Browse
    // only, and only while that window is in the catalogue.
    void offerWindowInBrowse(QPushButton *button, const QString &windowName);
    RecordNavigator *navigator() const { return m_controls.navigator; }
    // The look-ups a record is made from (shifts, countries, states...): those still empty on a
    // fresh database are said as the window opens, before the "No Records!" question.
    void setNeededLists(const QList<const LookupList *> &lists) { m_neededLists = lists; }

    // The hooks, named as the window Parts name them.
    // Puts a row's columns into the fields (Null as empty text). Runs in Browse after each move
    // and whenever the stored values are to replace what was typed.
    virtual void ShowRecord(const QSqlRecord &record) = 0;
    // Empties the fields for a new row and fills in its defaults (Add; UnlockFields ran before).
    virtual void PrepareNewRecord() = 0;
    // Make the fields read-only (Browse) or editable (Add, Edit). The base locks a QLineEdit or
    // a text edit by making it read-only and any other field by disabling it.
    virtual void LockFields();
    virtual void UnlockFields();
    // Tests what was typed before anything is written; on a refusal it says why, puts the focus
    // where the fault is and returns false.
    virtual bool CheckRecord() = 0;
    // Writes the row inside the base's open write Transaction on `db`: in Add a new row, giving
    // its key in *key; in Edit the row of *key. False rolls everything back: after fail(text)
    // the base shows that failure; otherwise the hook has said why itself.
    virtual bool WriteRecord(QSqlDatabase &db, qint64 *key) = 0;
    // Deletes the row inside the base's open write Transaction, after testing what refuses it;
    // false rolls back, with or without fail(text) as for WriteRecord.
    virtual bool DeleteRecord(QSqlDatabase &db, qint64 key) = 0;
    // The question before a delete; true goes on. Without it, no question.
    virtual bool ConfirmDelete(qint64 key);
    // How a failure of a save or of a delete is told (a message with the reason unless replaced).
    virtual void SaveFailure(const QString &reason);
    virtual void DeleteFailure(const QString &reason);

    // After Cancel's Yes and after No to the close question, once the stored row is shown again:
    // for a window that must undo what it made while adding or editing.
    virtual void AfterCancel() {}

    // Whether what is shown in Add or Edit holds nothing a save would keep (e.g. an order without
    // a line yet): closing then goes without the close question and without saving.
    virtual bool NothingToSave() const { return false; }

    // The answer Yes to "No Records!" on an empty table: Add, unless the window makes its first
    // record another way. False closes the window (unseen when it was opening).
    virtual bool AddFirstRecord();

    // Line grids. The base sets a grid's locks by the mode (Browse locks it; Add and Edit open
    // the cells that cellEditable allows, every cell its columns allow without it), marks the
    // record dirty on a typed change and ends an edit in progress before CheckRecord.
    struct LineGrid {
        Grid *grid = nullptr;
        std::function<bool(int row, int column)> cellEditable;
    };
    void addLineGrid(const LineGrid &lines);
    // Sets the locks of every line grid again (after rows were filled or a rule's input changed).
    void applyLineLocks();
    // Where new rows go: before or after the current row; on a grid without a current row at its
    // end, on an empty grid at its top.
    static int lineInsertPosition(const Grid *grid, bool before);
    // Inserts `count` empty rows there and returns the first; the window fills them in.
    int insertLines(Grid *grid, bool before, int count = 1);
    // Asks `question` (Yes and No) and on Yes removes the row; a stored row's key is kept for
    // removedLines. False when the row is none or the answer was No. Outside Add and Edit, false.
    bool removeLine(Grid *grid, int row, const QString &question);
    // The window filled the grid from the stored rows (each row's key as Grid::rowKey): those rows
    // are the stored ones from now on, and nothing is removed.
    void linesLoaded(Grid *grid);
    // Whether a row was filled from a stored row; the keys of the stored rows removed since.
    static bool isStoredLine(const Grid *grid, int row);
    QList<qint64> removedLines(const Grid *grid) const;

    // For a hook that fails: keeps the reason for the base's message and returns false.
    bool fail(const QString &reason);

    // Default behaviour of the lock routines, for overrides that add to it.
    void setFieldsLocked(bool locked);
    // Puts the focus into a field, now or, while the window is not shown yet, when it shows.
    void focusField(QWidget *field);

    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

public:
    // The size the window's controls want, whatever its scroll area shows of them.
    QSize sizeHint() const override;

private:
    // Reads the row again before Edit and keeps its fingerprint; false (said) when it is gone.
    bool beginEdit();
    // Whether the row is as the edit found it (or gone: the write refuses that); otherwise
    // *changed, or a failure of the database in *failure.
    bool unchangedSinceEdit(const QSqlDatabase &db, qint64 key, bool *changed, QString *failure);
    QList<FingerprintSource> fingerprintSources() const;
    // Puts the window's layout inside a scroll area of its own.
    void wrapInScrollArea();
    void applyMode();
    void showCurrent();
    void fieldEdited();
    void watchField(QWidget *field);
    void hideMoney();
    // The "No Records!" question; true for Yes.
    bool askNoRecords();
    // Closes the window, queued when it is still being opened.
    void closeSoon();
    void pressDefault();

    Setup m_setup;
    Controls m_controls;
    FormMode m_mode = FormMode::Browse;
    QString m_modeText;
    bool m_dirty = false;
    bool m_filling = false;
    bool m_showMoney = false;
    bool m_leaving = false;
    QList<const LookupList *> m_neededLists;
    bool m_opening = false; // startUp is moving onto the row it then shows
    QString m_failure;
    QPointer<QWidget> m_focusOnShow;
    QString m_fingerprint; // the row as stored when Edit began
    struct LineState {
        LineGrid setup;
        QList<qint64> removed;
    };
    QList<LineState> m_lines;
    QScrollArea *m_scroll = nullptr;
};

// Makes a record window through `create`, sets whether it shows money and runs its startUp;
// null (the window deleted unseen) when it declines to open. For the window catalogue's factories.
template <class W, class Create> QWidget *OpenRecordWindow(Create &&create, bool showMoney) {
    W *window = create();
    window->setShowMoney(showMoney);
    if (!window->startUp()) {
        delete window;
        return nullptr;
    }
    return window;
}
