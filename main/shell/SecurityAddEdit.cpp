#include "SecurityAddEdit.h"

#include "MessageBox.h"
#include "WindowPlacement.h"

#include <QPushButton>

SecurityAddEdit::SecurityAddEdit(QString noun, QWidget *parent) : QDialog(parent), m_noun(std::move(noun)) {}

void SecurityAddEdit::connectButtons(QPushButton *ok, QPushButton *okNew, QPushButton *cancel) {
    m_okNew = okNew;
    connect(ok, &QPushButton::clicked, this, &SecurityAddEdit::cmdOK_Click);
    connect(okNew, &QPushButton::clicked, this, &SecurityAddEdit::cmdOKNew_Click);
    connect(cancel, &QPushButton::clicked, this, &SecurityAddEdit::cmdCancel_Click);
}

bool SecurityAddEdit::prepare(const QString &mode, qint64 id) {
    m_edit = mode.compare(QLatin1String("Edit"), Qt::CaseInsensitive) == 0;
    m_id = m_edit ? id : 0;
    m_saved = false;
    ClearFields();
    if (!m_edit) {
        setWindowTitle(QStringLiteral("New ") + m_noun);
        m_okNew->setEnabled(true);
        return true;
    }
    setWindowTitle(QStringLiteral("Edit ") + m_noun);
    m_okNew->setEnabled(false);
    return load();
}

bool SecurityAddEdit::startUp(const QString &mode, qint64 id) {
    if (!prepare(mode, id))
        return false;
    exec();
    return m_saved;
}

void SecurityAddEdit::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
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

void SecurityAddEdit::cmdOK_Click() {
    if (validateEntry() && saveEntry())
        accept();
}

void SecurityAddEdit::cmdOKNew_Click() {
    if (m_edit || !validateEntry() || !saveEntry())
        return;
    ClearFields();
    firstField()->setFocus();
}

void SecurityAddEdit::cmdCancel_Click() {
    reject();
}
