#pragma once

#include <QString>

// Passwords are kept as a salted PBKDF2-SHA256 hash of the password in upper case,
// so they match without regard to letter case. The stored text carries its mark,
// iteration count, salt and hash: "$pbkdf2-sha256$<iterations>$<salt>$<hash>".
// A value without the mark was left in the clear by an older database; it still
// matches, and callers replace it with the hashed form at the next chance.

// The PBKDF2 iteration count of the hashes this system makes.
inline constexpr int kPasswordHashIterations = 100000;

QString HashPassword(const QString &password);

// The iteration count new hashes get: kPasswordHashIterations unless changed. Only
// tests change it, so that the users they make cost nothing to hash; matching reads
// the count from the stored text, so every hash matches whatever the setting. A
// count is kept between 1 and 10,000,000.
void SetPasswordHashIterations(int iterations);
int PasswordHashIterations();

bool IsHashedPassword(const QString &stored);

// True when the typed password matches the stored value. An empty stored value
// matches only an empty typed text. When the stored value is plain text and it
// matches, *needsUpgrade is set so the caller can store the hashed form.
bool PasswordMatches(const QString &stored, const QString &typed, bool *needsUpgrade = nullptr);

// A random password for a new installation: letters and digits that cannot be
// mistaken for one another when read off a screen or a printout.
QString GenerateInitialPassword(int length = 12);
