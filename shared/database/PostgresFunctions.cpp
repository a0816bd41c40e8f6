#include "PostgresFunctions.h"

QStringList PostgresJetLikeStatements() {
    // The pattern is compiled once into an integer array and matched by a loop of our own, never by
    // a regular expression made from it: the server's regular expressions grow with the pattern
    // until they take minutes or refuse it as too complex, and what a user types into a find box
    // must not decide how long the server works. Every step below is linear in the pattern, and a
    // match costs at most value length x pattern length, as on SQLite.
    //
    // The compiled form: element 1 is 1 when the pattern holds no '#' and no list, so that the
    // LIKE made from it (jetlike_like) decides alone; then the tokens, each one element but lists:
    //   >= 0  a literal character (its code point, lower case)
    //   -1    '*' (a run of them is one)      -2  '?'      -3  '#'
    //   -4 / -5  a list / a negated list, then the number of its items, then each item's lowest
    //            and highest code point (a single character twice, in lower case; a range as typed)
    // Texts are compared in lower case under the ICU root collation, since a database made with
    // the C locale would otherwise lower only ASCII letters. Array elements are appended one by
    // one (array_append works in place) and integer arrays are read by position in constant
    // time, which keeps the loops linear.
    // The text avoids question marks outside quoted strings, since a driver that prepares it would
    // take them for placeholders.
    static const QString compile =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION jetlike_compile(pattern text) RETURNS integer[]
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $body$
DECLARE
    p integer[] := ARRAY(SELECT ascii(t.c) FROM unnest(string_to_array(normalize(pattern, NFC), NULL))
                         WITH ORDINALITY AS t(c, o) ORDER BY t.o);
    n integer := cardinality(p);
    result integer[] := ARRAY[1];
    i integer := 1;
    k integer;
    j integer;
    first integer;
    c integer;
    countAt integer;
    lastStar boolean := false;
    -- No ']' stands at or after this position, so a '[' from there on is an ordinary character;
    -- without it every unclosed '[' would search the rest of the pattern again.
    noCloser integer := n + 1;
BEGIN
    WHILE i <= n LOOP
        c := p[i];
        IF c = 42 THEN
            IF NOT lastStar THEN
                result := array_append(result, -1);
            END IF;
            lastStar := true;
            i := i + 1;
            CONTINUE;
        END IF;
        lastStar := false;
        IF c = 63 OR c = 35 THEN
            result := array_append(result, CASE WHEN c = 63 THEN -2 ELSE -3 END);
            IF c = 35 THEN
                result[1] := 0;
            END IF;
            i := i + 1;
            CONTINUE;
        END IF;
        IF c = 91 AND i < noCloser THEN
            k := i + 1;
            WHILE k <= n AND p[k] <> 93 LOOP
                k := k + 1;
            END LOOP;
            IF k <= n THEN
                IF k > i + 1 THEN
                    result[1] := 0;
                    first := CASE WHEN p[i + 1] = 33 THEN i + 2 ELSE i + 1 END;
                    result := array_append(result, CASE WHEN first = i + 2 THEN -5 ELSE -4 END);
                    result := array_append(result, 0);
                    countAt := cardinality(result);
                    j := first;
                    WHILE j < k LOOP
                        IF (p[j] <> 45 OR j <> first) AND j + 2 < k AND p[j + 1] = 45 THEN
                            result := array_append(result, p[j]);
                            result := array_append(result, p[j + 2]);
                            j := j + 3;
                        ELSE
                            c := jetlike_lower(p[j]);
                            result := array_append(result, c);
                            result := array_append(result, c);
                            j := j + 1;
                        END IF;
                        result[countAt] := result[countAt] + 1;
                    END LOOP;
                END IF;
                i := k + 1;
                CONTINUE;
            END IF;
            noCloser := i;
        END IF;
        result := array_append(result, jetlike_lower(c));
        i := i + 1;
    END LOOP;
    RETURN result;
END
$body$)sql");

    static const QString lower =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION jetlike_lower(c integer) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $body$
    SELECT CASE WHEN c BETWEEN 65 AND 90 THEN c + 32 WHEN c < 128 THEN c
                ELSE ascii(lower(chr(c) COLLATE "und-x-icu")) END
$body$)sql");

    // The LIKE that a value in lower case must meet: exact when the pattern has no '#' and no list,
    // otherwise a quick first test (each of them takes one character) before jetlike_match.
    static const QString like =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION jetlike_like(compiled integer[]) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $body$
DECLARE
    n integer := cardinality(compiled);
    i integer := 2;
    t integer;
    parts text[] := '{}';
BEGIN
    WHILE i <= n LOOP
        t := compiled[i];
        IF t >= 0 THEN
            parts := array_append(parts, CASE WHEN t IN (37, 92, 95) THEN '\' || chr(t) ELSE chr(t) END);
            i := i + 1;
        ELSIF t = -1 THEN
            parts := array_append(parts, '%');
            i := i + 1;
        ELSE
            parts := array_append(parts, '_');
            i := i + CASE WHEN t <= -4 THEN 2 + 2 * compiled[i + 1] ELSE 1 END;
        END IF;
    END LOOP;
    RETURN array_to_string(parts, '');
END
$body$)sql");

    // The whole match of a value in lower case. Every token but the star takes exactly one
    // character, so on a mismatch only the most recent star takes one more and the rest is tried
    // again: an earlier star could only give placements the later one already covers.
    static const QString match =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION jetlike_match(value text, compiled integer[]) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $body$
DECLARE
    v integer[] := ARRAY(SELECT ascii(t.c) FROM unnest(string_to_array(value, NULL))
                         WITH ORDINALITY AS t(c, o) ORDER BY t.o);
    vn integer := cardinality(v);
    tn integer := cardinality(compiled);
    vi integer := 1;
    ti integer := 2;
    starToken integer := 0;
    starValue integer := 0;
    t integer;
    c integer;
    u integer;
    k integer;
    width integer;
    ok boolean;
BEGIN
    WHILE vi <= vn LOOP
        IF ti <= tn THEN
            t := compiled[ti];
            IF t = -1 THEN
                starToken := ti;
                starValue := vi;
                ti := ti + 1;
                CONTINUE;
            END IF;
            c := v[vi];
            width := 1;
            IF t >= 0 THEN
                ok := c = t;
            ELSIF t = -2 THEN
                ok := true;
            ELSIF t = -3 THEN
                ok := c BETWEEN 48 AND 57;
            ELSE
                -- The upper case form too, so that [A-Z] and [a-z] both take either case.
                u := CASE WHEN c BETWEEN 97 AND 122 THEN c - 32 WHEN c < 128 THEN c
                          ELSE ascii(upper(chr(c) COLLATE "und-x-icu")) END;
                width := 2 + 2 * compiled[ti + 1];
                ok := false;
                k := ti + 2;
                WHILE k < ti + width LOOP
                    IF c BETWEEN compiled[k] AND compiled[k + 1] OR u BETWEEN compiled[k] AND compiled[k + 1] THEN
                        ok := true;
                        EXIT;
                    END IF;
                    k := k + 2;
                END LOOP;
                ok := ok <> (t = -5);
            END IF;
            IF ok THEN
                ti := ti + width;
                vi := vi + 1;
                CONTINUE;
            END IF;
        END IF;
        IF starToken = 0 THEN
            RETURN false;
        END IF;
        ti := starToken + 1;
        starValue := starValue + 1;
        vi := starValue;
    END LOOP;
    WHILE ti <= tn AND compiled[ti] = -1 LOOP
        ti := ti + 1;
    END LOOP;
    RETURN ti > tn;
END
$body$)sql");

    // Plain SQL functions the planner inlines: with the pattern known when the statement is planned
    // (a constant, or a bound value in a statement planned with it), the pattern is compiled and its
    // LIKE made once rather than for every row.
    static const QString folded =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION jetlike_folded(value text, compiled integer[]) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $body$
    SELECT value LIKE jetlike_like(compiled) AND (compiled[1] = 1 OR jetlike_match(value, compiled))
$body$)sql");

    static const QString jetLike =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION jetlike(value text, pattern text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $body$
    SELECT jetlike_folded(lower(normalize(value, NFC) COLLATE "und-x-icu"), jetlike_compile(pattern))
$body$)sql");

    // A number is matched by its text, as SQLite matches it. Every numeric type reaches this one
    // through PostgreSQL's implicit casts.
    static const QString jetLikeNumber =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION jetlike(value double precision, pattern text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $body$
    SELECT jetlike(value::text, pattern)
$body$)sql");

    // Databases set up before the pattern was compiled this way still hold the functions that
    // turned it into a regular expression; nothing calls them any more.
    static const QString dropRegex = QStringLiteral("DROP FUNCTION IF EXISTS jetlike_regex(text)");
    static const QString dropRegexChar = QStringLiteral("DROP FUNCTION IF EXISTS jetlike_regex_char(text)");

    return {lower, compile, like, match, folded, jetLike, jetLikeNumber, dropRegex, dropRegexChar};
}

QStringList PostgresDateStatements() {
    // The parts SQLite accepts: a four-digit year, two-digit month and day, then optionally spaces
    // or 'T's and a time of two-digit hours and minutes with optional seconds and fraction, then
    // optional spaces and 'Z'. Month, day, hours, minutes and seconds are checked only for range (a
    // day 31 of any month is taken, as by SQLite). Optional parts are written {0,1}, for the reason
    // given above.
    static const QString moment =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION tavex_iso_datetime(value text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $body$
    SELECT CASE WHEN p[2]::integer BETWEEN 1 AND 12 AND p[3]::integer BETWEEN 1 AND 31
                 AND coalesce(p[5]::integer, 0) <= 24 AND coalesce(p[6]::integer, 0) <= 59
                 AND coalesce(p[8]::integer, 0) <= 59
            THEN p[1] || '-' || p[2] || '-' || p[3] || ' ' || coalesce(p[5], '00') || ':'
                 || coalesce(p[6], '00') || ':' || coalesce(p[8], '00') END
    FROM (SELECT regexp_match(value, '^([0-9]{4})-([0-9]{2})-([0-9]{2})([[:space:]T]*|[[:space:]T]+([0-9]{2}):([0-9]{2})(:([0-9]{2})(\.[0-9]+){0,1}){0,1}[[:space:]]*([Zz][[:space:]]*){0,1})$') AS p) AS parts
$body$)sql");

    static const QString dateText =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION date(value text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $body$
    SELECT left(tavex_iso_datetime(value), 10)
$body$)sql");
    static const QString dateCitext =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION date(value citext) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $body$
    SELECT left(tavex_iso_datetime(value::text), 10)
$body$)sql");
    static const QString dateTimeText =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION datetime(value text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $body$
    SELECT tavex_iso_datetime(value)
$body$)sql");
    static const QString dateTimeCitext =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION datetime(value citext) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $body$
    SELECT tavex_iso_datetime(value::text)
$body$)sql");

    // A number is no date here (SQLite would read it as a Julian day number, which no date is kept
    // as); without these, date() of a number would be read as a cast that fails.
    static const QString dateNumber =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION date(value double precision) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $body$
    SELECT NULL::text
$body$)sql");
    static const QString dateTimeNumber =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION datetime(value double precision) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $body$
    SELECT NULL::text
$body$)sql");

    return {moment, dateText, dateCitext, dateTimeText, dateTimeCitext, dateNumber, dateTimeNumber};
}
