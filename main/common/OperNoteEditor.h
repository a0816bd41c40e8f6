#pragma once

#include "FormMode.h"
#include "OperationLineRules.h" // DefaultOperationNote
#include "RecordDialog.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

class QAction;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

// What the note editors of an operation line share (estimate and job operations): the record
// window hands over its mode, its number as it shows it, the line's sequence number, the
// operation's description and the line's note; the editor shows the note (read-only while the
// record is browsed, with a single centred OK), offers the operation's default note in front of
// the text, and hands the text back. It writes nothing to the database: the record window keeps
// the note on its line and stores it with the record, in the record's own transaction, so no
// note is ever parked under a record or line number 0.
//
// A window of this kind has its controls in its .ui file under these names: Text1 (the note),
// lblSeqNo, the number label given to the constructor, cmdOK and cmdCancel. It calls attach()
// after setupUi.
// Stands on RecordDialog: captions by mode, OK and OK and New, the checks before a write.
class OperNoteEditor : public RecordDialog {
    Q_OBJECT
public:
    // After startUp returned true: the note as the user left it (empty: the line has no note).
    QString OperNotes;

    // Shows the note of a line. True when the user pressed "Up&date" in Add or Edit mode; false
    // after Cancel, the close box, or OK while browsing.
    bool startUp(FormMode mode, const QString &number, int seqNo, const QString &description,
                 const QString &note);

    void mnuEditInsert_Click();

protected:
    explicit OperNoteEditor(QWidget *parent = nullptr);
    ~OperNoteEditor() override;
    // Finds the controls and adds the menus; numberLabel is the objectName of the record number's label.
    void attach(const QString &numberLabel);
    // Update: hands the note back.
    bool SaveRecord() override;

private:
    void Form_Load(FormMode mode, const QString &number, int seqNo, const QString &note);
    QWidget *activeBox() const;
    std::optional<QString> defaultNote() const;

    QMenuBar *m_menuBar = nullptr;
    QAction *m_insert = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QLabel *m_number = nullptr;
    QLabel *m_seqNo = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QString m_description;
};
