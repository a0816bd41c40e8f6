#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>

class QSqlDriver;

// Binds the values to a prepared statement in order, cleaned as every bound value is (CleanValue in
// CleanText.h), in place of what was bound before: bindValue(0, ...), bindValue(1, ...) and so on.
// A statement kept prepared and run again with as many values as before gets them written into the
// values it holds, which costs far less than Qt's own bind of each value (it names a placeholder
// and looks it up for every value), the largest part of the database layer's own work on a scan.
void BindInOrder(QSqlQuery &query, const QVariantList &values);

// Statements prepared once per connection and kept until its driver goes, for work that runs the
// same few statements very often (the job cost roll-up, a scan at the terminal), where preparing
// them anew each time costs more than running them. The programs close a connection only to
// remove it, which deletes its driver and with it the statements kept for it, or to open it again
// after it was lost (ReconnectDatabase), which lets go of its statements (forgetStatements), so
// each is prepared again on the new session; the engine's handle is no sign of a new session, as
// the library may hand out the old one's address again. A statement is known by its SQL text.
class StatementCache {
public:
    static StatementCache &instance();

    // The prepared statement; nullopt with *error when it cannot be prepared.
    std::optional<QSqlQuery> query(const QSqlDatabase &db, const QString &sql, QString *error);

    // Prepares the statements of a driver again on their next use, after one of them failed or
    // its connection was opened again.
    void forgetStatements(const QSqlDriver *driver);

private:
    struct Kept {
        const void *connection = nullptr; // the engine's handle the statements were prepared on
        QHash<QString, QSqlQuery> queries;
        // Statements no longer used. Letting go of one while its driver lives frees it on the
        // server, which inside a transaction of a connection opened again fails and spoils the
        // transaction; so they go with the driver, when there is nothing left to free.
        QList<QSqlQuery> retired;

        void retire();
    };

    void forgetDriver(const QSqlDriver *driver);

    QMutex m_mutex;
    QHash<const QSqlDriver *, Kept> m_byDriver;
};
