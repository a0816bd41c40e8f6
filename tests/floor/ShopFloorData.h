#pragma once

#include "ScanningWindow.h"
#include "TerminalEmployee.h"
#include "TestProgramFolder.h"

#include <QApplication>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace Barcode {

// Rows of a small shop for the terminal's job windows: employees, the operations catalogue, jobs,
// their operations and time records.
class ShopFloorData {
public:
    explicit ShopFloorData(const TestProgramFolder &folder) : m_folder(folder) {}

    void addEmployee(qint64 empID, const QString &position = QStringLiteral("Machinist"),
                     const QString &first = QStringLiteral("Pat"),
                     const QString &last = QStringLiteral("Quill")) const {
        m_folder.exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, Position, EmpStatus) "
                                     "VALUES (?, ?, ?, ?, 'Active')"),
                      {empID, first, last, position});
    }
    void addOperation(qint64 operNo, const QString &description, const QString &type,
                      const QString &department = QString()) const {
        QVariant departmentID;
        if (!department.isEmpty())
            departmentID =
                m_folder.insert(QStringLiteral("INSERT INTO OperDepartment (Department) VALUES (?)"),
                                {department}, QStringLiteral("ID"));
        m_folder.exec(QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType, OperShopRate, "
                                     "OperDepartment_ID) VALUES (?, ?, ?, 0, ?)"),
                      {operNo, description, type, departmentID});
    }
    void addJob(qint64 jobNo, qint64 quantity = 12, bool orderRequired = false, bool shipped = false) const {
        m_folder.exec(
            QStringLiteral("INSERT INTO Job (JobNo, CustID, PONo, PartNo, Quantity, JobDateIn, JobDueDate, "
                           "OrderRequired, Shipped, TravelerNotes) VALUES (?, 7, 'PO-88', 'BR-100', ?, "
                           "'2026-03-02', '2026-03-20', ?, ?, 'Break all edges')"),
            {jobNo, quantity, orderRequired ? 1 : 0, shipped ? 1 : 0});
    }
    qint64 addJobOper(qint64 jobNo, qint64 seqNo, qint64 operNo, const QString &status = QString(),
                      bool located = true, const QString &rate = QStringLiteral("48")) const {
        return m_folder.insert(
            QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, Status, OperLocated, "
                           "OperShopRate) VALUES (?, ?, ?, ?, ?, ?)"),
            {jobNo, seqNo, operNo, status.isEmpty() ? QVariant() : QVariant(status), located ? 1 : 0,
             rate.toDouble()},
            QStringLiteral("ID"));
    }
    qint64 addTimeLog(qint64 empID, qint64 jobNo, qint64 operNo, const QString &status,
                      const QString &start = QStringLiteral("2026-03-02 07:00:00")) const {
        return m_folder.insert(QStringLiteral("INSERT INTO TimeLog (EmpID, JobNo, OperNo, Status, StartDate, "
                                              "AccumTime) VALUES (?, ?, ?, ?, ?, 0)"),
                               {empID, jobNo, operNo, status, start}, QStringLiteral("ID"));
    }
    QVariant value(const QString &sql, const QVariantList &values = {}) const {
        return m_folder.scalar(sql, values);
    }

private:
    const TestProgramFolder &m_folder;
};

// Deletes the terminal windows a test left open.
inline void CloseTerminalWindows() {
    // A window deleted takes its own top-level children with it (a combo box's list), so each is
    // looked at only while it still exists.
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        windows.append(widget);
    for (const QPointer<QWidget> &widget : windows)
        if (widget && qobject_cast<ScanningWindow *>(widget.data()))
            delete widget.data();
}

// The open terminal window of that class, or null.
template <class Window> Window *OpenWindow() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

} // namespace Barcode
