#pragma once

#include "QueryBuilder.h"
#include "QueryResults.h"
#include "ScheduleQueryRules.h"

// The job schedule query and its results on the query engine's builder and results bases: the
// schedule window's "&Query/Report" opens the builder, Generate lists the jobs found and the two
// report buttons preview a schedule report of the catalogue for them.

class frmScheduleQuery : public QueryBuilder {
    Q_OBJECT
public:
    explicit frmScheduleQuery(QWidget *parent = nullptr) : QueryBuilder(ScheduleQuery(), parent) {}
};

class frmScheduleQResults : public QueryResults {
    Q_OBJECT
public:
    explicit frmScheduleQResults(QWidget *parent = nullptr) : QueryResults(ScheduleQuery(), parent) {}
};
