#include "TimeOfDay.h"

#include <QRegularExpression>

namespace {
// The three numbers of a time as written; nullopt when one is out of its range.
std::optional<QTime> timeOf(int hour, int minute, int second) {
    if (minute > 59 || second > 59 || !QTime::isValid(hour, minute, second))
        return std::nullopt;
    return QTime(hour, minute, second);
}
} // namespace

std::optional<QTime> ReadAmPmTime(const QString &text) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2}):(\\d{2}) (AM|PM)$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    int hour = match.captured(1).toInt();
    if (hour < 1 || hour > 12)
        return std::nullopt;
    // 12 AM is the first hour of the day, 12 PM noon.
    hour %= 12;
    if (match.captured(4) == QLatin1String("PM"))
        hour += 12;
    return timeOf(hour, match.captured(2).toInt(), match.captured(3).toInt());
}

bool IsValidAmPmTime(const QString &text) {
    return ReadAmPmTime(text).has_value();
}

QString AmPmText(const QTime &time) {
    if (!time.isValid())
        return {};
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(hour)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM"));
}

QString StoredTimeText(const QTime &time) {
    if (!time.isValid())
        return {};
    return QStringLiteral("%1:%2:%3")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

std::optional<QTime> ReadStoredTime(const QVariant &value) {
    if (value.isNull())
        return QTime();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return QTime();
    // A date in front (with a blank or a "T") only carries the time.
    static const QRegularExpression form(
        QStringLiteral("^(?:\\d{4}-\\d{2}-\\d{2}[ T])?(\\d{1,2}):(\\d{2})(?::(\\d{2}))?(?:\\.\\d+)?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (match.hasMatch())
        return timeOf(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    return ReadAmPmTime(text);
}

std::optional<QString> To24Hour(const QString &amPm) {
    const std::optional<QTime> time = ReadAmPmTime(amPm);
    if (!time)
        return std::nullopt;
    return StoredTimeText(*time);
}

std::optional<QString> To12Hour(const QString &stored) {
    const std::optional<QTime> time = ReadStoredTime(stored);
    if (!time || !time->isValid())
        return std::nullopt;
    return AmPmText(*time);
}
