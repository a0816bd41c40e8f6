#include "ReportCuts.h"

#include "ReportEngine.h"

#include <algorithm>

namespace {
// The parts that may be let go whose HTML is kept.
constexpr int kKeptCuts = 4;
} // namespace

void ReportCuts::begin(std::shared_ptr<const LayoutSplitter::Resume> from) {
    Cut cut;
    cut.firstBlock = int(m_layout.blocks.size());
    cut.firstTable = int(m_layout.tables.size());
    cut.from = std::move(from);
    m_cuts.append(cut);
}

void ReportCuts::cut() {
    const int c = int(m_cuts.size()) - 1;
    if (c < 0)
        return;
    Cut &cut = m_cuts[c];
    cut.ownTables = true;
    for (int t = cut.firstTable; t < m_layout.tables.size(); ++t)
        cut.ownTables = cut.ownTables && m_layout.tables.at(t).measured;
    if (c > 0 && m_cuts.at(c - 1).from && m_cuts.at(c - 1).ownTables && cut.from)
        m_kept.append(c - 1);
    letGo();
}

void ReportCuts::letGo() {
    while (m_kept.size() > kKeptCuts) {
        const int c = m_kept.takeFirst();
        Cut &cut = m_cuts[c];
        cut.kept = false;
        for (int b = cut.firstBlock; b < endBlock(c); ++b)
            m_layout.blocks[b].html = QString();
        for (int t = cut.firstTable; t < endTable(c); ++t) {
            m_layout.tables[t].headHtml = QString();
            m_layout.tables[t].measureHtml = QString();
        }
    }
}

int ReportCuts::endBlock(int c) const {
    return c + 1 < m_cuts.size() ? m_cuts.at(c + 1).firstBlock : int(m_layout.blocks.size());
}

int ReportCuts::endTable(int c) const {
    return c + 1 < m_cuts.size() ? m_cuts.at(c + 1).firstTable : int(m_layout.tables.size());
}

void ReportCuts::hold(const int Cut::*first, int index, ReportHtmlParts *parts) {
    const auto after = std::upper_bound(m_cuts.cbegin(), m_cuts.cend(), index,
                                        [first](int i, const Cut &cut) { return i < cut.*first; });
    if (after == m_cuts.cbegin())
        return;
    const int c = int(after - m_cuts.cbegin()) - 1;
    Cut &cut = m_cuts[c];
    if (cut.kept) {
        // the last asked for is let go last
        if (m_kept.size() > 1 && m_kept.last() != c && m_kept.removeOne(c))
            m_kept.append(c);
        return;
    }
    // Only a part that can be given again is ever let go, so its maker is still there.
    Q_ASSERT(parts);
    if (!parts)
        return;
    const SplitLayout again = LayoutSplitter::cutAgain(*cut.from, parts->again(c));
    const int blocks = endBlock(c) - cut.firstBlock;
    const int tables = endTable(c) - cut.firstTable;
    Q_ASSERT(again.blocks.size() == blocks && again.tables.size() == tables);
    for (int b = 0; b < blocks && b < again.blocks.size(); ++b)
        m_layout.blocks[cut.firstBlock + b].html = again.blocks.at(b).html;
    for (int t = 0; t < tables && t < again.tables.size(); ++t) {
        m_layout.tables[cut.firstTable + t].headHtml = again.tables.at(t).headHtml;
        m_layout.tables[cut.firstTable + t].measureHtml = again.tables.at(t).measureHtml;
    }
    cut.kept = true;
    m_kept.append(c);
    letGo();
}
