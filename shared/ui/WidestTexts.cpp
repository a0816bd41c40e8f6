#include "WidestTexts.h"

#include <algorithm>

namespace {

// Characters whose widths add up to the width of their text, near enough to choose which texts to
// measure: Latin letters, digits and signs. Anything else (other scripts, marks that combine, tabs)
// is measured as the view draws it.
constexpr char16_t kPlainEnd = 0x250;

bool plainCharacter(char16_t c) {
    return c >= 0x20 && c < kPlainEnd && c != 0x7f;
}

} // namespace

void WidestTexts::start(const QFont &font) {
    if (!m_metrics || m_font != font) {
        m_font = font;
        m_metrics.emplace(font);
        m_advances = QList<qreal>(kPlainEnd, -1);
    }
    m_candidates.clear();
    m_seen.clear();
    m_widest = -1;
}

qreal WidestTexts::quickWidth(const QString &text) {
    qreal width = 0;
    for (const QChar c : text) {
        if (!plainCharacter(c.unicode()))
            return -1;
        qreal &advance = m_advances[c.unicode()];
        if (advance < 0)
            advance = m_metrics->horizontalAdvance(c);
        width += advance;
    }
    return width;
}

bool WidestTexts::offer(const QString &text, int tag) {
    if (!m_metrics)
        start(QFont());
    const qreal quick = quickWidth(text);
    if (quick < 0)
        return false;
    if (m_seen.contains(quick))
        return true;
    m_seen.insert(quick);
    m_widest = std::max(m_widest, quick);
    m_candidates.append({quick, tag});
    return true;
}

QList<int> WidestTexts::widest() const {
    QList<Candidate> sorted = m_candidates;
    std::sort(sorted.begin(), sorted.end(), [](const Candidate &a, const Candidate &b) { return a.width > b.width; });
    // What kerning takes off a text is a little of its width.
    const qreal slack = 2 + m_widest / 16;
    QList<int> tags;
    for (int i = 0; i < sorted.size() && i < kMeasured && sorted[i].width >= m_widest - slack; ++i)
        tags.append(sorted[i].tag);
    return tags;
}
