#include "frmCreatJob.h"

#include "DateEdit.h"
#include "EditMenus.h"
#include "MessageBox.h"
#include "MoneyEdit.h"
#include "Rights.h"
#include "TavexLibrary.h"
#include "WindowPlacement.h"
#include "ui_frmCreatJob.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMenuBar>

namespace {
// The PO number confirmed last while the program runs: a new dialog proposes it.
QString &lastPoNo() {
    static QString poNo;
    return poNo;
}

QString quantityText(double quantity) {
    return QLocale::c().toString(quantity, 'g', 15);
}
} // namespace

frmCreatJob::frmCreatJob(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmCreatJob>()) {
    ui->setupUi(this);
    poNo = lastPoNo();

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    layout()->setMenuBar(m_menuBar);
    AddEditMenus(m_menuBar, this, EditMenuTexts(), [this] { return activeTextBox(); });

    // The quoted price is a money box: it takes "$" and grouping as typed.
    KeyFilter::install(ui->txtPONo, FilterSets::AnyCharacter, true, FilterSets::NoSqlBreakers);
    ui->txtPONo->installEventFilter(this);

    connect(ui->cmbQuantity, &QComboBox::editTextChanged, this, &frmCreatJob::showQuotedPrice);
    connect(ui->cmbQuantity, &QComboBox::activated, this, &frmCreatJob::showQuotedPrice);
    connect(ui->txtPONo, &QLineEdit::textChanged, this, &frmCreatJob::txtPONo_Change);
    connect(ui->chkPrintTraveler, &QCheckBox::toggled, this, &frmCreatJob::chkPrintTraveler_Click);
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmCreatJob::cmdOk_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmCreatJob::cmdCancel_Click);
}

frmCreatJob::~frmCreatJob() = default;

void frmCreatJob::Form_Load() {
    // The job comes in today; it cannot be due before today. The due date starts empty.
    const QDate today = QDate::currentDate();
    ui->mskDate_0->setDateRange(today, today);
    ui->mskDate_0->setDate(today);
    ui->mskDate_1->setDateRange(today, QDate());
    ui->mskDate_1->clearDate();
}

bool frmCreatJob::startUp(const JobBreakTable &breaks, const QString &travelerNotes,
                          const QString &jobNotesText) {
    Form_Load();
    m_breaks = breaks;
    ui->cmbQuantity->clear();
    for (double q : BreakQuantities(m_breaks))
        ui->cmbQuantity->addItem(quantityText(q));
    // Nothing is chosen for the user: the quantity and its price start empty.
    ui->cmbQuantity->setCurrentIndex(-1);
    ui->cmbQuantity->setEditText(QString());
    ui->txtQtyQP->clear();
    ui->txtTrvNotes->setPlainText(travelerNotes);
    ui->txtJobNotes->setPlainText(jobNotesText);
    ui->txtPONo->setText(poNo);
    ui->chkOrderRequired->setChecked(false);
    ui->chkNotes->setChecked(false);
    ui->chkPrintTraveler->setChecked(false);
    ui->chkPrintNotes->setChecked(false);
    ui->chkPrintNotes->setEnabled(false);
    Choice.clear();
    m_showMoney = UserHasRight(QStringLiteral("ShowDollar"));
    HideSecuredControls();
    ui->cmbQuantity->setFocus();
    exec();
    return Choice == QLatin1String("OK");
}

void frmCreatJob::HideSecuredControls() {
    if (m_showMoney)
        return;
    for (QWidget *w : findChildren<QWidget *>())
        if (w->property("secured").toBool())
            w->hide();
}

void frmCreatJob::showQuotedPrice() {
    // Without the money right the price is never put on screen; OK takes it from the breaks.
    if (!m_showMoney)
        return;
    const Money price = QuotedPriceFor(m_breaks, ui->cmbQuantity->currentText());
    ui->txtQtyQP->setValue(price);
}

void frmCreatJob::chkPrintTraveler_Click() {
    // Unticking keeps "with Notes" as it was; it only counts with the traveler.
    ui->chkPrintNotes->setEnabled(ui->chkPrintTraveler->isChecked());
}

bool frmCreatJob::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui->txtPONo && event->type() == QEvent::KeyPress) {
        const int key = KeyFilter::keyAscii(static_cast<QKeyEvent *>(event));
        if (key != 0 && key != 8 && ui->txtPONo->text().trimmed().size() >= kMaxPoNoLength)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmCreatJob::txtPONo_Change() {
    const QString trimmed = ui->txtPONo->text().trimmed();
    if (trimmed.size() > kMaxPoNoLength)
        ui->txtPONo->setText(trimmed.left(kMaxPoNoLength));
}

QString frmCreatJob::dueDateText() const {
    return ui->mskDate_1->date().isValid() ? ui->mskDate_1->text() : QString();
}

void frmCreatJob::cmdOk_Click() {
    // A box whose text is no date it takes counts as blank: the check asks for the date.
    const QString dateInText = ui->mskDate_0->date().isValid() ? ui->mskDate_0->text() : QString();
    const CreateJobTyped typed{ui->cmbQuantity->currentText(), dateInText, dueDateText(),
                               ui->txtQtyQP->text(), ui->txtPONo->text()};
    const CreateJobCheck check = CheckCreateJob(typed);
    if (check != CreateJobCheck::Passed) {
        const QString title = CreateJobCheckTitle(check);
        ShowMessage(CreateJobCheckMessage(check), QMessageBox::Critical, QMessageBox::Ok, title);
        if (auto *focus = findChild<QWidget *>(CreateJobCheckControl(check)))
            focus->setFocus();
        return;
    }
    Choice = QStringLiteral("OK");
    quantity = static_cast<qint32>(JobQuantityOf(typed.quantityText));
    poNo = JobPoNo(typed.poNo);
    lastPoNo() = poNo;
    DateIn = ui->mskDate_0->date();
    DueDate = ui->mskDate_1->date();
    QtdPrice =
        m_showMoney ? ui->txtQtyQP->value().value_or(PriceFromText(ui->txtQtyQP->text()))
                    : QuotedPriceFor(m_breaks, typed.quantityText);
    OrderRequired = ui->chkOrderRequired->isChecked();
    PrintTraveler = ui->chkPrintTraveler->isChecked();
    trvNotes = ui->txtTrvNotes->toPlainText();
    jobNotes = ui->txtJobNotes->toPlainText();
    OperNotes = ui->chkNotes->isChecked();
    PrintNotes = ui->chkPrintNotes->isChecked();
    accept();
}

void frmCreatJob::cmdCancel_Click() {
    reject();
}

CreateJobAnswers frmCreatJob::answers() const {
    CreateJobAnswers a;
    a.quantity = quantity;
    a.poNo = poNo;
    a.dateIn = DateIn;
    a.dueDate = DueDate;
    a.quotedPrice = QtdPrice;
    a.orderRequired = OrderRequired;
    a.travelerNotes = trvNotes;
    a.jobNotes = jobNotes;
    a.operNotes = OperNotes;
    return a;
}

QWidget *frmCreatJob::activeTextBox() const {
    // Only the plain text boxes: the price and the two notes.
    QWidget *focus = focusWidget();
    for (QWidget *box : {static_cast<QWidget *>(ui->txtQtyQP), static_cast<QWidget *>(ui->txtJobNotes),
                         static_cast<QWidget *>(ui->txtTrvNotes)})
        if (focus && (focus == box || box->isAncestorOf(focus)))
            return box;
    return nullptr;
}

void frmCreatJob::showEvent(QShowEvent *event) {
    if (!m_placed) {
        m_placed = true;
        CentreOnScreen(this);
    }
    QDialog::showEvent(event);
}
