#include "HoldMsg.h"

#include "ScanningWindow.h"
#include "ui_HoldMsg.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QScreen>

namespace Barcode {

namespace {
constexpr int kTickMs = 1000;
constexpr int kWidthWithoutMainWindow = 640;
} // namespace

HoldMsg::HoldMsg(QWidget *mainWindow)
    // Over the terminal it stays with the terminal (a tool window rides above its own window only),
    // never over other programs; alone it has nothing to ride on and keeps on top.
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint |
                              (mainWindow ? Qt::WindowFlags() : Qt::WindowStaysOnTopHint)),
      ui(std::make_unique<Ui::HoldMsg>()), m_mainWindow(mainWindow) {
    ui->setupUi(this);
    // A message must never take the keys meant for the scan entry behind it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 192));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(kTickMs);
    connect(&Timer1, &QTimer::timeout, this, &HoldMsg::timerTick);
}

HoldMsg::~HoldMsg() = default;

void HoldMsg::TimerInterval(int seconds) {
    m_seconds = seconds;
}

void HoldMsg::Msg(const QString &text) {
    m_msg = text;
}

void HoldMsg::placeOverMainWindow() {
    // Across the top of the main window's client area: the menus and the toolbar stay in reach.
    QRect over;
    auto *main = qobject_cast<QMainWindow *>(m_mainWindow.data());
    if (main && main->isVisible() && main->centralWidget()) {
        const QWidget *client = main->centralWidget();
        over = QRect(client->mapToGlobal(QPoint(0, 0)), client->size());
    } else if (m_mainWindow && m_mainWindow->isVisible()) {
        over = m_mainWindow->geometry();
    } else if (const QScreen *place = screen()) {
        over = place->availableGeometry();
        over.setWidth(std::min(over.width(), kWidthWithoutMainWindow));
    }
    setFixedWidth(over.width());
    const int height = heightForWidth(over.width());
    setFixedHeight(height > 0 ? height : sizeHint().height());
    move(over.topLeft());
}

void HoldMsg::showMessage() {
    ui->Label1->setText(m_msg);
    placeOverMainWindow();
    m_shownAt = ScanningWindow::Now();
    Timer1.start();
    show();
    raise();
}

void HoldMsg::timerTick() {
    if (m_shownAt.secsTo(ScanningWindow::Now()) >= m_seconds) {
        Timer1.stop();
        close();
    }
}

void HoldMsg::keyPressEvent(QKeyEvent *event) {
    event->accept();
    Timer1.stop();
    close();
}

} // namespace Barcode
