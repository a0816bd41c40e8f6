#pragma once

#include <QString>

// Brings a database up to a model database: copies what the model has and the
// database lacks (tables with their columns and indexes, columns and indexes of
// existing tables, foreign keys, saved queries) and never removes a table, a column
// or an index, never changes a column's type and copies no rows. It knows nothing of
// this system's tables: every name comes from the two databases. Names are compared
// without regard to case.
//
// Saved queries are views. When each was last changed is kept in the table
// QueryDates (Name, LastUpdated) of the database that holds them: a model view
// replaces the database's view of that name only when the model's date is later. A
// model view named "kill - X" deletes the view X; one named "old - X" is passed
// over; neither is ever copied.
//
// Every change runs in a transaction of its own, so a failure leaves the table, the
// foreign key or the view exactly as it was; a table or view that cannot be added or
// updated is reported in a warning box and the copy goes on with the next one.
class cUpdateDAO {
public:
    // What the last run of each pass did: a pass starts its own counters at zero.
    long lTablesUpdated() const { return m_tablesUpdated; }
    long lTablesAdded() const { return m_tablesAdded; }
    long lRelationsUpdated() const { return m_relationsUpdated; }
    long lRelationsAdded() const { return m_relationsAdded; }
    long lQueriesUpdated() const { return m_queriesUpdated; }
    long lQueriesDeleted() const { return m_queriesDeleted; }
    long lQueriesAdded() const { return m_queriesAdded; }

    QString sDBModel;       // full path of the model database
    QString sDBApplication; // full path of the database to update

    // A given path first replaces sDBModel or sDBApplication. Update runs the three
    // passes in order and returns true when any of them changed something; it stops
    // at a database that cannot be opened (see error()).
    bool Update(const QString &model = QString(), const QString &application = QString());
    // True when a table was added, or a column or index added to one.
    bool UpdateTables(const QString &model = QString(), const QString &application = QString());
    // True when the model declares any foreign key: each counts on every run, as
    // added when the database lacked it, as updated when it had one of that name
    // (replaced when its definition differed).
    bool UpdateRelations(const QString &model = QString(), const QString &application = QString());
    // True when a view was added, replaced or deleted.
    bool UpdateQueries(const QString &model = QString(), const QString &application = QString());

    // Why the last pass could not run (a database could not be opened); empty otherwise.
    QString error() const { return m_error; }

private:
    void usePaths(const QString &model, const QString &application);

    QString m_error;

    long m_tablesUpdated = 0;
    long m_tablesAdded = 0;
    long m_relationsUpdated = 0;
    long m_relationsAdded = 0;
    long m_queriesUpdated = 0;
    long m_queriesDeleted = 0;
    long m_queriesAdded = 0;
};
