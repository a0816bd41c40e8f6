#include "frmContractors.h"

#include "DatabaseError.h"
#include "TerminalMain.h"
#include "TerminalUtils.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Barcode {

frmContractors::frmContractors(QWidget *parent) : ScanningWindow(parent) {
    setObjectName(QStringLiteral("frmContractors"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Contractors"));

    auto *frame = new QGroupBox(QStringLiteral("Select Contractor"), this);
    frame->setObjectName(QStringLiteral("fraContractors"));
    lstContractors = new QTreeWidget(frame);
    lstContractors->setObjectName(QStringLiteral("lstContractors"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(lstContractors);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    resize(320, 300);

    connect(cmdOK, &QPushButton::clicked, this, &frmContractors::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmContractors::cmdCancel_Click);
    connect(lstContractors, &QTreeWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
}

frmContractors::~frmContractors() {
    if (m_loop)
        m_loop->quit();
}

bool frmContractors::startUp(qint64 *contractor) {
    m_chosen = 0;
    if (!LoadContractors())
        return false;
    centreOnTerminal();
    SetTabStops(this, !ScannerEnabled);
    show();
    raise();
    activateWindow();
    lstContractors->setFocus();
    QPointer<frmContractors> alive(this);
    QEventLoop loop;
    m_loop = &loop;
    if (isVisible())
        loop.exec();
    if (!alive)
        return false;
    m_loop = nullptr;
    if (contractor && m_chosen)
        *contractor = m_chosen;
    return m_chosen != 0;
}

bool frmContractors::LoadContractors() {
    InitListView(lstContractors);
    lstContractors->clear();
    lstContractors->setColumnCount(1);
    lstContractors->setHeaderLabels({QStringLiteral("Contractors")});
    lstContractors->header()->resizeSection(0, int(lstContractors->width() * 0.9));
    QSqlQuery q(TerminalDatabase());
    q.setForwardOnly(true);
    if (!q.exec(
            QStringLiteral("SELECT VendID, Company FROM Vendor WHERE Cotr <> 0 ORDER BY Company, VendID"))) {
        BeepMessage(DatabaseErrorText(q.lastError(), TerminalDatabase()), 10);
        return false;
    }
    const QIcon picture = style()->standardIcon(QStyle::SP_DirHomeIcon);
    while (q.next()) {
        auto *item = new QTreeWidgetItem(lstContractors, {q.value(1).toString()});
        item->setIcon(0, picture);
        item->setData(0, Qt::UserRole, QStringLiteral("C%1").arg(q.value(0).toLongLong()));
    }
    if (lstContractors->topLevelItemCount() == 0) {
        BeepMessage(QStringLiteral("No Contractors Defined in Vendor Module!"), 3);
        return false;
    }
    cmdOK->setEnabled(true);
    return true;
}

void frmContractors::cmdOK_Click() {
    const QList<QTreeWidgetItem *> selected = lstContractors->selectedItems();
    if (selected.isEmpty())
        return;
    m_chosen = selected.constFirst()->data(0, Qt::UserRole).toString().mid(1).toLongLong();
    close();
}

void frmContractors::cmdCancel_Click() {
    m_chosen = 0;
    close();
}

void frmContractors::barcodeAction(const QString &command) {
    if (command == QLatin1String("Sendtoselect"))
        pressForCommand(cmdOK);
    else if (command == QLatin1String("Sendtocancel"))
        pressForCommand(cmdCancel);
}

void frmContractors::cancelWindow() {
    cmdCancel_Click();
}

void frmContractors::closeEvent(QCloseEvent *event) {
    ScanningWindow::closeEvent(event);
    setIdleTimerEnabled(false);
    if (m_loop)
        m_loop->quit();
}

void frmContractors::keyPressEvent(QKeyEvent *event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && cmdOK->isEnabled()) {
        cmdOK->click();
        return;
    }
    ScanningWindow::keyPressEvent(event);
}

void frmContractors::centreOnTerminal() {
    // The window of the send/receive window: the main window when it is shown inside it.
    QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = over ? over->geometry() : QRect();
    if (area.isValid())
        move(area.center() - rect().center());
}

} // namespace Barcode
