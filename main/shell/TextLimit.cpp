#include "TextLimit.h"

#include "CleanText.h"
#include "TavexLibrary.h"

#include <QKeyEvent>
#include <QLineEdit>

TextLimit::TextLimit(QLineEdit *box, int limit) : QObject(box), m_box(box), m_limit(limit) {
    connect(box, &QLineEdit::textChanged, this, &TextLimit::cut);
}

TextLimit *TextLimit::install(QLineEdit *box, int limit) {
    auto *filter = new TextLimit(box, limit);
    box->installEventFilter(filter);
    return filter;
}

bool TextLimit::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_box && event->type() == QEvent::KeyPress) {
        // Control codes (Backspace, Enter, Escape, Ctrl chords) never add a character here.
        const int code = KeyFilter::keyAscii(static_cast<QKeyEvent *>(event));
        if (code >= 32 && m_box->text().trimmed().size() >= m_limit)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void TextLimit::cut() {
    // A pasted NUL or half of a surrogate pair would not be stored as shown (see CleanText.h).
    if (NeedsCleaning(m_box->text())) {
        m_box->setText(CleanText(m_box->text()));
        return; // setText comes back here with the clean text
    }
    const QString text = m_box->text();
    if (text.trimmed().size() >= m_limit && text.size() > m_limit)
        m_box->setText(text.left(m_limit));
}
