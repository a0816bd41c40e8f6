#pragma once

#include <QString>

#include <functional>
#include <memory>

// The accounting package's request processor: the five calls an exchange makes, in the order it
// makes them (open a connection, begin a session, process one request, end the session, close the
// connection). Each says whether it worked and, when not, why, in a sentence for the user that
// never holds the request's or the answer's text. The program ships one: the local accounting
// package (main/accounting/package); a connection to another package is another implementation.
struct ProcessorReply {
    bool success = false;
    QString error; // why it failed; empty on success
    QString value; // BeginSession: the session ticket; ProcessRequest: the answer text
    // The error names what keeps the package from its company file (damaged, read-only, in use),
    // which the user can see to; it is told under the message of the send.
    bool toldToUser = false;

    static ProcessorReply done(const QString &value = QString()) { return {true, QString(), value}; }
    static ProcessorReply failed(const QString &error) { return {false, error, QString()}; }
    static ProcessorReply companyFileRefused(const QString &error) { return {false, error, QString(), true}; }
};

class RequestProcessor {
public:
    virtual ~RequestProcessor();

    virtual ProcessorReply OpenConnection(const QString &applicationId, const QString &applicationName) = 0;
    // companyFile empty: the company file the package has open.
    virtual ProcessorReply BeginSession(const QString &companyFile, int fileMode) = 0;
    virtual ProcessorReply ProcessRequest(const QString &ticket, const QString &request) = 0;
    virtual ProcessorReply EndSession(const QString &ticket) = 0;
    virtual ProcessorReply CloseConnection() = 0;
};

// What an exchange passes: this program's id and name, and the file mode that takes whichever
// mode (single- or multi-user) the package has its company file open in.
inline const QString kApplicationId = QStringLiteral("123");
inline const QString kApplicationName = QStringLiteral("Tavex");
inline constexpr int kEitherFileMode = 2;

// Every exchange makes its processor through one factory, so the program chooses the package once
// (InstallLocalPackage) and a test puts its own in place. Without a factory, or when it makes
// nothing, the package counts as not running.
using RequestProcessorFactory = std::function<std::unique_ptr<RequestProcessor>()>;
void SetRequestProcessorFactory(RequestProcessorFactory factory);
RequestProcessorFactory CurrentRequestProcessorFactory();
std::unique_ptr<RequestProcessor> CreateRequestProcessor();

// Puts a factory in place for as long as it lives, and the one before back when it goes.
class ScopedRequestProcessorFactory {
public:
    explicit ScopedRequestProcessorFactory(RequestProcessorFactory factory);
    ~ScopedRequestProcessorFactory();
    ScopedRequestProcessorFactory(const ScopedRequestProcessorFactory &) = delete;
    ScopedRequestProcessorFactory &operator=(const ScopedRequestProcessorFactory &) = delete;

private:
    RequestProcessorFactory m_previous;
};
