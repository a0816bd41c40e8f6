#include "frmJobNew.h"

#include "ui_frmJobNew.h"

#include <QCheckBox>

frmJobNew::frmJobNew(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmJobNew>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui->Command1->setDefault(true);
    for (QCheckBox *box : findChildren<QCheckBox *>())
        box->setEnabled(false);
    connect(ui->Option1, &QRadioButton::clicked, this, [this] { Option_Click(0); });
    connect(ui->Option2, &QRadioButton::clicked, this, [this] { Option_Click(1); });
    connect(ui->Option3, &QRadioButton::clicked, this, [this] { Option_Click(2); });
    // Each member follows the last click on one of its boxes, whichever option it stands under.
    for (QCheckBox *box : {ui->chkCarryCus_0, ui->chkCarryCus_1, ui->chkCarryCus_2})
        connect(box, &QCheckBox::clicked, this, [this](bool on) { m_choice.carryCust = on; });
    for (QCheckBox *box : {ui->chkDefault_0, ui->chkDefault_1})
        connect(box, &QCheckBox::clicked, this, [this](bool on) { m_choice.useDefault = on; });
    connect(ui->chkNotes, &QCheckBox::clicked, this, [this](bool on) { m_choice.notes = on; });
    connect(ui->chkCopyEstTimeAmt, &QCheckBox::clicked, this,
            [this](bool on) { m_choice.copyEstTimeAmt = on; });
    connect(ui->Command1, &QPushButton::clicked, this, &frmJobNew::Command1_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmJobNew::cmdCancel_Click);
    connect(this, &QDialog::rejected, this, [this] { m_choice.selChoice = -1; });
}

frmJobNew::~frmJobNew() = default;

void frmJobNew::Option_Click(int choice) {
    m_choice.selChoice = choice;
    ui->chkCarryCus_0->setEnabled(choice == 0);
    ui->chkDefault_0->setEnabled(choice == 0);
    ui->chkCarryCus_1->setEnabled(choice == 1);
    for (QCheckBox *box : {ui->chkCarryCus_2, ui->chkNotes, ui->chkCopyEstTimeAmt, ui->chkDefault_1})
        box->setEnabled(choice == 2);
}

void frmJobNew::Command1_Click() {
    accept();
}

void frmJobNew::cmdCancel_Click() {
    m_choice.selChoice = -1;
    reject();
}
