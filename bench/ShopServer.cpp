#include "ShopServer.h"

#include "Database.h"
#include "PostgresSchema.h"
#include "PostgresServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

const QString kAdminConnection = QStringLiteral("bench-server-admin");
const QString kModelConnection = QStringLiteral("bench-server-model");
const QString kStructureConnection = QStringLiteral("bench-server-structure");

// Reads a connection file of any name as the programs read Tavex.connection beside them.
std::optional<DatabaseChoice> readConnectionFile(const QString &path, QString *error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error =
            QStringLiteral("cannot read %1 (named by %2)").arg(path, QLatin1String(kBenchConnectionVariable));
        return std::nullopt;
    }
    QTemporaryDir folder;
    QFile copy(folder.filePath(ConnectionFileName()));
    if (!folder.isValid() || !copy.open(QIODevice::WriteOnly) || copy.write(file.readAll()) < 0 ||
        !copy.flush()) {
        *error = QStringLiteral("cannot make a temporary folder to read %1 in").arg(path);
        return std::nullopt;
    }
    copy.close();
    QString why;
    auto choice = ReadDatabaseChoice(folder.path(), &why);
    if (!choice || choice->engine != Engine::PostgreSQL) {
        *error =
            QStringLiteral("%1 (named by %2): %3").arg(path, QLatin1String(kBenchConnectionVariable), why);
        return std::nullopt;
    }
    return choice;
}

// The statements that make the structure, read from the model database the build made.
QStringList structureStatements(QString *error) {
    QStringList statements;
    {
        QSqlDatabase model =
            AddExistingFileConnection(QStringLiteral(TAVEX_MASTER_MDB), kModelConnection, true);
        if (!model.open())
            *error = QStringLiteral("cannot open the model database: ") + model.lastError().text();
        else
            statements = PostgresSchemaStatements(model, error);
    }
    QSqlDatabase::removeDatabase(kModelConnection);
    return statements;
}

} // namespace

ShopServer::ShopServer()
    : m_prefix(QStringLiteral("tavex_bench_%1").arg(QCoreApplication::applicationPid())) {
    const QString named = qEnvironmentVariable(kBenchConnectionVariable);
    if (!named.isEmpty()) {
        const auto choice = readConnectionFile(named, &m_error);
        if (!choice)
            return;
        m_choice = *choice;
    } else {
        m_throwaway = std::make_unique<PostgresServer>();
        if (!m_throwaway->isAvailable()) {
            m_error = m_throwaway->unavailableReason();
            return;
        }
        if (!m_throwaway->isRunning()) {
            m_error = m_throwaway->error();
            return;
        }
        m_choice.engine = Engine::PostgreSQL;
        m_choice.host = m_throwaway->host();
        m_choice.port = m_throwaway->port();
        m_choice.userName = m_throwaway->userName();
        m_choice.databaseName = QStringLiteral("postgres");
    }
    QString why;
    if (!ConnectToServer(m_choice, kAdminConnection, &why))
        m_error = why;
}

ShopServer::~ShopServer() {
    if (!m_model.isEmpty())
        dropDatabase(m_model);
    if (QSqlDatabase::contains(kAdminConnection))
        QSqlDatabase::removeDatabase(kAdminConnection);
    m_throwaway.reset();
}

QString ShopServer::description() const {
    if (m_throwaway)
        return QStringLiteral("a throwaway server");
    return QStringLiteral("the server %1:%2").arg(m_choice.host).arg(m_choice.port);
}

QString ShopServer::logPath() const {
    return m_throwaway ? m_throwaway->logPath() : QString();
}

bool ShopServer::exec(const QString &sql, QString *error) {
    QSqlQuery query(QSqlDatabase::database(kAdminConnection, false));
    if (query.exec(sql))
        return true;
    *error = QStringLiteral("%1: %2").arg(sql, query.lastError().text());
    return false;
}

bool ShopServer::makeModel(QString *error) {
    const QStringList statements = structureStatements(error);
    if (statements.isEmpty())
        return false;
    // The names are this program's own plain lower-case words, so they go into the text as they are.
    const QString model = m_prefix + QStringLiteral("_model");
    if (!exec(QStringLiteral("CREATE DATABASE %1").arg(model), error))
        return false;
    bool done = true;
    {
        DatabaseChoice choice = m_choice;
        choice.databaseName = model;
        done = ConnectToServer(choice, kStructureConnection, error);
        if (done) {
            QSqlQuery query(QSqlDatabase::database(kStructureConnection, false));
            for (const QString &statement : statements) {
                if (!query.exec(statement)) {
                    *error = QStringLiteral("%1: %2").arg(statement, query.lastError().text());
                    done = false;
                    break;
                }
            }
        }
    }
    if (QSqlDatabase::contains(kStructureConnection))
        CloseDatabase(kStructureConnection);
    if (!done) {
        dropDatabase(model);
        return false;
    }
    m_model = model;
    return true;
}

std::optional<QString> ShopServer::createDatabase(QString *error) {
    if (!isValid()) {
        *error = m_error;
        return std::nullopt;
    }
    // Copying a finished database is a file copy on the server, far quicker than making the
    // structure anew for every shop.
    if (m_model.isEmpty() && !makeModel(error))
        return std::nullopt;
    const QString name = QStringLiteral("%1_%2").arg(m_prefix).arg(++m_made);
    if (!exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, m_model), error))
        return std::nullopt;
    return name;
}

void ShopServer::dropDatabase(const QString &name) {
    QString error;
    if (!exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name), &error))
        fprintf(stderr, "cannot drop the benchmark's database: %s\n", qPrintable(error));
}

QString ShopServer::connectionFileText(const QString &database) const {
    QString text = QStringLiteral("[server]\nhost = %1\nport = %2\ndatabase = %3\n")
                       .arg(m_choice.host)
                       .arg(m_choice.port)
                       .arg(database);
    if (!m_choice.userName.isEmpty())
        text += QStringLiteral("user = %1\n").arg(m_choice.userName);
    return text;
}
