#pragma once

#include <QStringList>

// The statements that define JETLIKE(value, pattern) on a PostgreSQL database, giving exactly what
// the SQLite connections' JETLIKE gives (see JetLike.h for the pattern syntax): true or false, NULL
// when either argument is NULL. Unquoted, JETLIKE is read as jetlike, the name defined here; citext
// values are taken through their implicit cast to text.
//
// The pattern is turned into an anchored regular expression by jetlike_regex(pattern), and jetlike
// compares the value with it without regard to case. Both are IMMUTABLE: jetlike is a plain SQL
// function the planner can inline, so a pattern whose value the planner sees (a constant, or a bound
// value in a statement planned with it) is translated once rather than for every row. The comparison runs
// under the ICU root collation, since a database made with the C locale would otherwise ignore case only for
// ASCII letters. Both texts are brought to composed form first, as on SQLite.
//
// The statements replace earlier definitions, so running them again is harmless.
QStringList PostgresJetLikeStatements();
