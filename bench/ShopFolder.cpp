#include "ShopFolder.h"

#include "CurrentUser.h"
#include "Globals.h"

#include <QDir>
#include <QFile>
#include <QLocale>

ShopFolder::ShopFolder() {
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("cannot make a temporary folder");
        return;
    }
    const QString database = m_dir.filePath(DatabaseFileName());
    if (!QFile::copy(QStringLiteral(TAVEX_MASTER_MDB), database)) {
        m_error = QStringLiteral("cannot copy the model database");
        return;
    }
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    ProgramFolder = m_dir.path();
    DatabasePath = database;
    HelpFile = QDir(ProgramFolder).filePath(QStringLiteral("help/index.html"));
    CurrencySymbol = QLocale().currencySymbol(QLocale::CurrencySymbol);
    ClearCurrentUser();
    OpenSharedDatabase(database, QLatin1String(kMainConnection), &m_connection, &m_error);
}

ShopFolder::~ShopFolder() {
    if (m_connection.db.isValid()) {
        m_connection.db = QSqlDatabase();
        CloseDatabase(QLatin1String(kMainConnection));
    }
    m_connection.lock.reset();
}

QSqlDatabase ShopFolder::db() const {
    return MainDatabase();
}

bool ShopFolder::installReport(const QString &name) {
    const QString target = filePath(name);
    QFile::remove(target);
    return QFile::copy(QStringLiteral(TAVEX_REPORTS_DIR "/") + name, target);
}
