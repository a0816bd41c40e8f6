#pragma once

#include <QObject>
#include <QString>

namespace Barcode {

// The decoder of command barcodes. The scanner types a code ("+", two digits, "%") as ordinary key
// strokes; every scanning window feeds each key stroke to its decoder through ScanningKey while the
// scanner is enabled, and runs the command named through BarcodeAction once the scan has ended (see
// ScanningWindow). The decoder only listens: the keys of the code still reach the window's controls.
class clsBarcodeHandler : public QObject {
    Q_OBJECT
public:
    explicit clsBarcodeHandler(QObject *parent = nullptr);

    // Feeds one key stroke (its character). Raises BarcodeAction when a complete code of the command
    // table has been read.
    void ScanningKey(QChar key);

    // The command name of a complete code ("+07%" gives "Startoperation"), or an empty text.
    static QString CommandOf(const QString &code);

    // What has been buffered since the last "+" (tests).
    QString buffer() const { return m_buffer; }

signals:
    void BarcodeAction(const QString &command);

private:
    QString m_buffer;
};

} // namespace Barcode
