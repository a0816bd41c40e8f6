#include "SecurityAddEdit.h"

#include "MessageBox.h"

#include <QPushButton>

SecurityAddEdit::SecurityAddEdit(QString noun, QWidget *parent)
    : RecordDialog(parent), m_noun(std::move(noun)) {}

void SecurityAddEdit::connectButtons(QPushButton *ok, QPushButton *okNew, QPushButton *cancel) {
    Setup setup;
    setup.captionAdd = QStringLiteral("New ") + m_noun;
    setup.captionEdit = QStringLiteral("Edit ") + m_noun;
    setUp(setup, {ok, cancel, okNew});
}

bool SecurityAddEdit::prepare(FormMode mode, qint64 id) {
    setMode(mode);
    m_id = isNew() ? 0 : id;
    m_saved = false;
    ClearFields();
    return isNew() || load();
}

bool SecurityAddEdit::startUp(FormMode mode, qint64 id) {
    if (!prepare(mode, id))
        return false;
    exec();
    return m_saved;
}

bool SecurityAddEdit::loaded(const QString &error, bool found) {
    if (!error.isEmpty()) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    if (!found) {
        ShowMessage(notFoundMessage(), QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    return true;
}

void SecurityAddEdit::showRefusal(const Refusal &refusal) {
    ShowMessage(refusal.message, refusal.failure ? QMessageBox::Critical : QMessageBox::Warning,
                QMessageBox::Ok, windowTitle());
    if (auto *box = findChild<QWidget *>(refusal.focus))
        box->setFocus();
}

bool SecurityAddEdit::validateEntry() {
    const auto refusal = validate();
    if (refusal)
        showRefusal(*refusal);
    return !refusal;
}

bool SecurityAddEdit::saveEntry() {
    const SaveResult result = save();
    switch (result.status) {
    case SaveStatus::Saved:
        m_saved = true;
        return true;
    case SaveStatus::Refused:
        showRefusal(result.refusal);
        return false;
    case SaveStatus::Missing:
        // Deleted on another workstation since the dialog opened: there is nothing to save to.
        ShowMessage(notFoundMessage(), QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        reject();
        return false;
    case SaveStatus::Failed:
        break;
    }
    ShowMessage(result.error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    return false;
}

bool SecurityAddEdit::SaveRecord() {
    return validateEntry() && saveEntry();
}

void SecurityAddEdit::ClearForNext() {
    ClearFields();
    firstField()->setFocus();
}
