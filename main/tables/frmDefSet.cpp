#include "frmDefSet.h"

#include "ColumnFit.h"
#include "Globals.h"
#include "Help.h"
#include "MessageBox.h"
#include "WindowCatalogue.h"
#include "WindowPlacement.h"
#include "frmDefNew.h"
#include "ui_frmDefSet.h"

#include <QHeaderView>
#include <QShortcut>

#include <algorithm>

frmDefSet::frmDefSet(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmDefSet>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { ShowHelp(ProgramFolder, 6020); });

    connect(ui->dbcDef, &QComboBox::currentIndexChanged, this, &frmDefSet::dbcDef_Change);
    connect(ui->cmdSelect, &QPushButton::clicked, this, &frmDefSet::cmdSelect_Click);
    connect(ui->cmdNew, &QPushButton::clicked, this, &frmDefSet::cmdNew_Click);
    connect(ui->cmdEdit, &QPushButton::clicked, this, &frmDefSet::cmdEdit_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmDefSet::cmdDelete_Click);
    connect(ui->cmdSaveAs, &QPushButton::clicked, this, &frmDefSet::cmdSaveAs_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmDefSet::cmdExit_Click);

    Form_Load();
}

frmDefSet::~frmDefSet() = default;

int frmDefSet::startUp() {
    return exec();
}

void frmDefSet::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
    Form_Resize();
}

void frmDefSet::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmDefSet::Form_Load() {
    SelectedSetno = 0;
    Grid *grid = ui->sprDefOper;
    grid->setColumns(
        {{QStringLiteral("OperNo"), QStringLiteral("OperNo"), GridType::Integer, true},
         {QStringLiteral("OperDesc"), QStringLiteral("Description"), GridType::Text, true},
         {QStringLiteral("ContrFlag"), QStringLiteral("Outside Contractor"), GridType::Text, true}});
    // The number travels as the row's key; the column is there for code that reads the grid.
    grid->setColumnHidden(0, true);
    grid->setLocked(true);
    grid->horizontalHeader()->setStretchLastSection(true);
    readSets(SetOrder::ByName, 0);
}

void frmDefSet::Form_Resize() {
    // The contractor column takes three tenths of the grid, or what its caption needs if that is
    // more; the description the rest.
    Grid *grid = ui->sprDefOper;
    const int width = grid->viewport()->width();
    const int contractor = std::max(width * 3 / 10, ColumnFit::install(grid)->neededWidth(2));
    grid->setColumnWidth(1, std::max(0, width - contractor));
}

void frmDefSet::SetButtonsDisabled(bool disabled) {
    for (QPushButton *button : {ui->cmdEdit, ui->cmdSaveAs, ui->cmdDelete, ui->cmdSelect})
        button->setEnabled(!disabled);
}

void frmDefSet::readSets(SetOrder order, qint64 setNo) {
    QString error;
    const std::optional<QList<DefaultSetRow>> sets = DefaultSets(MainDatabase(), order, &error);
    if (!sets)
        ShowMessage(error, QMessageBox::Critical);
    {
        const QSignalBlocker blocker(ui->dbcDef);
        ui->dbcDef->clear();
        for (const DefaultSetRow &set : sets.value_or(QList<DefaultSetRow>()))
            ui->dbcDef->addItem(set.description, set.setNo);
        int index = 0;
        if (setNo == kLastSet)
            index = ui->dbcDef->count() - 1;
        else if (setNo != 0)
            index = std::max(0, ui->dbcDef->findData(setNo));
        ui->dbcDef->setCurrentIndex(ui->dbcDef->count() ? index : -1);
    }
    dbcDef_Change();
}

qint64 frmDefSet::currentSetNo() const {
    return ui->dbcDef->currentIndex() < 0 ? 0 : ui->dbcDef->currentData().toLongLong();
}

void frmDefSet::dbcDef_Change() {
    const qint64 setNo = currentSetNo();
    SetButtonsDisabled(setNo == 0);
    ShowSetOperations(setNo);
}

void frmDefSet::ShowSetOperations(qint64 setNo) {
    Grid *grid = ui->sprDefOper;
    grid->clearRows();
    if (setNo == 0)
        return;
    QString error;
    const std::optional<QList<SetOperationRow>> rows = SetOperations(MainDatabase(), setNo, &error);
    if (!rows) {
        ShowMessage(error, QMessageBox::Critical);
        return;
    }
    for (const SetOperationRow &op : *rows) {
        const int row = grid->appendRow();
        grid->setRowKey(row, op.operNo);
        grid->setValue(row, 0, op.operNo);
        grid->setValue(row, 1, op.description);
        grid->setValue(row, 2, op.contracted ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
}

void frmDefSet::cmdSelect_Click() {
    SelectedSetno = currentSetNo();
    accept();
}

bool frmDefSet::runEditor(qint64 setNo) {
    // The editor has the Tables menu's right, also when a new estimate or job opened this window.
    if (!MayOpenWindow(QStringLiteral("frmDefNew")))
        return false;
    frmDefNew editor(this);
    editor.DefaultSetNo = setNo;
    editor.startUp();
    return true;
}

void frmDefSet::cmdNew_Click() {
    if (!runEditor(0))
        return;
    // Newest first, so the set just made (or, after Cancel, the newest one) is shown.
    readSets(SetOrder::NewestFirst, 0);
}

void frmDefSet::cmdEdit_Click() {
    const qint64 setNo = currentSetNo();
    if (setNo == 0 || !runEditor(setNo))
        return;
    ShowSetOperations(setNo);
}

void frmDefSet::cmdSaveAs_Click() {
    const qint64 source = currentSetNo();
    // Copying and deleting sets is upkeep with the Tables menu's right, which a new estimate or
    // job that made this window to pick a set never asked.
    if (source == 0 || !MayOpenWindow(QStringLiteral("frmDefSet")))
        return;
    const QString name = InputBox(QStringLiteral("Please enter the new Default Set Name:"));
    if (name.trimmed().isEmpty())
        return;
    qint64 copy = 0;
    QString error;
    switch (CopyDefaultSet(MainDatabase(), source, name, &copy, &error)) {
    case SetWriteResult::Done:
        // The copy is what Select, Edit and Delete act on from now, so it is what is shown.
        readSets(SetOrder::ByName, copy);
        return;
    case SetWriteResult::Duplicate:
        ShowMessage(DuplicateSetMessage(), QMessageBox::Information);
        return;
    case SetWriteResult::Missing:
        ShowMessage(QStringLiteral("This Default Set no longer exists. It may have been deleted on another "
                                   "workstation."),
                    QMessageBox::Information);
        readSets(SetOrder::ByName, 0);
        return;
    case SetWriteResult::Failed:
        ShowMessage(error, QMessageBox::Critical);
        return;
    }
}

void frmDefSet::cmdDelete_Click() {
    const qint64 setNo = currentSetNo();
    if (setNo == 0 || !MayOpenWindow(QStringLiteral("frmDefSet")))
        return;
    if (ShowMessage(QStringLiteral("Delete this Default Set?"), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    QString error;
    if (DeleteDefaultSet(MainDatabase(), setNo, &error) == SetWriteResult::Failed) {
        // Nothing was deleted; the set stays shown.
        ShowMessage(error, QMessageBox::Critical);
        return;
    }
    readSets(SetOrder::ByName, kLastSet);
}

void frmDefSet::cmdExit_Click() {
    reject();
}
