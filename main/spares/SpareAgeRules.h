#pragma once

#include <QDate>

#include <optional>

// How old a batch of spare parts is, against the age the user gives in months: a batch is old once
// it has lain as many days as the months count thirty-day months (12 months: 359 days is still
// fresh, 360 is old).
enum class SpareAge { Fresh, Old };

// nullopt for a batch without a date (its picture stays as it is) or a month count below 0.
std::optional<SpareAge> SpareBatchAge(const QDate &stored, int months, const QDate &today);
