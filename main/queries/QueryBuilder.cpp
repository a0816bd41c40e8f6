#include "QueryBuilder.h"

#include "DateEdit.h"
#include "DateText.h"
#include "Globals.h"
#include "MessageBox.h"
#include "QueryResults.h"
#include "Statements.h"
#include "WaitCursor.h"
#include "WindowCatalogue.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A use or range box is painted as a coloured bar across its cell; a click anywhere on the bar
// turns it, not only on its mark and caption.
class CriterionBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

} // namespace

void PaintQueryBox(QCheckBox *box) {
    box->setStyleSheet(box->isChecked()
                           ? QStringLiteral("QCheckBox { background-color: rgb(0, 250, 0); color: black; }")
                           : QStringLiteral("QCheckBox { background-color: rgb(128, 0, 0); color: white; }"));
}

QString BoundValue(const QComboBox *box) {
    const QString text = box->currentText().trimmed();
    if (text.isEmpty())
        return {};
    const int index = box->findText(text, Qt::MatchFixedString);
    return index >= 0 ? box->itemData(index).toString() : QString();
}

QueryTexts &BuilderTexts(const QString &builderName) {
    static QHash<QString, QueryTexts> texts;
    return texts[builderName.toLower()];
}

namespace {

// The day of a stored day or moment.
QDate storedDay(const QVariant &value) {
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QString textOf(const QWidget *box) {
    if (auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText();
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    return {};
}

} // namespace

QueryBuilder::QueryBuilder(const QueryDescription &query, QWidget *parent)
    : QDialog(parent), sqlcmd(BuilderTexts(query.builderName).sqlcmd), rSearch(BuilderTexts(query.builderName).rSearch),
      m_query(query) {
    setObjectName(query.builderName);
    setWindowTitle(query.builderCaption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *frame = new QGroupBox(QStringLiteral("Select Data to List"), this);
    frame->setObjectName(QStringLiteral("fraCriteria"));
    auto *grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(8);
    for (int i = 0; i < query.rows.size(); ++i) {
        const QueryRow &row = query.rows[i];
        RowWidgets widgets;
        widgets.use = new CriterionBox(row.caption, frame);
        widgets.use->setObjectName(row.useBox);
        widgets.use->setMinimumWidth(120);
        widgets.first = makeValueBox(row, row.firstBox);
        grid->addWidget(widgets.use, i, 0);
        grid->addWidget(widgets.first, i, 1);
        if (!row.keyBox1.isEmpty()) {
            widgets.key1 = new QLineEdit(frame);
            widgets.key1->setObjectName(row.keyBox1);
            widgets.key1->setReadOnly(true);
            widgets.key1->setFocusPolicy(Qt::NoFocus);
            widgets.key1->setMaximumWidth(60);
            grid->addWidget(widgets.key1, i, 2);
        }
        if (row.hasRange()) {
            widgets.range = new CriterionBox(QStringLiteral("TO"), frame);
            widgets.range->setObjectName(row.rangeBox);
            widgets.second = makeValueBox(row, row.secondBox);
            grid->addWidget(widgets.range, i, 3);
            grid->addWidget(widgets.second, i, 4);
            if (!row.keyBox2.isEmpty()) {
                widgets.key2 = new QLineEdit(frame);
                widgets.key2->setObjectName(row.keyBox2);
                widgets.key2->setReadOnly(true);
                widgets.key2->setFocusPolicy(Qt::NoFocus);
                widgets.key2->setMaximumWidth(60);
                grid->addWidget(widgets.key2, i, 5);
            }
        }
        m_rows.append(widgets);
        if (auto *first = qobject_cast<QComboBox *>(widgets.first); first && !row.listSql.isEmpty())
            loadList(row, first, qobject_cast<QComboBox *>(widgets.second));
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    auto *generate = new QPushButton(QStringLiteral("&Generate"), this);
    generate->setObjectName(QStringLiteral("cmdGenerate"));
    generate->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    connect(generate, &QPushButton::clicked, this, &QueryBuilder::cmdGenerate_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(generate);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The designed state: every row off, its boxes empty and disabled.
    for (int i = 0; i < m_rows.size(); ++i) {
        const RowWidgets &widgets = m_rows[i];
        PaintQueryBox(widgets.use);
        widgets.first->setEnabled(false);
        if (widgets.range) {
            PaintQueryBox(widgets.range);
            enableRange(widgets, false);
            // Entering the second box, by a click or by Tab, is asking for the range.
            widgets.second->installEventFilter(this);
        }
        wireRow(i);
    }
    // Tab order: row by row, then the buttons.
    QWidget *previous = nullptr;
    const auto chain = [&previous](QWidget *next) {
        if (!next)
            return;
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    };
    for (const RowWidgets &widgets : std::as_const(m_rows)) {
        chain(widgets.use);
        chain(widgets.first);
        chain(widgets.range);
        chain(widgets.second);
    }
    chain(generate);
    chain(cancel);
}

QueryBuilder::~QueryBuilder() = default;

void QueryBuilder::showEvent(QShowEvent *event) {
    if (!m_placed) {
        m_placed = true;
        CentreOnScreen(this);
    }
    QDialog::showEvent(event);
}

QCheckBox *QueryBuilder::useBox(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows[row].use : nullptr;
}

QCheckBox *QueryBuilder::rangeBox(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows[row].range : nullptr;
}

QWidget *QueryBuilder::makeValueBox(const QueryRow &row, const QString &name) {
    QWidget *box = nullptr;
    if (row.kind == QueryValueKind::Date && !row.dayList) {
        auto *date = new DateEdit(this);
        if (row.latestToday)
            date->setMaximumDate(QDate::currentDate());
        box = date;
    } else if (row.typed) {
        auto *line = new QLineEdit(this);
        line->setMinimumWidth(180);
        // A quantity that reads as no number is refused as the focus leaves its box.
        line->installEventFilter(this);
        box = line;
    } else {
        auto *combo = new QComboBox(this);
        combo->setEditable(row.kind != QueryValueKind::Code && !row.pickOnly && !row.dayList);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMinimumWidth(180);
        if (!row.choices.isEmpty()) {
            combo->addItems(row.choices);
            combo->setCurrentIndex(-1);
            if (combo->isEditable())
                combo->setEditText(QString());
        }
        box = combo;
    }
    box->setObjectName(name);
    return box;
}

void QueryBuilder::loadList(const QueryRow &row, QComboBox *first, QComboBox *second) {
    WaitCursor wait;
    QSqlQuery query(MainDatabase());
    QString error;
    if (!RunStatement(query, MainDatabase(), row.listSql, {}, &error)) {
        ShowMessage(error, QMessageBox::Critical);
        return;
    }
    QStringList shown;
    QStringList bound;
    const bool hasBound = query.record().count() > 1;
    if (row.dayList) {
        // The days the stored moments fall on, each once, earliest first.
        QList<QDate> days;
        while (query.next()) {
            const QDate day = storedDay(query.value(0));
            if (day.isValid() && !days.contains(day))
                days << day;
        }
        std::sort(days.begin(), days.end());
        for (const QDate day : days) {
            shown << ShortDate(day);
            bound << day.toString(Qt::ISODate);
        }
    }
    while (!row.dayList && query.next()) {
        const QString stored = query.value(0).toString();
        shown << (row.postalCode ? PostalCodeText(stored) : stored);
        bound << (hasBound ? query.value(1).toString() : stored);
    }
    for (QComboBox *box : {first, second}) {
        if (!box)
            continue;
        const QSignalBlocker quiet(box);
        for (qsizetype i = 0; i < shown.size(); ++i)
            box->addItem(shown[i], bound[i]);
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

void QueryBuilder::clearValue(QWidget *box) {
    if (auto *date = qobject_cast<DateEdit *>(box)) {
        date->clearDate();
    } else if (auto *combo = qobject_cast<QComboBox *>(box)) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(QString());
    } else if (auto *line = qobject_cast<QLineEdit *>(box)) {
        line->clear();
    }
}

bool QueryBuilder::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn) {
        for (const RowWidgets &widgets : std::as_const(m_rows))
            if (widgets.second == watched && widgets.range->isEnabled() && !widgets.range->isChecked())
                widgets.range->setChecked(true);
    }
    // Only the focus the user moves counts: a message box taking it, or another window, does not.
    if (event->type() == QEvent::FocusOut && !m_checkingQuantity) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        auto *line = qobject_cast<QLineEdit *>(watched);
        if (line && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !line->text().isEmpty() && !IsQueryNumber(line->text())) {
            m_checkingQuantity = true;
            ShowMessage(QStringLiteral("Quantity must be a Number!"), QMessageBox::Warning, QMessageBox::Ok,
                        QStringLiteral("Quantity Error!"));
            line->setFocus(Qt::OtherFocusReason);
            m_checkingQuantity = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void QueryBuilder::wireRow(int index) {
    const RowWidgets widgets = m_rows[index];
    const QueryRow &row = m_query.rows[index];
    connect(widgets.use, &QCheckBox::toggled, this, [this, index, widgets, row](bool on) {
        PaintQueryBox(widgets.use);
        if (on) {
            widgets.first->setEnabled(true);
            widgets.first->setFocus(Qt::OtherFocusReason);
            // A date box takes its typed date when the focus leaves it, so its range is there to
            // click at once (a blank range is turned off again by Generate).
            if (widgets.range && row.kind == QueryValueKind::Date)
                enableRange(widgets, true);
            // Two rows that exclude each other: the other goes off.
            if (row.clearsBlanks)
                ClearBlankCriteria(boxNumber(index, false));
            for (const int other : row.excludes)
                m_rows[other].use->setChecked(false);
            for (const int other : row.locks)
                m_rows[other].use->setEnabled(false);
            return;
        }
        for (const int other : row.locks)
            m_rows[other].use->setEnabled(true);
        clearValue(widgets.first);
        widgets.first->setEnabled(false);
        if (widgets.key1)
            widgets.key1->clear();
        if (widgets.range) {
            widgets.range->setChecked(false);
            enableRange(widgets, false);
            clearValue(widgets.second);
        }
        if (widgets.key2)
            widgets.key2->clear();
    });
    if (widgets.range) {
        connect(widgets.range, &QCheckBox::toggled, this, [this, index, widgets, row](bool on) {
            PaintQueryBox(widgets.range);
            if (on) {
                widgets.second->setEnabled(true);
                widgets.second->setFocus(Qt::OtherFocusReason);
                if (row.clearsBlanks)
                    ClearBlankCriteria(boxNumber(index, true));
                return;
            }
            clearValue(widgets.second);
            if (widgets.key2)
                widgets.key2->clear();
        });
    }
    if (auto *date = qobject_cast<DateEdit *>(widgets.first)) {
        connect(date, &DateEdit::dateChanged, this, [this, index] { firstValueChanged(index); });
    } else if (auto *combo = qobject_cast<QComboBox *>(widgets.first)) {
        connect(combo, &QComboBox::currentTextChanged, this, [this, index] { firstValueChanged(index); });
    } else if (auto *line = qobject_cast<QLineEdit *>(widgets.first)) {
        connect(line, &QLineEdit::textChanged, this, [this, index] { firstValueChanged(index); });
    }
    if (auto *combo = qobject_cast<QComboBox *>(widgets.second))
        connect(combo, &QComboBox::currentTextChanged, this, [this, index] { secondValueChanged(index); });
}

void QueryBuilder::firstValueChanged(int index) {
    const RowWidgets &widgets = m_rows[index];
    const QueryRow &row = m_query.rows[index];
    const auto *combo = qobject_cast<const QComboBox *>(widgets.first);
    const QString bound = combo ? BoundValue(combo) : QString();
    if (widgets.key1)
        widgets.key1->setText(bound);
    if (!widgets.range)
        return;
    // The range opens once the first box holds a value (for some rows: an entry of the list).
    const bool filled = row.kind == QueryValueKind::Date ||
                        (!isBlank(index, false) && (!row.rangeNeedsBound || !bound.isEmpty()));
    if (!filled && row.rangeStaysOpen && widgets.range->isEnabled())
        return;
    enableRange(widgets, widgets.use->isChecked() && filled);
}

void QueryBuilder::enableRange(const RowWidgets &widgets, bool on) {
    // The second box is open whenever its range box is: what is typed there after the first value
    // goes into it, never back into the first box that still holds the focus.
    widgets.range->setEnabled(on);
    widgets.second->setEnabled(on);
}

void QueryBuilder::secondValueChanged(int index) {
    const RowWidgets &widgets = m_rows[index];
    if (widgets.key2)
        widgets.key2->setText(BoundValue(qobject_cast<const QComboBox *>(widgets.second)));
}

bool QueryBuilder::isBlank(int row, bool second) const {
    return IsBlankEntry(m_query.rows[row], entries()[row], second);
}

int QueryBuilder::boxNumber(int row, bool second) const {
    for (const QueryBox &box : m_query.boxes) {
        if (box.row == row && box.second == second)
            return box.number;
    }
    return 0;
}

QList<QueryEntry> QueryBuilder::entries() const {
    QList<QueryEntry> entries;
    for (int i = 0; i < m_rows.size(); ++i) {
        const RowWidgets &widgets = m_rows[i];
        QueryEntry entry;
        entry.use = widgets.use->isChecked();
        entry.range = widgets.range && widgets.range->isChecked();
        if (auto *date = qobject_cast<const DateEdit *>(widgets.first)) {
            entry.firstDate = date->date();
            entry.first = date->text();
            if (auto *second = qobject_cast<const DateEdit *>(widgets.second)) {
                entry.secondDate = second->date();
                entry.second = second->text();
            }
        } else if (m_query.rows[i].dayList) {
            entry.first = textOf(widgets.first);
            entry.firstDate = QDate::fromString(BoundValue(qobject_cast<const QComboBox *>(widgets.first)), Qt::ISODate);
            if (widgets.second) {
                entry.second = textOf(widgets.second);
                entry.secondDate =
                    QDate::fromString(BoundValue(qobject_cast<const QComboBox *>(widgets.second)), Qt::ISODate);
            }
        } else if (m_query.rows[i].kind == QueryValueKind::Code) {
            entry.choice = qobject_cast<const QComboBox *>(widgets.first)->currentIndex();
            entry.first = textOf(widgets.first);
        } else {
            entry.first = textOf(widgets.first);
            entry.second = widgets.second ? textOf(widgets.second) : QString();
            if (auto *first = qobject_cast<const QComboBox *>(widgets.first))
                entry.firstBound = BoundValue(first);
            if (auto *second = qobject_cast<const QComboBox *>(widgets.second))
                entry.secondBound = BoundValue(second);
        }
        entries << entry;
    }
    return entries;
}

void QueryBuilder::ClearBlankCriteria(int skip) {
    for (const QueryBox &box : m_query.boxes) {
        if (box.number == skip || !isBlank(box.row, box.second))
            continue;
        QCheckBox *owner = box.second ? m_rows[box.row].range : m_rows[box.row].use;
        if (owner && owner->isChecked())
            owner->setChecked(false);
    }
}

void QueryBuilder::cmdGenerate_Click() {
    ClearBlankCriteria(0);
    QList<QueryEntry> filled = entries();
    QString resolveError;
    if (!ResolveQueryEntries(MainDatabase(), m_query, filled, &resolveError)) {
        ShowMessage(m_query.failureText.isEmpty() ? resolveError : m_query.failureText, QMessageBox::Critical,
                    QMessageBox::Ok, m_query.failureText.isEmpty() ? QString() : QStringLiteral("System Message"));
        return;
    }
    const QueryBuild build = BuildQuery(m_query, filled);
    switch (build.outcome) {
    case QueryBuild::Outcome::NoCriteria:
        ShowMessage(QStringLiteral("Please Enter Criteria For Query!"),
                    m_query.noCriteriaIsInformation ? QMessageBox::Information : QMessageBox::Warning, QMessageBox::Ok,
                    QStringLiteral("No Criteria!"));
        return;
    case QueryBuild::Outcome::Refused:
        ShowMessage(build.error, QMessageBox::Warning, QMessageBox::Ok, m_query.builderCaption);
        return;
    case QueryBuild::Outcome::Built:
        break;
    }
    sqlcmd = build.statement;
    rSearch = build.formula;
    if (m_query.testsBeforeOpening) {
        QString error;
        std::optional<bool> found;
        {
            WaitCursor wait;
            found = QueryFindsRows(MainDatabase(), build.statement, &error);
        }
        if (!found) {
            ShowMessage(m_query.failureText.isEmpty() ? error : m_query.failureText, QMessageBox::Critical,
                        QMessageBox::Ok, m_query.failureText.isEmpty() ? QString() : QStringLiteral("System Message"));
            return;
        }
        if (!*found) {
            ShowMessage(QStringLiteral("No Records satisfy your Criteria!"), QMessageBox::Warning, QMessageBox::Ok,
                        QStringLiteral("No Records Found"));
            return;
        }
    }
    // The builder goes first; its results open in the main window.
    QWidget *opener = parentWidget();
    accept();
    if (QWidget *old = WindowRegistry::instance().find(m_query.resultsName)) {
        old->close();
        if (WindowRegistry::instance().find(m_query.resultsName) == old)
            delete old;
    }
    if (QueryResults *results = openResults(opener))
        results->startUp(build.statement, build.formula);
}

QueryResults *QueryBuilder::openResults(QWidget *opener) {
    return OpenWindow<QueryResults>(m_query.resultsName, opener);
}
