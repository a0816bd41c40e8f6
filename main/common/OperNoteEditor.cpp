#include "OperNoteEditor.h"

#include "DatabaseError.h"
#include "EditMenus.h"
#include "Globals.h"
#include "MessageBox.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>

std::optional<QString> DefaultOperationNote(const QSqlDatabase &db, const QString &description,
                                            QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT OperNote.Note FROM OperNote INNER JOIN Operation "
                             "ON OperNote.OperNo = Operation.OperNo WHERE Operation.Description = ? "
                             "ORDER BY Operation.OperNo"));
    q.addBindValue(description);
    if (!q.exec()) {
        if (error)
            *error = DatabaseErrorText(q.lastError(), db);
        return std::nullopt;
    }
    if (error)
        error->clear();
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toString();
}

OperNoteEditor::OperNoteEditor(QWidget *parent) : QDialog(parent) {}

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

    connect(m_ok, &QPushButton::clicked, this, &OperNoteEditor::cmdOK_Click);
    connect(m_cancel, &QPushButton::clicked, this, &OperNoteEditor::cmdCancel_Click);
}

bool OperNoteEditor::startUp(FormMode mode, const QString &number, int seqNo, const QString &description,
                             const QString &note) {
    m_description = description;
    OperNotes = note;
    Form_Load(mode, number, seqNo, note);
    return exec() == QDialog::Accepted && m_mode != FormMode::Browse;
}

void OperNoteEditor::Form_Load(FormMode mode, const QString &number, int seqNo, const QString &note) {
    m_mode = mode;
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

void OperNoteEditor::showEvent(QShowEvent *event) {
    if (!m_placed) {
        m_placed = true;
        // Over the main window, or the screen when there is none.
        QRect area;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow *>(w) && w->isVisible())
                area = w->geometry();
        if (area.isNull())
            CentreOnScreen(this);
        else
            CentreOver(this, area);
    }
    QDialog::showEvent(event);
}

void OperNoteEditor::cmdOK_Click() {
    if (m_mode != FormMode::Browse)
        OperNotes = m_text->toPlainText();
    accept();
}

void OperNoteEditor::cmdCancel_Click() {
    reject();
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
