#include "frmSelOper.h"

#include "Globals.h"
#include "MessageBox.h"
#include "TavexLibrary.h"
#include "WindowPlacement.h"
#include "ui_frmSelOper.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace {
// A boxed plus sign: dark for an operation with a default note, grey for one without.
QIcon notePicture(const QColor &colour) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(colour, 1));
    painter.drawRect(2, 2, 11, 11);
    painter.setPen(QPen(colour, 2));
    painter.drawLine(5, 8, 11, 8);
    painter.drawLine(8, 5, 8, 11);
    return QIcon(picture);
}

QString notesText(bool use) {
    return use ? QStringLiteral("yes") : QStringLiteral("no");
}
} // namespace

frmSelOper::frmSelOper(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmSelOper>()), m_withNote(notePicture(QColor(32, 32, 32))),
      m_withoutNote(notePicture(QColor(160, 160, 160))) {
    ui->setupUi(this);
    ui->cmdUpDown_0->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ui->cmdUpDown_1->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    FixDialogSize(this);

    connect(ui->cmdAddRemove_0, &QPushButton::clicked, this, [this] { cmdAddRemove_Click(0); });
    connect(ui->cmdAddRemove_1, &QPushButton::clicked, this, [this] { cmdAddRemove_Click(1); });
    connect(ui->cmdUpDown_0, &QPushButton::clicked, this, [this] { cmdUpDown_Click(0); });
    connect(ui->cmdUpDown_1, &QPushButton::clicked, this, [this] { cmdUpDown_Click(1); });
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmSelOper::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmSelOper::cmdCancel_Click);
    connect(ui->Check1, &QCheckBox::toggled, this, &frmSelOper::Check1_Click);
    connect(ui->lstAllDesc, &QTreeWidget::currentItemChanged, this,
            [this] { m_lists.setAvailableCurrent(ui->lstAllDesc->currentIndex().row()); });
    connect(ui->lstSelDesc, &QTreeWidget::currentItemChanged, this, [this] {
        m_lists.setSelectedCurrent(ui->lstSelDesc->currentIndex().row());
        lstSelDesc_Click();
    });
    connect(ui->lstAllDesc, &QTreeWidget::itemDoubleClicked, this, &frmSelOper::lstAllDesc_DblClick);
    connect(ui->lstSelDesc, &QTreeWidget::itemDoubleClicked, this, &frmSelOper::lstSelDesc_DblClick);
    // Enter in the available list adds rather than pressing OK.
    ui->lstAllDesc->installEventFilter(this);

    Form_Load();
}

frmSelOper::~frmSelOper() = default;

int frmSelOper::startUp() {
    return exec();
}

void frmSelOper::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void frmSelOper::Form_Load() {
    SelOK = false;
    SetupListView(ui->lstAllDesc);
    SetupListView(ui->lstSelDesc);
    ui->lstAllDesc->setRootIsDecorated(false);
    ui->lstSelDesc->setRootIsDecorated(false);
    ui->lstSelDesc->header()->setStretchLastSection(false);
    ui->lstSelDesc->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->Check1->setEnabled(false);
    ui->cmdOK->setEnabled(false);
    LoadAvailableOperations();
    UpdateSelectionControls();
}

void frmSelOper::LoadAvailableOperations() {
    QString error;
    const std::optional<QList<PickEntry>> offered = OfferedOperations(MainDatabase(), 0, &error);
    if (!offered)
        ShowMessage(error, QMessageBox::Critical);
    m_lists.reset(offered.value_or(QList<PickEntry>()));
    showLists();
}

void frmSelOper::showLists() {
    {
        const QSignalBlocker blocker(ui->lstAllDesc);
        ui->lstAllDesc->clear();
        for (const PickEntry &entry : m_lists.available()) {
            auto *item = new QTreeWidgetItem(ui->lstAllDesc, {entry.text});
            item->setIcon(0, entry.hasNote ? m_withNote : m_withoutNote);
        }
        if (m_lists.availableCurrent() >= 0)
            ui->lstAllDesc->setCurrentItem(ui->lstAllDesc->topLevelItem(m_lists.availableCurrent()));
    }
    const QSignalBlocker blocker(ui->lstSelDesc);
    ui->lstSelDesc->clear();
    for (const PickEntry &entry : m_lists.selected()) {
        auto *item = new QTreeWidgetItem(ui->lstSelDesc, {entry.text, notesText(entry.useNote)});
        item->setIcon(0, entry.hasNote ? m_withNote : m_withoutNote);
    }
    if (m_lists.selectedCurrent() >= 0)
        ui->lstSelDesc->setCurrentItem(ui->lstSelDesc->topLevelItem(m_lists.selectedCurrent()));
}

void frmSelOper::add() {
    if (m_lists.add()) {
        ui->Check1->setEnabled(true);
        showLists();
        // The box follows the new entry, which takes its note from the operation's marker.
        const QSignalBlocker blocker(ui->Check1);
        ui->Check1->setChecked(m_lists.selected().at(m_lists.selectedCurrent()).useNote);
        ui->lstSelDesc->setFocus();
    }
    UpdateOkButton();
    UpdateSelectionControls();
}

void frmSelOper::remove() {
    if (m_lists.remove()) {
        showLists();
        lstSelDesc_Click();
    }
    UpdateOkButton();
    UpdateSelectionControls();
}

void frmSelOper::lstAllDesc_DblClick() {
    add();
}

void frmSelOper::lstSelDesc_DblClick() {
    remove();
}

void frmSelOper::cmdAddRemove_Click(int index) {
    if (index == 0)
        add();
    else
        remove();
}

void frmSelOper::UpdateOkButton() {
    ui->cmdOK->setEnabled(!m_lists.selected().isEmpty());
}

void frmSelOper::UpdateSelectionControls() {
    const bool any = !m_lists.selected().isEmpty();
    ui->cmdUpDown_0->setVisible(any);
    ui->cmdUpDown_1->setVisible(any);
    ui->Check1->setVisible(any);
}

void frmSelOper::cmdUpDown_Click(int index) {
    if (index == 0)
        MoveSelectedUp();
    else
        MoveSelectedDown();
}

void frmSelOper::MoveSelectedUp() {
    if (m_lists.moveUp()) {
        showLists();
        ui->lstSelDesc->setFocus();
    }
}

void frmSelOper::MoveSelectedDown() {
    if (m_lists.moveDown()) {
        showLists();
        ui->lstSelDesc->setFocus();
    }
}

void frmSelOper::Check1_Click() {
    if (ui->Check1->isHidden() || !m_lists.setUseNote(ui->Check1->isChecked()))
        return;
    if (QTreeWidgetItem *item = ui->lstSelDesc->topLevelItem(m_lists.selectedCurrent()))
        item->setText(1, notesText(ui->Check1->isChecked()));
}

void frmSelOper::lstSelDesc_Click() {
    if (!ui->Check1->isEnabled() || m_lists.selectedCurrent() < 0)
        return;
    ui->Check1->setChecked(m_lists.selected().at(m_lists.selectedCurrent()).useNote);
}

bool frmSelOper::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui->lstAllDesc && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            add();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSelOper::cmdOK_Click() {
    SelOpers.clear();
    for (const PickEntry &entry : m_lists.selected())
        SelOpers.append({entry.operNo, entry.useNote ? 1 : 0});
    SelOK = true;
    accept();
}

void frmSelOper::cmdCancel_Click() {
    reject();
}
