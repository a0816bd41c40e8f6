#pragma once

#include "Database.h"
#include "LedgerFile.h"
#include "LocalPackage.h"
#include "RequestProcessor.h"
#include "TestProgramFolder.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// The local package of a program folder, except that the answer to an invoice or a bill add is
// lost after the package committed it, as when the program dies between the two.
class AnswerLosingPackage : public RequestProcessor {
public:
    explicit AnswerLosingPackage(const QString &programFolder) : m_package(programFolder) {}
    ProcessorReply OpenConnection(const QString &id, const QString &name) override {
        return m_package.OpenConnection(id, name);
    }
    ProcessorReply BeginSession(const QString &file, int mode) override {
        return m_package.BeginSession(file, mode);
    }
    ProcessorReply ProcessRequest(const QString &ticket, const QString &request) override {
        const ProcessorReply reply = m_package.ProcessRequest(ticket, request);
        if (reply.success && (request.contains(QLatin1String("<InvoiceAddRq")) ||
                              request.contains(QLatin1String("<BillAddRq"))))
            return ProcessorReply::failed(kLostAnswerText);
        return reply;
    }
    ProcessorReply EndSession(const QString &ticket) override { return m_package.EndSession(ticket); }
    ProcessorReply CloseConnection() override { return m_package.CloseConnection(); }

    static inline const QString kLostAnswerText =
        QStringLiteral("The connection to the accounting package was lost.");

private:
    LocalPackage m_package;
};

// The local accounting package's company file in a test's program folder, made as setup-folder
// makes it, with every exchange going to it while the fixture lives. Tests read and change the
// file through a connection of the fixture's own.
class TestLedger {
public:
    explicit TestLedger(const TestProgramFolder &folder)
        : m_path(LedgerPath(folder.path())),
          m_factory([path = folder.path()] { return std::make_unique<LocalPackage>(path); }) {
        bool created = false;
        if (!EnsureLedger(folder.path(), &created, &m_error))
            return;
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        m_db.setDatabaseName(m_path);
        if (!m_db.open())
            m_error = m_db.lastError().text();
        else
            exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs));
    }
    ~TestLedger() {
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConnection);
    }
    TestLedger(const TestLedger &) = delete;
    TestLedger &operator=(const TestLedger &) = delete;

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString path() const { return m_path; }
    QSqlDatabase db() const { return m_db; }

    // Runs one statement with bound values; fails the test on error.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {}) const {
        QSqlQuery query(m_db);
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec())
            QTest::qFail(qPrintable(QStringLiteral("%1: %2").arg(sql, query.lastError().text())), __FILE__,
                         __LINE__);
        return query;
    }
    QVariant scalar(const QString &sql, const QVariantList &values = {}) const {
        QSqlQuery query = exec(sql, values);
        return query.next() ? query.value(0) : QVariant();
    }

    // A FailRule row (see LedgerFile.cpp); request empty: any request.
    void addFailRule(const QString &kind, const QString &request = QString(), int after = 0, int times = 0,
                     const QString &code = QStringLiteral("3000"),
                     const QString &severity = QStringLiteral("Error"),
                     const QString &message = QStringLiteral("The request was refused.")) const {
        exec(QStringLiteral("INSERT INTO FailRule (Kind, Request, After, Times, StatusCode, StatusSeverity, "
                            "StatusMessage) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {kind, request.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(request), after,
              times, code, severity, message});
    }

    // Sessions begun and not ended.
    int openSessions() const {
        return scalar(QStringLiteral("SELECT count(*) FROM Session WHERE Ended IS NULL")).toInt();
    }

private:
    static constexpr const char *kConnection = "TestLedger";
    QString m_path;
    QString m_error;
    QSqlDatabase m_db;
    ScopedRequestProcessorFactory m_factory;
};
