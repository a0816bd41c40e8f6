#include "frmSpelling.h"

#include "ui_frmSpelling.h"

#include <QScreen>

frmSpelling::frmSpelling(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmSpelling>()) {
    ui->setupUi(this);
    connect(ui->cmdChange, &QPushButton::clicked, this, &frmSpelling::cmdChange_Click);
    connect(ui->cmdIgnore, &QPushButton::clicked, this, &frmSpelling::cmdIgnore_Click);
    connect(ui->cmdIgnoreAll, &QPushButton::clicked, this, &frmSpelling::cmdIgnoreAll_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmSpelling::cmdCancel_Click);
    connect(ui->lstSuggestions, &QListWidget::currentRowChanged, this, &frmSpelling::lstSuggestions_Click);
    connect(ui->lstSuggestions, &QListWidget::itemDoubleClicked, this, &frmSpelling::lstSuggestions_DblClick);
}

frmSpelling::~frmSpelling() = default;

void frmSpelling::startUp(const QString &word, const QStringList &suggestions, const QWidget *textBox) {
    decision = {};
    ui->lblWord->setText(word);
    ui->lstSuggestions->clear();
    ui->lstSuggestions->addItems(suggestions);
    ui->lstSuggestions->setEnabled(!suggestions.isEmpty());
    if (suggestions.isEmpty()) {
        // Nothing to pick: the word itself is there to be corrected by hand.
        ui->txtChangeTo->setText(word);
        ui->txtChangeTo->selectAll();
        ui->txtChangeTo->setFocus();
    } else {
        ui->lstSuggestions->setCurrentRow(0);
        ui->lstSuggestions->setFocus();
    }
    if (textBox)
        keepClearOf(textBox);
    exec();
}

void frmSpelling::keepClearOf(const QWidget *textBox) {
    adjustSize();
    const QRect box(textBox->mapToGlobal(QPoint(0, 0)), textBox->size());
    const QRect screen = textBox->screen()->availableGeometry();
    // Room for the window frame, which the dialog does not have yet.
    const int frame = 40;
    const int x = qBound(screen.left(), box.left(), qMax(screen.left(), screen.right() - width()));
    if (box.bottom() + frame + height() <= screen.bottom())
        move(x, box.bottom() + 1);
    else if (box.top() - frame - height() >= screen.top())
        move(x, box.top() - frame - height());
}

void frmSpelling::finish(SpellingDecision::Action action) {
    decision.action = action;
    decision.replacement = action == SpellingDecision::Change ? ui->txtChangeTo->text() : QString();
    if (action == SpellingDecision::Cancel)
        reject();
    else
        accept();
}

void frmSpelling::cmdChange_Click() {
    finish(SpellingDecision::Change);
}

void frmSpelling::cmdIgnore_Click() {
    finish(SpellingDecision::Ignore);
}

void frmSpelling::cmdIgnoreAll_Click() {
    finish(SpellingDecision::IgnoreAll);
}

void frmSpelling::cmdCancel_Click() {
    finish(SpellingDecision::Cancel);
}

void frmSpelling::lstSuggestions_Click() {
    if (const QListWidgetItem *item = ui->lstSuggestions->currentItem())
        ui->txtChangeTo->setText(item->text());
}

void frmSpelling::lstSuggestions_DblClick() {
    lstSuggestions_Click();
    cmdChange_Click();
}
