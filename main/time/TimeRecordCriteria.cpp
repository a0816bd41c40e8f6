#include "TimeRecordCriteria.h"

namespace {

// The status letter of a kind of record; empty for every record that has one.
QString statusLetter(TimeRecordType type) {
    switch (type) {
    case TimeRecordType::Active:
        return QStringLiteral("A");
    case TimeRecordType::Suspended:
        return QStringLiteral("D");
    case TimeRecordType::Finished:
        return QStringLiteral("F");
    case TimeRecordType::All:
        break;
    }
    return QString();
}

QString isoDay(const QDate &day) {
    return day.toString(Qt::ISODate);
}

// A day as the formula writes it: date(YYYY,MM,DD).
QString formulaDay(const QDate &day) {
    return QStringLiteral("date(%1)").arg(day.toString(QStringLiteral("yyyy,MM,dd")));
}

// "field >= ? AND field < ?" over the days, with the two bounds appended to values.
QString dayRange(const QString &field, const DaySpan &days, QVariantList *values) {
    values->append(isoDay(days.first));
    values->append(isoDay(days.last.addDays(1)));
    return QStringLiteral("%1 >= ? AND %1 < ?").arg(field);
}

// The formula's test of a date-and-time field against the days.
QString formulaDays(const QString &field, const DaySpan &days) {
    if (days.isOneDay())
        return QStringLiteral("date(%1) = %2").arg(field, formulaDay(days.first));
    return QStringLiteral("date(%1) in %2 to %3").arg(field, formulaDay(days.first), formulaDay(days.last));
}

QDate firstOfMonth(const QDate &day) {
    return QDate(day.year(), day.month(), 1);
}

} // namespace

QStringList TimeRecordTypeItems() {
    return {QStringLiteral("All Records"), QStringLiteral("Active Records"),
            QStringLiteral("Suspended Records"), QStringLiteral("Finished Records")};
}

QStringList NamedSpanItems() {
    return {QStringLiteral("Today"),           QStringLiteral("Yesterday"),
            QStringLiteral("Previous 7 Days"), QStringLiteral("Previous 14 Days"),
            QStringLiteral("Current Month"),   QStringLiteral("Last Month")};
}

DaySpan NamedSpanDays(NamedSpan span, const QDate &today) {
    switch (span) {
    case NamedSpan::Today:
        return {today, today};
    case NamedSpan::Yesterday:
        return {today.addDays(-1), today.addDays(-1)};
    case NamedSpan::Previous7Days:
        return {today.addDays(-7), today};
    case NamedSpan::Previous14Days:
        return {today.addDays(-14), today};
    case NamedSpan::CurrentMonth: {
        const QDate first = firstOfMonth(today);
        return {first, first.addMonths(1).addDays(-1)};
    }
    case NamedSpan::LastMonth: {
        const QDate first = firstOfMonth(today).addMonths(-1);
        return {first, first.addMonths(1).addDays(-1)};
    }
    }
    return {today, today};
}

DaySpan TypedSpanDays(const QDate &date1, const QDate &date2) {
    if (!date2.isValid())
        return {date1, date1};
    return date1 <= date2 ? DaySpan{date1, date2} : DaySpan{date2, date1};
}

TimeRecordQuery TimeLogLoadQuery(const TimeRecordCriteria &criteria) {
    TimeRecordQuery query;
    query.values.append(criteria.empID);
    QString sql = QStringLiteral("SELECT * FROM TimeLog WHERE EmpID = ? AND ") +
                  dayRange(QStringLiteral("StartDate"), criteria.days, &query.values);
    const QString letter = statusLetter(criteria.type);
    if (letter.isEmpty()) {
        sql += QStringLiteral(" AND Status IS NOT NULL");
    } else {
        sql += QStringLiteral(" AND Status = ?");
        query.values.append(letter);
    }
    query.sql = sql + QStringLiteral(" ORDER BY StartDate, ID");
    return query;
}

TimeRecordQuery SignInLoadQuery(const TimeRecordCriteria &criteria) {
    TimeRecordQuery query;
    query.values.append(criteria.empID);
    query.sql = QStringLiteral("SELECT * FROM Sign_In WHERE EmpID = ? AND ") +
                dayRange(QStringLiteral("Sign_In"), criteria.days, &query.values) +
                QStringLiteral(" ORDER BY Sign_In, ID");
    return query;
}

QString TimeLogSelectionFormula(const TimeRecordCriteria &criteria) {
    const QString letter = statusLetter(criteria.type);
    return QStringLiteral("{Employee.EmpID} = %1 and %2 and {TimeLog.Status} like '%3'")
        .arg(criteria.empID)
        .arg(formulaDays(QStringLiteral("{TimeLog.StartDate}"), criteria.days),
             letter.isEmpty() ? QStringLiteral("*") : letter);
}

QString SignInSelectionFormula(const TimeRecordCriteria &criteria) {
    return QStringLiteral("{Employee.EmpID} = %1 and %2")
        .arg(criteria.empID)
        .arg(formulaDays(QStringLiteral("{Sign_In.Sign_In}"), criteria.days));
}
