#include "DateText.h"

#include "StoredDate.h"

#include <QRegularExpression>

#include <QRegularExpression>

QString ShortDateFormat(const QLocale &locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString TimeFormat(const QLocale &locale) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

QString ShortDate(const QDate &date, const QLocale &locale) {
    return date.isValid() ? locale.toString(date, ShortDateFormat(locale)) : QString();
}

QString LongDate(const QDate &date, const QLocale &locale) {
    return date.isValid() ? locale.toString(date, QLocale::LongFormat) : QString();
}

QString TimeText(const QTime &time, const QLocale &locale) {
    return time.isValid() ? locale.toString(time, TimeFormat(locale)) : QString();
}

QString ShortDateTime(const QDateTime &moment, const QLocale &locale) {
    if (!moment.isValid())
        return {};
    return ShortDate(moment.date(), locale) + u' ' + TimeText(moment.time(), locale);
}

QDate ParseTypedDate(const QString &text, const QLocale &locale) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    const QString shortForm = locale.dateFormat(QLocale::ShortFormat);
    for (const QString &format : {ShortDateFormat(locale), shortForm, locale.dateFormat(QLocale::LongFormat),
                                  QStringLiteral("yyyy-MM-dd")}) {
        QDate date = locale.toDate(typed, format);
        if (date.isValid()) {
            if (!format.contains(QLatin1String("yyyy")) && date.year() < 1930)
                date = date.addYears(100);
            return date;
        }
    }
    return {};
}

QTime ParseTypedTime(const QString &text, const QLocale &locale) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    for (const QString &format : {TimeFormat(locale), locale.timeFormat(QLocale::ShortFormat)}) {
        const QTime time = locale.toTime(typed, format);
        if (time.isValid())
            return time;
    }
    // What people type whatever their locale's own form: a scanner or a habit of 24-hour times,
    // or a 12-hour time with its AM or PM in small letters, shortened or dotted.
    static const QRegularExpression typedTime(QStringLiteral(
        "^(\\d{1,2})(?:[:.](\\d{2})(?:[:.](\\d{2}))?)?\\s*(?:([AaPp])\\.?\\s*(?:[Mm]\\.?)?)?$"));
    const QRegularExpressionMatch match = typedTime.match(typed);
    if (!match.hasMatch()) {
        // The locale's own words for the half days ("vorm.", "nachm."), where they are not AM and PM.
        for (const bool afternoon : {false, true}) {
            const QString word = afternoon ? locale.pmText() : locale.amText();
            if (word.isEmpty() || !typed.endsWith(word, Qt::CaseInsensitive))
                continue;
            const QTime time = ParseTypedTime(typed.chopped(word.size()), QLocale::c());
            if (!time.isValid() || time.hour() < 1 || time.hour() > 12)
                return {};
            return time.addSecs(((afternoon ? 12 : 0) - (time.hour() == 12 ? 12 : 0)) * 3600);
        }
        return {};
    }
    int hour = match.captured(1).toInt();
    const int minute = match.captured(2).isEmpty() ? 0 : match.captured(2).toInt();
    const int second = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    const QString half = match.captured(4).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return {};
        hour = hour % 12 + (half == QLatin1String("P") ? 12 : 0);
    }
    return QTime(hour, minute, second);
}

bool IsStoredDate(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return !value.isNull();
    case QMetaType::QString: {
        static const QRegularExpression stored(
            QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}(:\\d{2})?)?$"));
        const QString text = value.toString();
        return text.size() >= 10 && text.size() <= 19 && stored.match(text).hasMatch() &&
               ReadStoredMoment(value).isValid();
    }
    default:
        return false;
    }
}

QString StoredDateText(const QVariant &value, const QLocale &locale) {
    if (value.typeId() == QMetaType::QDate)
        return ShortDate(value.toDate(), locale);
    const QDateTime moment = ReadStoredMoment(value);
    if (!moment.isValid())
        return {};
    return moment.time() == QTime(0, 0) ? ShortDate(moment.date(), locale) : ShortDateTime(moment, locale);
}
