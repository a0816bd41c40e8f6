#include "DateText.h"

#include "StoredDate.h"

#include <QHash>
#include <QRegularExpression>

namespace {
// A locale that names no country (C, POSIX: a machine set up with LANG=C.UTF-8) has no way of
// writing dates of its own; the system's own texts (captions, examples, reports) write them month
// first, as a US shop does, so dates are shown and read that way there.
QLocale dateLocaleOf(const QLocale &locale) {
    if (locale.language() == QLocale::C || locale.territory() == QLocale::AnyTerritory)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// One form a typed date may take, with the locale whose names it reads.
struct TypedForm {
    QLocale locale;
    QString format;
};

// A numeric format that also takes a day or month typed without its leading zero ("3/4/2026" for
// "dd/MM/yyyy"); Qt reads "d" and "M" with or without one.
QString withoutLeadingZeros(QString format) {
    static const QRegularExpression pairs(QStringLiteral("(?<![dM])(dd|MM)(?![dM])"));
    QRegularExpressionMatchIterator it = pairs.globalMatch(format);
    qsizetype removed = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        format.remove(match.capturedStart() - removed, 1);
        ++removed;
    }
    return format;
}

// The forms a typed date is tried in, the locale's own first. Whatever the locale, month/day/year
// with slashes, ISO and the long form in English are taken too, except where month/day/year would
// read the locale's own numeric dates the other way: a locale that writes its dates with slashes
// in another order (en_GB d/M/yyyy, ja yyyy/MM/dd) keeps its order for every numeric date, so
// "3/4/2026" is 3 April there; its ISO and long forms still read.
QList<TypedForm> typedForms(const QLocale &dates) {
    QList<TypedForm> forms;
    const auto add = [&forms](const QLocale &locale, const QString &format) {
        for (const TypedForm &form : forms)
            if (form.format == format && form.locale == locale)
                return;
        forms.append({locale, format});
    };
    QString shortForm = dates.dateFormat(QLocale::ShortFormat);
    QString fourDigits = shortForm;
    if (!fourDigits.contains(QLatin1String("yyyy")))
        fourDigits.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    add(dates, withoutLeadingZeros(fourDigits));
    add(dates, withoutLeadingZeros(shortForm));
    // The year in two digits where the locale writes four ("3/4/26" in Britain).
    add(dates, withoutLeadingZeros(QString(fourDigits).replace(QLatin1String("yyyy"), QLatin1String("yy"))));
    const QString longForm = dates.dateFormat(QLocale::LongFormat);
    add(dates, longForm);
    // The long form without its weekday ("19 December 2026", "December 19, 2026").
    const qsizetype weekday = longForm.indexOf(QLatin1String("dddd"));
    if (weekday >= 0) {
        QString dayless = longForm;
        dayless.remove(weekday, 4);
        static const QRegularExpression leading(QStringLiteral("^[\\s,.]+"));
        dayless.remove(leading);
        add(dates, dayless.trimmed());
    }
    add(QLocale::c(), QStringLiteral("yyyy-M-d"));
    const bool slashed = shortForm.contains(u'/');
    const qsizetype month = shortForm.indexOf(u'M');
    const bool monthFirst = month >= 0 && month < shortForm.indexOf(u'd') && month < shortForm.indexOf(u'y');
    if (!slashed || monthFirst) {
        add(QLocale::c(), QStringLiteral("M/d/yyyy"));
        add(QLocale::c(), QStringLiteral("M/d/yy"));
    }
    for (const char *english : {"d MMM yyyy", "d MMMM yyyy", "MMM d, yyyy", "MMMM d, yyyy", "MMM d yyyy",
                                "MMMM d yyyy", "ddd, d MMM yyyy", "dddd, d MMMM yyyy", "ddd, MMM d, yyyy",
                                "dddd, MMMM d, yyyy"})
        add(QLocale::c(), QString::fromLatin1(english));
    return forms;
}

// The formats of the locale last asked for on this thread. Reading a locale's formats and adjusting
// them cost as much as formatting the day itself, and a list shows hundreds of days in one locale.
// With them, the short dates last shown: a list of a month's moments shows a few dozen days.
struct LocaleFormats {
    QLocale locale;
    // The locale dates are shown and read in (see dateLocaleOf).
    QLocale dates;
    QString shortDate;
    QString time;
    QList<TypedForm> typed;
    QHash<QDate, QString> shortDays;
    bool made = false;
};

LocaleFormats &formatsOf(const QLocale &locale) {
    thread_local LocaleFormats formats;
    if (formats.made && formats.locale == locale)
        return formats;
    formats.locale = locale;
    formats.dates = dateLocaleOf(locale);
    formats.shortDays.clear();
    formats.shortDate = formats.dates.dateFormat(QLocale::ShortFormat);
    if (!formats.shortDate.contains(QLatin1String("yyyy")))
        formats.shortDate.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    formats.time = locale.timeFormat(QLocale::LongFormat);
    formats.time.remove(QLatin1Char('t'));
    formats.time = formats.time.trimmed();
    formats.typed = typedForms(formats.dates);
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
    const QString text = formats.dates.toString(date, formats.shortDate);
    formats.shortDays.insert(date, text);
    return text;
}

QString LongDate(const QDate &date, const QLocale &locale) {
    return date.isValid() ? formatsOf(locale).dates.toString(date, QLocale::LongFormat) : QString();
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
    for (const TypedForm &form : formatsOf(locale).typed) {
        QDate date = form.locale.toDate(typed, form.format);
        if (date.isValid()) {
            if (!form.format.contains(QLatin1String("yyyy")) && date.year() < 1930)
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
