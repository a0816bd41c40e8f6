#include "FindOneBox.h"

#include "TavexLibrary.h"
#include "WindowPlacement.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kBackspace = 8;
} // namespace

FindOneBox::FindOneBox(Rules rules, QWidget *parent) : QDialog(parent), m_rules(std::move(rules)) {}

void FindOneBox::setUpBox(QLineEdit *box, QGroupBox *frame, QPushButton *find, QPushButton *cancel) {
    m_box = box;
    m_frame = frame;
    FixDialogSize(this);
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, &FindOneBox::txtNo_Change);
    connect(find, &QPushButton::clicked, this, &FindOneBox::cmdFind_Click);
    connect(cancel, &QPushButton::clicked, this, &FindOneBox::cmdCancel_Click);
    applyKind();
}

void FindOneBox::startUp(const QString &kind, QString &value) {
    FindKind = kind;
    FindValue.clear();
    m_box->clear();
    applyKind();
    m_box->setFocus();
    exec();
    value = FindValue;
}

void FindOneBox::applyKind() {
    // The box never holds more than the searched field does: a pattern longer than any stored
    // text could match nothing.
    m_box->setMaxLength(lengthLimit());
    if (isNumberKind()) {
        setWindowTitle(m_rules.numberTitle);
        m_frame->setTitle(m_rules.numberPrompt);
    } else {
        setWindowTitle(QStringLiteral("Find Part"));
        m_frame->setTitle(m_rules.partPrompt);
    }
}

bool FindOneBox::isNumberKind() const {
    return FindKind == m_rules.numberKind;
}

int FindOneBox::lengthLimit() const {
    return isNumberKind() ? m_rules.numberLimit : m_rules.partLimit;
}

void FindOneBox::cmdFind_Click() {
    FindValue = m_box->text();
    accept();
}

void FindOneBox::cmdCancel_Click() {
    FindValue.clear();
    reject();
}

void FindOneBox::txtNo_Change() {
    QString text = m_box->text();
    // The number box holds digits only, however the text came in: the caller reads it as a number.
    if (isNumberKind())
        text.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
    if (text.trimmed().size() >= lengthLimit())
        text = (m_rules.trimBeforeCut ? text.trimmed() : text).left(lengthLimit());
    if (text == m_box->text())
        return;
    const QSignalBlocker blocker(m_box);
    const int cursor = m_box->cursorPosition();
    m_box->setText(text);
    m_box->setCursorPosition(std::min(cursor, int(text.size())));
}

bool FindOneBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_box && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste)) {
            pasteTrimmed();
            return true;
        }
        const int ascii = KeyFilter::keyAscii(key);
        // Keys that type nothing (arrows, Delete), the dialog's Enter and Escape, and the Ctrl
        // shortcuts (paste among them: what it brings is checked as the text changes) pass.
        if (ascii == 0 || (ascii < 32 && ascii != kBackspace))
            return QDialog::eventFilter(watched, event);
        int kept = ascii;
        if (isNumberKind())
            kept = FilterKey(ascii, FilterSets::Digits);
        else if (m_rules.partKeysFiltered)
            kept = FilterKey(ascii, FilterSets::AnyCharacter, true, FilterSets::NoBarOrQuotes);
        if (kept != 0 && kept != kBackspace && m_box->text().trimmed().size() >= lengthLimit())
            kept = 0;
        if (kept == 0)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FindOneBox::pasteTrimmed() {
    // The box's own paste would cut what it brings at the limit before the letters the kind
    // refuses, or the edge spaces, are taken out.
    QString text = m_box->text();
    const int start = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
    const int removed = m_box->hasSelectedText() ? int(m_box->selectedText().size()) : 0;
    QString pasted = QGuiApplication::clipboard()->text();
    pasted.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    text.replace(start, removed, pasted);
    if (isNumberKind())
        text.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
    if (m_rules.trimBeforeCut && text.trimmed().size() >= lengthLimit())
        text = text.trimmed();
    text = text.left(lengthLimit());
    m_box->setText(text);
    m_box->setCursorPosition(std::min(start + int(pasted.size()), int(text.size())));
}

void FindOneBox::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}
