#include "PostgresFunctions.h"

QStringList PostgresJetLikeStatements() {
    // Regular expression syntax used below (PostgreSQL's advanced expressions): a backslash before
    // a character that is not a letter or digit means that character itself, also inside a bracket
    // expression, so every ASCII punctuation character of the pattern is written that way. Other
    // characters stand for themselves. A list whose ranges are all reversed ([z-a]) can match no
    // character, so neither can the pattern: it becomes an expression that never matches.
    // The text avoids question marks outside quoted strings, since a driver that prepares it would
    // take them for placeholders.
    static const QString regex =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION jetlike_regex(pattern text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $body$
DECLARE
    p text[] := string_to_array(normalize(pattern, NFC), NULL);
    n integer := coalesce(array_length(p, 1), 0);
    i integer := 1;
    k integer;
    j integer;
    first integer;
    negated boolean;
    c text;
    items text;
    result text := '';
    lastStar boolean := false;
BEGIN
    WHILE i <= n LOOP
        c := p[i];
        IF c = '*' THEN
            IF NOT lastStar THEN
                result := result || '.*';
            END IF;
            lastStar := true;
            i := i + 1;
            CONTINUE;
        END IF;
        lastStar := false;
        IF c = '?' THEN
            result := result || '.';
            i := i + 1;
            CONTINUE;
        END IF;
        IF c = '#' THEN
            result := result || '[0-9]';
            i := i + 1;
            CONTINUE;
        END IF;
        IF c = '[' THEN
            k := i + 1;
            WHILE k <= n AND p[k] <> ']' LOOP
                k := k + 1;
            END LOOP;
            IF k <= n THEN
                IF k > i + 1 THEN
                    negated := p[i + 1] = '!';
                    first := CASE WHEN negated THEN i + 2 ELSE i + 1 END;
                    items := '';
                    j := first;
                    WHILE j < k LOOP
                        c := p[j];
                        IF (c <> '-' OR j <> first) AND j + 2 < k AND p[j + 1] = '-' THEN
                            IF ascii(c) <= ascii(p[j + 2]) THEN
                                items := items || jetlike_regex_char(c) || '-' || jetlike_regex_char(p[j + 2]);
                            END IF;
                            j := j + 3;
                        ELSE
                            items := items || jetlike_regex_char(c);
                            j := j + 1;
                        END IF;
                    END LOOP;
                    IF items <> '' THEN
                        result := result || '[' || CASE WHEN negated THEN '^' ELSE '' END || items || ']';
                    ELSIF negated THEN
                        result := result || '.';
                    ELSE
                        RETURN '(?!.*)';
                    END IF;
                END IF;
                i := k + 1;
                CONTINUE;
            END IF;
        END IF;
        result := result || jetlike_regex_char(c);
        i := i + 1;
    END LOOP;
    RETURN '^' || result || '$';
END
$body$)sql");

    static const QString character =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION jetlike_regex_char(c text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $body$
    SELECT CASE WHEN ascii(c) > 127 OR c ~ '^[A-Za-z0-9]$' THEN c ELSE '\' || c END
$body$)sql");

    static const QString jetLike =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION jetlike(value text, pattern text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $body$
    SELECT (normalize(value, NFC) COLLATE "und-x-icu") ~* jetlike_regex(pattern)
$body$)sql");

    // A number is matched by its text, as SQLite matches it. Every numeric type reaches this one
    // through PostgreSQL's implicit casts.
    static const QString jetLikeNumber =
        QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION jetlike(value double precision, pattern text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $body$
    SELECT jetlike(value::text, pattern)
$body$)sql");

    return {character, regex, jetLike, jetLikeNumber};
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
