#include "OperNoteEditor.h"

#include "EditMenus.h"
#include "Globals.h"
#include "MessageBox.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

OperNoteEditor::OperNoteEditor(QWidget *parent) : RecordDialog(parent) {}

OperNoteEditor::~OperNoteEditor() = default;

void OperNoteEditor::attach(const QString &numberLabel) {
    m_text = findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
    m_number = findChild<QLabel *>(numberLabel);
    m_seqNo = findChild<QLabel *>(QStringLiteral("lblSeqNo"));
    m_ok = findChild<QPushButton *>(QStringLiteral("cmdOK"));
    m_cancel = findChild<QPushButton *>(QStringLiteral("cmdCancel"));
    Q_ASSERT(m_text && m_number && m_seqNo && m_ok && m_cancel);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    layout()->setMenuBar(m_menuBar);
    EditMenuTexts texts;
    texts.edit = QStringLiteral("E&dit");
    texts.cut = QStringLiteral("Cut");
    texts.copy = QStringLiteral("Copy");
    texts.paste = QStringLiteral("Paste");
    texts.del = QStringLiteral("Delete");
    texts.tools = QStringLiteral("T&ools");
    texts.spelling = QStringLiteral("Spelling");
    QMenu *edit = AddEditMenus(m_menuBar, this, texts, [this] { return activeBox(); });
    edit->addSeparator()->setObjectName(QStringLiteral("mnuspacer01"));
    m_insert = edit->addAction(QStringLiteral("Insert Default Notes"));
    m_insert->setObjectName(QStringLiteral("mnuEditInsert"));
    m_insert->setEnabled(false);
    connect(m_insert, &QAction::triggered, this, &OperNoteEditor::mnuEditInsert_Click);

    // Over the main window, at the size its form gives it.
    Setup setup;
    setup.placement = Placement::MainWindow;
    setup.fixedSize = false;
    setUp(setup, {m_ok, m_cancel});
    setMode(FormMode::Browse);
}

bool OperNoteEditor::startUp(FormMode mode, const QString &number, int seqNo, const QString &description,
                             const QString &note) {
    m_description = description;
    OperNotes = note;
    Form_Load(mode, number, seqNo, note);
    return exec() == QDialog::Accepted && RecordDialog::mode() != FormMode::Browse;
}

void OperNoteEditor::Form_Load(FormMode mode, const QString &number, int seqNo, const QString &note) {
    setMode(mode);
    const bool browsing = mode == FormMode::Browse;
    m_ok->setText(browsing ? QStringLiteral("&OK") : QStringLiteral("Up&date"));
    m_text->setReadOnly(browsing);
    // Browsing leaves OK alone between the two spacers: centred.
    m_cancel->setVisible(!browsing);
    m_number->setText(number);
    m_seqNo->setText(QString::number(seqNo));
    m_text->setPlainText(note);
    m_text->setFocus();
    m_insert->setEnabled(!browsing && defaultNote().has_value());
}

std::optional<QString> OperNoteEditor::defaultNote() const {
    QString error;
    const std::optional<QString> found = DefaultOperationNote(MainDatabase(), m_description, &error);
    if (!error.isEmpty())
        ShowMessage(error, QMessageBox::Critical);
    return found;
}

bool OperNoteEditor::SaveRecord() {
    OperNotes = m_text->toPlainText();
    return true;
}

QWidget *OperNoteEditor::activeBox() const {
    // The menu's commands act on the note box only, and only while it holds the focus.
    QWidget *focus = focusWidget();
    if (focus && (focus == m_text || m_text->isAncestorOf(focus)))
        return m_text;
    return nullptr;
}

void OperNoteEditor::mnuEditInsert_Click() {
    if (m_text->isReadOnly())
        return;
    const std::optional<QString> note = defaultNote();
    if (!note)
        return;
    // The default note goes first, on a line of its own, above what was typed.
    m_text->setPlainText(*note + u'\n' + m_text->toPlainText());
}
