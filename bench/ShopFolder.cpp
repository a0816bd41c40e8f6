#include "ShopFolder.h"

#include "CurrentUser.h"
#include "DatabaseSettings.h"
#include "Globals.h"
#include "ShopServer.h"

#include <QDir>
#include <QFile>
#include <QLocale>

ShopFolder::ShopFolder(ShopServer *server) : m_server(server) {
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("cannot make a temporary folder");
        return;
    }
    if (!makeDatabase())
        return;
    ProgramFolder = m_dir.path();
    DatabasePath = m_dir.filePath(DatabaseFileName());
    HelpFile = QDir(ProgramFolder).filePath(QStringLiteral("help/index.html"));
    CurrencySymbol = QLocale().currencySymbol(QLocale::CurrencySymbol);
    ClearCurrentUser();
    OpenProgramDatabase(ProgramFolder, QLatin1String(kMainConnection), &m_connection, &m_error);
}

bool ShopFolder::makeDatabase() {
    if (!m_server) {
        const QString database = m_dir.filePath(DatabaseFileName());
        if (!QFile::copy(QStringLiteral(TAVEX_MASTER_MDB), database)) {
            m_error = QStringLiteral("cannot copy the model database");
            return false;
        }
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        return true;
    }
    const auto name = m_server->createDatabase(&m_error);
    if (!name)
        return false;
    m_serverDatabase = *name;
    QFile file(m_dir.filePath(ConnectionFileName()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) ||
        file.write(m_server->connectionFileText(*name).toUtf8()) < 0 || !file.flush()) {
        m_error = QStringLiteral("cannot write the connection file");
        return false;
    }
    return true;
}

ShopFolder::~ShopFolder() {
    if (m_connection.db.isValid())
        CloseProgramDatabase(&m_connection, QLatin1String(kMainConnection));
    m_connection.lock.reset();
    m_connection.serverLock.reset();
    if (!m_serverDatabase.isEmpty())
        m_server->dropDatabase(m_serverDatabase);
}

QSqlDatabase ShopFolder::db() const {
    return MainDatabase();
}

bool ShopFolder::installReport(const QString &name) {
    const QString target = filePath(name);
    QFile::remove(target);
    return QFile::copy(QStringLiteral(TAVEX_REPORTS_DIR "/") + name, target);
}
