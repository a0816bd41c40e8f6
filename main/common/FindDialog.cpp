#include "FindDialog.h"

#include "WindowPlacement.h"
#include "ui_FindDialog.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

FindDialog::FindDialog(FindDialogSetup setup, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::FindDialog>()), m_setup(std::move(setup)) {
    ui->setupUi(this);
    setObjectName(m_setup.windowName);
    setWindowTitle(m_setup.caption);
    ui->optFind1->setText(m_setup.nameOption);
    ui->optFind2->setText(m_setup.keyOption);
    ui->Label1->setText(m_setup.prompt);
    ui->cmdCancel->setObjectName(m_setup.cancelName);
    if (!m_setup.options.isEmpty())
        placeOptions();
    FixDialogSize(this);
    for (QRadioButton *button : ui->Frame1->findChildren<QRadioButton *>())
        connect(button, &QRadioButton::toggled, this, &FindDialog::limitText);
    limitText();

    connect(ui->cmdFind, &QPushButton::clicked, this, &FindDialog::cmdFind_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &FindDialog::cmdCancel_Click);
}

FindDialog::~FindDialog() = default;

int FindDialog::startUp() {
    return exec();
}

void FindDialog::placeOptions() {
    // What to type comes first, then what it is.
    ui->frameLayout->removeWidget(ui->Label1);
    ui->frameLayout->removeWidget(ui->txtData);
    ui->layout->insertWidget(0, ui->Label1);
    ui->layout->insertWidget(1, ui->txtData);
    QList<QRadioButton *> buttons{ui->optFind1, ui->optFind2};
    for (qsizetype n = buttons.size(); n < m_setup.options.size(); ++n) {
        auto *button = new QRadioButton(ui->Frame1);
        button->setObjectName(QStringLiteral("optFind%1").arg(n + 1));
        ui->frameLayout->addWidget(button);
        buttons << button;
    }
    for (qsizetype n = 0; n < buttons.size(); ++n) {
        if (n < m_setup.options.size()) {
            buttons[n]->setText(m_setup.options[n].text);
            buttons[n]->setProperty("field", m_setup.options[n].field);
            buttons[n]->setProperty("length", m_setup.options[n].length);
        } else {
            buttons[n]->hide();
        }
    }
    ui->optFind1->setChecked(true);
    setTabOrder(ui->txtData, ui->optFind1);
}

QString FindDialog::searchField() const {
    if (m_setup.options.isEmpty())
        return ui->optFind1->isChecked() ? m_setup.nameField : m_setup.keyField;
    for (const QRadioButton *button : ui->Frame1->findChildren<QRadioButton *>())
        if (button->isChecked())
            return button->property("field").toString();
    return m_setup.options.first().field;
}

int FindDialog::searchLength() const {
    if (m_setup.options.isEmpty())
        return ui->optFind1->isChecked() ? m_setup.nameLength : m_setup.keyLength;
    for (const QRadioButton *button : ui->Frame1->findChildren<QRadioButton *>())
        if (button->isChecked())
            return button->property("length").toInt();
    return m_setup.options.first().length;
}

void FindDialog::limitText() {
    // A text already longer than the newly chosen field holds is cut to it.
    ui->txtData->setMaxLength(std::max(1, searchLength()));
}

FindQuery FindDialog::query() const {
    const QString field = searchField();
    const bool byName = field.compare(m_setup.keyField, Qt::CaseInsensitive) != 0;
    FindQuery query;
    query.table = m_setup.table;
    query.keyField = m_setup.keyField;
    for (const FoundColumn &column : m_setup.list.columns)
        query.shown << column.field;
    query.criteria = PrefixCriteria(m_setup.table, field, ui->txtData->text());
    query.orderBy = byName ? QStringList{field, m_setup.keyField} : QStringList{m_setup.keyField};
    return query;
}

void FindDialog::cmdFind_Click() {
    FoundList list(m_setup.list, parentWidget());
    connect(&list, &FoundList::recordChosen, this, &FindDialog::recordChosen);
    if (!list.search(query())) {
        // Told; the option and text stay for another try.
        ui->txtData->setFocus();
        return;
    }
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
