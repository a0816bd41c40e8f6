#include "ScheduleTime.h"

#include "SqliteHandle.h"
#include "StoredDate.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>

#include <sqlite3.h>

#include <algorithm>

std::optional<int> dayNumberOf(const QVariant &value) {
    QDate day = ReadStoredDate(value);
    if (!day.isValid() && value.metaType().id() == QMetaType::QString) {
        // Month, day and four-digit year between slashes, as older rows keep it.
        day = QDate::fromString(value.toString().trimmed(), QStringLiteral("M/d/yyyy"));
    }
    if (!day.isValid())
        return std::nullopt;
    return int(day.toJulianDay());
}

QString dateTextOf(int day) {
    return QDate::fromJulianDay(day).toString(Qt::ISODate);
}

namespace {

// The minute of a reading of hour, minute and second on a 12-hour clock, the seconds rounded half
// to even; none where a part is out of range.
std::optional<int> clockMinute(int hour, int minute, int second, bool afternoon) {
    if (hour > 12 || minute > 59 || second > 59)
        return std::nullopt;
    // 12 AM is the hour after midnight (as is 00 AM), 12 PM the hour after noon.
    if (hour == 12)
        hour = 0;
    if (afternoon)
        hour += 12;
    const int seconds = hour * 3600 + minute * 60 + second;
    int result = seconds / 60;
    const int rest = seconds % 60;
    if (rest > 30 || (rest == 30 && result % 2 == 1))
        ++result;
    return result;
}

template <typename Char>
bool asciiBlank(Char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// "h:mm[:ss] AM": one or two digits for each part, blanks (ASCII's) where the pattern
// \s*h:mm(:ss)?\s*[ap]\.?\s*m\.?\s* has them, either case; each part of digits is followed by
// what cannot be a digit, so a reading from left to right is the only one.
template <typename Char>
std::optional<int> minuteOfAsciiDay(const Char *at, const Char *const end) {
    const auto skipBlanks = [&] {
        while (at != end && asciiBlank(*at))
            ++at;
    };
    // One or two digits; -1 where there are none or more than two.
    const auto number = [&]() -> int {
        int value = 0;
        int digits = 0;
        while (at != end && *at >= '0' && *at <= '9') {
            if (++digits > 2)
                return -1;
            value = value * 10 + int(*at - '0');
            ++at;
        }
        return digits == 0 ? -1 : value;
    };
    skipBlanks();
    const int hour = number();
    if (hour < 0 || at == end || *at != ':')
        return std::nullopt;
    ++at;
    const int minute = number();
    if (minute < 0)
        return std::nullopt;
    int second = 0;
    if (at != end && *at == ':') {
        ++at;
        second = number();
        if (second < 0)
            return std::nullopt;
    }
    skipBlanks();
    if (at == end || (*at != 'a' && *at != 'A' && *at != 'p' && *at != 'P'))
        return std::nullopt;
    const bool afternoon = *at == 'p' || *at == 'P';
    ++at;
    if (at != end && *at == '.')
        ++at;
    skipBlanks();
    if (at == end || (*at != 'm' && *at != 'M'))
        return std::nullopt;
    ++at;
    if (at != end && *at == '.')
        ++at;
    skipBlanks();
    if (at != end)
        return std::nullopt;
    return clockMinute(hour, minute, second, afternoon);
}

} // namespace

// Every stored time is read here, by the program or by the database's MINUTEOFDAY for each entry a
// statement reads or sorts, so it is read by hand rather than by a pattern. A character outside
// ASCII is never a digit, blank or marker of the form, so such text reads as no time.
std::optional<int> minuteOfDayOf(const QString &text) {
    const char16_t *begin = reinterpret_cast<const char16_t *>(text.constData());
    return minuteOfAsciiDay(begin, begin + text.size());
}

QString timeTextOf(int minute) {
    minute = std::clamp(minute, 0, 1440);
    if (minute == 1440)
        return QStringLiteral("11:59:59 PM");
    const int hour = minute / 60;
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour12, 2, 10, QLatin1Char('0'))
        .arg(minute % 60, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

namespace {

void minuteOfDayFunction(sqlite3_context *context, int argc, sqlite3_value **argv) {
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // No C++ exception may unwind into SQLite's C frames.
    try {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
        if (!bytes) {
            sqlite3_result_error_nomem(context);
            return;
        }
        // The bytes as they are, without a text made for each row sorted: a byte of a character
        // outside ASCII is never one of the form's either.
        const std::optional<int> minute = minuteOfAsciiDay(bytes, bytes + sqlite3_value_bytes(argv[0]));
        if (minute)
            sqlite3_result_int(context, *minute);
        else
            sqlite3_result_null(context);
    } catch (...) {
        sqlite3_result_error_nomem(context);
    }
}

} // namespace

bool RegisterMinuteOfDay(QSqlDatabase &db, QString *error) {
    return RegisterSqliteFunction(db, "MINUTEOFDAY", 1, minuteOfDayFunction, error);
}

QStringList PostgresMinuteOfDayStatements() {
    // The same reading as minuteOfDayOf: a fixed pattern, the seconds rounded half to even. The
    // text avoids question marks outside quoted strings, which a driver would take for
    // placeholders.
    return {QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION minuteofday_anyform(value text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $body$
DECLARE
    m text[] := regexp_match(value, '^\s*(\d{1,2}):(\d{1,2})(:(\d{1,2}))?\s*([ap])\.?\s*m\.?\s*$', 'i');
    h integer;
    s integer;
    q integer;
BEGIN
    IF m IS NULL THEN
        RETURN NULL;
    END IF;
    h := m[1]::integer;
    IF h > 12 OR m[2]::integer > 59 OR coalesce(m[4], '0')::integer > 59 THEN
        RETURN NULL;
    END IF;
    IF h = 12 THEN
        h := 0;
    END IF;
    IF lower(m[5]) = 'p' THEN
        h := h + 12;
    END IF;
    s := h * 3600 + m[2]::integer * 60 + coalesce(m[4], '0')::integer;
    q := s / 60;
    IF s % 60 > 30 OR (s % 60 = 30 AND q % 2 = 1) THEN
        q := q + 1;
    END IF;
    RETURN q;
END
$body$)sql"),
            // The form every program stores ("hh:mm AM") read without the function above, whose
            // every call costs the server some microseconds: a report ordering thousands of entries
            // by it spent most of its time there. As one plain expression the server puts it into
            // the statement that calls it; it is not STRICT because the server inlines no STRICT
            // function around a CASE (a Null matches no pattern and goes to the function above,
            // which gives Null).
            QStringLiteral(R"sql(CREATE OR REPLACE FUNCTION minuteofday(value text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $body$
SELECT CASE WHEN value ~ '^(0[0-9]|1[0-2]):[0-5][0-9] [AP]M$'
            THEN (CAST(substr(value, 1, 2) AS integer) % 12
                  + CASE WHEN substr(value, 7, 1) = 'P' THEN 12 ELSE 0 END) * 60
                 + CAST(substr(value, 4, 2) AS integer)
            ELSE minuteofday_anyform(value) END
$body$)sql"),
            // citext values take the text one through their cast.
            QStringLiteral("CREATE OR REPLACE FUNCTION minuteofday(value citext) RETURNS integer "
                           "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $body$ SELECT minuteofday(value::text) $body$")};
}
