#include "ListDialog.h"

#include "CommandFailure.h"
#include "Dialect.h"
#include "Globals.h"
#include "ListRules.h"
#include "MessageBox.h"
#include "Money.h"
#include "MoneyEdit.h"
#include "TavexLibrary.h"
#include "ui_ListDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QValidator>

namespace {
// Turns every typed letter into its capital.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override {
        input = input.toUpper();
        return Acceptable;
    }
};
} // namespace

ListDialog::ListDialog(ListKind kind, QWidget *parent)
    : RecordDialog(parent), m_kind(kind), ui(std::make_unique<Ui::ListDialog>()) {
    ui->setupUi(this);
    const ListMember &m = member();
    setObjectName(m.dialogName);
    setWindowTitle(m.newCaption);
    ui->Frame1->setTitle(m.frameCaption);
    ui->cmdOKNew->setText(m.okNewText);
    buildFields();
    resize(width(), sizeHint().height());

    // The buttons follow the fields, in the member's order.
    QList<QWidget *> order = m_boxes;
    if (m.okNewBeforeCancel) {
        order << ui->cmdOK << ui->cmdOKNew << ui->cmdCancel;
    } else {
        ui->buttonLayout->removeWidget(ui->cmdOKNew);
        ui->buttonLayout->addWidget(ui->cmdOKNew);
        order << ui->cmdOK << ui->cmdCancel << ui->cmdOKNew;
    }
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    for (QPushButton *button : {ui->cmdOK, ui->cmdOKNew, ui->cmdCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    if (!m.plainButtons)
        ui->cmdOK->setDefault(true);

    Setup setup;
    setup.captionAdd = m.newCaption;
    setup.captionEdit = m.editCaption;
    // Over its parent, the main window, or in the middle of the screen; as tall as its fields.
    setup.placement = m.centreOnMain ? Placement::Parent : Placement::Screen;
    setup.fixedSize = false;
    setUp(setup, {ui->cmdOK, ui->cmdCancel, ui->cmdOKNew});
}

ListDialog::~ListDialog() = default;

const ListMember &ListDialog::member() const {
    return Member(m_kind);
}

void ListDialog::buildFields() {
    const ListMember &m = member();
    int labelNo = 0;
    auto label = [this, &labelNo](const QString &text) {
        auto *l = new QLabel(text, ui->Frame1);
        l->setObjectName(QStringLiteral("Label%1").arg(++labelNo));
        return l;
    };
    for (int row = 0; row < m.fields.size(); ++row) {
        const ListField &f = m.fields.at(row);
        QWidget *box = nullptr;
        switch (f.kind) {
        case FieldKind::Text:
        case FieldKind::Days: {
            auto *edit = new QLineEdit(ui->Frame1);
            if (f.maxLength > 0)
                edit->setMaxLength(f.maxLength);
            if (f.kind == FieldKind::Days) {
                edit->setAlignment(Qt::AlignRight);
                KeyFilter::install(edit, FilterSets::Digits, true, FilterSets::NothingRefused);
            } else if (f.filtered) {
                KeyFilter::install(edit, FilterSets::AnyCharacter, true, FilterSets::NoSqlBreakers);
            }
            box = edit;
            break;
        }
        case FieldKind::Units: {
            auto *combo = new QComboBox(ui->Frame1);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            combo->setValidator(new UpperCaseValidator(combo));
            combo->lineEdit()->setMaxLength(f.maxLength);
            box = combo;
            break;
        }
        case FieldKind::Price: {
            auto *money = new MoneyEdit(ui->Frame1);
            money->setDecimals(4);
            money->setShowSymbol(false);
            money->setAlignment(Qt::AlignRight);
            box = money;
            break;
        }
        }
        box->setObjectName(f.control);
        QLabel *caption = label(f.label);
        caption->setBuddy(box);
        ui->fieldLayout->addWidget(caption, row, 0);
        if (f.kind == FieldKind::Days) {
            // A box as wide as its few digits, with its unit beside it.
            box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
            auto *line = new QHBoxLayout;
            line->addWidget(box);
            if (!f.after.isEmpty())
                line->addWidget(label(f.after));
            line->addStretch(1);
            ui->fieldLayout->addLayout(line, row, 1);
        } else {
            ui->fieldLayout->addWidget(box, row, 1);
            if (!f.after.isEmpty())
                ui->fieldLayout->addWidget(label(f.after), row, 2);
        }
        m_boxes << box;
    }
    ui->fieldLayout->setColumnStretch(1, 1);
}

QWidget *ListDialog::field(const QString &control) const {
    for (QWidget *box : m_boxes)
        if (box->objectName() == control)
            return box;
    return nullptr;
}

QStringList ListDialog::entry() const {
    QStringList texts;
    for (QWidget *box : m_boxes) {
        if (auto *combo = qobject_cast<QComboBox *>(box))
            texts << combo->currentText();
        else if (auto *edit = qobject_cast<QLineEdit *>(box))
            texts << edit->text();
    }
    return texts;
}

bool ListDialog::startUp(FormMode mode, qint64 key) {
    const ListMember &m = member();
    setMode(mode);
    m_key = key;
    m_saved = false;
    if (isEditing()) {
        if (!LoadEntry(key))
            return false;
    } else {
        ClearEntry();
    }
    m_title = windowTitle();
    LoadUnitList();
    if (!m_boxes.isEmpty())
        m_boxes.first()->setFocus();
    exec();
    return m_saved || m.reloadAlways;
}

bool ListDialog::LoadEntry(qint64 key) {
    QVariantList values;
    const ListOutcome outcome = ListRules(m_kind).LoadEntry(key, &values);
    if (outcome.status == ListOutcome::NotFound) {
        ShowMessage(outcome.message, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    if (!outcome.ok()) {
        ReportCommandFailure(windowTitle(), outcome.message);
        return false;
    }
    const ListMember &m = member();
    for (int i = 0; i < m.fields.size(); ++i) {
        const QVariant value = values.value(i);
        QWidget *box = m_boxes.at(i);
        switch (m.fields.at(i).kind) {
        case FieldKind::Text:
            qobject_cast<QLineEdit *>(box)->setText(value.toString());
            break;
        case FieldKind::Days:
            qobject_cast<QLineEdit *>(box)->setText(value.isNull() ? QStringLiteral("0")
                                                                   : QString::number(value.toLongLong()));
            break;
        case FieldKind::Units:
            qobject_cast<QComboBox *>(box)->setEditText(value.toString());
            break;
        case FieldKind::Price:
            if (value.isNull())
                qobject_cast<MoneyEdit *>(box)->clear();
            else
                qobject_cast<MoneyEdit *>(box)->setValue(Money::fromSql(value));
            break;
        }
    }
    m_loaded = values.value(0).toString();
    return true;
}

void ListDialog::ClearEntry() {
    for (QWidget *box : m_boxes) {
        if (auto *combo = qobject_cast<QComboBox *>(box))
            combo->setEditText(QString());
        else if (auto *edit = qobject_cast<QLineEdit *>(box))
            edit->clear();
    }
}

void ListDialog::LoadUnitList() {
    for (int i = 0; i < member().fields.size(); ++i) {
        if (member().fields.at(i).kind != FieldKind::Units)
            continue;
        auto *combo = qobject_cast<QComboBox *>(m_boxes.at(i));
        const QString remembered = combo->currentText();
        combo->clear();
        combo->addItem(QString());
        QSqlQuery query(MainDatabase());
        query.setForwardOnly(true);
        if (query.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY %1")
                           .arg(SqlName(QStringLiteral("Code")), SqlName(QStringLiteral("UnitOfMeasure"))))) {
            while (query.next())
                combo->addItem(query.value(0).toString());
        }
        // The stored unit stays selectable even when it is no longer a unit code.
        if (!remembered.trimmed().isEmpty()) {
            combo->addItem(remembered);
            combo->setCurrentIndex(combo->count() - 1);
        } else {
            combo->setCurrentIndex(0);
        }
    }
}

void ListDialog::focusField(const QString &control) {
    if (QWidget *box = field(control))
        box->setFocus();
}

bool ListDialog::SaveEntry() {
    const ListOutcome outcome = ListRules(m_kind).SaveEntry(entry(), isEditing(), m_key);
    switch (outcome.status) {
    case ListOutcome::Done:
        m_saved = true;
        return true;
    case ListOutcome::Refused:
        // Some refusals say nothing: the dialog waits for a name.
        if (!outcome.message.isEmpty())
            ShowMessage(outcome.message, QMessageBox::Warning, QMessageBox::Ok,
                        outcome.title.isEmpty() ? m_title : outcome.title);
        focusField(outcome.focus);
        return false;
    case ListOutcome::NotFound:
        ShowMessage(outcome.message, QMessageBox::Critical, QMessageBox::Ok, m_title);
        // Nothing is left to edit.
        done(QDialog::Rejected);
        return false;
    case ListOutcome::Failed:
        ReportCommandFailure(m_title, outcome.message);
        return false;
    }
    return false;
}

bool ListDialog::SaveRecord() {
    // OK on an edit whose first field is as it was loaded closes without storing anything.
    if (member().unchangedCloses && isEditing()) {
        const QStringList typed = entry();
        if (!typed.value(0).isEmpty() && typed.value(0) == m_loaded)
            return true;
    }
    return SaveEntry();
}

void ListDialog::ClearForNext() {
    ClearEntry();
    if (!m_boxes.isEmpty())
        m_boxes.first()->setFocus();
}

void ListDialog::keyPressEvent(QKeyEvent *event) {
    // Where no button is the default or the cancel button, Enter and Esc press nothing.
    if (member().plainButtons &&
        (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        return;
    }
    RecordDialog::keyPressEvent(event);
}
