#include "JobGridRules.h"

#include <QLocale>
#include <QSqlQuery>

int GridInsertPosition(int count, int current, bool before) {
    if (count <= 0)
        return 0;
    if (current < 0 || current >= count)
        return count;
    return before ? current : current + 1;
}

bool OperCellEditable(int column, const OperCellState &s) {
    if (s.browse || !s.showDollar)
        return false;
    switch (column) {
    case OperTimeCol:
        return !s.inhouse;
    case OperRateCol:
        return !s.oneRate && s.inhouse;
    case OperEstimatedCol:
        return !s.fromEstimate;
    default:
        return false;
    }
}

bool MiscCellEditable(int column, bool browse) {
    return !browse && (column == MiscUnitCol || column == MiscPriceCol || column == MiscQtyCol);
}

Money OperCellMaximum(bool inhouse) {
    return inhouse ? Money::fromUnits(99'999'900) : Money::fromUnits(9'999'999'900);
}

std::optional<Money> ParseGridAmount(const QString &text, Money maximum, const QString &currencySymbol) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Money();
    const std::optional<Money> value = Money::parse(t, QLocale::c(), currencySymbol, 4);
    if (!value || value->units() < 0 || value->units() > maximum.units())
        return std::nullopt;
    return value;
}

std::optional<qint64> ParseGridQuantity(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = t.toLongLong(&ok);
    // Nine digits at most keep every total inside Money's range.
    if (!ok || value < 0 || value > 999'999'999)
        return std::nullopt;
    return value;
}

Money MiscLineTotal(Money unitPrice, qint64 quantity) {
    return Money::fromUnits(unitPrice.units() * quantity);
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

QString DeleteMiscQuestion(const QString &description) {
    return QStringLiteral("Delete item ") + description + QStringLiteral("?");
}

QString DeleteOperQuestion(const QString &description) {
    return QStringLiteral("Delete operation ") + description + QStringLiteral("?");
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
