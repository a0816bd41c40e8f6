#include "TreeKeys.h"

#include <limits>

QString FolderNodeKey(qint64 folderId) {
    return folderId == 0 ? kRootKey.toString() : QStringLiteral("C%1").arg(folderId);
}

QString FolderRowKey(qint64 folderId) {
    return QStringLiteral("f%1").arg(folderId);
}

QString ItemRowKey(qint64 itemId) {
    return QStringLiteral("i%1").arg(itemId);
}

namespace {

// A positive number written in plain ASCII digits without a leading zero, within 64 bits.
std::optional<qint64> PositiveNumber(QStringView digits) {
    if (digits.isEmpty() || digits.front() == u'0')
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

std::optional<qint64> KeyId(QStringView key) {
    if (key == kRootKey)
        return 0;
    if (key.isEmpty())
        return std::nullopt;
    const QChar letter = key.front();
    if (letter != u'C' && letter != u'f' && letter != u'i')
        return std::nullopt;
    return PositiveNumber(key.sliced(1));
}

std::optional<qint64> FolderKeyId(QStringView key) {
    if (key == kRootKey)
        return 0;
    if (!key.startsWith(u'C'))
        return std::nullopt;
    return PositiveNumber(key.sliced(1));
}
