#pragma once

#include "PartFoundList.h"

// The list of "G&oto Part": the estimates whose part number matches a pattern, by estimate
// number. Select stays disabled until a listed estimate is clicked (a click on the header row
// disables it again); then Enter and Escape both press it. Choosing moves the estimate window
// (frmEstimate) to the estimate through goToRecord.
// Stands on PartFoundList, the list-and-query base.
class frmEstFound : public PartFoundList {
    Q_OBJECT
public:
    explicit frmEstFound(QWidget *parent = nullptr);

    // The list's setup: names, texts, columns and where a choice goes.
    static FoundListSetup listSetup();

    // Searches with the pattern (the old engine's LIKE: *, ?, #, [...], bound). Nothing found:
    // "Part(s) not found!" and false, without showing anything. Otherwise shows the list modally
    // and returns true when it has closed, chosen or not; FoundList::ChosenKey tells which.
    bool startUp(const QString &pattern);
};

// "G&oto Part" as the estimate window runs it: asks for a part number, and when one is given
// lists the estimates whose part number begins with it, a hyphen standing for any one character.
// Returns the estimate chosen (the estimate window has been moved to it), or 0.
qint64 GotoEstimatePart(QWidget *parent = nullptr);
