#include "frmEstNew.h"

#include "Globals.h"
#include "TavexLibrary.h"
#include "WindowPlacement.h"
#include "ui_frmEstNew.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>

namespace {
// Job numbers are at most nine digits.
constexpr int kJobNoLength = 9;

// The check boxes of each choice, by their index in their arrays; -1 when the choice has none.
struct ChoiceBoxes {
    int carryCus;
    int notes;
    int defaultNotes;
};
constexpr std::array<ChoiceBoxes, 4> kBoxes = {{{3, -1, 0}, {2, -1, -1}, {0, 1, 1}, {1, 0, 2}}};
} // namespace

frmEstNew::frmEstNew(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmEstNew>()) {
    ui->setupUi(this);
    ui->fraSelectLayout->setColumnMinimumWidth(0, 18);
    m_carryCus = {ui->chkCarryCus_0, ui->chkCarryCus_1, ui->chkCarryCus_2, ui->chkCarryCus_3};
    m_notes = {ui->chkNotes_0, ui->chkNotes_1};
    m_default = {ui->chkDefault_0, ui->chkDefault_1, ui->chkDefault_2};
    FixDialogSize(this);

    const std::array<QRadioButton *, 4> options = {ui->Option1, ui->Option2, ui->Option3, ui->Option4};
    for (int choice = 0; choice < 4; ++choice)
        connect(options[choice], &QRadioButton::clicked, this, [this, choice] { Option_Click(choice); });
    for (int i = 0; i < 4; ++i)
        connect(m_carryCus[i], &QCheckBox::toggled, this, [this, i] { chkCarryCus_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(m_notes[i], &QCheckBox::toggled, this, [this, i] { chkNotes_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(m_default[i], &QCheckBox::toggled, this, [this, i] { chkDefault_Click(i); });
    connect(ui->Command1, &QPushButton::clicked, this, &frmEstNew::Command1_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmEstNew::cmdCancel_Click);

    // Digits only, typed or pasted, nine at most.
    QLineEdit *jobNo = ui->txtJobno->lineEdit();
    KeyFilter::install(jobNo, FilterSets::Digits, true);
    jobNo->installEventFilter(this);
    connect(jobNo, &QLineEdit::textChanged, this, &frmEstNew::txtJobno_Change);

    Form_Load();
}

frmEstNew::~frmEstNew() = default;

int frmEstNew::startUp() {
    return exec();
}

void frmEstNew::Form_Load() {
    SelChoice = -1;
    ui->txtJobno->clear();
    QSqlQuery query(MainDatabase());
    query.setForwardOnly(true);
    // The list only helps to pick a number: without it one can still be typed.
    if (query.exec(QStringLiteral("SELECT JobNo FROM Job ORDER BY JobNo")))
        while (query.next())
            ui->txtJobno->addItem(query.value(0).toString());
    ui->txtJobno->setCurrentIndex(-1);
    ui->txtJobno->clearEditText();
}

void frmEstNew::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void frmEstNew::Option_Click(int choice) {
    if (choice < 0 || choice >= 4)
        return;
    SelChoice = choice;
    const ChoiceBoxes &own = kBoxes[choice];
    for (int i = 0; i < 4; ++i)
        m_carryCus[i]->setEnabled(i == own.carryCus);
    for (int i = 0; i < 2; ++i)
        m_notes[i]->setEnabled(i == own.notes);
    for (int i = 0; i < 3; ++i)
        m_default[i]->setEnabled(i == own.defaultNotes);
    const bool job = choice == 3;
    ui->txtJobno->setEnabled(job);
    ui->Label2->setEnabled(job);
    if (job)
        ui->txtJobno->setFocus();
    // The boxes keep their ticks from one choice to another: going back takes what was ticked there.
    CarryCust = m_carryCus[own.carryCus]->isChecked();
    if (own.notes >= 0)
        CarryNotes = m_notes[own.notes]->isChecked();
    if (own.defaultNotes >= 0)
        Default = m_default[own.defaultNotes]->isChecked();
}

void frmEstNew::chkCarryCus_Click(int index) {
    CarryCust = m_carryCus[index]->isChecked();
}

void frmEstNew::chkNotes_Click(int index) {
    CarryNotes = m_notes[index]->isChecked();
}

void frmEstNew::chkDefault_Click(int index) {
    Default = m_default[index]->isChecked();
}

bool frmEstNew::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && watched == ui->txtJobno->lineEdit()) {
        // A full box takes no further digit (one typed over a selection replaces it).
        const QLineEdit *box = ui->txtJobno->lineEdit();
        const int key = KeyFilter::keyAscii(static_cast<QKeyEvent *>(event));
        if (key >= 32 && box->text().trimmed().size() >= kJobNoLength && !box->hasSelectedText())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmEstNew::txtJobno_Change(const QString &text) {
    // A pasted text keeps its digits, nine at most.
    QString digits;
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    digits.truncate(kJobNoLength);
    if (digits != text)
        ui->txtJobno->lineEdit()->setText(digits);
}

void frmEstNew::Command1_Click() {
    const QString typed = ui->txtJobno->currentText().trimmed();
    if (ui->Option4->isChecked() && !typed.isEmpty())
        SelJobno = typed.toLongLong();
    accept();
}

void frmEstNew::cmdCancel_Click() {
    reject();
}

void frmEstNew::reject() {
    SelChoice = -1;
    QDialog::reject();
}
