#include "DateText.h"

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
