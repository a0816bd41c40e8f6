#pragma once

#include <QString>
#include <functional>

class QUrl;

// Help opens our own HTML pages in the program folder's "help" folder with the
// desktop's browser: topic N is "help/N.html" when that page exists, else the index.
QString HelpPagePath(const QString &programFolder, int topic = 0);
// Opens the topic's page; when the desktop cannot open it (no browser or launcher is
// set up), tells the user which file holds the help so it can be opened by hand.
// False when the page was not opened.
bool ShowHelp(const QString &programFolder, int topic = 0);

// What opens a help page: the desktop's launcher unless replaced (tests); pass an
// empty function to restore it.
using HelpOpener = std::function<bool(const QUrl &)>;
void SetHelpOpener(HelpOpener opener);
