#include "RecordDialog.h"

#include "Globals.h"
#include "Help.h"
#include "WindowPlacement.h"

#include <QPushButton>
#include <QShortcut>

RecordDialog::RecordDialog(QWidget *parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

RecordDialog::~RecordDialog() = default;

void RecordDialog::setUp(const Setup &setup, const Buttons &buttons) {
    m_setup = setup;
    m_buttons = buttons;
    if (m_buttons.ok)
        connect(m_buttons.ok, &QPushButton::clicked, this, &RecordDialog::cmdOK_Click);
    if (m_buttons.cancel)
        connect(m_buttons.cancel, &QPushButton::clicked, this, &RecordDialog::cmdCancel_Click);
    if (m_buttons.okNew)
        connect(m_buttons.okNew, &QPushButton::clicked, this, &RecordDialog::cmdOKNew_Click);
    // A dialog without a help topic keeps F1 free, as it always had it.
    if (m_setup.helpAdd > 0 || m_setup.helpEdit > 0 || m_setup.helpBrowse > 0) {
        auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
        help->setObjectName(QStringLiteral("helpKey"));
        connect(help, &QShortcut::activated, this, [this] { ShowHelp(ProgramFolder, helpContext()); });
    }
    if (m_setup.fixedSize)
        FixDialogSize(this);
}

void RecordDialog::setCaptions(const QString &add, const QString &edit, const QString &browse) {
    m_setup.captionAdd = add;
    m_setup.captionEdit = edit;
    m_setup.captionBrowse = browse;
}

void RecordDialog::setMode(FormMode mode) {
    m_mode = mode;
    applyCaption();
    if (m_buttons.okNew)
        m_buttons.okNew->setEnabled(mode == FormMode::Add);
}

void RecordDialog::applyCaption() {
    const QString caption = ForMode(m_mode, m_setup.captionAdd, m_setup.captionEdit, m_setup.captionBrowse);
    if (!caption.isEmpty())
        setWindowTitle(caption);
}

int RecordDialog::helpContext() const {
    return ForMode(m_mode, m_setup.helpAdd, m_setup.helpEdit, m_setup.helpBrowse);
}

void RecordDialog::cmdOK_Click() {
    if (m_mode == FormMode::Browse || SaveRecord())
        accept();
}

void RecordDialog::cmdOKNew_Click() {
    if (m_mode != FormMode::Add || !SaveRecord())
        return;
    ClearForNext();
}

void RecordDialog::cmdCancel_Click() {
    reject();
}

void RecordDialog::showEvent(QShowEvent *event) {
    switch (m_setup.placement) {
    case Placement::Screen:
        CentreOnScreen(this);
        break;
    case Placement::MainWindow:
        if (!m_placed) {
            m_placed = true;
            CentreOverMainWindow(this);
        }
        break;
    case Placement::Parent:
        break;
    }
    QDialog::showEvent(event);
}
