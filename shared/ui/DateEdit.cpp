#include "DateEdit.h"

#include "DateText.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A leaf of a wall calendar, drawn in the palette's colours so it follows the style.
QIcon calendarIcon(const QPalette &palette) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QColor ink = palette.color(QPalette::ButtonText);
    painter.setPen(ink);
    painter.setBrush(palette.color(QPalette::Base));
    painter.drawRect(1, 2, 13, 12);
    painter.fillRect(1, 2, 14, 4, palette.color(QPalette::Highlight));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            painter.fillRect(3 + column * 3, 7 + row * 2, 1, 1, ink);
    return QIcon(picture);
}

} // namespace

DateEdit::DateEdit(QWidget *parent) : TypedEdit(parent) {
    m_button = addAction(calendarIcon(palette()), QLineEdit::TrailingPosition);
    m_button->setObjectName(QStringLiteral("calendarButton"));
    m_button->setToolTip(QStringLiteral("Calendar"));
    connect(m_button, &QAction::triggered, this, &DateEdit::showCalendar);
}

QDate DateEdit::date() const {
    if (isEmpty() || check(text()) != Problem::None)
        return {};
    return ParseTypedDate(text(), locale());
}

void DateEdit::setDate(const QDate &date) {
    markInvalid(false);
    const QDate shown = date.isValid() ? date : QDate();
    const bool changed = shown != m_committed;
    m_committed = shown;
    setText(isEditing() ? editedForm() : restingForm());
    // A date at rest reads from its start.
    if (!isEditing())
        setCursorPosition(0);
    if (changed)
        emit dateChanged(m_committed);
}

int DateEdit::room() const {
    // The frame and margins of a line edit, and the button's room (kept in Browse too, so the
    // window does not shift between modes).
    return fontMetrics().horizontalAdvance(QLatin1Char('x')) * 2 + 8 + 24;
}

int DateEdit::widestText(bool longForm) const {
    // Weekday and month names differ in length: the widest of a year's days. Measuring them took
    // longer than the rest of a window's layout, and a window asks for every date box's size
    // several times while it opens, so the width is kept for each font, locale and form.
    const QLocale here = locale();
    const QString key = font().key() + u'|' + QString::number(logicalDpiX()) + u'|' + here.bcp47Name() + u'|' + here.dateFormat(QLocale::LongFormat) +
                        u'|' + ShortDateFormat(here) + (longForm ? QStringLiteral("|long") : QStringLiteral("|short"));
    static QHash<QString, int> known;
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    const QDate first(2026, 1, 1);
    for (int day = 0; day < 365; ++day) {
        const QDate date = first.addDays(day);
        widest = std::max(widest, metrics.horizontalAdvance(longForm ? LongDate(date, here) : ShortDate(date, here)));
    }
    if (known.size() >= 256)
        known.clear();
    known.insert(key, widest);
    return widest;
}

QSize DateEdit::sizeHint() const {
    QSize size = TypedEdit::sizeHint();
    size.setWidth(std::max(size.width(), widestText(m_longDisplay) + room()));
    return size;
}

QSize DateEdit::minimumSizeHint() const {
    // A long date gives way to the short one where a window has no room for it.
    QSize size = TypedEdit::minimumSizeHint();
    size.setWidth(std::max(size.width(), widestText(false) + room()));
    return size;
}

void DateEdit::resizeEvent(QResizeEvent *event) {
    TypedEdit::resizeEvent(event);
    // The date at rest takes the form the new width has room for.
    if (m_longDisplay && !isEditing() && m_committed.isValid() &&
        (text() == LongDate(m_committed, locale()) || text() == editedForm()))
        showCommitted();
}

void DateEdit::setDateRange(const QDate &minimum, const QDate &maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
}

void DateEdit::setLongDisplay(bool longDisplay) {
    m_longDisplay = longDisplay;
    updateGeometry();
    if (problem() == Problem::None && (text() == editedForm() || text() == restingForm() || isEmpty()))
        showCommitted();
}

QString DateEdit::problemText(Problem problem) const {
    const QLocale here = locale();
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::Unreadable:
        return QStringLiteral("Please enter a valid date, such as %1.").arg(ShortDate(QDate::currentDate(), here));
    case Problem::Empty:
        return QStringLiteral("Please enter a date.");
    case Problem::TooEarly:
        return QStringLiteral("Please enter a date no earlier than %1.").arg(ShortDate(m_minimum, here));
    case Problem::TooLate:
        return QStringLiteral("Please enter a date no later than %1.").arg(ShortDate(m_maximum, here));
    }
    return {};
}

DateEdit::Problem DateEdit::check(const QString &text) const {
    return rangeProblem(ParseTypedDate(text, locale()), m_minimum, m_maximum);
}

void DateEdit::take(const QString &text) {
    setDate(text.isEmpty() ? QDate() : ParseTypedDate(text, locale()));
}

QString DateEdit::editedForm() const {
    return ShortDate(m_committed, locale());
}

QString DateEdit::restingForm() const {
    if (!m_longDisplay)
        return editedForm();
    // The long date where the box has room for it; a long date cut short would read as another.
    const QString longForm = LongDate(m_committed, locale());
    return fontMetrics().horizontalAdvance(longForm) + room() <= width() ? longForm : editedForm();
}

void DateEdit::showCalendar() {
    if (isReadOnly() || !isEnabled())
        return;
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setFrameShape(QFrame::StyledPanel);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setObjectName(QStringLiteral("calendar"));
        auto *layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_calendar);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateEdit::pick);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateEdit::pick);
    }
    m_calendar->setLocale(locale());
    m_calendar->setFirstDayOfWeek(locale().firstDayOfWeek());
    m_calendar->setDateRange(m_minimum.isValid() ? m_minimum : QDate(100, 1, 1),
                             m_maximum.isValid() ? m_maximum : QDate(9999, 12, 31));
    // The day being typed if it reads, else today: an empty box never opens at a distant month.
    const QDate typed = ParseTypedDate(text(), locale());
    const QDate start = typed.isValid() ? typed : QDate::currentDate();
    m_calendar->setSelectedDate(start);
    m_calendar->setCurrentPage(m_calendar->selectedDate().year(), m_calendar->selectedDate().month());
    m_popup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + m_popup->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - m_popup->width())));
    }
    m_popup->move(at);
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateEdit::pick(const QDate &date) {
    if (m_popup)
        m_popup->hide();
    setText(ShortDate(date, locale()));
    // A day picked is typed as far as the window goes (its record becomes changed).
    emit textEdited(text());
    commit();
    setFocus(Qt::PopupFocusReason);
}

void DateEdit::keyPressEvent(QKeyEvent *event) {
    const bool opens = event->key() == Qt::Key_F4 ||
                       ((event->modifiers() & Qt::AltModifier) && event->key() == Qt::Key_Down);
    if (opens && !isReadOnly()) {
        showCalendar();
        event->accept();
        return;
    }
    TypedEdit::keyPressEvent(event);
}

void DateEdit::changeEvent(QEvent *event) {
    TypedEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange)
        m_button->setVisible(!isReadOnly());
    else if (event->type() == QEvent::PaletteChange && m_button)
        m_button->setIcon(calendarIcon(palette()));
}
