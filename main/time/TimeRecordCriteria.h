#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

// What the Time Management window lists: one employee's time records and sign-in periods of a day
// or a span of days, and the time records of one kind. One criteria value builds both the SQL that
// loads the rows and the report selection formulas that print them, so the two always pick the same
// records.
//
// A record belongs to the day it started (TimeLog.StartDate) or on which the employee signed in
// (Sign_In.Sign_In); when it ended does not matter. Days are compared as ISO text bounds bound as
// values, earlier day first: StartDate >= first day AND StartDate < the day after the last, which
// both engines read alike and which an index on (EmpID, StartDate) answers.

// The kinds of time record, in the order of the window's list.
enum class TimeRecordType {
    All,       // every record that has a status (hand entries and contractor rows too)
    Active,    // A
    Suspended, // D
    Finished,  // F
};

// The pre-named spans, in the order of the window's list.
enum class NamedSpan {
    Today,
    Yesterday,
    Previous7Days,  // today and the 7 days before it
    Previous14Days, // today and the 14 days before it
    CurrentMonth,
    LastMonth,
};

// The texts of the two lists, in their order.
QStringList TimeRecordTypeItems();
QStringList NamedSpanItems();

// A run of whole days, both ends included; first <= last once made by the functions below.
struct DaySpan {
    QDate first;
    QDate last;

    bool isValid() const { return first.isValid() && last.isValid() && first <= last; }
    bool isOneDay() const { return first == last; }
    friend bool operator==(const DaySpan &, const DaySpan &) = default;
};

// The days of a pre-named span on the given day.
DaySpan NamedSpanDays(NamedSpan span, const QDate &today);

// The days of typed dates: the one day of `date1` when `date2` is invalid, otherwise the span
// between the two, whichever was typed first.
DaySpan TypedSpanDays(const QDate &date1, const QDate &date2 = QDate());

struct TimeRecordCriteria {
    qint64 empID = 0;
    DaySpan days;
    TimeRecordType type = TimeRecordType::All;
};

// A statement with its values, bound in order.
struct TimeRecordQuery {
    QString sql;
    QVariantList values;
};

// Every column of the employee's TimeLog rows of the criteria, by start and ID.
TimeRecordQuery TimeLogLoadQuery(const TimeRecordCriteria &criteria);
// Every column of the employee's Sign_In rows of the days, earliest sign-in first; the record type
// does not filter periods.
TimeRecordQuery SignInLoadQuery(const TimeRecordCriteria &criteria);

// The report selection formulas of the same records: of the time records, and of the sign-in
// periods (the time records of the periods signed into on those days).
QString TimeLogSelectionFormula(const TimeRecordCriteria &criteria);
QString SignInSelectionFormula(const TimeRecordCriteria &criteria);
