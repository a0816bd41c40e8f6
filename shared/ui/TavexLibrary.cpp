#include "TavexLibrary.h"

#include "ColumnFit.h"
#include "WindowRegistry.h"

#include "Money.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeView>
#include <cmath>
#include <optional>

int FilterKey(int keyAscii, const QString &allowed, bool allowBackspace, const QString &disallowed) {
    const bool isCharacter = keyAscii >= 0 && keyAscii <= 0xFFFF;
    const QChar typed = isCharacter ? QChar(char16_t(keyAscii)).toUpper() : QChar();
    int result = keyAscii;
    if (allowed != QLatin1String("*")) {
        QString allowedSet = allowed.toUpper();
        if (allowBackspace)
            allowedSet += QChar(8);
        if (!isCharacter || !allowedSet.contains(typed))
            result = 0;
    }
    if (isCharacter && !disallowed.isEmpty() && disallowed.contains(typed, Qt::CaseInsensitive))
        result = 0;
    return result;
}

KeyFilter::KeyFilter(const QString &allowed, bool allowBackspace, const QString &disallowed, QObject *parent)
    : QObject(parent), m_allowed(allowed), m_allowBackspace(allowBackspace), m_disallowed(disallowed) {}

KeyFilter *KeyFilter::install(QWidget *editor, const QString &allowed, bool allowBackspace,
                              const QString &disallowed) {
    auto *filter = new KeyFilter(allowed, allowBackspace, disallowed, editor);
    if (editor)
        editor->installEventFilter(filter);
    return filter;
}

int KeyFilter::keyAscii(const QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    // The text of a Ctrl chord differs between platforms; its control code does not.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier) &&
        event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return event->key() - Qt::Key_A + 1;
    const QString text = event->text();
    if (text.isEmpty())
        return 0;
    const char16_t code = text.front().unicode();
    // Tab, Delete and the like move or edit without typing a character.
    if (code < 32 || code == 127)
        return 0;
    return code;
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Selecting and copying leave the text as it is, so a restricted box answers to them
        // like any other; pasting and cutting stay refused.
        if (key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy))
            return false;
        const int code = keyAscii(key);
        if (code == 0 || code == 27)
            return false;
        if (code == 13 && qobject_cast<QLineEdit *>(watched))
            return false;
        return FilterKey(code, m_allowed, m_allowBackspace, m_disallowed) == 0;
    }
    if (event->type() == QEvent::InputMethod) {
        // Composed characters arrive here rather than as key presses.
        auto *input = static_cast<QInputMethodEvent *>(event);
        const QString commit = input->commitString();
        QString kept;
        for (QChar c : commit)
            if (FilterKey(c.unicode(), m_allowed, m_allowBackspace, m_disallowed) != 0)
                kept += c;
        if (kept != commit)
            input->setCommitString(kept, input->replacementStart(), input->replacementLength());
    }
    return QObject::eventFilter(watched, event);
}

QString FormatNumber(double value, const QString &pattern, const QLocale &locale) {
    auto isPatternChar = [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') ||
               c == QLatin1Char('.');
    };
    qsizetype first = 0;
    while (first < pattern.size() && !isPatternChar(pattern.at(first)))
        ++first;
    qsizetype last = pattern.size() - 1;
    while (last >= first && !isPatternChar(pattern.at(last)))
        --last;
    if (!std::isfinite(value) || first > last) {
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        return plain.toString(value, 'f', QLocale::FloatingPointShortest);
    }

    const QString core = pattern.mid(first, last - first + 1);
    const qsizetype point = core.indexOf(QLatin1Char('.'));
    QString intSpec = point < 0 ? core : core.left(point);
    QString fracSpec = point < 0 ? QString() : core.mid(point + 1);
    const bool grouped = intSpec.contains(QLatin1Char(','));
    intSpec.remove(QLatin1Char(','));
    fracSpec.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    const qsizetype firstZero = intSpec.indexOf(QLatin1Char('0'));
    const qsizetype minIntDigits = firstZero < 0 ? 0 : intSpec.size() - firstZero;
    const qsizetype decimals = fracSpec.size();
    const qsizetype minDecimals = fracSpec.lastIndexOf(QLatin1Char('0')) + 1;

    QString intDigits;
    QString fracDigits;
    bool negative = false;
    if (const std::optional<qint64> scaled = RoundScaled(value, int(decimals))) {
        // A value that rounds to zero shows no sign.
        negative = *scaled < 0;
        const quint64 magnitude = negative ? 0 - quint64(*scaled) : quint64(*scaled);
        const QString all = QString::number(magnitude).rightJustified(decimals + 1, QLatin1Char('0'));
        intDigits = all.left(all.size() - decimals);
        fracDigits = all.right(decimals);
    } else {
        // Too many digits for the rounding's count: such a value has nothing beyond `decimals`
        // places, so its shortest text is exact.
        const QString digits = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
        const qsizetype dot = digits.indexOf(QLatin1Char('.'));
        intDigits = dot < 0 ? digits : digits.left(dot);
        fracDigits = (dot < 0 ? QString() : digits.mid(dot + 1)).leftJustified(decimals, QLatin1Char('0'));
        negative = value < 0;
    }

    while (fracDigits.size() > minDecimals && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);
    while (intDigits.startsWith(QLatin1Char('0')))
        intDigits.remove(0, 1);
    if (intDigits.size() < minIntDigits)
        intDigits.prepend(QString(minIntDigits - intDigits.size(), QLatin1Char('0')));
    if (grouped)
        for (qsizetype at = intDigits.size() - 3; at > 0; at -= 3)
            intDigits.insert(at, locale.groupSeparator());

    QString result = negative ? locale.negativeSign() : QString();
    result += pattern.left(first) + intDigits;
    if (point >= 0)
        result += locale.decimalPoint() + fracDigits;
    return result + pattern.mid(last + 1);
}

void FormatControlValue(QLineEdit *control, const QString &kind, const QString &pattern,
                        const QVariant &defaultValue) {
    if (!control || kind.compare(QLatin1String("N"), Qt::CaseInsensitive) != 0)
        return;
    const QString text = control->text().trimmed();
    bool ok = false;
    double value = QLocale().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    control->setText(ok && std::isfinite(value) ? FormatNumber(value, pattern) : defaultValue.toString());
}

QString PadLeft(const QVariant &value, int width, const QString &padChar) {
    QString text;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        text = locale.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    } else {
        text = value.toString();
    }
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text = text.mid(begin, end - begin);

    if (text.size() < width) {
        const QChar pad = padChar.size() == 1 ? padChar.front() : QLatin1Char(' ');
        return QString(width - text.size(), pad) + text;
    }
    return text.left(qMax(width, 0));
}

void SetupListView(QTreeView *list) {
    if (!list)
        return;
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHeaderHidden(false);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setFrameShape(QFrame::Box);
    list->setFrameShadow(QFrame::Plain);
    list->setLineWidth(1);
    // Its columns show their captions and values whole.
    ColumnFit::install(list);
}

namespace {
bool sameItemData(const QVariant &data, const QVariant &value) {
    return (data.isValid() ? data : QVariant(0)) == value;
}
} // namespace

int FindListIndex(QComboBox *box, const QVariant &value, bool byItemData) {
    if (!box)
        return -1;
    const QString text = value.toString();
    for (int i = 0; i < box->count(); ++i)
        if (byItemData ? sameItemData(box->itemData(i), value) : box->itemText(i) == text)
            return i;
    return -1;
}

int FindListIndex(QListWidget *list, const QVariant &value, bool byItemData) {
    if (!list)
        return -1;
    const QString text = value.toString();
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        if (byItemData ? sameItemData(item->data(Qt::UserRole), value) : item->text() == text)
            return i;
    }
    return -1;
}

bool IsFormLoaded(const QString &name) {
    return LoadedForm(name) != nullptr;
}

QWidget *LoadedForm(const QString &name) {
    if (name.isEmpty())
        return nullptr;
    const WindowRegistry &registry = WindowRegistry::instance();
    if (QWidget *window = registry.find(name))
        return window;
    auto matches = [&](const QWidget *window) {
        return window && !registry.isClosing(window) &&
               window->objectName().compare(name, Qt::CaseInsensitive) == 0;
    };
    if (QMdiArea *area = registry.mdiArea())
        for (const QMdiSubWindow *frame : area->subWindowList())
            if (matches(frame->widget()))
                return frame->widget();
    for (QWidget *window : QApplication::topLevelWidgets())
        if (matches(window))
            return window;
    return nullptr;
}
