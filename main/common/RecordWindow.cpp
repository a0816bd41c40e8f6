#include "RecordWindow.h"

#include "DatabaseError.h"
#include "Dialect.h"
#include "Globals.h"
#include "Grid.h"
#include "Help.h"
#include "MessageBox.h"
#include "RecordNavigator.h"
#include "SetupGuidance.h"
#include "Transaction.h"
#include "WindowCatalogue.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSqlQuery>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString kDeletedMeanwhile = QStringLiteral("This record was deleted by another user meanwhile.");

// A row's payload that marks it as filled from a stored row.
const QString kStoredLine = QStringLiteral("recordwindow.stored");

void enableAll(const QList<QWidget *> &widgets, bool enabled) {
    for (QWidget *w : widgets)
        if (w)
            w->setEnabled(enabled);
}
} // namespace

RecordWindow::RecordWindow(QWidget *parent) : QWidget(parent) {
    // Record windows open in the middle of the main window's workspace, never larger than it: what
    // does not fit scrolls inside the window.
    CentreInWorkspaceWhenFirstShown(this, true);
}

RecordWindow::~RecordWindow() = default;

void RecordWindow::setUp(const Setup &setup, const Controls &controls) {
    m_setup = setup;
    m_controls = controls;
    Controls &c = m_controls;
    if (c.navigator) {
        c.navigator->setSource(setup.table, setup.keyColumn);
        connect(c.navigator, &RecordNavigator::moved, this, [this] { showCurrent(); });
    }
    if (c.cmdNew)
        connect(c.cmdNew, &QPushButton::clicked, this, [this] { setMode(FormMode::Add); });
    if (c.cmdEdit)
        connect(c.cmdEdit, &QPushButton::clicked, this, [this] {
            if (currentKey() != 0)
                setMode(FormMode::Edit);
        });
    if (c.cmdSave)
        connect(c.cmdSave, &QPushButton::clicked, this, [this] { save(); });
    if (c.cmdDelete)
        connect(c.cmdDelete, &QPushButton::clicked, this, [this] { deleteCurrent(); });
    if (c.cmdCancel)
        connect(c.cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    if (c.cmdClose)
        connect(c.cmdClose, &QPushButton::clicked, this, [this] { close(); });
    for (QWidget *field : std::as_const(c.fields))
        watchField(field);

    // The window's keys work whichever of its controls has the focus.
    auto *previous = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    auto *next = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    auto *enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
    auto *keypadEnter = new QShortcut(QKeySequence(Qt::Key_Enter), this);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    for (QShortcut *s : {previous, next, escape, enter, keypadEnter, help})
        s->setContext(Qt::WidgetWithChildrenShortcut);
    connect(previous, &QShortcut::activated, this, [this] {
        if (m_mode == FormMode::Browse && navigator() && navigator()->isEnabled())
            navigator()->movePrevious();
    });
    connect(next, &QShortcut::activated, this, [this] {
        if (m_mode == FormMode::Browse && navigator() && navigator()->isEnabled())
            navigator()->moveNext();
    });
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_controls.cmdClose && m_controls.cmdClose->isVisible() && m_controls.cmdClose->isEnabled())
            m_controls.cmdClose->click();
    });
    connect(enter, &QShortcut::activated, this, [this] { pressDefault(); });
    connect(keypadEnter, &QShortcut::activated, this, [this] { pressDefault(); });
    connect(help, &QShortcut::activated, this, [this] { ShowHelp(ProgramFolder, helpContext()); });
    hideMoney();
    wrapInScrollArea();
}

void RecordWindow::wrapInScrollArea() {
    QLayout *own = layout();
    if (!own || m_scroll)
        return;
    // The controls keep their layout, now on a page inside the scroll area; they stay this
    // window's descendants, so everything that finds them by name still does. Moving them onto
    // the page makes their Tab order the order they were made in: the designed order is kept
    // before and laid again after.
    QList<QWidget *> tabOrder;
    for (QWidget *next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain())
        if (isAncestorOf(next))
            tabOrder.append(next);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("recordPage"));
    page->setLayout(own);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("recordScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // The focus goes to the controls, not to the frame around them.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidget(page);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

QSize RecordWindow::sizeHint() const {
    if (!m_scroll || !m_scroll->widget())
        return QWidget::sizeHint();
    return m_scroll->widget()->sizeHint().expandedTo(m_scroll->widget()->minimumSizeHint());
}

void RecordWindow::pressDefault() {
    for (QPushButton *button : {m_controls.cmdSave, m_controls.cmdClose})
        if (button && button->isDefault() && button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
}

void RecordWindow::setShowMoney(bool show) {
    m_showMoney = show;
    hideMoney();
}

void RecordWindow::hideMoney() {
    for (QWidget *w : std::as_const(m_controls.money)) {
        if (!w)
            continue;
        w->setVisible(m_showMoney);
        if (m_showMoney)
            continue;
        // Never filled: whatever a display put there goes at once.
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->clear();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            plain->clear();
        else if (auto *text = qobject_cast<QTextEdit *>(w))
            text->clear();
        else if (auto *label = qobject_cast<QLabel *>(w); label && label->property("moneyValue").toBool())
            label->clear();
    }
}

int RecordWindow::helpContext() const {
    return ForMode(m_mode, m_setup.helpAdd, m_setup.helpEdit, m_setup.helpBrowse);
}

void RecordWindow::setMode(FormMode mode, const QString &text) {
    if (mode == FormMode::Edit && m_mode == FormMode::Browse && !beginEdit())
        return;
    m_mode = mode;
    m_modeText = text.isEmpty() ? formModeText(mode) : text;
    m_dirty = false;
    applyMode();
    emit modeChanged(m_mode);
}

void RecordWindow::applyMode() {
    Controls &c = m_controls;
    const bool browse = m_mode == FormMode::Browse;
    enableAll({c.cmdNew, c.cmdEdit, c.cmdDelete}, browse);
    enableAll(c.browseOnly, browse);
    enableAll(c.editOnly, !browse);
    if (c.cmdSave) {
        c.cmdSave->setEnabled(!browse);
        c.cmdSave->setDefault(!browse);
    }
    if (c.cmdClose) {
        c.cmdClose->setVisible(browse);
        c.cmdClose->setDefault(browse);
    }
    if (c.cmdCancel)
        c.cmdCancel->setVisible(!browse);
    if (c.navigator)
        c.navigator->setEnabled(browse);
    if (c.modeLabel) {
        c.modeLabel->setText(browse                    ? QStringLiteral("BROWSE")
                             : m_mode == FormMode::Add ? QStringLiteral("ADD")
                                                       : QStringLiteral("EDIT"));
        QPalette palette = c.modeLabel->palette();
        palette.setColor(QPalette::WindowText, browse ? c.browseColour : c.editColour);
        c.modeLabel->setPalette(palette);
    }
    m_filling = true;
    switch (m_mode) {
    case FormMode::Add:
        UnlockFields();
        PrepareNewRecord();
        break;
    case FormMode::Edit:
        UnlockFields();
        break;
    default:
        LockFields();
        m_filling = false;
        showCurrent();
        break;
    }
    m_filling = false;
    applyLineLocks();
    hideMoney();
    // Another mode shows other buttons: the window is seen again from its left edge, where its
    // fields begin, not where a button of the last mode had scrolled it.
    if (m_scroll)
        m_scroll->horizontalScrollBar()->setValue(0);
}

void RecordWindow::showCurrent() {
    if (m_opening || m_mode != FormMode::Browse || !navigator() || navigator()->currentKey() == 0)
        return;
    const bool filling = m_filling;
    m_filling = true;
    ShowRecord(navigator()->record());
    m_filling = filling;
    applyLineLocks();
    hideMoney();
}

void RecordWindow::LockFields() {
    setFieldsLocked(true);
}

void RecordWindow::UnlockFields() {
    setFieldsLocked(false);
}

void RecordWindow::setFieldsLocked(bool locked) {
    for (QWidget *field : std::as_const(m_controls.fields)) {
        if (!field)
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(field)) {
            edit->setReadOnly(locked);
            edit->setEnabled(true);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
            plain->setReadOnly(locked);
        } else if (auto *text = qobject_cast<QTextEdit *>(field)) {
            text->setReadOnly(locked);
        } else {
            field->setEnabled(!locked);
        }
    }
}

void RecordWindow::focusField(QWidget *field) {
    if (!field)
        return;
    if (isVisible())
        field->setFocus(Qt::OtherFocusReason);
    else
        m_focusOnShow = field;
}

void RecordWindow::watchField(QWidget *field) {
    if (!field)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        connect(edit, &QLineEdit::textEdited, this, &RecordWindow::fieldEdited);
    else if (auto *box = qobject_cast<QComboBox *>(field)) {
        connect(box, &QComboBox::activated, this, &RecordWindow::fieldEdited);
        if (box->lineEdit())
            connect(box->lineEdit(), &QLineEdit::textEdited, this, &RecordWindow::fieldEdited);
    } else if (auto *button = qobject_cast<QAbstractButton *>(field))
        connect(button, &QAbstractButton::clicked, this, &RecordWindow::fieldEdited);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        connect(plain, &QPlainTextEdit::textChanged, this, &RecordWindow::fieldEdited);
    else if (auto *text = qobject_cast<QTextEdit *>(field))
        connect(text, &QTextEdit::textChanged, this, &RecordWindow::fieldEdited);
}

void RecordWindow::fieldEdited() {
    if (!m_filling)
        markDirty();
}

void RecordWindow::markDirty() {
    if (m_mode != FormMode::Browse)
        m_dirty = true;
}

qint64 RecordWindow::currentKey() const {
    return navigator() ? navigator()->currentKey() : 0;
}

QSqlRecord RecordWindow::currentRecord() const {
    return navigator() ? navigator()->record() : QSqlRecord();
}

bool RecordWindow::recordExists(qint64 key) const {
    // The whole table, not only the rows the navigator's condition lets through: a save that
    // takes a row out of a limited list (a job marked shipped) has not lost it.
    if (!navigator())
        return false;
    QSqlQuery query(MainDatabase());
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?")
                      .arg(SqlName(navigator()->keyColumn()), SqlName(navigator()->table())));
    query.addBindValue(key);
    return query.exec() && query.next();
}

bool RecordWindow::askNoRecords() {
    const QString text =
        QStringLiteral("There are no records in the database. Before you can use the %1 module "
                       "you must add at least one %1. Would you like to do so now?")
            .arg(m_setup.module);
    return ShowMessage(text, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
                       QStringLiteral("No Records!")) == QMessageBox::Yes;
}

bool RecordWindow::startUp() {
    if (!navigator())
        return false;
    SayEmptyLists(m_neededLists);
    if (navigator()->isEmpty() && !navigator()->moveLast()) {
        return askNoRecords() && AddFirstRecord();
    }
    // The row is shown once, by the mode's display, not also as the navigator moves onto it.
    m_opening = true;
    navigator()->moveLast();
    m_opening = false;
    setMode(FormMode::Browse);
    return true;
}

bool RecordWindow::AddFirstRecord() {
    setMode(FormMode::Add);
    return true;
}

bool RecordWindow::goToRecord(qint64 key) {
    if (m_mode != FormMode::Browse || !navigator())
        return false;
    return navigator()->moveTo(key);
}

// ----- Edits made elsewhere -----

QList<FingerprintSource> RecordWindow::fingerprintSources() const {
    if (!m_setup.fingerprint.isEmpty())
        return m_setup.fingerprint;
    return {{m_setup.table, m_setup.keyColumn, {}, {}}};
}

bool RecordWindow::beginEdit() {
    const qint64 key = currentKey();
    if (key == 0 || !navigator())
        return false;
    // The edit starts from the row as it is stored now, not as it was read when it was shown:
    // what the user then sees is what the save compares with.
    const bool read = navigator()->refresh();
    if (!read || navigator()->currentKey() != key) {
        // A read that failed (the server gone a moment) is said as it was, not as a deletion.
        const QString why = !read && !navigator()->lastError().isEmpty() ? navigator()->lastError() : kDeletedMeanwhile;
        ShowMessage(why, QMessageBox::Warning, QMessageBox::Ok, windowTitle());
        return false;
    }
    QString error;
    m_fingerprint = RecordFingerprint(MainDatabase(), key, fingerprintSources(), &error);
    if (m_fingerprint.isEmpty()) {
        ShowMessage(error.isEmpty() ? kDeletedMeanwhile : error,
                    QMessageBox::Warning, QMessageBox::Ok, windowTitle());
        return false;
    }
    return true;
}

bool RecordWindow::unchangedSinceEdit(const QSqlDatabase &db, qint64 key, bool *changed, QString *failure) {
    QString error;
    const QString now = RecordFingerprint(db, key, fingerprintSources(), &error);
    if (!error.isEmpty()) {
        *failure = error;
        return false;
    }
    // A row deleted meanwhile is the write's to refuse, in the window's own words.
    if (now == m_fingerprint || now.isEmpty())
        return true;
    *changed = true;
    return false;
}

// ----- Line grids -----

void RecordWindow::addLineGrid(const LineGrid &lines) {
    if (!lines.grid)
        return;
    m_lines.append({lines, {}});
    connect(lines.grid, &Grid::cellChanged, this, &RecordWindow::fieldEdited);
    applyLineLocks();
}

void RecordWindow::applyLineLocks() {
    const bool browse = m_mode == FormMode::Browse;
    for (const LineState &state : std::as_const(m_lines)) {
        Grid *grid = state.setup.grid;
        grid->setLocked(browse);
        if (browse || !state.setup.cellEditable)
            continue;
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int column = 0; column < grid->columnCount(); ++column)
                grid->setCellLocked(row, column, !state.setup.cellEditable(row, column));
    }
}

int RecordWindow::lineInsertPosition(const Grid *grid, bool before) {
    const int count = grid->rowCount();
    const int current = grid->currentRow();
    if (count <= 0)
        return 0;
    if (current < 0 || current >= count)
        return count;
    return before ? current : current + 1;
}

int RecordWindow::insertLines(Grid *grid, bool before, int count) {
    const int at = lineInsertPosition(grid, before);
    for (int k = 0; k < count; ++k)
        grid->insertRow(at + k);
    return at;
}

bool RecordWindow::removeLine(Grid *grid, int row, const QString &question) {
    if (m_mode == FormMode::Browse || row < 0 || row >= grid->rowCount())
        return false;
    if (ShowMessage(question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    grid->commitPending();
    if (isStoredLine(grid, row))
        for (LineState &state : m_lines)
            if (state.setup.grid == grid)
                state.removed.append(grid->rowKey(row));
    grid->removeRow(row);
    markDirty();
    return true;
}

void RecordWindow::linesLoaded(Grid *grid) {
    for (int row = 0; row < grid->rowCount(); ++row)
        grid->setRowData(row, kStoredLine, true);
    for (LineState &state : m_lines)
        if (state.setup.grid == grid)
            state.removed.clear();
}

bool RecordWindow::isStoredLine(const Grid *grid, int row) {
    return grid->rowData(row, kStoredLine).toBool();
}

QList<qint64> RecordWindow::removedLines(const Grid *grid) const {
    for (const LineState &state : m_lines)
        if (state.setup.grid == grid)
            return state.removed;
    return {};
}

bool RecordWindow::fail(const QString &reason) {
    m_failure = reason;
    return false;
}

void RecordWindow::SaveFailure(const QString &reason) {
    ShowMessage(QStringLiteral("The record was not saved; nothing was written.\n\n%1").arg(reason),
                QMessageBox::Critical, QMessageBox::Ok, windowTitle());
}

void RecordWindow::DeleteFailure(const QString &reason) {
    ShowMessage(QStringLiteral("The record was not deleted.\n\n%1").arg(reason), QMessageBox::Critical,
                QMessageBox::Ok, windowTitle());
}

bool RecordWindow::ConfirmDelete(qint64) {
    return true;
}

bool RecordWindow::save() {
    SaveFailed = false;
    if (m_mode == FormMode::Browse)
        return false;
    for (const LineState &state : std::as_const(m_lines))
        if (!state.setup.grid->commitPending()) {
            SaveFailed = true;
            return false;
        }
    if (!CheckRecord()) {
        SaveFailed = true;
        return false;
    }
    const bool adding = m_mode == FormMode::Add;
    qint64 key = adding ? 0 : currentKey();
    QSqlDatabase db = MainDatabase();
    m_failure.clear();
    bool written = false;
    bool changedElsewhere = false;
    {
        Transaction transaction(db);
        if (!transaction.isActive())
            m_failure = transaction.error();
        else if (!adding && !unchangedSinceEdit(db, key, &changedElsewhere, &m_failure)) {
            // Nothing is written over what another workstation saved meanwhile.
        } else if (WriteRecord(db, &key)) {
            if (!adding && !recordExists(key))
                m_failure = kDeletedMeanwhile;
            else if (adding && key == 0)
                m_failure = QStringLiteral("The database gave the new record no number.");
            else if (!transaction.commit())
                m_failure = transaction.error();
            else
                written = true;
        }
    }
    if (!written) {
        SaveFailed = true;
        // Said once the write lock is given back, not while a workstation waits on it.
        if (changedElsewhere)
            ShowMessage(QStringLiteral("This %1 was changed on another workstation since you began editing it. "
                                       "Cancel and edit it again to see the changes.")
                            .arg(m_setup.module.toLower()),
                        QMessageBox::Warning, QMessageBox::Ok, windowTitle());
        else if (!m_failure.isEmpty())
            SaveFailure(m_failure);
        m_failure.clear();
        return false;
    }
    // Browse on the row as it was stored; modeText reads "BROWSE" after a save.
    if (navigator() && !navigator()->moveTo(key))
        navigator()->refresh();
    setMode(FormMode::Browse, QStringLiteral("BROWSE"));
    emit recordSaved(key);
    WindowRegistry::instance().notifyLookupChanged(m_setup.table);
    return true;
}

bool RecordWindow::deleteCurrent() {
    const qint64 key = currentKey();
    if (m_mode != FormMode::Browse || key == 0)
        return false;
    bool deleted = false;
    if (ConfirmDelete(key)) {
        QSqlDatabase db = MainDatabase();
        m_failure.clear();
        {
            Transaction transaction(db);
            if (!transaction.isActive())
                m_failure = transaction.error();
            else if (!DeleteRecord(db, key)) {
                // Refused: the hook has said why, or left the reason in m_failure.
            } else if (!transaction.commit())
                m_failure = transaction.error();
            else
                deleted = true;
        }
        if (!deleted) {
            if (!m_failure.isEmpty())
                DeleteFailure(m_failure);
            m_failure.clear();
            // A refused delete leaves the row shown; nothing else is asked.
            return false;
        }
        // The next row in key order, or the one before when it was the last.
        navigator()->refresh();
        emit recordDeleted(key);
        WindowRegistry::instance().notifyLookupChanged(m_setup.table);
    }
    if (navigator()->isEmpty()) {
        navigator()->clear();
        if (!askNoRecords() || !AddFirstRecord())
            closeSoon();
    }
    return deleted;
}

bool RecordWindow::cancel() {
    if (m_mode == FormMode::Browse)
        return false;
    if (ShowMessage(QStringLiteral("Are you sure you want to cancel?"), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    if (navigator() && navigator()->isEmpty()) {
        // The first row was being added: there is nothing to browse.
        setMode(FormMode::Browse);
        AfterCancel();
        closeSoon();
        return true;
    }
    if (navigator())
        navigator()->refresh();
    setMode(FormMode::Browse);
    AfterCancel();
    return true;
}

void RecordWindow::closeSoon() {
    m_leaving = true;
    close();
}

bool RecordWindow::canLeave() {
    if (m_mode == FormMode::Browse || m_leaving)
        return true;
    // Nothing to keep leaves as the answer No does, without the question.
    const auto answer =
        NothingToSave() ? QMessageBox::No
                        : ShowMessage(QStringLiteral("Would you like to save the current record before closing?"),
                                      QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                      QStringLiteral("Save & Exit?"));
    if (answer == QMessageBox::No) {
        setMode(FormMode::Browse, QStringLiteral("BROWSE"));
        AfterCancel();
        return true;
    }
    if (answer == QMessageBox::Yes)
        return save();
    return false;
}

void RecordWindow::closeEvent(QCloseEvent *event) {
    if (canLeave())
        event->accept();
    else
        event->ignore();
}

void RecordWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_focusOnShow) {
        m_focusOnShow->setFocus(Qt::OtherFocusReason);
        m_focusOnShow = nullptr;
    }
}

void RecordWindow::offerWindowInBrowse(QPushButton *button, const QString &windowName) {
    connect(button, &QPushButton::clicked, this, [this, windowName] {
        if (mode() == FormMode::Browse)
            OpenWindow(windowName, this);
    });
    const auto offer = [this, button, windowName] {
        button->setEnabled(mode() == FormMode::Browse && WindowCatalogue::instance().isRegistered(windowName));
    };
    connect(this, &RecordWindow::modeChanged, this, offer);
    offer();
}
