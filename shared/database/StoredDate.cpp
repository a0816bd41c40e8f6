#include "StoredDate.h"

#include <QDateTime>
#include <QString>

QVariant StoredDate(const QDate &date) {
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant(QMetaType(QMetaType::QString));
}

QVariant StoredMoment(const QDateTime &moment) {
    return moment.isValid() ? QVariant(moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                            : QVariant(QMetaType(QMetaType::QString));
}

QDate ReadStoredDate(const QVariant &value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    default:
        return QDate::fromString(value.toString().trimmed().left(10), Qt::ISODate);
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
