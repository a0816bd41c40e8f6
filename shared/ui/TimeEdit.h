#pragma once

#include "TypedEdit.h"

#include <QList>
#include <QTime>

class QAction;

// The time box of every window. It takes a time of day as users type it in the box's locale
// (QWidget::locale): the locale's own form, or hours with optional minutes and seconds followed or
// not by AM or PM in either case ("6:00:00 AM", "6:00 am", "6 AM", "18:00"; ParseTypedTime), and
// commits it as TypedEdit describes, so what is typed over a time replaces it whole, its AM or PM
// too. It shows the locale's long time without a zone ("6:50:35 PM" in the US). The limits
// (minimumTime, maximumTime; none unless set) apply when a time is committed.
// A box that spins (spins) shows hours and minutes only and has a spin: its two arrows, the Up and
// Down keys and the wheel report a step up or down (spun) and the window decides the new time; a
// committed time keeps its seconds while its text is untouched. A box given a display format
// (QLocale::toString's time patterns, "hh:mm ap" gives "08:00 am") shows its time in that form
// instead; it still takes whatever reads as a time.
class TimeEdit : public TypedEdit {
    Q_OBJECT
    Q_PROPERTY(QTime time READ time WRITE setTime NOTIFY timeChanged USER true)
    Q_PROPERTY(QTime minimumTime READ minimumTime WRITE setMinimumTime)
    Q_PROPERTY(QTime maximumTime READ maximumTime WRITE setMaximumTime)
    Q_PROPERTY(bool spins READ spins WRITE setSpins)
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)
public:
    explicit TimeEdit(QWidget *parent = nullptr);

    // The time the text reads as when it is within the limits; invalid for an empty box, for text
    // that is no time and for a time outside the limits.
    QTime time() const;
    // Shows a time (an invalid one empties the box) and makes it the committed time.
    void setTime(const QTime &time);
    void clearTime() { setTime(QTime()); }

    // Invalid: no limit.
    QTime minimumTime() const { return m_minimum; }
    void setMinimumTime(const QTime &time) { m_minimum = time; }
    QTime maximumTime() const { return m_maximum; }
    void setMaximumTime(const QTime &time) { m_maximum = time; }

    bool spins() const { return m_spins; }
    void setSpins(bool spins);

    // Empty: the locale's own form.
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format);

    // How the box shows a time.
    QString textFor(const QTime &time) const;

    QString problemText(Problem problem) const override;

signals:
    // The committed time changed (invalid: the box was emptied); never for a keystroke.
    void timeChanged(const QTime &time);
    // The spin was pressed (up: towards a later time); only in a box that spins.
    void spun(bool up);

protected:
    Problem check(const QString &text) const override;
    void take(const QString &text) override;
    QString editedForm() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QTime m_committed;
    QTime m_minimum;
    QTime m_maximum;
    bool m_spins = false;
    QString m_displayFormat;
    QList<QAction *> m_spin;
};
