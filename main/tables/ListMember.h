#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <Qt>

// The small lookup tables that one list window and one add/edit dialog keep. Each member is
// described once here (its table, key, columns, fields, checks and texts); the window, the
// dialog and the rules behind them read everything from that description.
enum class ListKind {
    FixedCost,
    LineItemType,
    UnitOfMeasure,
    State,
    Country,
    ScrapReason,
    Terms,
    Manufacturer
};
Q_DECLARE_METATYPE(ListKind)

// How a list column shows its field. Money and Number columns sort by value.
enum class ListFormat { Text, Money, Number };

struct ListColumn {
    QString heading;
    QString field; // of the member's table
    double share;  // of the list's width
    ListFormat format = ListFormat::Text;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The kind of box a dialog field is typed into.
enum class FieldKind {
    Text,  // a line of text
    Units, // a drop-down of the unit codes that also takes typed text, in capitals
    Price, // an amount of money with four decimals
    Days,  // a whole number of at most three digits
};

struct ListField {
    QString control; // the box's objectName
    QString label;
    QString column; // of the member's table
    int maxLength = 0;
    FieldKind kind = FieldKind::Text;
    QString blankMessage;      // empty: the field may be left empty
    bool blankTrimmed = false; // blanks alone count as empty
    bool unique = false;       // no two rows may hold the same text (compared without regard to case)
    bool filtered = true;      // refuses | ' # [ ] and the double quote
    QString after;             // a label after the box ("Days")
};

struct ListMember {
    ListKind kind;
    QString table;
    QString key; // the counter that keys a row
    QString orderBy;

    // The list window.
    QString listName;
    QString caption;
    QString listControl;
    QList<ListColumn> columns;
    bool scrollAllowance = true; // columns leave room for a scroll bar past 20 rows
    QStringList buttons;         // the frame's buttons in order
    bool buttonsFirst = false;   // the buttons come before the list in the tab order
    QStringList protectedCodes;  // shown texts never edited or deleted (exact case)
    QString editProtectedMessage, deleteProtectedMessage;
    QStringList inUseTables; // looked at in order before a delete
    QString inUseColumn;     // their column naming the row: its key, or the row's first field's text
    bool inUseByName = false;
    QString inUseMessage;

    // The add/edit dialog.
    QString dialogName;
    QString newCaption, editCaption;
    QString frameCaption;
    QList<ListField> fields;
    QString duplicateFocus;       // where the focus goes after a duplicate
    QString duplicateMessage;     // empty: the typed text followed by " already exists!"
    QString duplicateTitle;       // empty: the dialog's caption
    bool silentBlank = false;     // an empty field is no message, the dialog just waits
    bool unchangedCloses = false; // an edit that changes nothing closes without writing
    QString notFound;             // follows the key in the message for a row that has gone
    bool okNewBeforeCancel = true;
    QString okNewText = QStringLiteral("OK and &New");
    bool plainButtons = false; // neither Enter nor Esc presses a button
    bool reloadAlways = false; // the list reloads whenever the dialog closes
    bool centreOnMain = false; // the dialog opens over the main window rather than the screen centre
    QStringList insertZero;    // columns a new row gets as 0 (not yet sent to the accounting package)

    // The lookup announced after each change, so other open windows reload their lists.
    QString lookup;
};

const ListMember &Member(ListKind kind);
QList<ListKind> AllListKinds();
