#pragma once

#include "FoundList.h"

#include <QDialog>
#include <memory>

class QKeyEvent;

namespace Ui {
class FindDialog;
}

// One choice of what to search by: its option's text and the field it searches.
// The most characters a find box takes: the searched field's stored length, so a pattern is never
// longer than any text it could match (and a pasted page of text cannot become one).
inline constexpr int kFindNameLength = 50; // a name or other text field
inline constexpr int kFindKeyLength = 19;  // the digits of a 64-bit record number

struct FindOption {
    QString text;  // "List By First Name"
    QString field; // "FirstName"
    int length = kFindNameLength; // the most characters the box takes for this field
};

// What makes one find dialog: its names and texts, the table and its two search fields, and the
// found list it opens.
struct FindDialogSetup {
    QString windowName; // the dialog's objectName: "frmCustFind"
    QString caption;    // "Goto Customers"
    QString nameOption; // optFind1, selected when the dialog opens: "List By Customer Name"
    QString keyOption;  // optFind2: "List By Customer Number"
    QString prompt = QStringLiteral("Enter the Number or Name Here:");
    QString cancelName = QStringLiteral("cmdCancel"); // the objectName of its Cancel button

    QString table;     // "Customer"
    QString nameField; // "Company"
    QString keyField;  // "CustID"
    int nameLength = kFindNameLength; // the most characters typed for nameField
    int keyLength = kFindKeyLength;   // and for keyField

    // When set, these choices replace the name and key options: optFind1, optFind2, ... in this
    // order, the first selected when the dialog opens, and the prompt and text box stand above
    // them. Rows are listed in order of the field searched, then of the key.
    QList<FindOption> options;

    FoundListSetup list; // its columns are the ones shown; its recordWindow receives the choice
};

// A find dialog over one table: by the beginning of the name or of the key, as the user chooses.
// "&List" searches; when nothing matches it says so and stays open with what was typed, otherwise
// it closes and the found list opens in its place. The search is a bound JETLIKE pattern: the text
// as typed with '*' after it, so the user's own wildcards keep their meaning and a key is
// matched through its decimal text. Rows are listed in order of the field searched.
//
// Escape does nothing; Cancel and the close box close it. Each use is a fresh dialog: it opens
// with the name option selected and the text empty.
// Stands on a plain QDialog: it only takes the search; the rows show in FoundList, the
// list-and-query base.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(FindDialogSetup setup, QWidget *parent = nullptr);
    ~FindDialog() override;

    // Shows the dialog modally; returns when it, and the list it opened, have closed.
    int startUp();

    // The search the controls ask for now.
    FindQuery query() const;
    // The field the selected option searches.
    QString searchField() const;
    // The most characters the text box takes for the selected option.
    int searchLength() const;

    // After a choice in the found list: its key; 0 when nothing was chosen.
    qint64 ChosenKey = 0;

    const FindDialogSetup &setup() const { return m_setup; }

    void cmdFind_Click();
    void cmdCancel_Click();

signals:
    // Passed on from the found list: a row was chosen and the list has closed.
    void recordChosen(qint64 key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void placeOptions();
    void limitText();

    std::unique_ptr<Ui::FindDialog> ui;
    FindDialogSetup m_setup;
    bool m_placed = false;
};
