#include "FindDialog.h"

#include "WindowPlacement.h"
#include "ui_FindDialog.h"

#include <QKeyEvent>

FindDialog::FindDialog(FindDialogSetup setup, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::FindDialog>()), m_setup(std::move(setup)) {
    ui->setupUi(this);
    setObjectName(m_setup.windowName);
    setWindowTitle(m_setup.caption);
    ui->optFind1->setText(m_setup.nameOption);
    ui->optFind2->setText(m_setup.keyOption);
    ui->Label1->setText(m_setup.prompt);
    ui->cmdCancel->setObjectName(m_setup.cancelName);
    FixDialogSize(this);

    connect(ui->cmdFind, &QPushButton::clicked, this, &FindDialog::cmdFind_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &FindDialog::cmdCancel_Click);
}

FindDialog::~FindDialog() = default;

int FindDialog::startUp() {
    return exec();
}

FindQuery FindDialog::query() const {
    const bool byName = ui->optFind1->isChecked();
    const QString field = byName ? m_setup.nameField : m_setup.keyField;
    FindQuery query;
    query.table = m_setup.table;
    query.keyField = m_setup.keyField;
    for (const FoundColumn &column : m_setup.list.columns)
        query.shown << column.field;
    query.criteria = PrefixCriteria(m_setup.table, field, ui->txtData->text());
    query.orderBy = byName ? QStringList{m_setup.nameField, m_setup.keyField} : QStringList{m_setup.keyField};
    return query;
}

void FindDialog::cmdFind_Click() {
    FoundList list(m_setup.list, parentWidget());
    connect(&list, &FoundList::recordChosen, this, &FindDialog::recordChosen);
    if (!list.search(query()))
        return; // told; the option and text stay for another try
    ChosenKey = 0;
    // The list takes the dialog's place.
    accept();
    list.startUp();
    ChosenKey = list.ChosenKey;
}

void FindDialog::cmdCancel_Click() {
    reject();
}

void FindDialog::keyPressEvent(QKeyEvent *event) {
    // Escape is no way out of the dialog: only Cancel and the close box are.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FindDialog::showEvent(QShowEvent *event) {
    if (!m_placed) {
        m_placed = true;
        CentreOnScreen(this);
    }
    QDialog::showEvent(event);
}
