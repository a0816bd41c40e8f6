#pragma once

#include <QString>

// Short codes stored in the shared database. Every program reads them the same way, so they are
// spelled once, here. The database compares text without regard to case; the values below are
// the spelling the programs write.

// Status of a TimeLog row.
namespace TimeStatus {
inline constexpr const char *Active = "A";
inline constexpr const char *Suspended = "D";
inline constexpr const char *Finished = "F";
// Entered by hand in the office: a fixed number of hours on a date, without clock times.
inline constexpr const char *Manual = "0";
// Outside-contractor rows (the contractor is in CotrNo).
inline constexpr const char *SentPartialReceivedNone = "U";
inline constexpr const char *SentPartialReceivedPartial = "V";
inline constexpr const char *SentPartialReceivedAll = "W";
inline constexpr const char *SentAllReceivedNone = "X";
inline constexpr const char *SentAllReceivedPartial = "Y";
inline constexpr const char *SentAllReceivedAll = "Z";
} // namespace TimeStatus

// Status of a JobOper row.
namespace JobOperStatus {
inline constexpr const char *Active = "A";
inline constexpr const char *Rework = "R";
inline constexpr const char *Suspended = "D";
inline constexpr const char *Finished = "F";
} // namespace JobOperStatus

// OperType of an Operation row.
namespace OperType {
inline constexpr const char *InHouse = "I";
inline constexpr const char *Overhead = "O";
inline constexpr const char *Contractor = "C";
} // namespace OperType

// Type of an ItemIssue row; IssueTo holds a JobNo, a CustID or an overhead OperNo accordingly.
namespace IssueType {
inline constexpr const char *Job = "Job";
inline constexpr const char *Sales = "Sales";
inline constexpr const char *Overhead = "Overhead";
} // namespace IssueType

// Type of an ItemReStock row.
namespace RestockType {
inline constexpr const char *Manual = "Manual";
inline constexpr const char *PO = "PO";
inline constexpr const char *Job = "Job";
} // namespace RestockType

// Type of a History row: which of Job, Est, RFQ and PO is filled.
namespace HistoryType {
inline constexpr const char *Job = "job";
inline constexpr const char *Estimate = "est";
inline constexpr const char *RFQ = "rfq";
inline constexpr const char *PO = "po";
} // namespace HistoryType

// The built-in LineItemType codes, which can be neither edited nor deleted.
namespace LineItemCode {
inline constexpr const char *Overhead = "Overhead";
inline constexpr const char *Estimate = "Estimate";
inline constexpr const char *Job = "Job";
inline constexpr const char *Stock = "Stock";
} // namespace LineItemCode

// runtype of a ShiftsTimer row; readers compare without regard to case.
namespace ShiftRunType {
inline constexpr const char *Suspend = "Suspend";
inline constexpr const char *Signout = "Signout";
} // namespace ShiftRunType

// EmpStatus of an Employee row (and the rows of the EmpStatus table).
namespace EmployeeStatus {
inline constexpr const char *Active = "Active";
inline constexpr const char *Suspended = "Suspended";
inline constexpr const char *Terminated = "Terminated";
} // namespace EmployeeStatus

// Position of an Employee row that marks a supervisor.
namespace EmployeePosition {
inline constexpr const char *Supervisor = "Supervisor";
} // namespace EmployeePosition

// Rights codes of SecurityObjects. A menu right is MenuPrefix followed by the menu item's name.
namespace SecurityCode {
inline constexpr const char *MenuPrefix = "mnu";
inline constexpr const char *ShowDollar = "ShowDollar";
inline constexpr const char *ShowDollarName = "Show Currency Fields";
} // namespace SecurityCode

// Module of a Reports row.
namespace ReportModule {
inline constexpr const char *Customer = "Customer";
inline constexpr const char *Vendor = "Vendor";
inline constexpr const char *Employee = "Employee";
inline constexpr const char *Estimates = "Estimates";
inline constexpr const char *Jobs = "Jobs";
inline constexpr const char *Schedule = "Schedule";
inline constexpr const char *TimeManagement = "Time Management";
inline constexpr const char *PO = "PO";
inline constexpr const char *RFQ = "RFQ";
inline constexpr const char *SpareParts = "Spare Parts";
inline constexpr const char *Inventory = "Inventory";
inline constexpr const char *InventoryIssue = "Inventory Issue";
inline constexpr const char *InventoryStock = "Inventory Stock";
inline constexpr const char *ToolsType = "Tools Type";
inline constexpr const char *ToolsLoc = "Tools Loc";
inline constexpr const char *ToolsCheckedOut = "Tools CheckedOut";
inline constexpr const char *ToolsScrapped = "Tools Scrapped";
inline constexpr const char *JunkTools = "Junk Tools";
} // namespace ReportModule

// File names of the two job traveler reports of the Jobs module.
namespace ReportFile {
inline constexpr const char *JobTraveler = "Job_Traveler.rpt";
inline constexpr const char *JobTravelerNotes = "Job_Traveler_Notes.rpt";
} // namespace ReportFile

// How the terminal shows an outside-contractor time status; empty for every other status.
inline QString contractorStatusText(QStringView status) {
    if (status.size() != 1)
        return {};
    switch (status.front().toUpper().unicode()) {
    case 'U':
        return QStringLiteral("Sent Partial and Received None");
    case 'V':
        return QStringLiteral("Sent Partial and Received Partial");
    case 'W':
        return QStringLiteral("Sent Partial and Received All");
    case 'X':
        return QStringLiteral("Sent All and Received None");
    case 'Y':
        return QStringLiteral("Sent All and Received Partial");
    case 'Z':
        return QStringLiteral("Sent All and Received All");
    default:
        return {};
    }
}

// True for the four line item types that carry meaning elsewhere and so may not be changed.
inline bool isBuiltInLineItem(const QString &code) {
    for (const char *builtIn :
         {LineItemCode::Overhead, LineItemCode::Estimate, LineItemCode::Job, LineItemCode::Stock}) {
        if (code.compare(QLatin1StringView(builtIn), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
