#pragma once

#include "SpellChecker.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmSpelling;
}

// Asks what to do with one word the dictionary did not know. After it closes, `decision`
// holds the choice; closing it any other way than by a button is Cancel.
class frmSpelling : public QDialog {
    Q_OBJECT
public:
    explicit frmSpelling(QWidget *parent = nullptr);
    ~frmSpelling() override;

    SpellingDecision decision;

    // Shows the word with its suggestions and waits for the choice. The dialog keeps
    // clear of `textBox` where the screen allows, so the word stays in sight.
    void startUp(const QString &word, const QStringList &suggestions, const QWidget *textBox = nullptr);

    void cmdChange_Click();
    void cmdIgnore_Click();
    void cmdIgnoreAll_Click();
    void cmdCancel_Click();
    void lstSuggestions_Click();
    void lstSuggestions_DblClick();

private:
    void keepClearOf(const QWidget *textBox);
    void finish(SpellingDecision::Action action);

    std::unique_ptr<Ui::frmSpelling> ui;
};
