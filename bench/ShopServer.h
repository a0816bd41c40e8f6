#pragma once

#include "DatabaseSettings.h"

#include <QString>

#include <memory>
#include <optional>

class PostgresServer;

// The environment variable that names a connection file (Tavex.connection's form) of an existing
// PostgreSQL server for the benchmarks' shops. The account it names must be allowed to create
// databases; the database it names is only connected to, to create and drop the shops' own.
inline constexpr auto kBenchConnectionVariable = "TAVEX_BENCH_CONNECTION";

// The PostgreSQL server the benchmarks' shops go to: the one the connection file in
// TAVEX_BENCH_CONNECTION names, or else a throwaway cluster started for this run in a temporary
// folder (listening on a socket only, gone with this object). Every shop gets a database of its
// own, copied from one made once with the whole Tavex structure and no shop rows yet, and
// dropped again when the shop goes.
class ShopServer {
public:
    ShopServer();
    ~ShopServer();
    ShopServer(const ShopServer &) = delete;
    ShopServer &operator=(const ShopServer &) = delete;

    // False, with error(), when there is no server to be had: no server programs or QPSQL
    // driver, a server that does not start or answer, a connection file that cannot be used.
    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    // Where the shops go, for the figures' reader: the throwaway server or the named one.
    QString description() const;
    // The file the server's log goes to, for a benchmark that reads what its statements were; empty
    // when it cannot be read here (a server named by the connection file).
    QString logPath() const;

    // A new database holding the Tavex structure and the model's starting rows; its name, or
    // std::nullopt and the reason in *error.
    std::optional<QString> createDatabase(QString *error);
    // Drops a database createDatabase made; nothing may be connected to it any more.
    void dropDatabase(const QString &name);
    // The text of a Tavex.connection file that names one of its databases.
    QString connectionFileText(const QString &database) const;

private:
    bool makeModel(QString *error);
    bool exec(const QString &sql, QString *error);

    std::unique_ptr<PostgresServer> m_throwaway;
    DatabaseChoice m_choice; // the server, and the database the administration connects to
    QString m_prefix;        // of the names of this run's databases
    QString m_model;         // the database every shop's database is copied from, once made
    int m_made = 0;
    QString m_error;
};
