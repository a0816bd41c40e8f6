#include "QuoteTextDialog.h"

#include "WindowBoxes.h"
#include "WindowPlacement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
QWidget *findCustomerWindow(QWidget *opener) {
    return WindowHolding(opener, QStringLiteral("lblCustomerMode"));
}
} // namespace

QuoteTextDialog::QuoteTextDialog(QWidget *opener, const QString &hiddenBox)
    : QDialog(opener ? opener->window() : nullptr), m_customer(findCustomerWindow(opener)),
      m_hiddenBox(hiddenBox) {}

void QuoteTextDialog::Form_Load(QLabel *lblCustID, QLabel *lblName, QPlainTextEdit *text, QPushButton *ok,
                                QWidget *firstFocus) {
    m_text = text;
    FixDialogSize(this);
    connect(ok, &QPushButton::clicked, this, &QuoteTextDialog::Command1_Click);

    lblCustID->setText(BoxText(m_customer, QStringLiteral("txtCustid")));
    lblName->setText(BoxText(m_customer, QStringLiteral("txtCustomer")));
    text->setPlainText(BoxText(m_customer, m_hiddenBox));
    // The window is modal, so the customer window's mode cannot change while it is open: the
    // lock set here and the test OK makes always agree.
    m_editable =
        m_customer && BoxText(m_customer, QStringLiteral("lblCustomerMode")) != QLatin1String("BROWSE");
    text->setReadOnly(!m_editable);
    if (!m_editable)
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The first control of the tab order has the focus when the window opens.
    firstFocus->setFocus(Qt::OtherFocusReason);
}

void QuoteTextDialog::startUp() {
    CentreOnScreen(this);
    exec();
}

void QuoteTextDialog::Command1_Click() {
    if (m_editable && m_text)
        SetBoxText(m_customer, m_hiddenBox, m_text->toPlainText());
    accept();
}

void QuoteTextDialog::keyPressEvent(QKeyEvent *event) {
    // Esc does not close the window: only OK and the close button do.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
