#pragma once

#include "Money.h"
#include "TestProgramFolder.h"
#include "TimeLog.h"

#include <QDateTime>
#include <QVariant>
#include <QtTest>

// A small shop for the tests of the time-record corrections: job 1 (quantity 4, costed at its one
// shop rate of 50.00) with in-house operation 10 (own rate 40.00), employee 7, and the period P of
// 2024-03-04 still open: R1 worked 07:00:00 to 07:45:00 (0.75 h rolled up), R2 active from
// 07:45:00. Figures are read back as the tests compare them.
class TimeRecordShop {
public:
    static constexpr qint64 kJob = 1;
    static constexpr qint64 kOper = 10;
    static constexpr qint64 kEmp = 7;

    explicit TimeRecordShop(const TestProgramFolder &folder) : m_folder(folder) {}

    static QDateTime at(const char *text) {
        return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

    void operation(qint64 operNo, const QString &type, double rate = 0) const {
        m_folder.exec(QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType, OperShopRate) "
                                     "VALUES (?, ?, ?, ?)"),
                      {operNo, QStringLiteral("Operation %1").arg(operNo), type, rate});
    }
    void job(qint64 jobNo, qint64 quantity, bool oneShopRate, double jobShopRate,
             bool orderRequired = false) const {
        m_folder.exec(
            QStringLiteral(
                "INSERT INTO Job (JobNo, PONo, PartNo, Quantity, OneShopRate, JobShopRate, "
                "OrderRequired, TotalHours, JobShopCost) VALUES (?, 'PO', 'Part', ?, ?, ?, ?, 0, 0)"),
            {jobNo, quantity, oneShopRate ? 1 : 0, jobShopRate, orderRequired ? 1 : 0});
    }
    qint64 jobOper(qint64 jobNo, int seqNo, qint64 operNo, double rate) const {
        return m_folder.insert(QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperTime_Amount, "
                                              "OperShopRate, Status) VALUES (?, ?, ?, 0, ?, ' ')"),
                               {jobNo, seqNo, operNo, rate}, QStringLiteral("ID"));
    }
    void employee(qint64 empID, const QString &status = QStringLiteral("Active"),
                  bool signedIn = false) const {
        m_folder.exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus, OpenJobs, "
                                     "SignedIn) VALUES (?, 'Ann', 'Smith', ?, 0, ?)"),
                      {empID, status, signedIn ? 1 : 0});
    }
    qint64 period(qint64 empID, const QString &signIn, const QString &signOut = {}) const {
        return m_folder.insert(
            QStringLiteral("INSERT INTO Sign_In (EmpID, Sign_In, Sign_Out) VALUES (?, ?, ?)"),
            {empID, signIn, signOut.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(signOut)},
            QStringLiteral("ID"));
    }
    // A stored record as the floor leaves it, with no roll-up.
    qint64 record(qint64 empID, qint64 jobNo, qint64 operNo, const QString &status, qint64 signID,
                  const QString &start, const QString &susp = {}, const QString &finish = {},
                  const QVariant &supervID = {}) const {
        const auto text = [](const QString &value) {
            return value.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value);
        };
        return m_folder.insert(
            QStringLiteral("INSERT INTO TimeLog (EmpID, JobNo, OperNo, Status, SignID, StartDate, SuspDate, "
                           "FinishDate, SupervID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {empID, jobNo, operNo, status, signID, text(start), text(susp), text(finish),
             supervID.isValid() ? supervID : QVariant(QMetaType(QMetaType::LongLong))},
            QStringLiteral("ID"));
    }

    // The shop of the class comment; P, R1 and R2 in the members.
    void build() {
        job(kJob, 4, true, 50.00);
        operation(kOper, QStringLiteral("I"), 40.00);
        jobOperID = jobOper(kJob, 1, kOper, 40.00);
        employee(kEmp, QStringLiteral("Active"), true);
        p = period(kEmp, QStringLiteral("2024-03-04 07:00:00"));
        r1 = start("2024-03-04 07:00:00");
        QDateTime stop = at("2024-03-04 07:45:00");
        QVERIFY(SuspendTimeLogRow(m_folder.db(), r1, 0, 0, false, &stop).done());
        r2 = start("2024-03-04 07:45:00");
    }
    qint64 start(const char *when) const {
        qint64 id = 0;
        const QDateTime time = at(when);
        const TimeLogResult result =
            StartTimeLogRow(m_folder.db(), kEmp, kJob, kOper, false, {}, p, &id, [time] { return time; });
        if (!result.done())
            qWarning() << result.error;
        return id;
    }

    QVariant value(const QString &sql, const QVariantList &values = {}) const {
        return m_folder.scalar(sql, values);
    }
    // Hours as whole hundredths, so they compare exactly.
    qint64 hundredths(const QString &sql, const QVariantList &values) const {
        return qRound64(value(sql, values).toDouble() * 100);
    }
    qint64 operHours() const {
        return hundredths(QStringLiteral("SELECT OperTime_Amount FROM JobOper WHERE ID = ?"), {jobOperID});
    }
    qint64 totalHours() const {
        return hundredths(QStringLiteral("SELECT TotalHours FROM Job WHERE JobNo = ?"), {kJob});
    }
    QString shopCost() const {
        return Money::fromSql(value(QStringLiteral("SELECT JobShopCost FROM Job WHERE JobNo = ?"), {kJob}))
            .toString(4);
    }
    qint64 recordHours(qint64 id) const {
        return hundredths(QStringLiteral("SELECT AccumTime FROM TimeLog WHERE ID = ?"), {id});
    }
    QString recordStatus(qint64 id) const {
        return value(QStringLiteral("SELECT Status FROM TimeLog WHERE ID = ?"), {id}).toString();
    }
    QString operStatus() const {
        return value(QStringLiteral("SELECT Status FROM JobOper WHERE ID = ?"), {jobOperID}).toString();
    }
    qint64 openJobs() const {
        return value(QStringLiteral("SELECT OpenJobs FROM Employee WHERE EmpID = ?"), {kEmp}).toLongLong();
    }
    qint64 signedIn() const {
        return value(QStringLiteral("SELECT SignedIn FROM Employee WHERE EmpID = ?"), {kEmp}).toLongLong();
    }
    qint64 count(const QString &table) const {
        return value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }

    qint64 jobOperID = 0;
    qint64 p = 0;
    qint64 r1 = 0;
    qint64 r2 = 0;

private:
    const TestProgramFolder &m_folder;
};
