#include "frmEstOperNote.h"

#include "EditCommands.h"
#include "Globals.h"
#include "MessageBox.h"
#include "PickerRules.h"
#include "SpellChecker.h"
#include "WindowPlacement.h"
#include "ui_frmEstOperNote.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

frmEstOperNote::frmEstOperNote(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmEstOperNote>()) {
    ui->setupUi(this);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    layout()->setMenuBar(m_menuBar);
    QMenu *edit = m_menuBar->addMenu(QStringLiteral("E&dit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    const auto item = [this](QMenu *menu, const char *name, const QString &text, const QKeySequence &keys,
                             void (frmEstOperNote::*handler)()) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    item(edit, "mnuEditCut", QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X),
         &frmEstOperNote::mnuEditCut_Click);
    item(edit, "mnuEditCopy", QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
         &frmEstOperNote::mnuEditCopy_Click);
    item(edit, "mnuEditPaste", QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
         &frmEstOperNote::mnuEditPaste_Click);
    item(edit, "mnuEditDelete", QStringLiteral("Delete"), QKeySequence(),
         &frmEstOperNote::mnuEditDelete_Click);
    edit->addSeparator()->setObjectName(QStringLiteral("mnuspacer01"));
    m_insert = item(edit, "mnuEditInsert", QStringLiteral("Insert Default Notes"), QKeySequence(),
                    &frmEstOperNote::mnuEditInsert_Click);
    m_insert->setEnabled(false);
    QMenu *tools = m_menuBar->addMenu(QStringLiteral("T&ools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    item(tools, "mnuSpellCheck", QStringLiteral("Spelling"), QKeySequence(Qt::Key_F7),
         &frmEstOperNote::mnuSpellCheck_Click);

    connect(ui->cmdOK, &QPushButton::clicked, this, &frmEstOperNote::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmEstOperNote::cmdCancel_Click);
}

frmEstOperNote::~frmEstOperNote() = default;

bool frmEstOperNote::startUp(FormMode mode, const QString &estNo, int seqNo, const QString &description,
                             const QString &note) {
    m_description = description;
    OperNotes = note;
    Form_Load(mode, estNo, seqNo, note);
    return exec() == QDialog::Accepted && m_mode != FormMode::Browse;
}

void frmEstOperNote::Form_Load(FormMode mode, const QString &estNo, int seqNo, const QString &note) {
    m_mode = mode;
    const bool browsing = mode == FormMode::Browse;
    ui->cmdOK->setText(browsing ? QStringLiteral("&OK") : QStringLiteral("Up&date"));
    ui->Text1->setReadOnly(browsing);
    ui->cmdCancel->setVisible(!browsing);
    ui->lblEstNo->setText(estNo);
    ui->lblSeqNo->setText(QString::number(seqNo));
    ui->Text1->setPlainText(note);
    ui->Text1->setFocus();
    m_insert->setEnabled(!browsing && defaultNote().has_value());
}

std::optional<QString> frmEstOperNote::defaultNote() const {
    QString error;
    const std::optional<QString> found = DefaultNoteForDescription(MainDatabase(), m_description, &error);
    if (!error.isEmpty())
        ShowMessage(error, QMessageBox::Critical);
    return found;
}

void frmEstOperNote::showEvent(QShowEvent *event) {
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

void frmEstOperNote::cmdOK_Click() {
    if (m_mode != FormMode::Browse)
        OperNotes = ui->Text1->toPlainText();
    accept();
}

void frmEstOperNote::cmdCancel_Click() {
    reject();
}

QWidget *frmEstOperNote::focusedBox() const {
    // The menu's commands act on the note box only, and only while it holds the focus.
    QWidget *focus = focusWidget();
    if (focus == ui->Text1 || focus == ui->Text1->viewport())
        return ui->Text1;
    return nullptr;
}

void frmEstOperNote::mnuEditCut_Click() {
    if (QWidget *box = focusedBox())
        EditCut(box);
}

void frmEstOperNote::mnuEditCopy_Click() {
    if (QWidget *box = focusedBox())
        EditCopy(box);
}

void frmEstOperNote::mnuEditPaste_Click() {
    if (QWidget *box = focusedBox())
        EditPaste(box);
}

void frmEstOperNote::mnuEditDelete_Click() {
    if (QWidget *box = focusedBox())
        EditDelete(box);
}

void frmEstOperNote::mnuEditInsert_Click() {
    if (ui->Text1->isReadOnly())
        return;
    const std::optional<QString> note = defaultNote();
    if (!note)
        return;
    // The default note goes first, on a line of its own, above what was typed.
    ui->Text1->setPlainText(*note + u'\n' + ui->Text1->toPlainText());
}

void frmEstOperNote::mnuSpellCheck_Click() {
    QWidget *box = focusedBox();
    if (!box || IsLockedTextBox(box))
        return;
    CheckSpelling(box);
}
