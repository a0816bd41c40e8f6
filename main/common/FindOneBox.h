#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;

// What the one-box dialogs of "&Goto ..." and "G&oto Part" share: they ask for a record number
// (the number kind: digits only, typed or pasted, at most numberLimit) or a part number (any other
// kind, at most partLimit) and hand the text back. What to do with it is the caller's business.
// The box's maxLength is the limit of the kind asked for, the searched field's length.
// Stands on a plain QDialog: one box whose text goes back to the caller; it reads and writes
// nothing.
class FindOneBox : public QDialog {
    Q_OBJECT
public:
    struct Rules {
        QString numberKind;   // the kind that asks for a number: "Estimate", "Job"
        QString numberTitle;  // "Find Estimate"
        QString numberPrompt; // "Enter an Estimate No. to Find"
        QString partPrompt;   // "Enter a Part No. to Find"
        int numberLimit = 9;
        int partLimit = 25;
        bool partKeysFiltered = false; // no vertical bar or quotes may be typed into a part number
        bool trimBeforeCut = false;    // a pasted text cut to its limit loses its edge spaces first
    };

    // The kind of the last startUp, and its answer: the box's text after "&Find", else empty.
    QString FindKind;
    QString FindValue;

    // Shows the dialog modally for the kind; value is FindValue once it has closed. Empty means
    // nothing is to be done.
    void startUp(const QString &kind, QString &value);

    void cmdFind_Click();
    void cmdCancel_Click();
    void txtNo_Change();

protected:
    FindOneBox(Rules rules, QWidget *parent);
    // Connects the dialog's box, frame and buttons; called once the form is set up.
    void setUpBox(QLineEdit *box, QGroupBox *frame, QPushButton *find, QPushButton *cancel);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool isNumberKind() const;
    int lengthLimit() const;
    void applyKind();
    void pasteTrimmed();

    Rules m_rules;
    QLineEdit *m_box = nullptr;
    QGroupBox *m_frame = nullptr;
};
