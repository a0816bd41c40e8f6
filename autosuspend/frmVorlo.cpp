#include "frmVorlo.h"

#include "ColumnFit.h"
#include "DateText.h"
#include "MessageBox.h"
#include "ProgressPacer.h"
#include "Statements.h"
#include "TimeOfDay.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QSqlQuery>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTreeWidget>
#include <QWindowStateChangeEvent>

namespace {

// Positions and sizes are laid out in twips, 15 to a pixel.
constexpr int px(int twips) {
    return twips / 15;
}

constexpr int kClientWidth = px(8025);
constexpr int kCollapsedHeight = px(4155);
constexpr int kExpandedHeight = px(6450);
constexpr int kDetailsWidth = px(7695);
constexpr int kDetailsHeight = px(2175);
constexpr int kTickMilliseconds = 10000;

const QString kDetailsClosed = QStringLiteral("&Details  >>");
const QString kDetailsOpen = QStringLiteral("<<  &Details");

void initListView(QTreeWidget *list) {
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformRowHeights(true);
    list->setFrameShape(QFrame::Box);
    list->setSortingEnabled(false);
    list->clear();
}

} // namespace

frmVorlo::frmVorlo(const QSqlDatabase &db, bool partsQtyOn, QWidget *parent)
    : QMainWindow(parent), m_db(db), m_partsQtyOn(partsQtyOn) {
    setObjectName(QStringLiteral("frmVorlo"));
    auto *central = new QWidget(this);
    setCentralWidget(central);

    QMenu *mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    QAction *mnuExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));

    const auto place = [central](QWidget *widget, const char *name, int left, int top, int width,
                                 int height) {
        widget->setParent(central);
        widget->setObjectName(QLatin1String(name));
        widget->setGeometry(px(left), px(top), px(width), px(height));
    };
    Label2 = new QLabel(QStringLiteral("Schedule:"));
    place(Label2, "Label2", 120, 0, 975, 255);
    lvShiftsTimer = new QTreeWidget;
    place(lvShiftsTimer, "lvShiftsTimer", 120, 240, 5775, 2415);
    picPartsQtyOn = new QWidget;
    place(picPartsQtyOn, "picPartsQtyOn", 6000, 120, 1935, 1575);
    lblPartsQtyOn =
        new QLabel(QStringLiteral("Automated sign-out and suspend will result in Parts Completed and "
                                  "Parts Scrapped being set to zero."),
                   picPartsQtyOn);
    lblPartsQtyOn->setObjectName(QStringLiteral("lblPartsQtyOn"));
    lblPartsQtyOn->setWordWrap(true);
    lblPartsQtyOn->setGeometry(0, 0, px(1935), px(1575));
    lblPartsQtyOn->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    cmdExit = new QPushButton(QStringLiteral("E&xit"));
    place(cmdExit, "cmdExit", 6480, 1800, 1335, 375);
    cmdDetails = new QPushButton(kDetailsClosed);
    place(cmdDetails, "cmdDetails", 6480, 2280, 1335, 375);
    Check1 = new QCheckBox(QStringLiteral("Run in System Tray"));
    place(Check1, "Check1", 4200, 2700, 1695, 255);
    // Its caption in this platform's font may need more room than the layout gives: it grows to the
    // left, keeping its right edge by the timetable's.
    if (Check1->sizeHint().width() > Check1->width()) {
        const int right = Check1->geometry().right();
        Check1->setGeometry(right + 1 - Check1->sizeHint().width(), Check1->y(), Check1->sizeHint().width(),
                            Check1->height());
    }
    lblPbar = new QLabel;
    place(lblPbar, "lblPbar", 240, 2760, 4575, 375);
    Pbar = new QProgressBar;
    place(Pbar, "Pbar", 120, 3000, 7695, 375);
    lvProcess = new QTreeWidget;
    place(lvProcess, "lvProcess", 120, 3480, 7695, 2175);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);
    connect(cmdDetails, &QPushButton::clicked, this, &frmVorlo::cmdDetails_Click);
    connect(Check1, &QCheckBox::clicked, this, &frmVorlo::Check1_Click);
    connect(Timer1, &QTimer::timeout, this, &frmVorlo::RunShiftTimers);

    m_runner = std::make_unique<ShiftPassRunner>(m_db, &m_timetable, m_partsQtyOn);
    m_runner->setLogClock([this] { return now(); });
    m_runner->setLog([this](const ProcessLine &line) {
        AddProcessRow(line.process, line.employee, ShortDateTime(line.time),
                      line.jobNo, line.operation, line.shift);
        QApplication::processEvents();
    });
    m_runner->setProgress([this](int done, int total) {
        Pbar->setMaximum(qMax(total, 1));
        ShowProgress(Pbar, done);
        Pbar->setVisible(total > 0);
    });
    m_runner->setStatus([this](const QString &text) { lblPbar->setText(text); });
    m_runner->setRowStarting([this](int row) {
        if (QTreeWidgetItem *item = lvShiftsTimer->topLevelItem(row)) {
            lvShiftsTimer->setCurrentItem(item);
            lvShiftsTimer->scrollToItem(item);
        }
    });
}

frmVorlo::~frmVorlo() {
    hideIcon();
}

QDateTime frmVorlo::now() const {
    return m_clock ? m_clock() : LocalClockNow();
}

bool frmVorlo::Startup() {
    m_loading = true;
    setWindowTitle(QStringLiteral("Tavex - Vorlo Version ") + QCoreApplication::applicationVersion());
    resize(kClientWidth, kCollapsedHeight);
    m_startWidth = kClientWidth;
    setMinimumSize(kClientWidth, kCollapsedHeight);
    Timer1->stop();
    SetupLists();
    if (!LoadShiftTimers()) {
        m_loading = false;
        return false;
    }
    picPartsQtyOn->setVisible(m_partsQtyOn);
    lblPbar->setText(QString());
    Pbar->setMinimum(0);
    Pbar->hide();
    lvProcess->hide();
    Timer1->start(kTickMilliseconds);
    lblPbar->setText(kWaitingStatus);
    m_loading = false;

    QSqlQuery settings(m_db);
    const bool inTray = settings.exec(QStringLiteral("SELECT Vorlo FROM SystemSettings")) &&
                        settings.next() && settings.value(0).toInt() != 0;
    Check1->setChecked(inTray);
    // Without a notification area the window would vanish: it shows instead.
    if (inTray && QSystemTrayIcon::isSystemTrayAvailable()) {
        showIcon();
    } else {
        show();
        keepOnScreen(true);
    }
    RunShiftTimers();
    return true;
}

void frmVorlo::SetupLists() {
    initListView(lvShiftsTimer);
    lvShiftsTimer->setColumnCount(0);
    initListView(lvProcess);
    const QStringList headers = {QStringLiteral("Process"),   QStringLiteral("Employee"),
                                 QStringLiteral("Time"),      QStringLiteral("Job No."),
                                 QStringLiteral("Operation"), QStringLiteral("Work Shift")};
    lvProcess->setColumnCount(int(headers.size()));
    lvProcess->setHeaderLabels(headers);
    const double shares[] = {0.1, 0.25, 0.2, 0.1, 0.2, 0.2};
    for (int i = 0; i < int(headers.size()); ++i)
        lvProcess->setColumnWidth(i, int(shares[i] * kDetailsWidth));
    // What happened and when must read whole: the columns widen to their lines.
    ColumnFit::install(lvProcess);
    ColumnFit::install(lvShiftsTimer);
}

void frmVorlo::keepOnScreen(bool corner) {
    const QScreen *place = screen();
    if (!place)
        return;
    const QRect area = place->availableGeometry();
    const QRect frame = frameGeometry();
    // A tray program first sits at the bottom right, by the notification area; afterwards it
    // only moves as far as it must to stay whole on the screen (the details make it taller).
    QPoint topLeft = corner ? QPoint(area.right() - frame.width() + 1, area.bottom() - frame.height() + 1)
                            : frame.topLeft();
    topLeft.setX(qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() - frame.width() + 1)));
    topLeft.setY(qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() - frame.height() + 1)));
    if (topLeft != frame.topLeft())
        move(topLeft);
}

bool frmVorlo::LoadShiftTimers() {
    QString error;
    if (!m_timetable.load(m_db, &error)) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    if (m_timetable.isEmpty()) {
        ShowMessage(QStringLiteral("You have not defined any Suspend and Signout Times in the Shifts Table!"),
                    QMessageBox::Warning, QMessageBox::Ok, windowTitle());
        return false;
    }
    lvShiftsTimer->clear();
    lvShiftsTimer->setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Process"),
                                    QStringLiteral("Work Shift"), QStringLiteral("Status")});
    lvShiftsTimer->hide();
    for (const ShiftTimerRow &row : m_timetable.rows()) {
        auto *item = new QTreeWidgetItem(lvShiftsTimer, {AmPmText(row.runTime), row.runType, row.shift, {}});
        item->setData(0, Qt::UserRole, row.id);
        item->setData(1, Qt::UserRole, row.shiftID);
    }
    for (int i = 0; i < lvShiftsTimer->columnCount(); ++i)
        lvShiftsTimer->resizeColumnToContents(i);
    lvShiftsTimer->show();
    return true;
}

void frmVorlo::EnableTimerAndExit(bool enabled) {
    if (enabled)
        Timer1->start(kTickMilliseconds);
    else
        Timer1->stop();
    cmdExit->setEnabled(enabled);
}

void frmVorlo::RunShiftTimers() {
    if (isBusy())
        return;
    EnableTimerAndExit(false);
    m_runner->run(now());
    EnableTimerAndExit(true);
    // Another workstation runs the timetable now: no more passes here, but the program stays, with
    // its window saying so, until the user ends it.
    if (m_runner->isStopped())
        Timer1->stop();
    showTimetableMarks();
}

void frmVorlo::showTimetableMarks() {
    const QDateTime at = now();
    for (int i = 0; i < lvShiftsTimer->topLevelItemCount(); ++i)
        lvShiftsTimer->topLevelItem(i)->setText(3, m_timetable.isDone(i, at) ? QStringLiteral("Done")
                                                                             : QString());
}

void frmVorlo::AddProcessRow(const QString &process, const QString &employee, const QString &time,
                             const QString &jobNo, const QString &operation, const QString &shift) {
    if (lvProcess->topLevelItemCount() >= kDetailsMost) {
        for (int i = 0; i < kDetailsDropped; ++i)
            delete lvProcess->takeTopLevelItem(0);
    }
    new QTreeWidgetItem(lvProcess, {process, employee, time, jobNo, operation, shift});
}

void frmVorlo::cmdDetails_Click() {
    if (isMinimized() || isMaximized())
        showNormal();
    m_detailsShown = !m_detailsShown;
    cmdDetails->setText(m_detailsShown ? kDetailsOpen : kDetailsClosed);
    setMinimumHeight(m_detailsShown ? kExpandedHeight : kCollapsedHeight);
    resize(width(), m_detailsShown ? kExpandedHeight : kCollapsedHeight);
    lvProcess->setVisible(m_detailsShown);
    layoutDetails();
    keepOnScreen(false);
}

void frmVorlo::Check1_Click() {
    // A refusal in the statement's preparing is told too, not what the driver says of the value it
    // then cannot bind.
    QString error;
    if (!RunStatement(m_db, QStringLiteral("UPDATE SystemSettings SET Vorlo = ?"),
                      {Check1->isChecked() ? 1 : 0}, &error))
        lblPbar->setText(QStringLiteral("Error: ") + error);
}

void frmVorlo::layoutDetails() {
    if (!m_detailsShown || m_loading)
        return;
    const int extraWidth = qMax(0, width() - m_startWidth);
    const int extraHeight = qMax(0, height() - kExpandedHeight);
    lvProcess->resize(kDetailsWidth + extraWidth, kDetailsHeight + extraHeight);
}

void frmVorlo::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    layoutDetails();
}

void frmVorlo::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || m_loading)
        return;
    // Minimised, the window goes into the notification area when there is one.
    if (isMinimized() && QSystemTrayIcon::isSystemTrayAvailable()) {
        QTimer::singleShot(0, this, [this] {
            hide();
            showIcon();
        });
    }
}

void frmVorlo::showIcon() {
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(windowIcon(), this);
        m_icon->setToolTip(QStringLiteral("Vorlo"));
        connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick)
                restoreFromTray();
        });
    }
    m_icon->show();
}

void frmVorlo::hideIcon() {
    if (m_icon)
        m_icon->hide();
}

void frmVorlo::restoreFromTray() {
    showNormal();
    raise();
    activateWindow();
    hideIcon();
}

void frmVorlo::closeEvent(QCloseEvent *event) {
    // A pass under way is never cut short.
    if (isBusy()) {
        event->ignore();
        return;
    }
    if (!m_confirmedExit &&
        ShowMessage(QStringLiteral("Are you sure you want to exit this application?"), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No, windowTitle()) != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    m_confirmedExit = true;
    Timer1->stop();
    hideIcon();
    event->accept();
    emit exited();
}
