#pragma once

#include "FormMode.h"

#include <QDialog>
#include <QString>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;

namespace Ui {
class frmEstOperNote;
}

// The note of one operation line of the estimate window, read and written in a modal window with
// an Edit menu (Cut, Copy, Paste, Delete, Insert Default Notes) and a spelling check. It keeps
// nothing in the database: the estimate window hands it the line's note and keeps what comes
// back on the line, to be stored when the estimate is saved. While the estimate is browsed the
// note is read-only and OK only closes.
class frmEstOperNote : public QDialog {
    Q_OBJECT
public:
    explicit frmEstOperNote(QWidget *parent = nullptr);
    ~frmEstOperNote() override;

    // After startUp returned true: the note as the user left it (empty: the line has no note).
    QString OperNotes;

    // Shows the note of a line: the estimate's mode, its number as the window shows it ("New"
    // or empty while adding), the line's sequence number, the operation's description (its
    // default note is offered) and the line's note. True when the user pressed "Up&date" in Add
    // or Edit mode; false after Cancel, the close box, or OK while browsing.
    bool startUp(FormMode mode, const QString &estNo, int seqNo, const QString &description,
                 const QString &note);

    void cmdOK_Click();
    void cmdCancel_Click();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuEditDelete_Click();
    void mnuEditInsert_Click();
    void mnuSpellCheck_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load(FormMode mode, const QString &estNo, int seqNo, const QString &note);
    QWidget *focusedBox() const;
    std::optional<QString> defaultNote() const;

    std::unique_ptr<Ui::frmEstOperNote> ui;
    QMenuBar *m_menuBar = nullptr;
    QAction *m_insert = nullptr;
    FormMode m_mode = FormMode::Browse;
    QString m_description;
    bool m_placed = false;
};
