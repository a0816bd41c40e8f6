#include "StoredDate.h"

#include <QDateTime>
#include <QString>

#include <optional>

QVariant StoredDate(const QDate &date) {
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant(QMetaType(QMetaType::QString));
}

QVariant StoredMoment(const QDateTime &moment) {
    return moment.isValid() ? QVariant(moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                            : QVariant(QMetaType(QMetaType::QString));
}

namespace {

// A day written "yyyy-MM-dd" in ASCII digits, as every stored day is, read by hand: long lists
// read a day or two a row. Anything else (none when the text is not of that form) goes to Qt's own
// reading, which gives the same day for this form.
std::optional<QDate> plainIsoDay(QStringView text) {
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const int ends[3] = {4, 7, 10};
    int at = 0;
    for (int part = 0; part < 3; ++part, ++at) {
        for (; at < ends[part]; ++at) {
            const char16_t c = text[at].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            parts[part] = parts[part] * 10 + int(c - u'0');
        }
    }
    if (parts[0] == 0)
        return std::nullopt;
    return QDate(parts[0], parts[1], parts[2]);
}

} // namespace

QDate ReadStoredDate(const QVariant &value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    default: {
        const QString text = value.toString();
        const QStringView day = QStringView(text).trimmed().left(10);
        if (const std::optional<QDate> read = plainIsoDay(day))
            return *read;
        return QDate::fromString(day, Qt::ISODate);
    }
    }
}

QDateTime ReadStoredMoment(const QVariant &value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    default: {
        QString text = value.toString().trimmed();
        if (text.size() == 10) {
            const QDate day = QDate::fromString(text, Qt::ISODate);
            return day.isValid() ? day.startOfDay() : QDateTime();
        }
        if (text.size() > 10 && text[10] == u' ')
            text[10] = u'T';
        return QDateTime::fromString(text, Qt::ISODate);
    }
    }
}
