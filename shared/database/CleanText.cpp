#include "CleanText.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QTime>

bool NeedsCleaning(QStringView text) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.isNull())
            return true;
        if (c.isHighSurrogate()) {
            if (i + 1 < n && text[i + 1].isLowSurrogate()) {
                ++i;
                continue;
            }
            return true;
        }
        if (c.isLowSurrogate())
            return true;
    }
    return false;
}

QString CleanText(const QString &text) {
    if (!NeedsCleaning(text))
        return text;
    QString cleaned;
    cleaned.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.isNull() || c.isLowSurrogate())
            continue;
        if (c.isHighSurrogate()) {
            if (i + 1 < n && text[i + 1].isLowSurrogate()) {
                cleaned.append(c);
                cleaned.append(text[++i]);
            }
            continue;
        }
        cleaned.append(c);
    }
    return cleaned;
}

QVariant CleanValue(const QVariant &value) {
    if (value.typeId() != QMetaType::QString || value.isNull())
        return value;
    const QString text = value.toString();
    return NeedsCleaning(text) ? QVariant(CleanText(text)) : value;
}

QVariantList CleanValues(const QVariantList &values) {
    QVariantList cleaned;
    cleaned.reserve(values.size());
    for (const QVariant &value : values)
        cleaned.append(CleanValue(value));
    return cleaned;
}

void CleanBoundValues(QSqlQuery &query) {
    const QVariantList bound = query.boundValues();
    for (qsizetype i = 0; i < bound.size(); ++i) {
        const QVariant &value = bound.at(i);
        if (value.typeId() == QMetaType::QString && !value.isNull() && NeedsCleaning(value.toString()))
            query.bindValue(int(i), CleanText(value.toString()));
    }
}

QString TextLengthError(const QString &label, const QString &text, int limit) {
    if (limit <= 0 || text.size() <= limit)
        return {};
    return TextTooLongMessage(label, limit);
}

QString TextTooLongMessage(const QString &label, int limit) {
    return QStringLiteral("The %1 may be at most %2 characters long.").arg(label).arg(limit);
}

QString TextLengthError(const QList<LimitedText> &texts) {
    for (const LimitedText &text : texts)
        if (QString refusal = TextLengthError(text.label, text.text, text.limit); !refusal.isEmpty())
            return refusal;
    return {};
}

bool BoundAsNull(const QVariant &value) {
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QByteArray:
        return value.toByteArray().isNull();
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    default:
        return false;
    }
}
