#include "frmOperAddEdit.h"

#include "CodedValues.h"
#include "EditCommands.h"
#include "Globals.h"
#include "MessageBox.h"
#include "OperationRules.h"
#include "TavexLibrary.h"
#include "ui_frmOperAddEdit.h"

#include <QEvent>
#include <QMenuBar>

namespace {
constexpr int kHelpTopic = 5010;

QString typeName(const QString &type) {
    if (type == QLatin1String(OperType::Overhead))
        return QStringLiteral("Overhead Operation");
    if (type == QLatin1String(OperType::Contractor))
        return QStringLiteral("Contracted Operation");
    return QStringLiteral("Inhouse Operation");
}
} // namespace

frmOperAddEdit::frmOperAddEdit(QWidget *parent)
    : RecordDialog(parent), ui(std::make_unique<Ui::frmOperAddEdit>()) {
    ui->setupUi(this);

    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mnuBar"));
    mnuEdit = bar->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    const auto addItem = [this](QMenu *menu, const char *name, const QString &text, const QKeySequence &key,
                                void (frmOperAddEdit::*handler)()) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, handler);
    };
    addItem(mnuEdit, "mnuCut", QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X),
            &frmOperAddEdit::mnuCut_Click);
    addItem(mnuEdit, "mnuCopy", QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
            &frmOperAddEdit::mnuCopy_Click);
    addItem(mnuEdit, "mnuPaste", QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
            &frmOperAddEdit::mnuPaste_Click);
    addItem(mnuEdit, "mnuDelete", QStringLiteral("Delete"), QKeySequence(), &frmOperAddEdit::mnuDelete_Click);
    mnuTools = bar->addMenu(QStringLiteral("&Tools"));
    mnuTools->setObjectName(QStringLiteral("mnuTools"));
    addItem(mnuTools, "mnuSpelling", QStringLiteral("Spelling"), QKeySequence(Qt::Key_F7),
            &frmOperAddEdit::mnuSpelling_Click);
    layout()->setMenuBar(bar);

    KeyFilter::install(ui->txtDescription, FilterSets::AnyCharacter, true, FilterSets::NoSqlBreakers);
    KeyFilter::install(ui->Text1, FilterSets::AnyCharacter, true, FilterSets::NoSqlBreakers);
    KeyFilter::install(ui->txtOperShopRate, FilterSets::DecimalNumber, true);
    ui->txtOperShopRate->setShowSymbol(false);
    ui->txtOperShopRate->setDecimals(2);
    ui->txtOperShopRate->installEventFilter(this);

    Setup setup;
    setup.helpAdd = setup.helpEdit = kHelpTopic;
    setUp(setup, {ui->cmdOK, ui->cmdCancel, ui->cmdOKNew});
}

frmOperAddEdit::~frmOperAddEdit() = default;

bool frmOperAddEdit::isInHouse() const {
    return m_type == QLatin1String(OperType::InHouse);
}

bool frmOperAddEdit::startUp(FormMode mode, qint64 operNo, qint64 departmentId, const QString &operType) {
    m_type = operType.isEmpty() ? QString::fromLatin1(OperType::InHouse) : operType.toUpper();
    setCaptions(QStringLiteral("New ") + typeName(m_type), QStringLiteral("Edit ") + typeName(m_type));
    setMode(mode);
    m_operNo = isNew() ? 0 : operNo;
    m_changed = false;
    m_title = windowTitle();

    if (isNew()) {
        ClearEntry();
        if (!LoadDepartmentList())
            return false;
        if (departmentId > 0)
            ui->cboDept->setCurrentIndex(FindListIndex(ui->cboDept, departmentId, true));
    } else {
        LoadDepartmentList();
        if (!LoadEntry(m_operNo))
            return false;
    }
    ArrangeForType();
    exec();
    return m_changed;
}

bool frmOperAddEdit::eventFilter(QObject *watched, QEvent *event) {
    // A rate left empty or unreadable becomes 0; a readable one is written with two decimals.
    if (watched == ui->txtOperShopRate && event->type() == QEvent::FocusOut &&
        !ui->txtOperShopRate->isReadOnly()) {
        const std::optional<Money> rate = ui->txtOperShopRate->value();
        if (ui->txtOperShopRate->text().trimmed().isEmpty() || !rate)
            ui->txtOperShopRate->setValue(Money());
    }
    return RecordDialog::eventFilter(watched, event);
}

void frmOperAddEdit::ArrangeForType() {
    const bool inHouse = isInHouse();
    ui->lblShopRate->setVisible(inHouse);
    ui->txtOperShopRate->setVisible(inHouse);
    ui->lblDepartment->setVisible(inHouse);
    ui->cboDept->setVisible(inHouse);
}

bool frmOperAddEdit::LoadDepartmentList() {
    if (!isInHouse())
        return true;
    ui->cboDept->clear();
    QString error;
    const std::optional<QList<OperDepartmentRow>> departments = OperDepartments(MainDatabase(), &error);
    if (!departments) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, m_title);
        return false;
    }
    if (departments->isEmpty()) {
        ShowMessage(
            QStringLiteral("You may not add an inhouse operation without any department defined!. Please "
                           "add the department first."),
            QMessageBox::Warning, QMessageBox::Ok, m_title);
        return false;
    }
    for (const OperDepartmentRow &d : *departments)
        ui->cboDept->addItem(d.department, d.id);
    ui->cboDept->setCurrentIndex(-1);
    return true;
}

bool frmOperAddEdit::LoadEntry(qint64 operNo) {
    QString error;
    const std::optional<OperationEntry> entry = LoadOperation(MainDatabase(), operNo, &error);
    if (!entry) {
        ShowMessage(error.isEmpty()
                        ? QString::number(operNo) +
                              QStringLiteral(" record id not found! Operation table may need to be fixed!")
                        : error,
                    QMessageBox::Critical, QMessageBox::Ok, m_title);
        return false;
    }
    ui->txtDescription->setText(entry->description);
    ui->Text1->setPlainText(entry->note);
    if (isInHouse()) {
        ui->txtOperShopRate->setValue(entry->shopRate);
        if (entry->departmentId == 0)
            ShowMessage(
                QStringLiteral("The Department ID (") + QString::number(entry->departmentId) +
                    QStringLiteral(") for this operation does not exist in the operdepartment table!"),
                QMessageBox::Warning, QMessageBox::Ok, m_title);
        ui->cboDept->setCurrentIndex(FindListIndex(ui->cboDept, entry->departmentId, true));
    }
    return true;
}

void frmOperAddEdit::ClearEntry() {
    ui->txtDescription->clear();
    ui->Text1->clear();
    ui->cboDept->setCurrentIndex(-1);
    ui->txtOperShopRate->setValue(DefaultShopRate(MainDatabase()));
}

void frmOperAddEdit::warn(const QString &text, QWidget *focus) {
    ShowMessage(text, QMessageBox::Warning, QMessageBox::Ok, m_title);
    focus->setFocus();
}

bool frmOperAddEdit::CheckEntry() {
    const QString description = ui->txtDescription->text();
    if (description.isEmpty()) {
        warn(QStringLiteral("Description may not be blank!"), ui->txtDescription);
        return false;
    }
    QString error;
    if (OperationDescriptionExists(MainDatabase(), description, m_operNo, &error)) {
        warn(description + QStringLiteral(" already exists!"), ui->txtDescription);
        return false;
    }
    if (isInHouse()) {
        if (!ParseShopRate(ui->txtOperShopRate->text(), ui->txtOperShopRate->locale())) {
            warn(QStringLiteral("Invalid Shop Rate!"), ui->txtOperShopRate);
            return false;
        }
        if (ui->cboDept->currentIndex() < 0) {
            warn(QStringLiteral("Department may not be blank!"), ui->cboDept);
            return false;
        }
    }
    return true;
}

bool frmOperAddEdit::SaveEntry() {
    OperationEntry entry;
    entry.operNo = m_operNo;
    entry.type = m_type;
    entry.description = ui->txtDescription->text();
    entry.note = ui->Text1->toPlainText();
    if (isInHouse()) {
        entry.shopRate =
            ParseShopRate(ui->txtOperShopRate->text(), ui->txtOperShopRate->locale()).value_or(Money());
        entry.departmentId = ui->cboDept->currentData().toLongLong();
    }
    QString error;
    switch (SaveOperation(MainDatabase(), entry, &error)) {
    case CatalogueSave::Saved:
        m_changed = true;
        return true;
    case CatalogueSave::Duplicate:
        warn(entry.description + QStringLiteral(" already exists!"), ui->txtDescription);
        return false;
    case CatalogueSave::NotFound:
        ShowMessage(QString::number(m_operNo) +
                        QStringLiteral(" record id not found! Operation table may need to be fixed!"),
                    QMessageBox::Critical, QMessageBox::Ok, m_title);
        return false;
    case CatalogueSave::Failed:
        break;
    }
    ShowMessage(QStringLiteral("The operation could not be saved.\n\n") + error, QMessageBox::Critical,
                QMessageBox::Ok, m_title);
    return false;
}

bool frmOperAddEdit::SaveRecord() {
    return CheckEntry() && SaveEntry();
}

void frmOperAddEdit::ClearForNext() {
    ClearEntry();
    ui->txtDescription->setFocus();
}

QWidget *frmOperAddEdit::editableFocus(bool allowReadOnly) const {
    QWidget *focus = focusWidget();
    if (focus != ui->Text1 && focus != ui->Text1->viewport())
        return nullptr;
    if (!allowReadOnly && ui->Text1->isReadOnly())
        return nullptr;
    return ui->Text1;
}

void frmOperAddEdit::mnuCut_Click() {
    if (QWidget *box = editableFocus(true))
        EditCut(box);
}

void frmOperAddEdit::mnuCopy_Click() {
    if (QWidget *box = editableFocus(true))
        EditCopy(box);
}

void frmOperAddEdit::mnuPaste_Click() {
    if (QWidget *box = editableFocus(false))
        EditPaste(box);
}

void frmOperAddEdit::mnuDelete_Click() {
    if (QWidget *box = editableFocus(false))
        EditDelete(box);
}

void frmOperAddEdit::mnuSpelling_Click() {
    QWidget *box = editableFocus(false);
    if (!box)
        return;
    if (m_decide)
        CheckSpelling(box, m_decide);
    else
        CheckSpelling(box);
}
