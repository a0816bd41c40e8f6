#pragma once

#include "TypedEdit.h"

#include <QDate>

class QAction;
class QCalendarWidget;
class QFrame;

// The date box of every window: a line edit with a calendar button. It takes a date as users type
// it in the box's locale (QWidget::locale): the short date with a two- or four-digit year, the long
// date, ISO "yyyy-MM-dd", and month/day/year where the locale's own form does not read it otherwise
// (ParseTypedDate), and commits it as TypedEdit describes. It shows the
// short date with a four-digit year, or, with longDisplay, the long date while it is not being
// edited. The limits (minimumDate, maximumDate; none unless set) and a window's own rules apply
// when a date is committed, never to a keystroke. The calendar opens at the box's date, or at
// today's month for an empty box; a day picked there is committed. Read-only boxes (Browse) show
// their date without the button.
class DateEdit : public TypedEdit {
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged USER true)
    Q_PROPERTY(QDate minimumDate READ minimumDate WRITE setMinimumDate)
    Q_PROPERTY(QDate maximumDate READ maximumDate WRITE setMaximumDate)
    Q_PROPERTY(bool longDisplay READ longDisplay WRITE setLongDisplay)
public:
    explicit DateEdit(QWidget *parent = nullptr);

    // The date the text reads as when it is within the limits; invalid for an empty box, for text
    // that is no date and for a date outside the limits.
    QDate date() const;
    // Shows a date (an invalid one empties the box) and makes it the committed date. A window
    // shows stored dates as they are, limits or not.
    void setDate(const QDate &date);
    void clearDate() { setDate(QDate()); }

    // Invalid: no limit.
    QDate minimumDate() const { return m_minimum; }
    void setMinimumDate(const QDate &date) { m_minimum = date; }
    QDate maximumDate() const { return m_maximum; }
    void setMaximumDate(const QDate &date) { m_maximum = date; }
    void setDateRange(const QDate &minimum, const QDate &maximum);

    bool longDisplay() const { return m_longDisplay; }
    void setLongDisplay(bool longDisplay);

    // Opens the calendar under the box, as its button does.
    void showCalendar();
    // The calendar the button opens; null until it was first opened.
    QCalendarWidget *calendar() const { return m_calendar; }
    // The button inside the box.
    QAction *calendarButton() const { return m_button; }

    QString problemText(Problem problem) const override;

    // Wide enough for any date the box shows, the button beside it; at least room for the short
    // date, which a long display falls back to where it has no room for the long one.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The committed date changed (invalid: the box was emptied); never for a keystroke.
    void dateChanged(const QDate &date);

protected:
    Problem check(const QString &text) const override;
    void take(const QString &text) override;
    QString editedForm() const override;
    QString restingForm() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

    void resizeEvent(QResizeEvent *event) override;

private:
    void pick(const QDate &date);
    int room() const;
    int widestText(bool longForm) const;

    QDate m_committed;
    QDate m_minimum;
    QDate m_maximum;
    bool m_longDisplay = false;
    QAction *m_button = nullptr;
    QFrame *m_popup = nullptr;
    QCalendarWidget *m_calendar = nullptr;
};
