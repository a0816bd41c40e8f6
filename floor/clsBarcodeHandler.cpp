#include "clsBarcodeHandler.h"

#include <array>

namespace Barcode {

namespace {

// The printed command sheet: code "+NN%" stands for the NNth name.
constexpr std::array<const char *, 23> kCommands = {
    "Ok",           "Cancel",         "Pageup",        "Pagedown",       "Up",
    "Down",         "Startoperation", "Startoverhead", "Sendreceive",    "Ship",
    "Endday",       "Suspend",        "Finish",        "Start",          "Locate",
    "Close",        "Sendpartial",    "Sendall",       "Receivepartial", "Receiveall",
    "Sendtoselect", "Sendtocancel",   "LocateItem",
};

// A code is never longer than this; a buffer that reaches it without a "%" is thrown away.
constexpr int kMaxBuffer = 11;

} // namespace

clsBarcodeHandler::clsBarcodeHandler(QObject *parent) : QObject(parent) {}

QString clsBarcodeHandler::CommandOf(const QString &code) {
    if (code.size() != 4 || code.front() != QLatin1Char('+') || code.back() != QLatin1Char('%'))
        return {};
    const QChar tens = code.at(1);
    const QChar units = code.at(2);
    if (tens < QLatin1Char('0') || tens > QLatin1Char('9') || units < QLatin1Char('0') ||
        units > QLatin1Char('9'))
        return {};
    const int number = (tens.unicode() - '0') * 10 + (units.unicode() - '0');
    if (number < 1 || number > int(kCommands.size()))
        return {};
    return QString::fromLatin1(kCommands[std::size_t(number - 1)]);
}

void clsBarcodeHandler::ScanningKey(QChar key) {
    const QChar c = key.toUpper();
    if (m_buffer.isEmpty()) {
        if (c == QLatin1Char('+'))
            m_buffer = c;
        return;
    }
    if (c != QLatin1Char('%')) {
        if (m_buffer.size() >= kMaxBuffer)
            m_buffer.clear();
        else
            m_buffer.append(c);
        return;
    }
    m_buffer.append(c);
    const QString command = CommandOf(m_buffer);
    m_buffer.clear();
    if (!command.isEmpty())
        emit BarcodeAction(command);
}

} // namespace Barcode
