#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

// A dictionary check of single words (Hunspell underneath). It is used from the GUI
// thread only.
class SpellChecker {
public:
    // Loads the affix and word files; isValid() is false when either is missing.
    SpellChecker(const QString &affixPath, const QString &dictionaryPath);
    ~SpellChecker();
    SpellChecker(const SpellChecker &) = delete;
    SpellChecker &operator=(const SpellChecker &) = delete;

    // The program's US English dictionary, loaded on first use; nullptr when it is not
    // installed. Words ignored through it stay ignored until the program ends.
    static SpellChecker *shared();

    bool isValid() const;
    // True for a word in the dictionary or ignored this session; an invalid checker
    // finds every word correct, so it never stops a check.
    bool isCorrect(const QString &word) const;
    // Likely replacements, best first, at most `max` of them.
    QStringList suggestions(const QString &word, int max = 10) const;
    // "Ignore All": the word, in any capitalisation, counts as correct from now on.
    void ignoreForSession(const QString &word);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// A word in a text: its first character's index and its length, in UTF-16 units.
struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The words of a text in order: runs of letters, with apostrophes inside a word kept
// (don't, O'Brien) and hyphens splitting words. Left out are anything joined to a digit
// (part numbers such as 4140-HT or 12mm, job numbers), capitals of two or more letters
// (abbreviations such as CNC or QTY), and web addresses and e-mail addresses.
QList<WordSpan> FindWords(const QString &text);

// What the user chose for a word the dictionary did not know.
struct SpellingDecision {
    enum Action { Change, Ignore, IgnoreAll, Cancel };
    Action action = Cancel;
    QString replacement; // for Change
};

using SpellingDecider = std::function<SpellingDecision(const QString &word, const QStringList &suggestions)>;

// Checks the words of a text box (QLineEdit, QTextEdit or QPlainTextEdit that is not
// read-only) in order. Each unknown word is selected in the box and put to the Spelling
// dialog, and a change is made in place. Says when the check is complete; a cancelled
// check stops quietly and keeps the changes made so far. Returns false, and does
// nothing, when the widget cannot be checked or there is no dictionary.
bool CheckSpelling(QWidget *textBox);
// The same with another way of deciding each word in place of the dialog.
bool CheckSpelling(QWidget *textBox, const SpellingDecider &decide);
