#pragma once

#include <QString>

// Result codes of a report run. They keep the numbers of the report product the shop's
// printing windows were written against, so a failure reads the same as it always did;
// 0 is success. Only the codes this engine can produce are named here.
namespace ReportCode {
inline constexpr int Success = 0;
inline constexpr int ReportNotFound = 20504;   // no such file in the program folder
inline constexpr int InvalidFileName = 20507;  // a name with a folder or ".." in it
inline constexpr int InvalidPrinter = 20513;   // the printer could not be opened
inline constexpr int FormulaError = 20515;     // the selection formula was refused
inline constexpr int UnableToLoad = 20525;     // the file is not a valid report
inline constexpr int NoDefaultPrinter = 20526; // nothing to print on
inline constexpr int FileIoError = 20530;      // a PDF or print file could not be written
inline constexpr int DatabaseError = 20533;    // the database could not run the report
inline constexpr int ReportInUse = 20544;      // the file exists but cannot be read
inline constexpr int Cancelled = 20545;        // the user stopped printing or saving
} // namespace ReportCode

// A failure with its code and, for the log and the control's last error, what went wrong.
struct ReportError {
    int code = ReportCode::Success;
    QString detail;
};

// The message shown for a result code: its decimal digits followed by the code's text
// (": " and two blanks, then the description), or ":  Unknown Error!" for a code that has none.
QString CrystalErrorMessage(int code);

// Shows a report result code with its text (critical icon, OK, title "Report Error").
void ShowCrystalError(int code);
