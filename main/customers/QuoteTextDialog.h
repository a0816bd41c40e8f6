#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// A customer's quote remarks or quote notes, read or edited in a small window of their own. The
// window works on the customer window that opened it, never on the database: it shows that
// window's number and company and the text of its hidden box, and OK puts the text back there,
// where it waits for the customer's save. While the customer window is in Browse the text can
// be read and copied but not changed, and OK puts nothing back. The close button of the title
// bar puts nothing back either.
// Stands on a plain QDialog: it edits a text of the customer window, never the database.
class QuoteTextDialog : public QDialog {
    Q_OBJECT
public:
    // The customer window, or null when the window was opened from nowhere near one (it then
    // shows nothing and changes nothing).
    QWidget *customerWindow() const { return m_customer; }
    // Whether OK puts the text back: the customer window is there and not in Browse.
    bool isEditable() const { return m_editable; }

    // Shows the window modally; returns when it has closed.
    void startUp();

public slots:
    void Command1_Click();

protected:
    // `opener` is the customer window or one of its controls; `hiddenBox` the name of the
    // customer window's box that holds the text.
    QuoteTextDialog(QWidget *opener, const QString &hiddenBox);
    // Reads the customer window into the controls the subclass has set up; firstFocus is the
    // first of its tab order, which has the focus when the window opens.
    void Form_Load(QLabel *lblCustID, QLabel *lblName, QPlainTextEdit *text, QPushButton *ok,
                   QWidget *firstFocus);
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QWidget> m_customer;
    QString m_hiddenBox;
    QPlainTextEdit *m_text = nullptr;
    bool m_editable = false;
};
