#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// Which of a column's many texts are the widest in a font, without laying each one out: laying out
// a long list's every text cost more than loading its rows. Each text offered is given the quick
// sum of its characters' widths; only those within what kerning may take off the widest are laid
// out by the caller, as the view draws them. The quick sum misses only what kerning changes, within
// a few pixels.
class WidestTexts {
public:
    // The most texts of one column laid out: the widest by their quick sums.
    static constexpr int kMeasured = 16;

    // Starts a column in the font (the characters' widths are kept while the font stays).
    void start(const QFont &font);
    // Offers a column's text under the caller's tag (a row); false for a text only laying it out
    // measures (other scripts, marks that combine, tabs), which the caller measures itself.
    bool offer(const QString &text, int tag);
    // The tags of the texts to lay out, widest first. Texts of the same quick width (the same text,
    // or other digits of a font whose digits are all as wide) measure the same but for kerning: one
    // of them is named.
    QList<int> widest() const;

private:
    struct Candidate {
        qreal width;
        int tag;
    };
    qreal quickWidth(const QString &text);

    QFont m_font;
    std::optional<QFontMetricsF> m_metrics;
    QList<qreal> m_advances; // by character, -1 while not measured in m_font
    QList<Candidate> m_candidates;
    QSet<qreal> m_seen;
    qreal m_widest = -1;
};
