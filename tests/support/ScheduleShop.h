#pragma once

#include "TestProgramFolder.h"

#include <QDate>
#include <QString>
#include <QVariantList>

// A small shop for the schedule tests: customer "Acme" with purchase order A-100 of two jobs.
// Job 17 runs 2025-03-03 to 03-07: Saw (2.50 h) on 03-03 08:00-10:30 AM, Mill (6.00 h) from 03-04
// 12:30 PM to 03-05 01:30 pm, the contractor's Anodize ($125.00) all day 03-06. Job 18 runs 03-05
// to 03-12 with one Deburr entry on 03-10.
struct ScheduleShop {
    explicit ScheduleShop(const TestProgramFolder &folder) : m_folder(folder) {
        acme = folder.insert(QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"), {QStringLiteral("Acme")},
                             QStringLiteral("CustID"));
        saw = operation(QStringLiteral("Saw"), QStringLiteral("I"));
        mill = operation(QStringLiteral("Mill"), QStringLiteral("I"));
        anodize = operation(QStringLiteral("Anodize"), QStringLiteral("C"));
        deburr = operation(QStringLiteral("Deburr"), QStringLiteral("I"));
        job(17, QDate(2025, 3, 3), QDate(2025, 3, 7));
        job(18, QDate(2025, 3, 5), QDate(2025, 3, 12));
        jobOper(17, 1, saw, 2.5);
        jobOper(17, 2, mill, 6.0);
        jobOper(17, 3, anodize, 125.0);
        jobOper(18, 1, deburr, 1.0);
        sawEntry = entry(17, 1, saw, QStringLiteral("2025-03-03"), QStringLiteral("08:00 AM"),
                         QStringLiteral("2025-03-03"), QStringLiteral("10:30 AM"));
        millEntry = entry(17, 2, mill, QStringLiteral("2025-03-04"), QStringLiteral("12:30 PM"),
                          QStringLiteral("2025-03-05"), QStringLiteral("01:30 pm"));
        anodizeEntry = entry(17, 3, anodize, QStringLiteral("2025-03-06"), QStringLiteral("12:00 AM"),
                             QStringLiteral("2025-03-06"), QStringLiteral("11:59:59 PM"));
        deburrEntry = entry(18, 1, deburr, QStringLiteral("2025-03-10"), QStringLiteral("09:00 AM"),
                            QStringLiteral("2025-03-10"), QStringLiteral("11:00 AM"));
    }

    qint64 operation(const QString &description, const QString &type) const {
        return m_folder.insert(QStringLiteral("INSERT INTO Operation (Description, OperType) VALUES (?, ?)"),
                               {description, type}, QStringLiteral("OperNo"));
    }
    void job(qint64 jobNo, const QDate &in, const QDate &due, const QString &po = QStringLiteral("A-100")) const {
        m_folder.exec(QStringLiteral("INSERT INTO Job (JobNo, CustID, PONo, PartNo, JobDateIn, JobDueDate) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {jobNo, acme, po, QStringLiteral("P-%1").arg(jobNo), in.toString(Qt::ISODate),
                       due.toString(Qt::ISODate)});
    }
    void jobOper(qint64 jobNo, int seqNo, qint64 operNo, double estimate) const {
        m_folder.exec(QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, EstOper, Status, OperLocated) "
                                     "VALUES (?, ?, ?, ?, 'A', 0)"),
                      {jobNo, seqNo, operNo, estimate});
    }
    qint64 entry(qint64 jobNo, int seqNo, qint64 operNo, const QString &startDate, const QString &startTime,
                 const QString &endDate, const QString &endTime, const QString &text = QString()) const {
        return m_folder.insert(
            QStringLiteral("INSERT INTO JobOperSchedule (JobNo, SeqNo, OperNo, Description, TextAlign, StartDate, "
                           "StartTime, EndDate, EndTime) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?)"),
            {jobNo, seqNo, operNo, text, startDate, startTime, endDate, endTime}, QStringLiteral("ID"));
    }
    int entryCount(qint64 jobNo) const {
        return m_folder.scalar(QStringLiteral("SELECT COUNT(*) FROM JobOperSchedule WHERE JobNo = ?"), {jobNo}).toInt();
    }
    // "ID;SeqNo;StartDate;StartTime;EndDate;EndTime" of the job's entries in SeqNo, ID order.
    QStringList entries(qint64 jobNo) const {
        QSqlQuery q = m_folder.exec(QStringLiteral("SELECT ID, SeqNo, StartDate, StartTime, EndDate, EndTime FROM "
                                                   "JobOperSchedule WHERE JobNo = ? ORDER BY SeqNo, ID"),
                                    {jobNo});
        QStringList rows;
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < 6; ++i) {
                const QVariant v = q.value(i);
                fields << (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime
                               ? v.toDate().toString(Qt::ISODate)
                               : v.toString().left(i == 2 || i == 4 ? 10 : 20));
            }
            rows << fields.join(u';');
        }
        return rows;
    }

    static int day(int month, int dayOfMonth) { return int(QDate(2025, month, dayOfMonth).toJulianDay()); }

    const TestProgramFolder &m_folder;
    qint64 acme = 0;
    qint64 saw = 0, mill = 0, anodize = 0, deburr = 0;
    qint64 sawEntry = 0, millEntry = 0, anodizeEntry = 0, deburrEntry = 0;
};
