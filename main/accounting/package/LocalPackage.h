#pragma once

#include "RequestProcessor.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The accounting package this system ships: a request processor over the company file Ledger.db
// of a program folder (LedgerFile.h), answering the qbXML requests the exchange windows send as
// such a package would. One object serves one exchange: a connection to the file of its own,
// sessions whose tickets it keeps in the file, and each request processed in one transaction.
//
// - OpenConnection fails without a company file; BeginSession fails while the company file is
//   not open (Company.IsOpen 0). A ticket is good from BeginSession to EndSession.
// - ProcessRequest fails (no answer) on a ticket that is no open session's, and on a text that is
//   no qbXML request: it is read after its leading document-type line is cut, since the one this
//   system writes names a public id alone, which XML does not allow. Every request element is
//   answered in turn, each changing nothing when its answer is an error; with onError
//   "stopOnError" the ones after an error are left. RequestLog keeps the time, ticket, request
//   element and status of each, never the texts.
// - FailRule rows make it fail on purpose (see LedgerFile.cpp for their meaning).
class LocalPackage : public RequestProcessor {
public:
    explicit LocalPackage(const QString &programFolder);
    ~LocalPackage() override;
    LocalPackage(const LocalPackage &) = delete;
    LocalPackage &operator=(const LocalPackage &) = delete;

    ProcessorReply OpenConnection(const QString &applicationId, const QString &applicationName) override;
    ProcessorReply BeginSession(const QString &companyFile, int fileMode) override;
    ProcessorReply ProcessRequest(const QString &ticket, const QString &request) override;
    ProcessorReply EndSession(const QString &ticket) override;
    ProcessorReply CloseConnection() override;

private:
    struct FiredRule {
        QString kind; // empty: none fired
        QString statusCode;
        QString statusSeverity;
        QString statusMessage;
    };
    // Counts one call against the fail rules of these kinds (for request; the connection and
    // session kinds count every call) inside the caller's transaction; the first that fires now.
    bool countFailRules(const QStringList &kinds, const QString &request, FiredRule *fired, QString *error);
    bool log(const QString &ticket, const QString &request, const QString &status, QString *error);
    void close();

    QString m_path;
    QString m_connection;
    QSqlDatabase m_db;
    bool m_open = false;
};

// Every exchange of this program from now on goes to the local package of the program folder
// (ProgramFolder) it runs in.
void InstallLocalPackage();
