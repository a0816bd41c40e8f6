#include "NumberEdit.h"

#include <QColor>
#include <QValidator>

#include <functional>
#include <utility>

namespace {

// Never refuses a keystroke (the text stays as typed); it only tells the line edit whether the
// text is a value, which is what hasAcceptableInput() and the editing signals go by.
class ReadsValidator : public QValidator {
public:
    using Reads = std::function<bool(const QString &)>;
    ReadsValidator(Reads reads, QObject *parent) : QValidator(parent), m_reads(std::move(reads)) {}

    State validate(QString &input, int &) const override {
        return m_reads(input) ? Acceptable : Intermediate;
    }

private:
    Reads m_reads;
};

} // namespace

NumberEdit::NumberEdit(QWidget *parent) : QLineEdit(parent) {
    setValidator(new ReadsValidator([this](const QString &text) { return ownForm(text).has_value(); }, this));
    setProperty("invalid", false);
    connect(this, &QLineEdit::textChanged, this, &NumberEdit::checkText);
    connect(this, &QLineEdit::editingFinished, this, &NumberEdit::showOwnForm);
}

void NumberEdit::refresh() {
    checkText();
    if (m_valid && !text().trimmed().isEmpty())
        showOwnForm();
}

void NumberEdit::checkText() {
    const bool valid = ownForm(text()).has_value();
    if (valid == m_valid)
        return;
    m_valid = valid;
    setProperty("invalid", !valid);
    if (valid) {
        setPalette(m_validPalette);
    } else {
        m_validPalette = palette();
        QPalette marked = m_validPalette;
        marked.setColor(QPalette::Text, QColor(Qt::red));
        setPalette(marked);
    }
}

void NumberEdit::showOwnForm() {
    const std::optional<QString> form = ownForm(text());
    if (form && *form != text())
        setText(*form);
}
