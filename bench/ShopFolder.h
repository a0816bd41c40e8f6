#pragma once

#include "Database.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

// A temporary program folder with a fresh copy of the model database as Tavex.mdb, opened
// as the program's main connection (with its shared lock), and the program globals set as
// a program sets them at start. Only one may be open at a time, as a program has one main
// connection. Everything goes when the folder does.
class ShopFolder {
public:
    ShopFolder();
    ~ShopFolder();
    ShopFolder(const ShopFolder &) = delete;
    ShopFolder &operator=(const ShopFolder &) = delete;

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QSqlDatabase db() const;

    // Copies a shipped report file (reports/<name>) into the folder, where RunReport looks.
    bool installReport(const QString &name);

private:
    QTemporaryDir m_dir;
    SharedConnection m_connection;
    QString m_error;
};
