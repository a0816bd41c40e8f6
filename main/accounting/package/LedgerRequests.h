#pragma once

#include "XmlTree.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringView>

#include <optional>

// The local accounting package's answers to the request elements this system sends: the adds
// and queries of customers, vendors, employees and payment terms, the item query, and the invoice
// and bill adds. Each works inside its caller's transaction on the company file and changes
// nothing when it answers an error (its caller rolls it back).

// What one request element is answered: its status and the records it returns (its Ret
// elements).
struct RequestAnswer {
    QString statusCode = QStringLiteral("0");
    QString statusSeverity = QStringLiteral("Info");
    QString statusMessage = QStringLiteral("Status OK");
    QList<XmlElement> rets;

    bool isError() const { return statusSeverity == QLatin1String("Error"); }
};

// Whether the package answers request elements of that name (CustomerAddRq, ItemQueryRq, ...).
bool LedgerAnswers(QStringView requestName);

// The answer's element name for a request's (CustomerAddRq: CustomerAddRs).
QString ResponseNameOf(const QString &requestName);

// Answers one request element; nullopt, with *error, when the company file failed.
std::optional<RequestAnswer> AnswerRequest(const QSqlDatabase &db, const XmlElement &request, QString *error);
