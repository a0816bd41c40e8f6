#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariant>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QTreeView;
class QWidget;

// The character sets that text boxes hand to FilterKey: the allowed sets first, then the
// refused ones. Every refused set holds the double quote; the backslash of the tree sets
// is what separates the levels of the inventory tree.
namespace FilterSets {
inline const QString AnyCharacter = QStringLiteral("*");
inline const QString Digits = QStringLiteral("0123456789");
inline const QString DecimalNumber = QStringLiteral("0123456789.");
inline const QString NothingRefused;
inline const QString NoSqlBreakers = QStringLiteral("|'#[]\"");
inline const QString NoBarOrQuotes = QStringLiteral("|'\"");
inline const QString NoTreeBreakers = QStringLiteral("|'\\\"");
inline const QString NoBackslash = QStringLiteral("\\\"");
} // namespace FilterSets

// Decides whether a typed character may go into a text box: returns the key code when it
// may, 0 when it is to be dropped. `allowed` lists the characters admitted ("*" admits
// any), compared without regard to case; backspace (8) is admitted only when asked for.
// A character listed in `disallowed` is dropped whatever `allowed` says. Control codes
// follow the same rule, so a restricted box refuses Enter (13), Escape (27) and Ctrl+V (22).
int FilterKey(int keyAscii, const QString &allowed, bool allowBackspace = true,
              const QString &disallowed = QString());

// Applies FilterKey to what is typed into a QLineEdit, QTextEdit or QPlainTextEdit.
// Keys that type no character (arrows, Delete, function keys) always pass. So do keys
// that never change the box's text, Escape everywhere and Enter in a one-line box, so
// that a dialog's default and cancel buttons still answer to them, and the select-all and
// copy chords.
class KeyFilter : public QObject {
    Q_OBJECT
public:
    KeyFilter(const QString &allowed, bool allowBackspace, const QString &disallowed,
              QObject *parent = nullptr);

    // Creates a filter owned by the editor and installs it there.
    static KeyFilter *install(QWidget *editor, const QString &allowed, bool allowBackspace = true,
                              const QString &disallowed = QString());

    // The character code a key press types: 8 for Backspace, 13 for Enter, 27 for Escape,
    // 1 to 26 for Ctrl with a letter, otherwise the character of its text; 0 when it types none.
    static int keyAscii(const QKeyEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_allowed;
    bool m_allowBackspace;
    QString m_disallowed;
};

// Writes `value` by a number pattern: "0" a digit always shown, "#" a digit shown only
// when significant, "," digit grouping, "." the locale's decimal point. Text before the
// first and after the last pattern character is copied. The value is rounded half away
// from zero on its decimal digits, so 2.675 gives 2.68 with two decimals: the one rounding
// rule (RoundScaled), the same as Money's and RoundHours'.
QString FormatNumber(double value, const QString &pattern, const QLocale &locale = QLocale());

// Rewrites an amount box after editing. Kind "N": text that reads as a number (in the
// user's locale, or with "." as the decimal point) is written back by the pattern; any
// other text is replaced by the default value. Other kinds leave the box alone.
void FormatControlValue(QLineEdit *control, const QString &kind, const QString &pattern,
                        const QVariant &defaultValue);

// The value's text, trimmed of spaces, padded on the left with `padChar` to `width`
// characters, or cut to its leftmost `width` characters when it is longer. A pad text
// that is not exactly one character pads with spaces.
QString PadLeft(const QVariant &value, int width, const QString &padChar);

// The standard look of a list with columns: one row selected at a time, whole rows,
// headers shown, no editing in place, a single plain frame.
void SetupListView(QTreeView *list);

// Index of the first entry whose item data (Qt::UserRole for a list widget) or text
// equals `value`, or -1. Text is compared exactly. An entry without item data counts as
// holding 0.
int FindListIndex(QComboBox *box, const QVariant &value, bool byItemData);
int FindListIndex(QListWidget *list, const QVariant &value, bool byItemData);

// True while a window of that name (objectName, compared without regard to case) exists
// in the program and has not been closed.
bool IsFormLoaded(const QString &name);
// That window itself, for one that reads another's controls; null when IsFormLoaded is false.
QWidget *LoadedForm(const QString &name);
