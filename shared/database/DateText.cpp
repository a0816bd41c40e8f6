#include "DateText.h"

#include "StoredDate.h"

#include <QHash>
#include <QRegularExpression>

namespace {
// The formats of the locale last asked for on this thread. Reading a locale's formats and adjusting
// them cost as much as formatting the day itself, and a list shows hundreds of days in one locale.
// With them, the short dates last shown: a list of a month's moments shows a few dozen days.
struct LocaleFormats {
    QLocale locale;
    QString shortDate;
    QString time;
    QHash<QDate, QString> shortDays;
    bool made = false;
};

LocaleFormats &formatsOf(const QLocale &locale) {
    thread_local LocaleFormats formats;
    if (formats.made && formats.locale == locale)
        return formats;
    formats.locale = locale;
    formats.shortDays.clear();
    formats.shortDate = locale.dateFormat(QLocale::ShortFormat);
    if (!formats.shortDate.contains(QLatin1String("yyyy")))
        formats.shortDate.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    formats.time = locale.timeFormat(QLocale::LongFormat);
    formats.time.remove(QLatin1Char('t'));
    formats.time = formats.time.trimmed();
    formats.made = true;
    return formats;
}
} // namespace

QString ShortDateFormat(const QLocale &locale) {
    return formatsOf(locale).shortDate;
}

QString TimeFormat(const QLocale &locale) {
    return formatsOf(locale).time;
}

QString ShortDate(const QDate &date, const QLocale &locale) {
    if (!date.isValid())
        return QString();
    LocaleFormats &formats = formatsOf(locale);
    const auto known = formats.shortDays.constFind(date);
    if (known != formats.shortDays.constEnd())
        return *known;
    if (formats.shortDays.size() >= 2048)
        formats.shortDays.clear();
    const QString text = locale.toString(date, formats.shortDate);
    formats.shortDays.insert(date, text);
    return text;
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
