#include "frmToolNewEdit.h"

#include "CribGlobals.h"
#include "CribWrites.h"
#include "MessageBox.h"
#include "MoneyEdit.h"
#include "TavexLibrary.h"
#include "frmTreeSelect.h"
#include "ui_frmToolNewEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace Crib {

namespace {

const QString kSystemMessage = QStringLiteral("System Message");

void info(const QString &text) {
    ShowMessage(text, QMessageBox::Information, QMessageBox::Ok, kSystemMessage);
}

// The manufacturer box takes no key but backspace once it holds its 25 characters.
class ManufacturerLimit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) {
            auto *edit = qobject_cast<QLineEdit *>(watched);
            const int key = KeyFilter::keyAscii(static_cast<QKeyEvent *>(event));
            if (edit && key != 0 && key != 8 && key >= 32 && edit->text().trimmed().size() >= kManufacturerLength)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

frmToolNewEdit::frmToolNewEdit(QWidget *parent) : RecordDialog(parent), ui(std::make_unique<Ui::frmToolNewEdit>()) {
    ui->setupUi(this);
    setModal(true);
    ui->txtTypeId->hide();
    ui->txtLocationId->hide();
    ui->fpCost->setText(ui->fpCost->textFor(Money()));
    QLineEdit *manufacturer = ui->cboMan->lineEdit();
    manufacturer->installEventFilter(new ManufacturerLimit(manufacturer));
    // A "\" would read as a level of a path, the quotes and "|" never belonged in a tool's texts.
    for (QWidget *box : {static_cast<QWidget *>(manufacturer), static_cast<QWidget *>(ui->txtPartNumber),
                         static_cast<QWidget *>(ui->txtDescription)})
        KeyFilter::install(box, FilterSets::AnyCharacter, true, FilterSets::NoTreeBreakers);
    connect(manufacturer, &QLineEdit::editingFinished, this, [this] {
        const QString trimmed = ui->cboMan->currentText().trimmed();
        if (trimmed.size() >= kManufacturerLength)
            ui->cboMan->setEditText(trimmed.left(kManufacturerLength));
    });
    Setup setup;
    setup.captionAdd = QStringLiteral("New Tool");
    setup.captionEdit = QStringLiteral("Edit Tool");
    // Where Qt puts a dialog over the explorer, at the size it was laid out.
    setup.placement = Placement::Parent;
    setup.fixedSize = false;
    setUp(setup, {ui->cmdOK, ui->cmdCancel, ui->cmdOKNew});
    connect(ui->cmdTreeLoc, &QPushButton::clicked, this, &frmToolNewEdit::cmdTreeLoc_Click);
    connect(ui->cmdTreeType, &QPushButton::clicked, this, &frmToolNewEdit::cmdTreeType_Click);
}

frmToolNewEdit::~frmToolNewEdit() = default;

void frmToolNewEdit::Startup(const QString &mode, bool typePreset, bool locationPreset, qint64 toolId,
                             qint64 typeId, qint64 locationId, const QString &typePath,
                             const QString &locationPath, bool &saved) {
    const bool add = mode == QLatin1String("New");
    m_typePreset = typePreset;
    m_locationPreset = locationPreset;
    m_toolId = toolId;
    ui->txtTypeId->setText(QString::number(typeId));
    ui->txtLocationId->setText(QString::number(locationId));
    ui->txtType->setText(add && !typePreset ? QString() : typePath);
    ui->txtLocation->setText(add && !locationPreset ? QString() : locationPath);
    setMode(add ? FormMode::Add : FormMode::Edit);
    InitFields();
    m_saved.clear();
    exec();
    saved = !m_saved.isEmpty();
}

void frmToolNewEdit::InitFields() {
    FillManufacturerList();
    if (isNew()) {
        // The preset folder goes to the end of the tab order, so typing starts in the first free box.
        QWidget *preset = m_locationPreset ? static_cast<QWidget *>(ui->txtLocation)
                          : m_typePreset   ? static_cast<QWidget *>(ui->txtType)
                                           : nullptr;
        if (preset)
            setTabOrder(ui->cmdCancel, preset);
        ui->cboMan->setEditText(QString());
        ui->txtPartNumber->clear();
        ui->txtDescription->clear();
        ui->fpCost->setValue(Money());
        ui->fpQuantity->setValue(1);
    } else {
        QString error;
        const auto tool = ReadTool(gDatabase(), m_toolId, &error);
        if (!tool) {
            ShowMessage(error, QMessageBox::Information, QMessageBox::Ok, kSystemMessage);
        } else if (!*tool) {
            info(ToolGoneMessage());
        } else {
            ui->cboMan->setEditText((*tool)->manufacturer);
            ui->txtPartNumber->setText((*tool)->partNumber);
            ui->txtDescription->setText((*tool)->description);
            ui->fpCost->setValue(Money::fromDouble((*tool)->pricePer));
        }
        ui->fpQuantity->hide();
        ui->lblQty->hide();
        ui->cmdTreeLoc->hide();
        ui->cmdTreeType->hide();
        for (QLineEdit *box : {ui->txtLocation, ui->txtType}) {
            box->setMinimumWidth(ui->txtPartNumber->width());
            box->setReadOnly(true);
            box->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
            setTabOrder(ui->cmdCancel, box);
        }
    }
    ui->cmdTreeType->setEnabled(m_locationPreset);
    ui->cmdTreeLoc->setEnabled(m_typePreset);
    ui->cboMan->setFocus();
}

void frmToolNewEdit::FillManufacturerList() {
    const QString typed = ui->cboMan->currentText();
    ui->cboMan->clear();
    QString error;
    if (const auto names = ReadManufacturers(gDatabase(), &error))
        ui->cboMan->addItems(*names);
    ui->cboMan->setEditText(typed);
}

void frmToolNewEdit::ValidData(bool &valid) {
    valid = false;
    auto refuse = [](const QString &text, QWidget *box) {
        info(text);
        box->setFocus();
    };
    if (ui->txtLocation->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Location may not be blank!"), ui->txtLocation);
    if (ui->txtType->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Tool Type may not be blank!"), ui->txtType);
    if (ui->cboMan->currentText().size() >= 256)
        return refuse(QStringLiteral("Manufacturer may not be longer than 255 characters!"), ui->cboMan);
    if (ui->txtDescription->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Description may not be blank!"), ui->txtDescription);
    const std::optional<Money> cost = ui->fpCost->value();
    if (!cost || cost->toDouble() < 0 || cost->toDouble() > kMostToolCost)
        return refuse(ToolCostMessage(), ui->fpCost);
    valid = true;
}

void frmToolNewEdit::fail(const QString &reason) {
    info(QStringLiteral("Unable to save data.\n\nError: ") + reason);
}

bool frmToolNewEdit::SaveTool() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const double cost = ui->fpCost->value().value_or(Money()).toDouble();
    WriteOutcome outcome;
    if (!isNew()) {
        outcome = UpdateTool(gDatabase(), m_toolId, ui->cboMan->currentText(), ui->txtPartNumber->text(),
                             ui->txtDescription->text(), cost);
    } else {
        NewTools tools;
        tools.type = ui->txtTypeId->text().toLongLong();
        tools.location = ui->txtLocationId->text().toLongLong();
        tools.manufacturer = ui->cboMan->currentText();
        tools.partNumber = ui->txtPartNumber->text();
        tools.description = ui->txtDescription->text();
        tools.pricePer = cost;
        tools.quantity = ui->fpQuantity->value();
        outcome = CreateTools(gDatabase(), tools);
    }
    QApplication::restoreOverrideCursor();
    if (outcome.result == WriteResult::Failed) {
        fail(outcome.message);
        return false;
    }
    if (outcome.result == WriteResult::Refused) {
        info(outcome.message);
        return false;
    }
    m_saved << outcome.ids;
    return true;
}

bool frmToolNewEdit::SaveRecord() {
    bool valid = false;
    ValidData(valid);
    return valid && SaveTool();
}

void frmToolNewEdit::ClearForNext() {
    ui->fpQuantity->setValue(1);
    ui->fpCost->setValue(Money());
    ui->txtDescription->clear();
    ui->txtPartNumber->clear();
    ui->cboMan->setEditText(QString());
    FillManufacturerList();
    if (!m_typePreset)
        ui->txtType->clear();
    if (!m_locationPreset)
        ui->txtLocation->clear();
    ui->txtLocation->setFocus();
}

void frmToolNewEdit::cmdTreeLoc_Click() {
    gTreeSelectMode = kLocationMode;
    frmTreeSelect picker(this);
    if (picker.exec() == QDialog::Accepted && picker.iSelectLocationId > 0) {
        ui->txtLocation->setText(picker.sLocation);
        ui->txtLocationId->setText(QString::number(picker.iSelectLocationId));
    }
}

void frmToolNewEdit::cmdTreeType_Click() {
    gTreeSelectMode = kTypeMode;
    frmTreeSelect picker(this);
    if (picker.exec() == QDialog::Accepted && picker.iSelectTypeId > 0) {
        ui->txtType->setText(picker.sType);
        ui->txtTypeId->setText(QString::number(picker.iSelectTypeId));
    }
}

} // namespace Crib
