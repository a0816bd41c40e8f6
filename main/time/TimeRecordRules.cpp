#include "TimeRecordRules.h"

#include "Statements.h"
#include "TimeLog.h"
#include "Transaction.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

namespace {

HandEntryResult refused(const QString &message, HandEntryField field) {
    HandEntryResult result;
    result.outcome = HandEntryOutcome::Refused;
    result.problem = {message, field};
    return result;
}

HandEntryResult failed(const QString &error) {
    HandEntryResult result;
    result.error = error;
    return result;
}

std::optional<qint64> wholeNumber(const QString &text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

std::optional<int> ParseHundredths(const QString &text) {
    QString trimmed = text.trimmed();
    const QChar localePoint = QLocale().decimalPoint().size() == 1 ? QLocale().decimalPoint().at(0) : u'.';
    trimmed.replace(localePoint, u'.');
    static const QRegularExpression form(QStringLiteral("^([0-9]{0,6})(?:\\.([0-9]{0,2}))?$"));
    const QRegularExpressionMatch match = form.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    const QString whole = match.captured(1);
    const QString fraction = match.captured(2);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    const int hours = whole.isEmpty() ? 0 : whole.toInt();
    const int hundredths = fraction.isEmpty() ? 0 : fraction.leftJustified(2, u'0').toInt();
    return hours * 100 + hundredths;
}

HandEntryProblem ValidateHandEntry(const HandEntry &entry) {
    if (entry.empID <= 0)
        return {QStringLiteral("You must enter an employee ID!"), HandEntryField::Employee};
    if (!entry.overhead && entry.jobText.trimmed().isEmpty())
        return {QStringLiteral("You must enter a Job Number!"), HandEntryField::Job};
    if (entry.operText.trimmed().isEmpty())
        return {QStringLiteral("You must enter an Operation!"), HandEntryField::Operation};
    if (entry.signID <= 0)
        return {QStringLiteral("You must enter a Date!"), HandEntryField::Date};
    const std::optional<int> hundredths = ParseHundredths(entry.hoursText);
    if (!hundredths || *hundredths < kLeastHandHundredths || *hundredths > kMostHandHundredths)
        return {QStringLiteral("You must enter a valid time amount!"), HandEntryField::Hours};
    return {};
}

QString SequentialJobQuestion() {
    return QStringLiteral("Adding time manually to a Sequential Operation Job will convert the Job to "
                          "Non-Sequential!   Are You sure you want to continue?");
}

HandEntryResult AddHandEnteredTime(const QSqlDatabase &db, const HandEntry &entry, bool convertSequential) {
    const HandEntryProblem problem = ValidateHandEntry(entry);
    if (!problem.isEmpty())
        return refused(problem.message, problem.field);
    const int hundredths = *ParseHundredths(entry.hoursText);
    const std::optional<qint64> operNo = wholeNumber(entry.operText);
    if (!operNo)
        return refused(QStringLiteral("You must enter an Operation!"), HandEntryField::Operation);
    qint64 jobNo = 0;
    if (!entry.overhead) {
        const std::optional<qint64> typed = wholeNumber(entry.jobText);
        if (!typed || *typed <= 0)
            return refused(QStringLiteral("Job Number %1 does not exist!").arg(entry.jobText.trimmed()),
                           HandEntryField::Job);
        jobNo = *typed;
    }

    Transaction transaction(db);
    if (!transaction.isActive())
        return failed(transaction.error());
    QString error;
    QSqlQuery query(db);
    query.setForwardOnly(true);

    if (!RunStatement(query, QStringLiteral("SELECT EmpStatus FROM Employee WHERE EmpID = ?"), {entry.empID},
                      &error))
        return failed(error);
    if (!query.next())
        return refused(QStringLiteral("You must enter an employee ID!"), HandEntryField::Employee);
    if (query.value(0).toString().trimmed().compare(QLatin1String("Active"), Qt::CaseInsensitive) != 0)
        return refused(
            QStringLiteral("This Employee is Suspended or Terminated! You cannot add time for This "
                           "Employee."),
            HandEntryField::Employee);
    query.finish();

    // The period is read before the job, so no question is asked about a record that cannot be saved.
    if (!RunStatement(query, QStringLiteral("SELECT Sign_In FROM Sign_In WHERE ID = ? AND EmpID = ?"),
                      {entry.signID, entry.empID}, &error))
        return failed(error);
    if (!query.next())
        return refused(QStringLiteral("You must enter a Date!"), HandEntryField::Date);
    const QDateTime signIn = TimeLogTimeFromText(query.value(0).toString());
    query.finish();
    if (!signIn.isValid())
        return refused(QStringLiteral("You must enter a Date!"), HandEntryField::Date);

    if (!entry.overhead) {
        if (!RunStatement(query, QStringLiteral("SELECT OrderRequired FROM Job WHERE JobNo = ?"), {jobNo},
                          &error))
            return failed(error);
        if (!query.next())
            return refused(QStringLiteral("Job Number %1 does not exist!").arg(jobNo), HandEntryField::Job);
        const bool sequential = query.value(0).toLongLong() != 0;
        query.finish();
        const std::optional<bool> offered = StatementHasRow(
            db,
            QStringLiteral("SELECT 1 FROM JobOper JOIN Operation ON Operation.OperNo = JobOper.OperNo "
                           "WHERE JobOper.JobNo = ? AND JobOper.OperNo = ? "
                           "AND (Operation.OperType IS NULL OR Operation.OperType <> 'C')"),
            {jobNo, *operNo}, &error);
        if (!offered)
            return failed(error);
        if (!*offered)
            return refused(
                QStringLiteral("Operation %1 is not an operation of Job Number %2!").arg(*operNo).arg(jobNo),
                HandEntryField::Operation);
        if (sequential) {
            if (!convertSequential) {
                HandEntryResult ask;
                ask.outcome = HandEntryOutcome::AskSequential;
                return ask;
            }
            QSqlQuery convert(db);
            if (!RunStatement(convert, QStringLiteral("UPDATE Job SET OrderRequired = 0 WHERE JobNo = ?"),
                              {jobNo}, &error))
                return failed(error);
        }
    } else {
        const std::optional<bool> overhead =
            StatementHasRow(db, QStringLiteral("SELECT 1 FROM Operation WHERE OperNo = ? AND OperType = 'O'"),
                            {*operNo}, &error);
        if (!overhead)
            return failed(error);
        if (!*overhead)
            return refused(QStringLiteral("Operation %1 is not an overhead operation!").arg(*operNo),
                           HandEntryField::Operation);
    }

    HandTimeLogRow row;
    row.empID = entry.empID;
    row.jobNo = jobNo;
    row.operNo = *operNo;
    row.signID = entry.signID;
    row.startDate = QDateTime(signIn.date(), QTime(0, 0));
    row.accumTime = hundredths / 100.0;
    qint64 id = 0;
    const TimeLogResult added = AddTimeLogRow(db, row, &id);
    if (!added.done())
        return failed(added.error);
    if (!transaction.commit())
        return failed(transaction.error());
    HandEntryResult result;
    result.outcome = HandEntryOutcome::Saved;
    result.timeLogID = id;
    return result;
}

double ReadPartsQuantity(const QString &text) {
    static const QRegularExpression leading(QStringLiteral("^\\s*(-?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+))"));
    const QRegularExpressionMatch match = leading.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

PartsOutcome LoadPartsQuantities(const QSqlDatabase &db, qint64 timeLogID, PartsQuantities *quantities,
                                 QString *error) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!RunStatement(query, QStringLiteral("SELECT PartsQty, PartsScrap FROM TimeLog WHERE ID = ?"),
                      {timeLogID}, error))
        return PartsOutcome::Failed;
    if (!query.next())
        return PartsOutcome::NotFound;
    const auto text = [](const QVariant &value) {
        return value.isNull() ? QString() : QString::number(value.toDouble());
    };
    quantities->partsQty = text(query.value(0));
    quantities->partsScrap = text(query.value(1));
    return PartsOutcome::Done;
}

PartsOutcome SavePartsQuantities(const QSqlDatabase &db, qint64 timeLogID, qint64 partsQty, qint64 partsScrap,
                                 QString *error) {
    Transaction transaction(db);
    if (!transaction.isActive()) {
        if (error)
            *error = transaction.error();
        return PartsOutcome::Failed;
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!RunStatement(query, QStringLiteral("SELECT PartsFlag FROM TimeLog WHERE ID = ?"), {timeLogID},
                      error))
        return PartsOutcome::Failed;
    if (!query.next())
        return PartsOutcome::NotFound;
    // The office corrects the counts only; whether parts are still to be reported stays as it was.
    const bool pending = query.value(0).toLongLong() != 0;
    query.finish();
    const TimeLogResult saved = SetTimeLogPartsQty(db, timeLogID, partsQty, partsScrap, pending);
    if (!saved.done()) {
        if (error)
            *error = saved.error;
        return PartsOutcome::Failed;
    }
    if (!transaction.commit()) {
        if (error)
            *error = transaction.error();
        return PartsOutcome::Failed;
    }
    return PartsOutcome::Done;
}
