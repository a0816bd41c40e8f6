#pragma once

#include "ShopFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>

#include <vector>

// What the programs set on a shop's file when they open it.
inline constexpr const char *kProgramPragmas = "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; "
                                               "PRAGMA foreign_keys = ON; PRAGMA cache_size = -65536";

// The statements of a benchmark run through the SQLite library itself, to show what is left of its
// time when Qt SQL is taken away: the connection, the statements prepared on it (finalized before
// it closes) and their steps.
class RawSqlite {
public:
    RawSqlite() = default;
    RawSqlite(const RawSqlite &) = delete;
    RawSqlite &operator=(const RawSqlite &) = delete;
    ~RawSqlite() {
        finalize();
        sqlite3_close(m_db);
    }

protected:
    // Opens the file, waiting for a lock as the programs do, and sets the pragmas given.
    bool openFile(const QString &path, const char *pragmas, QString *error) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return failed(error);
        sqlite3_busy_timeout(m_db, 5000);
        return sqlite3_exec(m_db, pragmas, nullptr, nullptr, nullptr) == SQLITE_OK || failed(error);
    }

    bool prepare(sqlite3_stmt **statement, const char *sql, QString *error) {
        if (sqlite3_prepare_v2(m_db, sql, -1, statement, nullptr) != SQLITE_OK)
            return failed(error);
        m_statements.push_back(*statement);
        return true;
    }
    void finalize() {
        for (sqlite3_stmt *statement : m_statements)
            sqlite3_finalize(statement);
        m_statements.clear();
    }
    // Runs a statement that returns no rows.
    bool step(sqlite3_stmt *statement, QString *error) {
        const int result = sqlite3_step(statement);
        sqlite3_reset(statement);
        return result == SQLITE_DONE || failed(error);
    }
    // False, with the library's last error in *error (when given).
    bool failed(QString *error) {
        if (error)
            *error = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "cannot open the database");
        return false;
    }

    sqlite3 *m_db = nullptr;

private:
    std::vector<sqlite3_stmt *> m_statements;
};

// Opens a benchmark's SQLite-library side on the shop's file; false, after skipping the benchmark
// with the reason, when it cannot.
template <class Raw> bool OpenRaw(benchmark::State &state, Raw &raw, const ShopFolder &shop) {
    QString error;
    if (raw.open(shop.filePath(QStringLiteral("Tavex.mdb")), &error))
        return true;
    state.SkipWithError(qPrintable(error));
    return false;
}
