#include "frmTM.h"

#include "ColumnFit.h"
#include "DateEdit.h"
#include "DateText.h"
#include "Globals.h"
#include "Grid.h"
#include "MessageBox.h"
#include "ProgressPacer.h"
#include "ReportPreview.h"
#include "RowReader.h"
#include "Statements.h"
#include "StoredDate.h"
#include "TimeRecordDelete.h"
#include "TimeRecordDialogs.h"
#include "WaitCursor.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "ui_frmTM.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProxyStyle>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QStyledItemDelegate>

#include <cmath>
#include <numeric>
#include <optional>

namespace {

const QString kModule = QStringLiteral("Time Management");
constexpr int kEmpIDRole = Qt::UserRole;
constexpr int kEmpStatusRole = Qt::UserRole + 1;

// The rows of a grid its column fitting looks at.
constexpr int kFittedRows = 100;

// Columns of the time-log grid and of the sign-in grid.
enum TimeColumn { tJob, tStatus, tOper, tVendor, tTime, tStart, tSuspend, tFinish, tParts, tScrap, tID };
enum SignColumn { sStatus, sSignIn, sSignOut, sID };

// The colours of the toggles: light green with black text when on, dark red with white text when off.
const QString kOnStyle = QStringLiteral("background-color: rgb(0, 255, 0); color: rgb(0, 0, 0);");
const QString kOffStyle = QStringLiteral("background-color: rgb(128, 0, 0); color: rgb(255, 255, 255);");
// The criteria frame's caption is dark red while nothing is shown or records are loading, black
// once they are: the frame's "waiting" property, which its style reads as it draws the caption. A
// style sheet on the frame did this before; but every control in a frame with a style sheet is
// painted through the style-sheet style, and that took a third of each repaint of the window.
class CaptionStyle : public QProxyStyle {
public:
    CaptionStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override {
        const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (control != CC_GroupBox || !box || !widget) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // Styles take a caption's colour from the option's own colour or from its palette.
        QStyleOptionGroupBox coloured = *box;
        coloured.textColor = widget->property("waiting").toBool() ? QColor(128, 0, 0) : QColor(0, 0, 0);
        coloured.palette.setColor(QPalette::WindowText, coloured.textColor);
        QProxyStyle::drawComplexControl(control, &coloured, painter, widget);
    }
};

void setCaptionWaiting(QGroupBox *frame, bool waiting) {
    if (frame->property("waiting").toBool() == waiting)
        return;
    frame->setProperty("waiting", waiting);
    frame->update();
}

// Layout measures, in twips as the window's design gives them (15 to a pixel).
constexpr double kTwipsPerPixel = 15.0;
constexpr double kTimeShares[] = {0.065, 0.065, 0.08, 0.08, 0.085, 0.18, 0.18, 0.18, 0.10, 0.10};

// The share of the time-log grid's width each column takes.
double timeShare(int column) {
    const double all = std::accumulate(std::begin(kTimeShares), std::end(kTimeShares), 0.0);
    return kTimeShares[column] / all;
}

int pixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// Draws a row's status picture, a dot centred in the cell, from the cell's value.
class StatusDotDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        // The cell's background and selection, without its text.
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        cell.text.clear();
        cell.features &= ~QStyleOptionViewItem::HasDisplay;
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        const int picture = index.data(Qt::DisplayRole).toInt();
        if (picture != frmTM::GreenDot && picture != frmTM::RedDot)
            return;
        const int side = std::min({16, option.rect.width() - 2, option.rect.height() - 2});
        if (side <= 2)
            return;
        QRect dot(0, 0, side - 2, side - 2);
        dot.moveCenter(option.rect.center());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::black);
        painter->setBrush(picture == frmTM::GreenDot ? QColor(0, 200, 0) : QColor(220, 0, 0));
        painter->drawEllipse(dot);
        painter->restore();
    }
};

QString longDate(const QDateTime &moment) {
    return LongDate(moment.date());
}

QString longTime(const QDateTime &moment) {
    return TimeText(moment.time());
}

void setToggleColour(QWidget *toggle, bool on) {
    // Setting a style sheet restyles the control even when it is the one it has.
    const QString &style = on ? kOnStyle : kOffStyle;
    if (toggle->styleSheet() != style)
        toggle->setStyleSheet(style);
}

} // namespace

frmTM::frmTM(QWidget *parent, std::function<QDate()> today)
    : QWidget(parent), ui(std::make_unique<Ui::frmTM>()), m_today(std::move(today)) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmTM"));
    auto *caption = new CaptionStyle;
    caption->setParent(this);
    ui->Frame1->setStyle(caption);
    resize(pixels(12000), pixels(7000));

    ui->sprMain->setColumns({
        {QStringLiteral("JobNo"), QStringLiteral("Job"), GridType::Integer, true},
        {QStringLiteral("StatusPicture"), QStringLiteral("Status"), GridType::Text, true},
        {QStringLiteral("OperNo"), QStringLiteral("Oper. #"), GridType::Integer, true},
        {QStringLiteral("CotrNo"), QStringLiteral("Vendor"), GridType::Integer, true},
        {QStringLiteral("AccumTime"), QStringLiteral("Oper. Time"), GridType::Hours, true},
        {QStringLiteral("StartDate"), QStringLiteral("Start Time"), GridType::DateTime, true},
        {QStringLiteral("SuspDate"), QStringLiteral("Suspend Time"), GridType::DateTime, true},
        {QStringLiteral("FinishDate"), QStringLiteral("Finish Time"), GridType::DateTime, true},
        {QStringLiteral("PartsQty"), QStringLiteral("Parts Done"), GridType::Integer, true},
        {QStringLiteral("PartsScrap"), QStringLiteral("Parts Scrap"), GridType::Integer, true},
        {QStringLiteral("ID"), QStringLiteral("ID"), GridType::Integer, true},
    });
    ui->sprMain2->setColumns({
        {QStringLiteral("StatusPicture"), QStringLiteral("Status"), GridType::Text, true},
        {QStringLiteral("Sign_In"), QStringLiteral("Sign-In Time"), GridType::DateTime, true},
        {QStringLiteral("Sign_Out"), QStringLiteral("Sign-Out Time"), GridType::DateTime, true},
        {QStringLiteral("ID"), QStringLiteral("ID"), GridType::Integer, true},
    });
    for (Grid *grid : {ui->sprMain, ui->sprMain2}) {
        grid->setLocked(true);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    ui->sprMain->setItemDelegateForColumn(tStatus, new StatusDotDelegate(ui->sprMain));
    ui->sprMain2->setItemDelegateForColumn(sStatus, new StatusDotDelegate(ui->sprMain2));
    ui->sprMain->setColumnHidden(tID, true);
    ui->sprMain2->setColumnHidden(sID, true);
    // The columns take their shares of the window, which is made wide enough for every caption and a
    // whole moment (widenForColumns); fitting them to the values need look only at the first rows
    // of a long list, not at a month of them.
    for (Grid *grid : {ui->sprMain, ui->sprMain2})
        grid->horizontalHeader()->setResizeContentsPrecision(kFittedRows);

    ui->cboType->addItems(TimeRecordTypeItems());
    ui->cboCanned->addItems(NamedSpanItems());
    // A date the boxes cannot take (unreadable, or a from date after today) stays typed for
    // correction, and the box says why.
    for (DateEdit *box : {ui->dbcDate1, ui->dbcDate2})
        connect(box, &DateEdit::refused, this, [box](TypedEdit::Problem problem) {
            ShowMessage(box->problemText(problem), QMessageBox::Warning, QMessageBox::Ok,
                        QStringLiteral("Error!"));
        });
    ui->PB->setVisible(false);

    connect(ui->chkShow, &QPushButton::toggled, this, [this] { chkShow_Click(); });
    connect(ui->chkTO, &QPushButton::toggled, this, [this] { chkTO_Click(); });
    connect(ui->cboCanned, &QComboBox::activated, this, [this] { cboCanned_Click(); });
    connect(ui->cboType, &QComboBox::activated, this, [this] { cboType_Click(); });
    connect(ui->optDisplay_0, &QRadioButton::clicked, this, [this] { optDisplay_Click(0); });
    connect(ui->optDisplay_1, &QRadioButton::clicked, this, [this] { optDisplay_Click(1); });
    connect(ui->dbcDate1, &DateEdit::dateChanged, this, [this] { dbcDate1_Change(); });
    connect(ui->dbcDate2, &DateEdit::dateChanged, this, [this] { dbcDate2_Change(); });
    connect(ui->dbcEmpNum, &QComboBox::currentIndexChanged, this, [this] { dbcEmpNum_Change(); });
    connect(ui->tab1, &QTabWidget::currentChanged, this, [this] { tab1_Click(); });
    connect(ui->cmdNew, &QPushButton::clicked, this, &frmTM::cmdNew_Click);
    connect(ui->cmdEdit, &QPushButton::clicked, this, &frmTM::cmdEdit_Click);
    connect(ui->cmdEditParts, &QPushButton::clicked, this, &frmTM::cmdEditParts_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmTM::cmdDelete_Click);
    connect(ui->cmdList, &QPushButton::clicked, this, &frmTM::cmdList_Click);
    connect(ui->cmdPrintScr, &QPushButton::clicked, this, &frmTM::cmdPrintScr_Click);
    connect(ui->cmdPrintAll, &QPushButton::clicked, this, &frmTM::cmdPrintAll_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &frmTM::cmdClose_Click);
    // A saved, added or deleted employee shows in the chooser at once.
    connect(&WindowRegistry::instance(), &WindowRegistry::lookupChanged, this, [this](const QString &table) {
        if (table.compare(QLatin1String("Employee"), Qt::CaseInsensitive) == 0)
            fillEmployees();
    });

    ui->cmdEditParts->setEnabled(false);
    ui->cmdEdit->setEnabled(false);
    ui->cmdDelete->setEnabled(false);
    ui->cmdPrintScr->setEnabled(false);
    // The time-record query builder is a window of its own; the button waits for it.
    ui->cmdList->setEnabled(WindowCatalogue::instance().isRegistered(QStringLiteral("frmTimeQuery")));
    applyToggleColours();
}

frmTM::~frmTM() = default;

QDate frmTM::today() const {
    return m_today ? m_today() : QDate::currentDate();
}

bool frmTM::startUp() {
    fillEmployees();
    if (ui->dbcEmpNum->count() == 0) {
        ShowMessage(QStringLiteral("You cannot use the Time Management module if you do not have any "
                                   "Employees in the database!"),
                    QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Error"));
        return false;
    }
    ui->cboType->setCurrentIndex(int(TimeRecordType::All));
    ui->optDisplay_1->setChecked(true);
    optDisplay_Click(1);
    ui->cboCanned->setCurrentIndex(int(NamedSpan::Today));
    ui->Frame1->setTitle(QStringLiteral("Display Criteria - No Records Loaded"));
    setCaptionWaiting(ui->Frame1, true);
    ui->sprMain->clearRows();
    ui->sprMain2->clearRows();

    // The last time record begun in the past two weeks, of anybody, suggests what to look at.
    QSqlQuery recent(MainDatabase());
    const bool found =
        RunStatement(recent,
                     QStringLiteral("SELECT EmpID, StartDate FROM TimeLog WHERE StartDate >= ? "
                                    "ORDER BY ID DESC LIMIT 1"),
                     {StoredDate(today().addDays(-14))}) &&
        recent.next();
    ui->dbcDate1->setMaximumDate(today());
    if (!found) {
        ui->dbcEmpNum->setCurrentIndex(0);
        dbcEmpNum_Change();
        return true;
    }
    const qint64 empID = recent.value(0).toLongLong();
    const QDate started = ReadStoredDate(recent.value(1));
    recent.finish();
    chooseEmployee(empID);
    ui->optDisplay_0->setChecked(true);
    optDisplay_Click(0);
    if (started.isValid())
        ui->dbcDate1->setDate(std::min(started, today()));
    ui->cboType->setCurrentIndex(int(TimeRecordType::All));
    setCaptionWaiting(ui->Frame1, false);
    return true;
}

void frmTM::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    layOutGrids();
    if (m_placed)
        return;
    m_placed = true;
    widenForColumns();
    // Opens in the middle of the main window's workspace.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        if (QMdiArea *area = frame->mdiArea()) {
            const QSize free = area->viewport()->size() - frame->size();
            frame->move(std::max(0, free.width() / 2), std::max(0, free.height() / 2));
        }
}

void frmTM::widenForColumns() {
    // The time-log grid at its shares shows every caption and a whole moment (the widest
    // values it holds) in each column; the window grows to give it that width, as far as the
    // workspace allows.
    const QFontMetrics metrics = ui->sprMain->fontMetrics();
    const int moment = metrics.horizontalAdvance(ShortDateTime(QDateTime(QDate(2026, 12, 28), QTime(18, 50, 35)))) +
                       metrics.horizontalAdvance(QLatin1Char('x')) * 2;
    int needed = 0;
    for (int c = 0; c < tID; ++c) {
        const int caption = ColumnFit::install(ui->sprMain)->neededWidth(c);
        const int value = (c == tStart || c == tSuspend || c == tFinish) ? moment : 0;
        needed = std::max(needed, static_cast<int>(std::ceil(std::max(caption, value) / timeShare(c))));
    }
    const int have = std::max(0, ui->tab1->width() - 2 * pixels(480) - ui->sprMain->columnCount());
    if (needed <= have)
        return;
    QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    int width = frame->width() + needed - have;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(frame); sub && sub->mdiArea())
        width = std::min(width, sub->mdiArea()->viewport()->width());
    frame->resize(width, frame->height());
}

void frmTM::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    layOutGrids();
}

void frmTM::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (ui->cmdEdit->isEnabled())
            ui->cmdEdit->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        ui->cmdClose->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmTM::layOutGrids() {
    // Both grids fill their width by their columns' shares; both are as wide as the tab control
    // less its margins, whichever page is on top.
    const auto widthLeft = [this](const Grid *grid) {
        return std::max(0, ui->tab1->width() - 2 * pixels(480) - grid->columnCount());
    };
    const int timeWidth = widthLeft(ui->sprMain);
    for (int c = 0; c < tID; ++c)
        ui->sprMain->setColumnWidth(c, static_cast<int>(std::lround(timeWidth * timeShare(c))));
    const int signWidth = widthLeft(ui->sprMain2);
    const int first = static_cast<int>(std::lround(signWidth * 0.10));
    const int second = static_cast<int>(std::lround(signWidth * 0.45));
    ui->sprMain2->setColumnWidth(sStatus, first);
    ui->sprMain2->setColumnWidth(sSignIn, second);
    ui->sprMain2->setColumnWidth(sSignOut, std::max(0, signWidth - first - second));
}

// ---- the employee chooser ----------------------------------------------------------------------

void frmTM::fillEmployees() {
    const qint64 chosen = chosenEmployee();
    QSqlQuery query(MainDatabase());
    QString error;
    if (!RunStatement(query,
                      QStringLiteral("SELECT LastName, FirstName, SignedIn, EmpStatus, EmpID FROM Employee "
                                     "ORDER BY LastName, FirstName, EmpID"),
                      {}, &error)) {
        ShowMessage(QStringLiteral("The employees could not be read.\n\n") + error, QMessageBox::Critical);
        return;
    }
    {
        const QSignalBlocker quiet(ui->dbcEmpNum);
        ui->dbcEmpNum->clear();
        while (query.next()) {
            const QString name = query.value(0).toString() + QStringLiteral(", ") + query.value(1).toString();
            ui->dbcEmpNum->addItem(name, query.value(4).toLongLong());
            ui->dbcEmpNum->setItemData(ui->dbcEmpNum->count() - 1, query.value(3).toString(), kEmpStatusRole);
        }
        const int again = ui->dbcEmpNum->findData(chosen, kEmpIDRole);
        ui->dbcEmpNum->setCurrentIndex(again >= 0 ? again : (ui->dbcEmpNum->count() > 0 ? 0 : -1));
    }
    // Another employee in the chooser (the chosen one is gone) loads as a pick would.
    if (chosenEmployee() != chosen)
        dbcEmpNum_Change();
}

void frmTM::chooseEmployee(qint64 empID) {
    const int index = ui->dbcEmpNum->findData(empID, kEmpIDRole);
    ui->dbcEmpNum->setCurrentIndex(index >= 0 ? index : 0);
    dbcEmpNum_Change();
}

qint64 frmTM::chosenEmployee() const {
    return ui->dbcEmpNum->currentIndex() < 0 ? 0 : ui->dbcEmpNum->currentData(kEmpIDRole).toLongLong();
}

void frmTM::dbcEmpNum_Change() {
    const qint64 empID = chosenEmployee();
    ui->txtEmpName->setText(empID > 0 ? QString::number(empID) : QString());
    if (ui->chkShow->isChecked()) {
        load();
        ui->dbcEmpNum->setFocus();
    }
}

// ---- criteria ----------------------------------------------------------------------------------

bool frmTM::hasDate(int box) const {
    const DateEdit *edit = box == 1 ? ui->dbcDate1 : ui->dbcDate2;
    return edit->date().isValid();
}

QDate frmTM::dateOf(int box) const {
    return hasDate(box) ? (box == 1 ? ui->dbcDate1 : ui->dbcDate2)->date() : QDate();
}

std::optional<TimeRecordCriteria> frmTM::criteria() const {
    TimeRecordCriteria criteria;
    criteria.empID = chosenEmployee();
    criteria.type = static_cast<TimeRecordType>(std::max(0, ui->cboType->currentIndex()));
    if (ui->optDisplay_0->isChecked()) {
        if (!hasDate(1))
            return std::nullopt;
        criteria.days = TypedSpanDays(dateOf(1), ui->chkTO->isChecked() ? dateOf(2) : QDate());
    } else {
        if (ui->cboCanned->currentIndex() < 0)
            return std::nullopt;
        criteria.days = NamedSpanDays(static_cast<NamedSpan>(ui->cboCanned->currentIndex()), today());
    }
    if (criteria.empID <= 0 || !criteria.days.isValid())
        return std::nullopt;
    return criteria;
}

void frmTM::applyToggleColours() {
    setToggleColour(ui->chkShow, ui->chkShow->isChecked());
    setToggleColour(ui->chkTO, ui->chkTO->isChecked());
    setToggleColour(ui->optDisplay_0, ui->optDisplay_0->isChecked());
    setToggleColour(ui->optDisplay_1, ui->optDisplay_1->isChecked());
}

void frmTM::showLines(int option) {
    for (QWidget *line : {ui->Line8, ui->Line5, ui->Line11})
        line->setVisible(option == 0);
    for (QWidget *line : {ui->Line6, ui->Line7, ui->Line9, ui->Line10})
        line->setVisible(option == 1);
}

void frmTM::setShowChecked(bool checked) {
    ui->chkShow->setChecked(checked);
}

void frmTM::release() {
    setShowChecked(false);
}

void frmTM::cboCanned_Click() {
    release();
}

void frmTM::cboType_Click() {
    release();
}

void frmTM::optDisplay_Click(int index) {
    release();
    if (index == 1) {
        ui->optDisplay_1->setChecked(true);
        ui->cboCanned->setEnabled(true);
        ui->dbcDate1->setEnabled(false);
        ui->dbcDate1->clearDate();
        ui->chkTO->setChecked(false);
        ui->chkTO->setEnabled(false);
    } else {
        ui->optDisplay_0->setChecked(true);
        ui->dbcDate1->setEnabled(true);
        ui->cboCanned->setCurrentIndex(-1);
        ui->cboCanned->setEnabled(false);
        ui->dbcDate1->setFocus();
    }
    showLines(index);
    applyToggleColours();
}

void frmTM::chkTO_Click() {
    ui->dbcDate2->setEnabled(ui->chkTO->isChecked());
    if (ui->chkTO->isChecked())
        ui->dbcDate2->setFocus();
    ui->dbcDate2->clearDate();
    applyToggleColours();
}

void frmTM::dbcDate1_Change() {
    release();
    ui->chkTO->setEnabled(hasDate(1));
}

void frmTM::dbcDate2_Change() {
    if (hasDate(2))
        release();
}

// ---- loading -----------------------------------------------------------------------------------

void frmTM::chkShow_Click() {
    ShowProgress(ui->PB, 0);
    if (ui->chkShow->isChecked()) {
        load();
        return;
    }
    applyToggleColours();
    m_loaded.reset();
    ui->sprMain->clearRows();
    ui->sprMain2->clearRows();
    ui->chkShow->setText(QStringLiteral("Click Here to Show Records"));
    ui->Frame1->setTitle(QStringLiteral("Display Criteria - None"));
    ui->cmdDelete->setEnabled(false);
    ui->cmdEdit->setEnabled(false);
    ui->cmdEditParts->setEnabled(false);
    ui->cmdPrintScr->setEnabled(false);
}

bool frmTM::load() {
    ShowProgress(ui->PB, 0);
    m_loading = true;
    const auto loaded = [this](bool done) {
        m_loading = false;
        ui->PB->setVisible(false);
        return done;
    };
    ShowProgress(ui->PB, 10);
    applyToggleColours();
    const bool typed = ui->optDisplay_0->isChecked();
    if (typed && !hasDate(1)) {
        showLoadProgress();
        ShowMessage(QStringLiteral("You have not supplied any dates!"), QMessageBox::Warning, QMessageBox::Ok,
                    QStringLiteral("Error!"));
        release();
        ui->dbcDate1->setFocus();
        return loaded(false);
    }
    if (!typed && ui->cboCanned->currentIndex() < 0) {
        showLoadProgress();
        ShowMessage(QStringLiteral("You have not selected any Pre-Named Ranges!"), QMessageBox::Warning,
                    QMessageBox::Ok, QStringLiteral("Error!"));
        release();
        return loaded(false);
    }
    const std::optional<TimeRecordCriteria> criteria = this->criteria();
    if (!criteria) {
        // No employee to load for: nothing is loaded.
        release();
        return loaded(false);
    }
    ShowProgress(ui->PB, 20);
    ui->Frame1->setTitle(QStringLiteral("Please Wait While Loading Records..."));
    setCaptionWaiting(ui->Frame1, true);
    WaitCursor hourglass;
    crpStringT = TimeLogSelectionFormula(*criteria);
    crpStringS = SignInSelectionFormula(*criteria);
    ShowProgress(ui->PB, 40);
    m_loaded = criteria;
    if (!loadTimeLog() || !loadSignIn()) {
        // What could not be read is not shown as found: the window goes back to showing nothing.
        hourglass.restore();
        release();
        return loaded(false);
    }
    ShowProgress(ui->PB, 65);
    ShowProgress(ui->PB, 80);
    hourglass.restore();
    setCaptionWaiting(ui->Frame1, false);
    ui->Frame1->setTitle(QStringLiteral("Display Criteria - %1 TimeLog Records and %2 Sign-In Records found "
                                        "matching criteria.")
                             .arg(ui->sprMain->rowCount())
                             .arg(ui->sprMain2->rowCount()));
    ui->chkShow->setText(QStringLiteral("&Showing Records..."));
    ShowProgress(ui->PB, 99);
    setButtonsForTab();
    return loaded(true);
}

void frmTM::showLoadProgress() {
    // A load runs without letting the window paint, so its bar can only be seen while a message
    // waits on the user; it is shown then. Shown and hidden around every load, it was never seen,
    // yet showing a widget of the criteria's layout lays the whole window out at once, and hiding it
    // again lays it out and repaints all of it: more than the load's own work.
    if (m_loading)
        ui->PB->setVisible(true);
}

bool frmTM::loadTimeLog() {
    return fillGrid(ui->sprMain, m_loaded ? std::optional(TimeLogLoadQuery(*m_loaded)) : std::nullopt,
                    &frmTM::Actives, QStringLiteral("The time records could not be read."));
}

bool frmTM::loadSignIn() {
    return fillGrid(ui->sprMain2, m_loaded ? std::optional(SignInLoadQuery(*m_loaded)) : std::nullopt,
                    &frmTM::OpenS, QStringLiteral("The sign-in periods could not be read."));
}

bool frmTM::fillGrid(Grid *grid, const std::optional<TimeRecordQuery> &text,
                     const std::function<void(GridLoadingRow &)> &colour, const QString &failure) {
    if (!text) {
        grid->clearRows();
        return true;
    }
    RowReader rows(MainDatabase());
    QString error;
    if (rows.run(text->sql, text->values, &error)) {
        grid->loadRows(rows, QString(), colour);
        if (!rows.failed())
            return true;
        error = rows.error();
    }
    grid->clearRows();
    showLoadProgress();
    ShowMessage(failure + QStringLiteral("\n\n") + error, QMessageBox::Critical);
    return false;
}

void frmTM::Actives(GridLoadingRow &row) {
    const QVariant status = row.rowData(QStringLiteral("Status"));
    const bool active =
        !status.isNull() && status.toString().trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
    row.setValue(tStatus, QString::number(active ? GreenDot : RedDot));
}

void frmTM::OpenS(GridLoadingRow &row) {
    const bool open = row.text(sSignOut).trimmed().isEmpty();
    row.setValue(sStatus, QString::number(open ? GreenDot : RedDot));
}

// ---- buttons -----------------------------------------------------------------------------------

void frmTM::setButtonsForTab() {
    if (!m_loaded)
        return;
    const bool timeLog = ui->tab1->currentIndex() == 0;
    const Grid *grid = timeLog ? ui->sprMain : ui->sprMain2;
    if (grid->rowCount() > 0) {
        ui->cmdNew->setEnabled(true);
        ui->cmdDelete->setEnabled(true);
        ui->cmdEdit->setEnabled(!timeLog);
        ui->cmdEditParts->setEnabled(timeLog);
        ui->cmdList->setEnabled(WindowCatalogue::instance().isRegistered(QStringLiteral("frmTimeQuery")));
        ui->cmdPrintScr->setEnabled(true);
        ui->cmdPrintAll->setEnabled(true);
    } else {
        ui->cmdDelete->setEnabled(false);
        ui->cmdEdit->setEnabled(false);
        ui->cmdEditParts->setEnabled(false);
        ui->cmdPrintScr->setEnabled(false);
    }
}

void frmTM::setButtonsAfterDelete() {
    const bool timeLog = ui->tab1->currentIndex() == 0;
    const Grid *grid = timeLog ? ui->sprMain : ui->sprMain2;
    if (grid->rowCount() > 0) {
        ui->cmdNew->setEnabled(true);
        ui->cmdDelete->setEnabled(true);
        ui->cmdEdit->setEnabled(!timeLog);
        ui->cmdList->setEnabled(WindowCatalogue::instance().isRegistered(QStringLiteral("frmTimeQuery")));
        ui->cmdPrintScr->setEnabled(true);
        ui->cmdPrintAll->setEnabled(true);
    } else {
        ui->cmdDelete->setEnabled(false);
        ui->cmdEdit->setEnabled(false);
        ui->cmdPrintScr->setEnabled(false);
    }
}

void frmTM::tab1_Click() {
    setButtonsForTab();
}

void frmTM::cmdNew_Click() {
    const qint64 empID = chosenEmployee();
    if (empID <= 0)
        return;
    const QString status = ui->dbcEmpNum->currentData(kEmpStatusRole).toString().trimmed();
    if (!status.isEmpty() && status.compare(QLatin1String("Active"), Qt::CaseInsensitive) != 0) {
        ShowMessage(QStringLiteral(
                        "This Employee is Suspended or Terminated! You cannot add time for This Employee."),
                    QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Error"));
        ui->dbcEmpNum->setFocus();
        return;
    }
    if (ui->tab1->currentIndex() == 0) {
        EnterTimeRecords(this, empID);
        // A hand entry may also name a sign-in period: both grids are read again.
        if (m_loaded) {
            loadTimeLog();
            loadSignIn();
            setButtonsForTab();
        }
        return;
    }
    EditSignInPeriod(this, FormMode::Add, empID, 0);
    if (m_loaded) {
        loadSignIn();
        setButtonsAfterDelete();
    }
}

void frmTM::cmdEdit_Click() {
    Grid *grid = ui->sprMain2;
    if (grid->selectedRows().isEmpty())
        return;
    const int row = grid->currentRow();
    const qint64 signID = row >= 0 ? grid->integer(row, sID) : 0;
    if (signID <= 0)
        return;
    EditSignInPeriod(this, FormMode::Edit, chosenEmployee(), signID);
    // Closing a period closes its running time records too, so both grids are read again, saved or not.
    if (m_loaded) {
        WaitCursor hourglass;
        loadSignIn();
        loadTimeLog();
        setButtonsForTab();
    }
}

void frmTM::cmdEditParts_Click() {
    Grid *grid = ui->sprMain;
    const int row = grid->currentRow();
    if (row < 0) {
        ShowMessage(QStringLiteral("A Timelog record has to be selected to edit parts qty!"),
                    QMessageBox::Warning, QMessageBox::Ok, QStringLiteral("Nothing Selected."));
        return;
    }
    if (grid->integer(row, tJob) == 0)
        return;
    const qint64 id = grid->integer(row, tID);
    if (id <= 0)
        return;
    if (EditTimeRecordParts(this, id)) {
        loadTimeLog();
    }
}

void frmTM::cmdDelete_Click() {
    if (ui->tab1->currentIndex() == 0)
        deleteTimeRecords();
    else
        deleteSignInRecords();
}

namespace {
const QString kNothingSelected = QStringLiteral("Nothing Selected To Delete!");
const QString kNothingSelectedTitle = QStringLiteral("Nothing Selected.");
const QString kConfirm = QStringLiteral("Once Deleted, data will be unrecoverable.  Continue?");
const QString kConfirmTitle = QStringLiteral("Deleting Selected");

// The keys of the selected rows, in grid order, as they stand before anything is deleted, up to the
// first row without one (*complete is then false).
QList<qint64> selectedKeys(const Grid *grid, int idColumn, bool *complete) {
    QList<qint64> keys;
    *complete = true;
    for (const int row : grid->selectedRows()) {
        const qint64 id = grid->integer(row, idColumn);
        if (grid->text(row, idColumn).trimmed().isEmpty() || id <= 0) {
            *complete = false;
            break;
        }
        keys.append(id);
    }
    return keys;
}

bool confirmDelete(const Grid *grid) {
    if (grid->selectedRows().isEmpty()) {
        ShowMessage(kNothingSelected, QMessageBox::Warning, QMessageBox::Ok, kNothingSelectedTitle);
        return false;
    }
    return ShowMessage(kConfirm, QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                       kConfirmTitle) == QMessageBox::Ok;
}
} // namespace

void frmTM::deleteTimeRecords() {
    if (!confirmDelete(ui->sprMain))
        return;
    bool complete = true;
    const QList<qint64> ids = selectedKeys(ui->sprMain, tID, &complete);
    for (const qint64 id : ids) {
        TimeRecordDeleteResult result;
        {
            WaitCursor hourglass;
            result = DeleteTimeRecord(MainDatabase(), id);
        }
        if (result.outcome == RecordDeleteOutcome::Active) {
            ShowMessage(
                QStringLiteral("Record Number %1 for Employee number %2 could not be deleted because it "
                               "is active!")
                    .arg(id)
                    .arg(result.empID),
                QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Warning!"));
        } else if (result.outcome == RecordDeleteOutcome::Failed) {
            ShowMessage(
                QStringLiteral("Record Number %1 could not be deleted; nothing of it was changed.\n\n%2")
                    .arg(id)
                    .arg(result.error),
                QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Error"));
            break;
        } else if (result.outcome == RecordDeleteOutcome::Deleted &&
                   result.cleared == ClearOperOutcome::ClearedFinished) {
            ShowMessage(ClearOperFinishedText(result.operNo), QMessageBox::Warning, QMessageBox::Ok,
                        ClearOperFinishedTitle());
        }
        // A record another workstation deleted meanwhile is passed over.
    }
    // A row without its key ends the run where it stands, as the grid can no longer be trusted.
    if (!complete)
        return;
    loadTimeLog();
    setButtonsAfterDelete();
}

void frmTM::deleteSignInRecords() {
    if (!confirmDelete(ui->sprMain2))
        return;
    bool complete = true;
    const QList<qint64> ids = selectedKeys(ui->sprMain2, sID, &complete);
    for (const qint64 id : ids) {
        SignInDeleteResult result;
        {
            WaitCursor hourglass;
            result = DeleteSignInRecord(MainDatabase(), id);
        }
        switch (result.outcome) {
        case RecordDeleteOutcome::Active:
            ShowMessage(
                QStringLiteral("You Cannot Delete Record Number %1. This record is still active!").arg(id),
                QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Warning!"));
            break;
        case RecordDeleteOutcome::Related:
            ShowMessage(
                QStringLiteral("You cannot delete Sign-In record for %1 between %2 and %3! There is a "
                               "related record in TimeLog!")
                    .arg(longDate(result.signIn), longTime(result.signIn), longTime(result.signOut)),
                QMessageBox::Warning, QMessageBox::Ok, QStringLiteral("Error"));
            break;
        case RecordDeleteOutcome::Failed:
            ShowMessage(
                QStringLiteral("Sign-In record %1 could not be deleted; nothing of it was changed.\n\n%2")
                    .arg(id)
                    .arg(result.error),
                QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Error"));
            break;
        case RecordDeleteOutcome::Deleted:
        case RecordDeleteOutcome::Missing:
            break;
        }
    }
    if (!complete)
        return;
    loadSignIn();
    setButtonsAfterDelete();
}

void frmTM::cmdList_Click() {
    OpenWindow(QStringLiteral("frmTimeQuery"), this);
}

void frmTM::cmdPrintScr_Click() {
    const bool timeLog = ui->tab1->currentIndex() == 0;
    PreviewDefaultReport(crp1, kModule, timeLog ? crpStringT : crpStringS,
                         timeLog ? QStringLiteral("Time Management - Report Shown Per TimeLog")
                                 : QStringLiteral("Time Management - Report Shown Per Sign-In/Out"));
}

void frmTM::cmdPrintAll_Click() {
    PreviewDefaultReport(crp1, kModule, QString(), QStringLiteral("Full TimeLog Report"));
}

void frmTM::cmdClose_Click() {
    close();
}
