#pragma once

#include <QString>

// Help opens our own HTML pages in the program folder's "help" folder with the
// desktop's browser: topic N is "help/N.html" when that page exists, else the index.
QString HelpPagePath(const QString &programFolder, int topic = 0);
bool ShowHelp(const QString &programFolder, int topic = 0);
