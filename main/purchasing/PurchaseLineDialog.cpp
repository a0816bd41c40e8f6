#include "PurchaseLineDialog.h"

#include "CodedValues.h"
#include "EditMenus.h"
#include "Globals.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "SharedPickers.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "ui_PurchaseLineDialog.h"

#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSqlQuery>

namespace {
const QString kEstimate = QLatin1String(LineItemCode::Estimate);
const QString kJob = QLatin1String(LineItemCode::Job);
} // namespace

LineDialogKind PurchaseOrderLineKind() {
    return {&VendorHasPartHistory,
            VendorPartNumbersSql(),
            VendorPartDescriptionsSql(),
            VendorPartUnitsSql(),
            &VendorPartDescriptions,
            &VendorPartUnits,
            &SetCommonDescription,
            &SetCommonUnit,
            QStringLiteral("POItem"),
            [](const LineEntry &e) {
                return CheckLine(e.partNumber, e.description, e.unit, e.quantityText, e.price);
            }};
}

PurchaseLineDialog::PurchaseLineDialog(QWidget *parent, LineDialogKind kind)
    : RecordDialog(parent), ui(std::make_unique<Ui::PurchaseLineDialog>()), m_kind(std::move(kind)) {
    ui->setupUi(this);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    layout()->setMenuBar(m_menuBar);
    EditMenuTexts texts;
    texts.spelling = QStringLiteral("&Spelling...");
    AddEditMenus(m_menuBar, this, texts, [this] { return activeBox(); });

    ui->txtPrice->setDecimals(4);
    // The unit is chosen from the list or taken from the part's history, which may hold others.
    ui->dbcUnits->setEditable(true);
    m_units = new LookupList(ui->dbcUnits, {QStringLiteral("UnitOfMeasure")},
                             QStringLiteral("SELECT Code FROM UnitOfMeasure ORDER BY Description"));
    m_makers = new LookupList(ui->cboMan, {QStringLiteral("Manufacturer")},
                              QStringLiteral("SELECT Company FROM Manufacturer ORDER BY Company"));
    connect(ui->cmdPartno, &QToolButton::clicked, this, &PurchaseLineDialog::cmdPartno_Click);
    connect(ui->cboType, &QComboBox::currentIndexChanged, this, &PurchaseLineDialog::cboType_Click);
    connect(ui->txtPrice, &QLineEdit::textChanged, this, &PurchaseLineDialog::showTotal);
    connect(ui->txtQty, &QLineEdit::textChanged, this, &PurchaseLineDialog::showTotal);

    Setup setup;
    setup.captionAdd = QStringLiteral("Add Item");
    setup.captionEdit = QStringLiteral("Edit Item");
    setup.placement = Placement::MainWindow;
    setUp(setup, {ui->cmdOK, ui->cmdCancel, nullptr});
}

PurchaseLineDialog::~PurchaseLineDialog() = default;

bool PurchaseLineDialog::run(FormMode mode, const PurchaseLine &line, qint64 vendId) {
    setMode(mode);
    m_vendId = vendId;
    Line = line;
    ui->fraItem->setTitle(mode == FormMode::Add ? QStringLiteral("New Item Data") : QStringLiteral("Edit Item Data"));
    m_units->reload();
    m_makers->reload();

    // The types in code order; a line's type that is no longer listed shows none.
    {
        const QSignalBlocker blocker(ui->cboType);
        ui->cboType->clear();
        QSqlQuery query(MainDatabase());
        if (query.exec(QStringLiteral("SELECT Code FROM LineItemType ORDER BY Code")))
            while (query.next())
                ui->cboType->addItem(query.value(0).toString());
        ui->cboType->setCurrentIndex(-1);
    }
    QString type = line.type;
    if (type.compare(kEstimate, Qt::CaseInsensitive) == 0)
        type = kEstimate;
    else if (type.compare(kJob, Qt::CaseInsensitive) == 0)
        type = kJob;
    ui->cboType->setCurrentIndex(ui->cboType->findText(type, Qt::MatchExactly | Qt::MatchCaseSensitive));
    cboType_Click();
    // The line's own estimate or job stays offered, shipped or not.
    const qint64 number = type == kEstimate ? line.estimate : type == kJob ? line.job : 0;
    if (number != 0) {
        if (ui->dbcNumber->findText(QString::number(number)) < 0)
            ui->dbcNumber->insertItem(0, QString::number(number));
        ui->dbcNumber->setCurrentIndex(ui->dbcNumber->findText(QString::number(number)));
    }

    ui->txtPartNumber->setText(line.partNumber);
    ui->txtDescription->setText(line.description);
    m_makers->setCurrentKey(line.manufacturer.isEmpty() ? QVariant() : QVariant(line.manufacturer));
    if (!m_units->setCurrentKey(line.unit))
        ui->dbcUnits->setCurrentText(line.unit);
    if (mode == FormMode::Add)
        ui->txtPrice->clear();
    else
        ui->txtPrice->setValue(line.unitPrice);
    ui->txtQty->setText(QString::number(mode == FormMode::Add ? 1 : line.quantity));
    ui->txtDelivery->setPlainText(line.delivery);
    ui->txtNotes->setPlainText(line.notes);
    showTotal();
    ui->txtPartNumber->setFocus();
    return exec() == QDialog::Accepted;
}

bool PurchaseLineDialog::runNew(qint64 vendId) {
    PurchaseLine line;
    line.type = QLatin1String(LineItemCode::Stock);
    line.quantity = 1;
    return run(FormMode::Add, line, vendId);
}

void PurchaseLineDialog::cboType_Click() {
    const QString type = ui->cboType->currentText();
    const bool estimate = type == kEstimate;
    const bool job = type == kJob;
    ui->lblNumber->setVisible(estimate || job);
    ui->dbcNumber->setVisible(estimate || job);
    if (!estimate && !job)
        return;
    ui->lblNumber->setText(estimate ? QStringLiteral("Select Estimate") : QStringLiteral("Select Job"));
    ui->dbcNumber->clear();
    QSqlQuery query(MainDatabase());
    if (query.exec(estimate ? EstimateNumbersSql() : UnshippedJobNumbersSql()))
        while (query.next())
            ui->dbcNumber->addItem(query.value(0).toString());
    // The newest one, or none when there is none.
    ui->dbcNumber->setCurrentIndex(ui->dbcNumber->count() > 0 ? 0 : -1);
}

void PurchaseLineDialog::showTotal() {
    const std::optional<Money> price = ui->txtPrice->value();
    const std::optional<qint64> quantity = ReadLineQuantity(ui->txtQty->text());
    // Without a figure in both boxes the total keeps what it showed.
    if (price && quantity)
        ui->txtTot->setText(AmountText(LineTotal(*quantity, *price)));
}

QWidget *PurchaseLineDialog::activeBox() const {
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus))
        return nullptr;
    if (qobject_cast<QLineEdit *>(focus) || qobject_cast<QPlainTextEdit *>(focus))
        return focus;
    return nullptr;
}

std::optional<QString> PurchaseLineDialog::pick(const QString &sql, const QVariantList &values,
                                                const QString &title) {
    if (!Pickers().pickValue || !MayOpenWindow(QStringLiteral("frmTblPopup")))
        return std::nullopt;
    const std::optional<QString> value = Pickers().pickValue(this, sql, values, title, QString());
    if (!value || value->isEmpty())
        return std::nullopt;
    return value;
}

void PurchaseLineDialog::cmdPartno_Click() {
    if (m_vendId == 0)
        return;
    QString error;
    const std::optional<bool> any = m_kind.hasHistory(MainDatabase(), m_vendId, &error);
    if (!any) {
        ShowMessage(error, QMessageBox::NoIcon, QMessageBox::Ok);
        return;
    }
    if (!*any) {
        ShowMessage(QStringLiteral("There is no Part No. list to select from!"), QMessageBox::Warning,
                    QMessageBox::Ok);
        return;
    }
    const std::optional<QString> part =
        pick(m_kind.partNumbersSql, {m_vendId}, QStringLiteral("Select Part No."));
    if (!part)
        return;
    ui->txtPartNumber->setText(*part);
    bool written = false;

    // The description and then the unit: one is taken as it is, several are offered, and the one
    // picked may become the part's common one on all of this vendor's lines.
    struct Step {
        std::optional<QStringList> (*read)(const QSqlDatabase &, qint64, const QString &, QString *);
        QString sql;
        QString several;
        QString title;
        QString common;
        bool (*setCommon)(const QSqlDatabase &, qint64, const QString &, const QString &, QString *);
        std::function<void(const QString &)> show;
    };
    const Step steps[] = {
        {m_kind.descriptions, m_kind.descriptionsSql,
         QStringLiteral("Multiple descriptions where found for this part number.\nPlease choose one from the "
                        "following list."),
         QStringLiteral("Select Description"),
         QStringLiteral("Do you want to use this description as the common\ndescription for this part number?"),
         m_kind.setCommonDescription, [this](const QString &value) { ui->txtDescription->setText(value); }},
        {m_kind.units, m_kind.unitsSql,
         QStringLiteral("Multiple Units of Measure where found for this part number.\nPlease choose one from the "
                        "following list."),
         QStringLiteral("Select Unit of Measure"),
         QStringLiteral("Do you want to use this Unit of Measure as the common\nUnit of Measure for this part "
                        "number?"),
         m_kind.setCommonUnit, [this](const QString &value) {
             if (!m_units->setCurrentKey(value))
                 ui->dbcUnits->setCurrentText(value);
         }},
    };
    for (const Step &step : steps) {
        const std::optional<QStringList> values = step.read(MainDatabase(), m_vendId, *part, &error);
        if (!values) {
            ShowMessage(error, QMessageBox::NoIcon, QMessageBox::Ok);
            continue;
        }
        if (values->size() == 1) {
            step.show(values->first());
            continue;
        }
        if (values->isEmpty())
            continue;
        ShowMessage(step.several, QMessageBox::Information, QMessageBox::Ok);
        const std::optional<QString> chosen = pick(step.sql, {m_vendId, *part}, step.title);
        if (!chosen)
            continue;
        step.show(*chosen);
        if (ShowMessage(step.common, QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            continue;
        if (!step.setCommon(MainDatabase(), m_vendId, *part, *chosen, &error))
            ShowMessage(error, QMessageBox::NoIcon, QMessageBox::Ok);
        else
            written = true;
    }
    // Stored lines changed: the lists that show them read them again.
    if (written)
        WindowRegistry::instance().notifyLookupChanged(m_kind.historyTable);
}

bool PurchaseLineDialog::SaveRecord() {
    const std::optional<Money> price = ui->txtPrice->value();
    LineEntry entry;
    entry.partNumber = ui->txtPartNumber->text();
    entry.description = ui->txtDescription->text();
    entry.unit = ui->dbcUnits->currentText();
    entry.type = ui->cboType->currentIndex() >= 0 ? ui->cboType->currentText() : QString();
    entry.number = ui->dbcNumber->currentText();
    entry.quantityText = ui->txtQty->text();
    entry.price = price;
    const LineCheck check = m_kind.check(entry);
    if (!check.ok()) {
        ShowMessage(check.message, QMessageBox::Warning, QMessageBox::Ok, kLineCheckTitle);
        if (auto *focus = findChild<QWidget *>(check.focus))
            focus->setFocus();
        return false;
    }
    // As typed, not trimmed.
    Line.partNumber = ui->txtPartNumber->text();
    Line.description = ui->txtDescription->text();
    Line.manufacturer = ui->cboMan->currentIndex() >= 0 ? ui->cboMan->currentText() : QString();
    Line.type = ui->cboType->currentIndex() >= 0 ? ui->cboType->currentText() : QString();
    const qint64 number = ui->dbcNumber->currentText().toLongLong();
    Line.estimate = Line.type == kEstimate ? number : 0;
    Line.job = Line.type == kJob ? number : 0;
    Line.unit = ui->dbcUnits->currentText();
    Line.unitPrice = price->rounded(4);
    Line.quantity = *ReadLineQuantity(ui->txtQty->text());
    Line.delivery = ui->txtDelivery->toPlainText();
    Line.notes = ui->txtNotes->toPlainText();
    return true;
}

frmPOaddItem::frmPOaddItem(QWidget *parent) : PurchaseLineDialog(parent) {
    setObjectName(QStringLiteral("frmPOaddItem"));
}

bool frmPOaddItem::startUp(qint64 vendId) {
    return runNew(vendId);
}

frmPOEditItem::frmPOEditItem(QWidget *parent) : PurchaseLineDialog(parent) {
    setObjectName(QStringLiteral("frmPOEditItem"));
}

bool frmPOEditItem::startUp(const PurchaseLine &line, qint64 vendId) {
    return run(FormMode::Edit, line, vendId);
}
