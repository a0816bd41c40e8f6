#include "OperationLineRules.h"

#include "CleanText.h"
#include "DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>

bool OperationCellEditable(OperationCell cell, const OperationCellState &s) {
    if (!s.showMoney)
        return false;
    switch (cell) {
    case OperationCell::TimeAmount:
        return !s.inhouse || !s.hoursLogged;
    case OperationCell::Rate:
        return s.inhouse && !s.oneRate;
    case OperationCell::Estimate:
        return !s.estimateFixed;
    case OperationCell::Other:
        break;
    }
    return false;
}

QString DeleteOperationQuestion(const QString &description) {
    return QStringLiteral("Delete operation %1?").arg(description);
}

QString DeleteItemQuestion(const QString &description) {
    return QStringLiteral("Delete item %1?").arg(description);
}

QString RateModeQuestion() {
    return QStringLiteral("You are about to recalculate the Pricing for Inhouse Operations. Are you sure?");
}

QString FixedCostTooLargeMessage() {
    return QStringLiteral("The total of this line is too large.");
}

std::optional<QString> DefaultOperationNote(const QSqlDatabase &db, const QString &description,
                                            QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT OperNote.Note FROM OperNote INNER JOIN Operation "
                             "ON OperNote.OperNo = Operation.OperNo WHERE Operation.Description = ? "
                             "ORDER BY Operation.OperNo"));
    q.addBindValue(CleanValue(description));
    if (!q.exec()) {
        if (error)
            *error = DatabaseErrorText(q.lastError(), db);
        return std::nullopt;
    }
    if (error)
        error->clear();
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toString();
}
