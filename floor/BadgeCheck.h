#pragma once

#include <QString>
#include <QtGlobal>

namespace Barcode {

// The highest employee number that can work at the terminal.
inline constexpr qint64 kHighestTerminalNumber = 32767;

// Reads a badge entered at the badge screen and decides whether its employee may go on to work: the
// badge must read (ParseBadgeID), no automatic suspend and sign-out run may be going on
// (CheckVorloBusy), the number must be one the terminal can work with (1 to 32767; a higher one is
// refused as an invalid ID), the employee must exist and be Active, and have no period left open on
// an earlier day (CheckPriorSignOut, which also refuses an employee without a shift). The employee
// number, or 0 after the person at the scanner was told why (a blank entry is refused silently).
qint64 CheckBadge(const QString &entry);

} // namespace Barcode
