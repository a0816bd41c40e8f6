#include "SpareAgeRules.h"

std::optional<SpareAge> SpareBatchAge(const QDate &stored, int months, const QDate &today) {
    if (!stored.isValid() || !today.isValid() || months < 0)
        return std::nullopt;
    const qint64 days = stored.daysTo(today);
    return days >= qint64(months) * 30 ? SpareAge::Old : SpareAge::Fresh;
}
