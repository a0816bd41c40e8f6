#include "Password.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <atomic>

namespace {
constexpr auto kMark = "$pbkdf2-sha256$";
// Above this count a stored hash is taken for damaged rather than spend minutes on it.
constexpr int kMaxIterations = 10'000'000;
std::atomic<int> g_iterations{kPasswordHashIterations};
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUpper().toUtf8(), salt,
                                              iterations, kKeyBytes);
}

bool constantTimeEquals(const QByteArray &a, const QByteArray &b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
} // namespace

QString HashPassword(const QString &password) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltBytes / 4);
    const int iterations = PasswordHashIterations();
    QByteArray key = derive(password, salt, iterations);
    return QLatin1String(kMark) + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(key.toBase64());
}

void SetPasswordHashIterations(int iterations) {
    g_iterations = std::clamp(iterations, 1, kMaxIterations);
}

int PasswordHashIterations() {
    return g_iterations;
}

bool IsHashedPassword(const QString &stored) {
    return stored.startsWith(QLatin1String(kMark));
}

bool PasswordMatches(const QString &stored, const QString &typed, bool *needsUpgrade) {
    if (needsUpgrade)
        *needsUpgrade = false;
    if (!IsHashedPassword(stored)) {
        if (stored.isEmpty())
            return typed.isEmpty();
        bool match = stored.compare(typed, Qt::CaseInsensitive) == 0 || stored.toUpper() == typed.toUpper();
        if (match && needsUpgrade)
            *needsUpgrade = true;
        return match;
    }
    const QStringList parts = stored.mid(qsizetype(qstrlen(kMark))).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return false;
    bool ok = false;
    int iterations = parts[0].toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations)
        return false;
    QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
    QByteArray expected = QByteArray::fromBase64(parts[2].toLatin1());
    if (salt.isEmpty() || expected.size() != kKeyBytes)
        return false;
    return constantTimeEquals(derive(typed, salt, iterations), expected);
}

QString GenerateInitialPassword(int length) {
    static const QString alphabet =
        QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789");
    QString out;
    out.reserve(length);
    for (int i = 0; i < length; ++i)
        out.append(alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size()))));
    return out;
}
