#pragma once

#include "MessageRecorder.h"
#include "ScanningWindow.h"
#include "ScriptedScreens.h"
#include "TerminalEmployee.h"
#include "TerminalMain.h"
#include "TestProgramFolder.h"
#include "TimeLog.h"

#include <QDateTime>
#include <QtTest>

#include <memory>

// The shop the command screen's tests work in: a fresh database, the terminal's screens scripted,
// message boxes recorded and the terminal's clock set by the test.
class CommandShop {
public:
    CommandShop() {
        Barcode::SetTerminalScreens(&screens);
        Barcode::PartsQtyOnSetting = false;
        Barcode::ScannerEnabled = true;
        Barcode::CurrentSignInID = 0;
        Barcode::ClearEmployeeAtTerminal();
        setClock("2026-03-10 08:00:00");
    }
    ~CommandShop() {
        Barcode::ScanningWindow::SetClock({});
        Barcode::SetTerminalScreens(nullptr);
        Barcode::ClearEmployeeAtTerminal();
    }
    CommandShop(const CommandShop &) = delete;
    CommandShop &operator=(const CommandShop &) = delete;

    bool isValid() const { return folder.isValid(); }

    // The terminal's clock (the screens' and the engine's, through the screens) stands at `when`.
    void setClock(const QString &when) {
        m_now = TimeLogTimeFromText(when);
        Barcode::ScanningWindow::SetClock([this] { return m_now; });
    }
    QDateTime now() const { return m_now; }
    TimeLogClock clock() const {
        const QDateTime time = m_now;
        return [time] { return time; };
    }

    qint64 shift(const QString &earliest, const QString &latest) const {
        return folder.insert(
            QStringLiteral(
                "INSERT INTO Shifts (Description, earliestsignin, latestsignout) VALUES (?, ?, ?)"),
            {earliest + QLatin1Char('-') + latest, earliest, latest}, QStringLiteral("ID"));
    }
    void employee(qint64 empID, qint64 shiftID, const QString &position = QStringLiteral("Machinist"),
                  bool multiJobs = false, bool locate = false) const {
        folder.exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, Position, EmpStatus, "
                                   "ShiftsID, MultiJobs, locateFlag, SignedIn, OpenJobs) "
                                   "VALUES (?, 'Pat', 'Quill', ?, 'Active', ?, ?, ?, 0, 0)"),
                    {empID, position, shiftID, multiJobs ? 1 : 0, locate ? 1 : 0});
    }
    qint64 operation(qint64 operNo, const QString &description, const QString &type) const {
        folder.exec(QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType) VALUES (?, ?, ?)"),
                    {operNo, description, type});
        return operNo;
    }
    qint64 job(qint64 jobNo, qint64 quantity) const {
        folder.exec(QStringLiteral(
                        "INSERT INTO Job (JobNo, PONo, PartNo, Quantity, OneShopRate, JobShopRate, "
                        "OrderRequired, TotalHours, JobShopCost) VALUES (?, 'PO', 'Part', ?, 0, 0, 0, 0, 0)"),
                    {jobNo, quantity});
        return jobNo;
    }
    qint64 jobOper(qint64 jobNo, int seqNo, qint64 operNo, double rate, bool located = true) const {
        return folder.insert(
            QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperTime_Amount, "
                           "OperShopRate, Status, OperLocated) VALUES (?, ?, ?, 0, ?, ' ', ?)"),
            {jobNo, seqNo, operNo, rate, located ? 1 : 0}, QStringLiteral("ID"));
    }
    qint64 signIn(qint64 empID, const QString &signIn, const QString &signOut = {}) const {
        return folder.insert(
            QStringLiteral("INSERT INTO Sign_In (EmpID, Sign_In, Sign_Out) VALUES (?, ?, ?)"),
            {empID, signIn, signOut.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(signOut)},
            QStringLiteral("ID"));
    }
    // Opens an active stretch as the start-operation window would, at `when`.
    qint64 start(qint64 empID, qint64 jobNo, qint64 operNo, const QString &when) const {
        const QDateTime time = TimeLogTimeFromText(when);
        qint64 id = 0;
        const TimeLogResult result = StartTimeLogRow(folder.db(), empID, jobNo, operNo, false, QString(),
                                                     Barcode::CurrentSignInID, &id, [time] { return time; });
        if (!result.done())
            qWarning() << "start failed:" << result.error;
        return id;
    }
    // A contractor's or a hand-made row with a status of its own.
    qint64 row(qint64 empID, qint64 jobNo, qint64 operNo, const QString &status, const QString &when,
               bool partsPending = false, qint64 partsQty = 0, qint64 partsScrap = 0) const {
        return folder.insert(
            QStringLiteral("INSERT INTO TimeLog (EmpID, JobNo, OperNo, Status, StartDate, "
                           "PartsFlag, PartsQty, PartsScrap) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {empID, jobNo, operNo, status, when, partsPending ? 1 : 0, partsQty, partsScrap},
            QStringLiteral("ID"));
    }

    QVariant value(const QString &sql, const QVariantList &values = {}) const {
        return folder.scalar(sql, values);
    }
    qint64 number(const QString &sql, const QVariantList &values = {}) const {
        return qRound64(value(sql, values).toDouble());
    }
    QString text(const QString &sql, const QVariantList &values = {}) const {
        return value(sql, values).toString();
    }

    // The hold messages shown, as text only.
    QStringList held() const {
        QStringList texts;
        for (const Barcode::Shown &shown : screens.messages)
            texts.append(shown.text);
        return texts;
    }

    TestProgramFolder folder;
    Barcode::ScriptedScreens screens;
    MessageRecorder messages;

private:
    QDateTime m_now;
};
