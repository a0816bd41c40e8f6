#include "frmDefNew.h"

#include "DefaultSets.h"
#include "Globals.h"
#include "Help.h"
#include "MessageBox.h"
#include "WindowPlacement.h"
#include "ui_frmDefNew.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QStyle>

namespace {
void fillList(QListWidget *list, const QList<PickEntry> &entries, int current) {
    const QSignalBlocker blocker(list);
    list->clear();
    for (const PickEntry &entry : entries)
        list->addItem(entry.text);
    list->setCurrentRow(current);
}

bool isEnter(const QKeyEvent *key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}
} // namespace

frmDefNew::frmDefNew(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmDefNew>()) {
    ui->setupUi(this);
    ui->cmdUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ui->cmdDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    FixDialogSize(this);

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { ShowHelp(ProgramFolder, 6020); });

    connect(ui->Command1, &QPushButton::clicked, this, &frmDefNew::Command1_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &frmDefNew::Command2_Click);
    connect(ui->cmdUp, &QPushButton::clicked, this, &frmDefNew::cmdUp_Click);
    connect(ui->cmdDown, &QPushButton::clicked, this, &frmDefNew::cmdDown_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmDefNew::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmDefNew::cmdCancel_Click);
    connect(ui->txtSetDescription, &QLineEdit::textChanged, this, &frmDefNew::txtSetDescription_Change);
    connect(ui->lstAllDesc, &QListWidget::currentRowChanged, this,
            [this](int row) { m_lists.setAvailableCurrent(row); });
    connect(ui->lstSelDesc, &QListWidget::currentRowChanged, this,
            [this](int row) { m_lists.setSelectedCurrent(row); });
    connect(ui->lstAllDesc, &QListWidget::itemDoubleClicked, this, &frmDefNew::Command1_Click);
    connect(ui->lstSelDesc, &QListWidget::itemDoubleClicked, this, &frmDefNew::Command2_Click);
    // Enter in a list adds or removes rather than pressing OK; Ctrl+arrows move in the set.
    ui->lstAllDesc->installEventFilter(this);
    ui->lstSelDesc->installEventFilter(this);
}

frmDefNew::~frmDefNew() = default;

int frmDefNew::startUp() {
    Form_Load();
    return exec();
}

void frmDefNew::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void frmDefNew::Form_Load() {
    const bool creating = DefaultSetNo == 0;
    setWindowTitle(creating ? QStringLiteral("New Default Set") : QStringLiteral("Edit Default Set"));
    // A set keeps its name here; only the new set's name is typed.
    ui->txtSetDescription->setEnabled(creating);
    FillOperationLists();
    txtSetDescription_Change();
    ShowMoveButtons();
}

void frmDefNew::FillOperationLists() {
    QString error;
    std::optional<QList<PickEntry>> available;
    std::optional<QList<PickEntry>> selected = QList<PickEntry>();
    if (DefaultSetNo == 0) {
        available = OfferedOperations(MainDatabase(), 0, &error);
    } else {
        const std::optional<QList<DefaultSetRow>> sets =
            DefaultSets(MainDatabase(), SetOrder::ByName, &error);
        if (sets)
            for (const DefaultSetRow &set : *sets)
                if (set.setNo == DefaultSetNo)
                    ui->txtSetDescription->setText(set.description);
        available = OfferedOperations(MainDatabase(), DefaultSetNo, &error);
        if (available)
            selected = SetPickEntries(MainDatabase(), DefaultSetNo, &error);
    }
    if (!available || !selected) {
        ShowMessage(error, QMessageBox::Critical);
        available = available.value_or(QList<PickEntry>());
        selected = selected.value_or(QList<PickEntry>());
    }
    m_lists.reset(*available, *selected);
    // Nothing is highlighted in the set at first: a first add goes to the top.
    m_lists.setSelectedCurrent(-1);
    showLists();
}

void frmDefNew::showLists() {
    fillList(ui->lstAllDesc, m_lists.available(), m_lists.availableCurrent());
    fillList(ui->lstSelDesc, m_lists.selected(), m_lists.selectedCurrent());
}

void frmDefNew::afterChange() {
    showLists();
    txtSetDescription_Change();
    ShowMoveButtons();
}

void frmDefNew::Command1_Click() {
    if (m_lists.add())
        afterChange();
}

void frmDefNew::Command2_Click() {
    if (m_lists.remove())
        afterChange();
}

void frmDefNew::MoveSelectedUp() {
    if (m_lists.moveUp())
        showLists();
}

void frmDefNew::MoveSelectedDown() {
    if (m_lists.moveDown())
        showLists();
}

void frmDefNew::cmdUp_Click() {
    MoveSelectedUp();
}

void frmDefNew::cmdDown_Click() {
    MoveSelectedDown();
}

void frmDefNew::ShowMoveButtons() {
    const bool any = !m_lists.selected().isEmpty();
    ui->cmdUp->setVisible(any);
    ui->cmdDown->setVisible(any);
}

void frmDefNew::txtSetDescription_Change() {
    ui->cmdOK->setEnabled(!ui->txtSetDescription->text().trimmed().isEmpty() &&
                          !m_lists.selected().isEmpty());
}

bool frmDefNew::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (watched == ui->lstAllDesc && isEnter(key)) {
            Command1_Click();
            return true;
        }
        if (watched == ui->lstSelDesc) {
            if (isEnter(key)) {
                Command2_Click();
                return true;
            }
            const bool ctrlOnly = (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
            if (ctrlOnly && key->key() == Qt::Key_Up) {
                MoveSelectedUp();
                return true;
            }
            if (ctrlOnly && key->key() == Qt::Key_Down) {
                MoveSelectedDown();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmDefNew::cmdOK_Click() {
    QList<qint64> operNos;
    for (const PickEntry &entry : m_lists.selected())
        operNos.append(entry.operNo);
    qint64 setNo = DefaultSetNo;
    QString error;
    switch (SaveDefaultSet(MainDatabase(), &setNo, ui->txtSetDescription->text(), operNos, &error)) {
    case SetWriteResult::Done:
        DefaultSetNo = setNo;
        accept();
        return;
    case SetWriteResult::Duplicate:
        ShowMessage(DuplicateSetMessage(), QMessageBox::Information, QMessageBox::Ok, windowTitle());
        ui->txtSetDescription->setFocus();
        return;
    case SetWriteResult::Missing:
        ShowMessage(QStringLiteral("This Default Set no longer exists. It may have been deleted on another "
                                   "workstation."),
                    QMessageBox::Information);
        reject();
        return;
    case SetWriteResult::Failed:
        // The set is as it was; the dialog keeps what the user chose, to try again.
        ShowMessage(error, QMessageBox::Information);
        return;
    }
}

void frmDefNew::cmdCancel_Click() {
    reject();
}
