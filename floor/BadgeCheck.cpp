#include "BadgeCheck.h"

#include "DatabaseError.h"
#include "TerminalMain.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Barcode {

namespace {
const QString kInvalid = QStringLiteral("You have entered an Invalid Employee ID!");
} // namespace

qint64 CheckBadge(const QString &entry) {
    if (entry.trimmed().isEmpty())
        return 0;
    const qint64 id = ParseBadgeID(entry.toUpper(), QStringLiteral("Employee"));
    if (id == 0 || CheckVorloBusy())
        return 0;
    // The terminal's windows keep employee numbers in 16 bits: a badge beyond them cannot be worked
    // with, and must not be cut down to somebody else's number.
    if (id > kHighestTerminalNumber) {
        BeepMessage(kInvalid, 5);
        return 0;
    }
    QSqlQuery q(TerminalDatabase());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT EmpStatus FROM Employee WHERE EmpID = ?"))) {
        BeepMessage(DatabaseErrorText(q.lastError(), TerminalDatabase()), 10);
        return 0;
    }
    q.addBindValue(id);
    if (!q.exec()) {
        BeepMessage(DatabaseErrorText(q.lastError(), TerminalDatabase()), 10);
        return 0;
    }
    if (!q.next()) {
        BeepMessage(kInvalid, 5);
        return 0;
    }
    if (q.value(0).toString().trimmed().compare(QLatin1String("Active"), Qt::CaseInsensitive) != 0) {
        BeepMessage(QStringLiteral("You may only scan an Active Employee ID!"), 5);
        return 0;
    }
    q.finish();
    if (!CheckPriorSignOut(id))
        return 0;
    return id;
}

} // namespace Barcode
