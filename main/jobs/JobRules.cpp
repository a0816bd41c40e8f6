#include "JobRules.h"

#include "CleanText.h"
#include "Dialect.h"
#include "LineWriter.h"
#include "Statements.h"
#include "StoredDate.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <iterator>

namespace {
QString operNote(const QSqlDatabase &db, qint64 operNo) {
    return StatementValue(db, QStringLiteral("SELECT Note FROM OperNote WHERE OperNo = ?"), {operNo})
        .value_or(QVariant())
        .toString();
}

// A new operation row from its catalogue row, with its position.
JobOperRow catalogueRow(const QSqlQuery &query) {
    JobOperRow row;
    row.operNo = query.value(QStringLiteral("OperNo")).toLongLong();
    row.description = query.value(QStringLiteral("Description")).toString();
    row.operType = query.value(QStringLiteral("OperType")).toString();
    row.rate = Money::fromSql(query.value(QStringLiteral("OperShopRate")));
    return row;
}

QString noteLines(const QString &first, const QString &second) {
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + QStringLiteral("\r\n\r\n") + second;
}
} // namespace

QString JobOperRow::unitText(const QString &currencySymbol) const {
    return inhouse() ? QStringLiteral("hrs") : currencySymbol;
}

bool JobOperRow::inProgress() const {
    const QString s = status.trimmed().toUpper();
    if (inhouse())
        return s == QLatin1String("A") || s == QLatin1String("R");
    return !(s.isEmpty() || s == QLatin1String("W") || s == QLatin1String("Z"));
}

double LeadingDecimal(const QString &text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

std::optional<qint64> JobQuantity(const QString &text) {
    static const QRegularExpression whole(QStringLiteral("^\\s*(\\d{1,9})(\\.0*)?\\s*$"));
    const QRegularExpressionMatch match = whole.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 quantity = match.captured(1).toLongLong();
    if (quantity < 1)
        return std::nullopt;
    return quantity;
}

JobTotals ComputeEntryTotals(const JobEntry &entry) {
    JobTotalsInput input;
    input.oneShopRate = entry.oneRate;
    input.jobShopRate = entry.jobShopRate;
    const double quantity = LeadingDecimal(entry.quantityText);
    input.quantity = qint64(quantity);
    input.invoiceEach = entry.invoiceEach;
    for (const JobOperRow &row : entry.opers) {
        // The window counts every operation that is not in-house as contractor work.
        JobTotalsOperation oper;
        oper.operType = row.inhouse() ? QStringLiteral("I") : QStringLiteral("C");
        oper.timeOrAmount = row.timeAmount;
        oper.operShopRate = row.rate;
        input.operations.push_back(oper);
    }
    for (const JobMiscRow &line : entry.misc)
        input.fixedCosts.push_back(line.cost);
    return ComputeJobTotals(input);
}

bool HasActiveSubJobs(const QSqlDatabase &db, qint64 jobNo) {
    return StatementHasRow(
               db, QStringLiteral("SELECT JobNo FROM Job WHERE AssemblyJobNo = ? AND Shipped = 0"), {jobNo})
        .value_or(false);
}

JobCheck ValidateJob(const QSqlDatabase &db, const JobEntry &entry, qint64 jobNo) {
    if (entry.poNo.isEmpty())
        return {QStringLiteral("Please enter a PO No."), QStringLiteral("txtPONo")};
    if (entry.partNo.trimmed().isEmpty())
        return {QStringLiteral("Please enter Part No."), QStringLiteral("txtPartno")};
    if (!JobQuantity(entry.quantityText))
        return {QStringLiteral("Please enter a Quantity greater than 0"), QStringLiteral("txtQuantity")};
    if (entry.custId == 0)
        return {QStringLiteral("Please select a Customer"), QStringLiteral("dbcCustomer")};
    if (!entry.dateIn.isValid())
        return {QStringLiteral("Please enter Date In!"), QStringLiteral("txtJobDateIn")};
    if (!entry.dueDate.isValid())
        return {QStringLiteral("Please enter Due Date!"), QStringLiteral("txtJobDueDate")};
    if (entry.opers.isEmpty())
        return {QStringLiteral("Please enter at least one operation"), QStringLiteral("sprOper")};
    if (entry.shipped && jobNo > 0 && HasActiveSubJobs(db, jobNo))
        return {QStringLiteral("You may not ship a job on which other active jobs are dependent.\r"
                               "Please check the assembly tree."),
                QStringLiteral("chkShipped")};
    if (entry.shipped && !entry.shipDate.isValid())
        return {QStringLiteral("Please enter Shipped Date!"), QStringLiteral("txtShipDate")};
    return JobTextCheck(entry);
}

JobCheck JobTextCheck(const JobEntry &entry) {
    const struct {
        const char *label;
        const QString *text;
        int limit;
        const char *box;
    } texts[] = {{"PO Number", &entry.poNo, kJobPONoLength, "txtPONo"},
                 {"Part Number", &entry.partNo, kJobPartNoLength, "txtPartno"},
                 {"Part Description", &entry.description, kJobDescriptionLength, "txtDescription"}};
    for (const auto &t : texts)
        if (QString tooLong = TextLengthError(QLatin1String(t.label), *t.text, t.limit); !tooLong.isEmpty())
            return {tooLong, QLatin1String(t.box)};
    return {};
}

QList<FingerprintSource> JobFingerprintSources() {
    // Hours, cost and the invoice total are the roll-up's; an operation's hours, status and
    // located mark the floor's; the zoom and period the schedule's.
    return {{QStringLiteral("Job"),
             QStringLiteral("JobNo"),
             {QStringLiteral("TotalHours"), QStringLiteral("JobShopCost"), QStringLiteral("InvoiceTotal"),
              QStringLiteral("ScheduleZoom"), QStringLiteral("SchedulePeriod")},
             {}},
            {QStringLiteral("JobOper"),
             QStringLiteral("JobNo"),
             {QStringLiteral("OperTime_Amount"), QStringLiteral("Status"), QStringLiteral("OperLocated")},
             QStringLiteral("ID")},
            {QStringLiteral("JobOperNote"), QStringLiteral("JobNo"), {}, QStringLiteral("ID")},
            {QStringLiteral("JobMiscCost"), QStringLiteral("JobNo"), {}, QStringLiteral("ItemNo")}};
}

QString JobFingerprint(const QSqlDatabase &db, qint64 jobNo, QString *error) {
    return RecordFingerprint(db, jobNo, JobFingerprintSources(), error);
}

namespace {
// The columns a kept operation writes, as this user holds it: the status, located mark and in-house
// hours are the floor's and the roll-up's, and the amounts hidden from a user stay as stored.
QStringList keptOperColumns(bool showMoney, bool inhouse) {
    QStringList columns{QStringLiteral("SeqNo"), QStringLiteral("OperNo")};
    if (showMoney) {
        columns << QStringLiteral("OperShopRate") << QStringLiteral("EstOper");
        if (!inhouse)
            columns << QStringLiteral("OperTime_Amount");
    } else if (inhouse) {
        columns << QStringLiteral("EstOper");
    }
    return columns;
}

QVariant operColumnValue(const JobOperRow &row, qint64 seqNo, const QString &column) {
    if (column == QLatin1String("SeqNo"))
        return seqNo;
    if (column == QLatin1String("OperNo"))
        return row.operNo;
    if (column == QLatin1String("OperShopRate"))
        return (row.inhouse() ? row.rate : Money()).toSql();
    if (column == QLatin1String("EstOper"))
        return row.estimated;
    if (column == QLatin1String("OperTime_Amount"))
        return row.inhouse() ? 0.0 : Money::fromDouble(row.timeAmount).toDouble();
    if (column == QLatin1String("OperLocated"))
        return row.located ? 1 : 0;
    if (column == QLatin1String("Status"))
        return row.status.isEmpty() ? QStringLiteral(" ") : row.status;
    return {};
}

LineRow operLine(const JobOperRow &row, qint64 seqNo, const QStringList &columns, bool stored) {
    LineRow line;
    line.key = stored ? row.id : 0;
    line.stored = stored;
    for (const QString &column : columns)
        line.values << operColumnValue(row, seqNo, column);
    return line;
}

const QStringList kNewOperColumns{QStringLiteral("SeqNo"),           QStringLiteral("OperNo"),
                                  QStringLiteral("OperTime_Amount"), QStringLiteral("OperShopRate"),
                                  QStringLiteral("OperLocated"),     QStringLiteral("Status"),
                                  QStringLiteral("EstOper")};
} // namespace

JobSaveOutcome SaveJob(const QSqlDatabase &db, const JobEntry &entry, qint64 jobNo, bool showMoney) {
    JobSaveOutcome out;
    QString error;
    auto failed = [&out](const QString &text, const QString &step) {
        out.status = JobSaveOutcome::Failed;
        out.message = text + QStringLiteral("\r\n") + step;
        return out;
    };
    // Checked again here: a text may come from elsewhere than the window's boxes.
    if (const JobCheck tooLong = JobTextCheck(entry); !tooLong.ok()) {
        out.status = JobSaveOutcome::Refused;
        out.message = tooLong.message;
        return out;
    }
    const JobTotals totals = ComputeEntryTotals(entry);
    const qint64 quantity = JobQuantity(entry.quantityText).value_or(0);
    const bool adding = jobNo == 0;
    const QVariant shipDate =
        entry.shipped ? StoredDate(entry.shipDate) : QVariant(QMetaType(QMetaType::QString));

    if (adding) {
        const std::optional<qint64> key = InsertReturningKey(
            db,
            QStringLiteral("INSERT INTO Job (EstNo, AssemblyJobNo, CustID, PONo, PartNo, Description, "
                           "JobShopRate, Quantity, JobDateIn, JobDueDate, OrderRequired, QtyQuotedPrice, "
                           "TotalHours, JobShopCost, InvoiceEach, InvoiceTotal, Shipped, shipdate, Material, "
                           "TravelerNotes, JobNotes, OneShopRate) "
                           "VALUES (0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            QStringLiteral("JobNo"),
            {entry.custId,
             entry.poNo,
             entry.partNo,
             entry.description,
             (showMoney ? entry.jobShopRate : DefaultJobRate(db)).toSql(),
             quantity,
             StoredDate(entry.dateIn),
             StoredDate(entry.dueDate),
             entry.sequential ? 1 : 0,
             (showMoney ? entry.quotedPrice : Money()).toSql(),
             totals.totalHours,
             totals.jobShopCost.toSql(),
             (showMoney ? entry.invoiceEach : Money()).toSql(),
             (showMoney ? totals.invoiceTotal.value_or(Money()) : Money()).toSql(),
             entry.shipped ? 1 : 0,
             shipDate,
             entry.material,
             entry.travelerNotes,
             entry.jobNotes,
             entry.oneRate ? 1 : 0},
            &error);
        if (!key)
            return failed(error, QStringLiteral("Update"));
        jobNo = *key;
    } else {
        // The statements every save runs are kept prepared: on a server each preparation is a
        // round trip.
        bool exists = false;
        {
            KeptStatement query(db);
            if (!query.run(QStringLiteral("SELECT JobNo FROM Job WHERE JobNo = ?"), {jobNo}, &error))
                return failed(error, QStringLiteral("Update"));
            exists = query.next();
        }
        if (!exists) {
            out.status = JobSaveOutcome::Refused;
            out.message = JobDeletedElsewhereMessage();
            return out;
        }
        QString sql =
            QStringLiteral("UPDATE Job SET CustID = ?, PONo = ?, PartNo = ?, Description = ?, "
                           "Quantity = ?, JobDateIn = ?, JobDueDate = ?, OrderRequired = ?, "
                           "Shipped = ?, shipdate = ?, Material = ?, TravelerNotes = ?, JobNotes = ?, "
                           "OneShopRate = ?");
        QVariantList values{entry.custId,
                            entry.poNo,
                            entry.partNo,
                            entry.description,
                            quantity,
                            StoredDate(entry.dateIn),
                            StoredDate(entry.dueDate),
                            entry.sequential ? 1 : 0,
                            entry.shipped ? 1 : 0,
                            shipDate,
                            entry.material,
                            entry.travelerNotes,
                            entry.jobNotes,
                            entry.oneRate ? 1 : 0};
        if (showMoney) {
            sql += QStringLiteral(", JobShopRate = ?, QtyQuotedPrice = ?, InvoiceEach = ?");
            values << entry.jobShopRate.toSql() << entry.quotedPrice.toSql() << entry.invoiceEach.toSql();
        }
        sql += QStringLiteral(" WHERE JobNo = ?");
        values << jobNo;
        if (!KeptStatement(db).run(sql, values, &error))
            return failed(error, QStringLiteral("Update"));
    }

    // Operations: the rows kept by their ID; the others go, with their notes and schedule bars.
    QHash<qint64, qint64> storedSeq; // ID -> SeqNo as stored
    if (!adding) {
        KeptStatement q(db);
        if (!q.run(QStringLiteral("SELECT ID, SeqNo FROM JobOper WHERE JobNo = ?"), {jobNo}, &error))
            return failed(error, QStringLiteral("Delete JobOper"));
        while (q.next())
            storedSeq.insert(q.value(0).toLongLong(), q.value(1).toLongLong());
    }
    QSet<qint64> kept;
    for (const JobOperRow &row : entry.opers)
        if (row.id != 0 && storedSeq.contains(row.id))
            kept.insert(row.id);
    QList<qint64> removed;
    QList<qint64> removedPlaces;
    for (auto it = storedSeq.cbegin(); it != storedSeq.cend(); ++it) {
        if (kept.contains(it.key()))
            continue;
        removed.append(it.key());
        removedPlaces.append(it.value());
    }
    // A bar is found by its operation's place as stored, before the places change.
    const LineTable bars{QStringLiteral("JobOperSchedule"), QStringLiteral("JobNo"), QStringLiteral("SeqNo"), false,
                         {QStringLiteral("SeqNo")}};
    if (!DeleteRows(db, bars, jobNo, removedPlaces, &error))
        return failed(error, QStringLiteral("Delete JobOper"));
    const LineTable operTable{
        QStringLiteral("JobOper"), QStringLiteral("JobNo"), QStringLiteral("ID"), true, {}};
    if (!WriteLines(db, operTable, jobNo, removed, {}, nullptr, &error))
        return failed(error, QStringLiteral("Delete JobOper"));
    if (!adding && !KeptStatement(db).run(QStringLiteral("DELETE FROM JobOperNote WHERE JobNo = ?"), {jobNo}, &error))
        return failed(error, QStringLiteral("Delete JobOper"));
    // Schedule bars follow their operation's new position, in two steps so no two share one: first
    // to the new place negated, all in one go, then back to positive. Bars of a place two kept
    // operations shared follow the first of them.
    QList<LineRow> moves;
    QSet<qint64> placesMoved;
    for (qsizetype i = 0; i < entry.opers.size(); ++i) {
        const JobOperRow &row = entry.opers.at(i);
        if (!kept.contains(row.id))
            continue;
        const qint64 place = storedSeq.value(row.id);
        if (placesMoved.contains(place))
            continue;
        placesMoved.insert(place);
        moves.append({place, true, {-(i + 1)}});
    }
    if (!UpdateRows(db, bars, jobNo, moves, &error))
        return failed(error, QStringLiteral("Update"));
    if (!adding &&
        !KeptStatement(db).run(
            QStringLiteral("UPDATE JobOperSchedule SET SeqNo = -SeqNo WHERE JobNo = ? AND SeqNo < 0"), {jobNo},
            &error))
        return failed(error, QStringLiteral("Update"));

    // New operations in one pass, then the kept ones, a pass for each set of columns they write.
    QList<qint64> ids(entry.opers.size());
    QList<LineRow> added;
    QList<qsizetype> addedAt;
    QList<std::pair<QStringList, QList<LineRow>>> keptGroups;
    for (qsizetype i = 0; i < entry.opers.size(); ++i) {
        const JobOperRow &row = entry.opers.at(i);
        const qint64 seqNo = i + 1;
        if (!kept.contains(row.id)) {
            added.append(operLine(row, seqNo, kNewOperColumns, false));
            addedAt.append(i);
            continue;
        }
        ids[i] = row.id;
        const QStringList columns = keptOperColumns(showMoney, row.inhouse());
        auto group = std::find_if(keptGroups.begin(), keptGroups.end(),
                                  [&columns](const auto &g) { return g.first == columns; });
        if (group == keptGroups.end()) {
            keptGroups.append({columns, {}});
            group = std::prev(keptGroups.end());
        }
        group->second.append(operLine(row, seqNo, columns, true));
    }
    QList<qint64> addedIds;
    if (!WriteLines(
            db,
            LineTable{operTable.table, operTable.parentColumn, operTable.keyColumn, true, kNewOperColumns},
            jobNo, {}, added, &addedIds, &error))
        return failed(error, QStringLiteral("Insert joboper"));
    for (qsizetype k = 0; k < addedAt.size(); ++k)
        ids[addedAt.at(k)] = addedIds.value(k);
    for (const auto &[columns, lines] : std::as_const(keptGroups))
        if (!WriteLines(
                db, LineTable{operTable.table, operTable.parentColumn, operTable.keyColumn, true, columns},
                jobNo, {}, lines, nullptr, &error))
            return failed(error, QStringLiteral("Insert joboper"));
    QList<QVariantList> notes;
    for (qsizetype i = 0; i < entry.opers.size(); ++i) {
        const QString &note = entry.opers.at(i).note;
        if (!note.isEmpty())
            notes.append({ids.at(i), jobNo, i + 1, note});
    }
    if (!InsertRows(db, QStringLiteral("JobOperNote"),
                    {QStringLiteral("ID"), QStringLiteral("JobNo"), QStringLiteral("SeqNo"),
                     QStringLiteral("OperNotes")},
                    notes, &error))
        return failed(error, QStringLiteral("Insert joboper"));

    // Fixed-cost lines: stored ones updated by item number, removed ones deleted, new ones inserted;
    // left as stored when their amounts are hidden from this user. A new job's lines are all new,
    // whatever job they were copied from.
    if (showMoney || adding) {
        const LineTable miscTable{QStringLiteral("JobMiscCost"),
                                  QStringLiteral("JobNo"),
                                  QStringLiteral("ItemNo"),
                                  false,
                                  {QStringLiteral("UnitOfMeasure"), QStringLiteral("UnitPrice"),
                                   QStringLiteral("Quantity"), QStringLiteral("CostAmount")}};
        QList<LineRow> lines;
        for (const JobMiscRow &line : entry.misc)
            lines.append({line.itemNo,
                          !adding && line.stored,
                          {line.unit, line.unitPrice.toSql(), line.quantity, line.cost.toSql()}});
        if (!WriteLines(db, miscTable, jobNo, adding ? QList<qint64>() : entry.removedMisc, lines, nullptr,
                        &error))
            return failed(error, QStringLiteral("JobMiscCost"));
    }

    if (!RecalcJobCost(db, jobNo, &out.rollUp, &error))
        return failed(error, QStringLiteral("Update"));
    out.status = JobSaveOutcome::Done;
    out.jobNo = jobNo;
    return out;
}

bool LoadJobOpers(const QSqlDatabase &db, qint64 jobNo, QList<JobOperRow> *rows, QString *error) {
    rows->clear();
    QSqlQuery q(db);
    if (!RunStatement(
            q, db,
            QStringLiteral(
                "SELECT JobOper.ID, JobOper.OperNo, Operation.Description, Operation.OperType, "
                "JobOper.OperTime_Amount, JobOper.OperShopRate, JobOper.OperLocated, JobOper.Status, "
                "JobOper.EstOper, JobOperNote.OperNotes FROM JobOper "
                "INNER JOIN Operation ON JobOper.OperNo = Operation.OperNo "
                "LEFT JOIN JobOperNote ON JobOperNote.ID = JobOper.ID "
                "WHERE JobOper.JobNo = ? ORDER BY JobOper.SeqNo, JobOper.ID"),
            {jobNo}, error))
        return false;
    while (q.next()) {
        JobOperRow row;
        row.id = q.value(0).toLongLong();
        row.operNo = q.value(1).toLongLong();
        row.description = q.value(2).toString();
        row.operType = q.value(3).toString();
        row.timeAmount = q.value(4).toDouble();
        row.rate = Money::fromSql(q.value(5));
        row.located = q.value(6).toLongLong() != 0;
        const QString status = q.value(7).toString();
        row.status = status.isEmpty() ? QStringLiteral(" ") : status.left(1);
        row.estimated = q.value(8).toDouble();
        row.note = q.value(9).toString();
        rows->append(row);
    }
    return true;
}

bool LoadJobMisc(const QSqlDatabase &db, qint64 jobNo, QList<JobMiscRow> *rows, QString *error) {
    rows->clear();
    QSqlQuery q(db);
    if (!RunStatement(
            q, db,
            QStringLiteral("SELECT JobMiscCost.ItemNo, MiscItems.Description, JobMiscCost.UnitOfMeasure, "
                           "JobMiscCost.UnitPrice, JobMiscCost.Quantity, JobMiscCost.CostAmount "
                           "FROM JobMiscCost INNER JOIN MiscItems ON JobMiscCost.ItemNo = MiscItems.ItemNo "
                           "WHERE JobMiscCost.JobNo = ? ORDER BY JobMiscCost.ItemNo"),
            {jobNo}, error))
        return false;
    while (q.next()) {
        JobMiscRow line;
        line.itemNo = q.value(0).toLongLong();
        line.description = q.value(1).toString();
        line.unit = q.value(2).toString();
        line.unitPrice = Money::fromSql(q.value(3));
        line.quantity = qint64(q.value(4).toDouble());
        line.cost = Money::fromSql(q.value(5));
        line.stored = true;
        rows->append(line);
    }
    return true;
}

Money DefaultJobRate(const QSqlDatabase &db) {
    QSqlQuery q(db);
    if (RunStatement(q, db, QStringLiteral("SELECT jobonerate FROM SystemSettings"), {}, nullptr) && q.next())
        return Money::fromSql(q.value(0));
    return {};
}

bool HasTimeRecords(const QSqlDatabase &db, qint64 jobNo, qint64 operNo) {
    if (jobNo <= 0)
        return false;
    if (operNo > 0)
        return StatementHasRow(db, QStringLiteral("SELECT ID FROM TimeLog WHERE JobNo = ? AND OperNo = ?"),
                               {jobNo, operNo})
            .value_or(false);
    return StatementHasRow(db, QStringLiteral("SELECT ID FROM TimeLog WHERE JobNo = ?"), {jobNo})
        .value_or(false);
}

QString AssemblyText(const QSqlDatabase &db, qint64 assemblyJobNo, qint64 jobNo) {
    if (assemblyJobNo != 0)
        return QString::number(assemblyJobNo);
    return StatementHasRow(db, QStringLiteral("SELECT JobNo FROM Job WHERE AssemblyJobNo = ?"), {jobNo})
                   .value_or(false)
               ? QStringLiteral("ASSY")
               : QString();
}

QList<JobOperRow> OperRowsFromSet(const QSqlDatabase &db, qint64 setNo, bool defaultNotes) {
    QList<JobOperRow> rows;
    QSqlQuery q(db);
    if (!RunStatement(q, db,
                      QStringLiteral("SELECT Operation.OperNo, Operation.Description, Operation.OperType, "
                                     "Operation.OperShopRate FROM DefaultSetOper "
                                     "INNER JOIN Operation ON DefaultSetOper.OperNo = Operation.OperNo "
                                     "WHERE DefaultSetOper.SetNo = ? ORDER BY DefaultSetOper.SeqNo"),
                      {setNo}, nullptr))
        return rows;
    while (q.next())
        rows.append(catalogueRow(q));
    if (defaultNotes)
        for (JobOperRow &row : rows)
            row.note = operNote(db, row.operNo);
    return rows;
}

QList<JobOperRow> OperRowsFromChoice(const QSqlDatabase &db, const QList<std::array<qint64, 2>> &chosen) {
    QList<JobOperRow> rows;
    for (const auto &choice : chosen) {
        QSqlQuery q(db);
        if (!RunStatement(q, db,
                          QStringLiteral("SELECT OperNo, Description, OperType, OperShopRate FROM Operation "
                                         "WHERE OperNo = ?"),
                          {choice[0]}, nullptr) ||
            !q.next())
            continue;
        JobOperRow row = catalogueRow(q);
        if (choice[1] == 1)
            row.note = operNote(db, row.operNo);
        rows.append(row);
    }
    return rows;
}

QList<JobOperRow> OperRowsForCopy(const QSqlDatabase &db, const QList<JobOperRow> &source,
                                  const NewJobChoice &choice) {
    QList<JobOperRow> rows;
    for (const JobOperRow &from : source) {
        JobOperRow row = from;
        row.id = 0;
        if (row.inhouse())
            row.timeAmount = 0;
        row.located = false;
        row.status = QStringLiteral(" ");
        if (!choice.copyEstTimeAmt)
            row.estimated = 0;
        row.note = noteLines(choice.useDefault ? operNote(db, row.operNo) : QString(),
                             choice.notes ? from.note : QString());
        rows.append(row);
    }
    return rows;
}

QString JobHasTimeRecordsMessage() {
    return QStringLiteral("Time Management records exist for this job. You must delete all Time Management\r"
                          "records for this job before it can be deleted!");
}

QString JobHasShipmentsMessage() {
    return QStringLiteral(
        "Shipping History records exist for this job. You must delete all Shipping History\r"
        "records for this job before it can be deleted!");
}

QString JobDeletedElsewhereMessage() {
    return QStringLiteral("This job was deleted on another workstation since you began editing it. "
                          "It cannot be saved.");
}

std::optional<QString> JobDeleteRefusal(const QSqlDatabase &db, qint64 jobNo, QString *error) {
    const std::optional<bool> times =
        StatementHasRow(db, QStringLiteral("SELECT ID FROM TimeLog WHERE JobNo = ?"), {jobNo}, error);
    if (!times)
        return std::nullopt;
    if (*times)
        return JobHasTimeRecordsMessage();
    const std::optional<bool> ships =
        StatementHasRow(db, QStringLiteral("SELECT jobshipid FROM JobShip WHERE JobNo = ?"), {jobNo}, error);
    if (!ships)
        return std::nullopt;
    if (*ships)
        return JobHasShipmentsMessage();
    return QString();
}

JobDeleteOutcome DeleteJob(const QSqlDatabase &db, qint64 jobNo) {
    JobDeleteOutcome out;
    QString error;
    const std::optional<QString> refusal = JobDeleteRefusal(db, jobNo, &error);
    if (!refusal) {
        out.message = error;
        return out;
    }
    if (!refusal->isEmpty()) {
        out.status = JobDeleteOutcome::Refused;
        out.message = *refusal;
        return out;
    }
    const QStringList statements{
        QStringLiteral("DELETE FROM JobOperNote WHERE JobNo = ?"),
        QStringLiteral("DELETE FROM JobOper WHERE JobNo = ?"),
        QStringLiteral("DELETE FROM JobMiscCost WHERE JobNo = ?"),
        QStringLiteral("DELETE FROM JobOperSchedule WHERE JobNo = ?"),
        QStringLiteral("UPDATE Job SET AssemblyJobNo = 0 WHERE AssemblyJobNo = ?"),
        QStringLiteral("DELETE FROM Job WHERE JobNo = ?"),
    };
    for (const QString &sql : statements)
        if (!RunStatement(db, sql, {jobNo}, &error)) {
            out.message = error;
            return out;
        }
    out.status = JobDeleteOutcome::Done;
    return out;
}
