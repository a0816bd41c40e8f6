#pragma once

#include "Database.h"
#include "Dialect.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

class ShopServer;

// A temporary program folder with a fresh database holding no shop rows yet, opened as the
// program's main connection (with its shared lock) the way a program opens its folder's
// database, and the program globals set as a program sets them at start. The database is a copy
// of the model database as Tavex.mdb, or, given a server, a new database on it named by the
// folder's Tavex.connection. Only one may be open at a time, as a program has one main
// connection. Everything goes when the folder does, the server's database too.
class ShopFolder {
public:
    explicit ShopFolder(ShopServer *server = nullptr);
    ~ShopFolder();
    ShopFolder(const ShopFolder &) = delete;
    ShopFolder &operator=(const ShopFolder &) = delete;

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    Engine engine() const { return m_server ? Engine::PostgreSQL : Engine::SQLite; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QSqlDatabase db() const;

    // Copies a shipped report file (reports/<name>) into the folder, where RunReport looks.
    bool installReport(const QString &name);

private:
    bool makeDatabase();

    QTemporaryDir m_dir;
    ShopServer *m_server = nullptr;
    QString m_serverDatabase; // the database made on the server, once made
    SharedConnection m_connection;
    QString m_error;
};
