#include "JobGridRules.h"

#include <QSqlQuery>

OperationCell OperColumnCell(int column) {
    switch (column) {
    case OperTimeCol:
        return OperationCell::TimeAmount;
    case OperRateCol:
        return OperationCell::Rate;
    case OperEstimatedCol:
        return OperationCell::Estimate;
    default:
        return OperationCell::Other;
    }
}

Money OperCellMaximum(bool inhouse) {
    return inhouse ? Money::fromUnits(99'999'900) : Money::fromUnits(9'999'999'900);
}

Money MiscPriceMaximum() {
    return OperCellMaximum(false);
}

QList<JobMiscRow> NewMiscLines(const QList<qint64> &itemNos, const QStringList &descriptions,
                               const QStringList &units, const QList<Money> &unitPrices) {
    QList<JobMiscRow> lines;
    for (qsizetype k = 0; k < itemNos.size(); ++k) {
        JobMiscRow line;
        line.itemNo = itemNos.at(k);
        line.description = descriptions.value(k);
        line.unit = units.value(k);
        line.unitPrice = unitPrices.value(k);
        lines.append(line);
    }
    return lines;
}

QStringList MiscItemNumbers(const QList<JobMiscRow> &rows) {
    QStringList numbers;
    for (const JobMiscRow &row : rows)
        numbers.append(QString::number(row.itemNo));
    return numbers;
}

QStringList OperNumbers(const QList<JobOperRow> &rows) {
    QStringList numbers;
    for (const JobOperRow &row : rows)
        numbers.append(QString::number(row.operNo));
    return numbers;
}

QString OperHasTimeRecordsMessage() {
    return QStringLiteral("Time Management record(s) exists for this job operation. You must delete all "
                          "Time Management\rrecords for this job operation before it can be deleted!");
}

QString CatalogueOperNote(const QSqlDatabase &db, qint64 operNo) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT Note FROM OperNote WHERE OperNo = ?"));
    query.addBindValue(operNo);
    if (query.exec() && query.next())
        return query.value(0).toString();
    return {};
}
