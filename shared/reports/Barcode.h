#pragma once

#include <QImage>
#include <QString>

// A Code 39 barcode of text as a black-on-white image, drawn by zint without the
// human-readable line (layouts print the text themselves where they want it). Each
// narrow bar is modulePixels wide and the bars are heightModules narrow bars tall, with
// a quiet zone of ten narrow bars on either side. Code 39 knows only digits, capitals,
// blank and - . $ / + %: letters are taken in capitals, and a text with any other
// character gives a null image.
QImage Code39Image(const QString &text, int modulePixels = 4, int heightModules = 40);
