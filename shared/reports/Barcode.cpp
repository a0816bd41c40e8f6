#include "Barcode.h"

#include <cstring>
#include <memory>
#include <zint.h>

QImage Code39Image(const QString &text, int modulePixels, int heightModules) {
    const QByteArray data = text.trimmed().toUpper().toLatin1();
    if (data.isEmpty() || modulePixels < 1 || heightModules < 1)
        return {};
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        return {};
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;
    symbol->height = float(heightModules);
    symbol->whitespace_width = 10;
    // zint draws one narrow bar two pixels wide at scale 1.
    symbol->scale = float(modulePixels) / 2.0f;
    const int rc = ZBarcode_Encode_and_Buffer(
        symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()), 0);
    if (rc >= ZINT_ERROR || !symbol->bitmap || symbol->bitmap_width <= 0 || symbol->bitmap_height <= 0)
        return {};

    // zint hands back packed RGB rows; QImage rows are 32-bit aligned, so copy row by row.
    QImage image(symbol->bitmap_width, symbol->bitmap_height, QImage::Format_RGB888);
    const int rowBytes = symbol->bitmap_width * 3;
    for (int y = 0; y < symbol->bitmap_height; ++y)
        std::memcpy(image.scanLine(y), symbol->bitmap + qsizetype(y) * rowBytes, size_t(rowBytes));
    return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}
