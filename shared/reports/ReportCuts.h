#pragma once

#include "ReportBlocks.h"

#include <QList>

#include <memory>

class ReportHtmlParts;

// The parts of a report's HTML as they were cut into blocks, and which of them still hold their
// blocks' HTML. Of a grouped report given a few groups a part (ReportHtmlParts::givesAgain), the
// HTML of the parts a page asked for last is kept, a few dozen pages' worth; any other part is made
// and cut again from its groups' rows when a page needs its blocks once more (a PDF's drawing pass,
// a preview going back), so a long report holds a small record of each block, not its HTML.
class ReportCuts {
public:
    explicit ReportCuts(SplitLayout &layout) : m_layout(layout) {}

    // A part begins: the blocks and tables cut from now on are its own. `from` is where the
    // splitter stood, to cut it again from; null when it cannot be.
    void begin(std::shared_ptr<const LayoutSplitter::Resume> from);
    // The part begun has been cut: the part before it may be let go once this one starts between
    // two pieces (what it cut then is all its own) and its tables were all measured on its own
    // blocks; the oldest beyond the kept ones let go.
    void cut();
    // Block b's (table t's) HTML held again: its part made by `parts` and cut again if it was let go.
    void holdBlock(int b, ReportHtmlParts *parts) { hold(&Cut::firstBlock, b, parts); }
    void holdTable(int t, ReportHtmlParts *parts) { hold(&Cut::firstTable, t, parts); }

private:
    // A part as it was cut: the blocks and tables it cut run from its first to the next part's.
    struct Cut {
        int firstBlock = 0;
        int firstTable = 0;
        std::shared_ptr<const LayoutSplitter::Resume> from; // null: it cannot be cut again
        bool ownTables = false; // each table it opened was measured on its own blocks
        bool kept = true;       // its blocks' HTML is held
    };

    void hold(const int Cut::*first, int index, ReportHtmlParts *parts);
    void letGo();
    int endBlock(int c) const;
    int endTable(int c) const;

    SplitLayout &m_layout;
    QList<Cut> m_cuts;
    QList<int> m_kept; // the parts that may be let go whose HTML is held, the last used last
};
