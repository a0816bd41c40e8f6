#include "ReportCodes.h"

#include "MessageBox.h"

#include <QHash>

namespace {
const QHash<int, QString> &codeTexts() {
    static const QHash<int, QString> texts{
        {20500,
         QStringLiteral(
             ":  Not Enough Memory For Operation or Not Enough Memory To Get Selection Formula or Cannot Get "
             "Selection Formula. There is not enough memory available to complete the call.")},
        {20501, QStringLiteral(":  Invalid Job Number.  Internal error.")},
        {20502, QStringLiteral(":  Invalid Text Handle or Parent Window Cannot Be An MDI Form or Invalid "
                               "Parent Window Handle.  You have specified an invalid window handle, or you "
                               "have specified an MDI form as the parent of a print window.")},
        {20503, QStringLiteral(":  Buffer Too Small For String.  Internal error.")},
        {20504, QStringLiteral(":  Report Not Found.  You have specified a report that does not exist.")},
        {20505,
         QStringLiteral(
             ":  No Print Destination Specified or Invalid Print Destination.  The Destination property must "
             "be 0, 1, or 2. You have specified a print destination other than one of these values.")},
        {20506, QStringLiteral(":  Invalid File Number.  You have tried to set an Nth file name and the file "
                               "number you specified is out of the existing range: 0<= fileN < N files.")},
        {20507, QStringLiteral(":  Invalid File Name.  There is an error in the file name you specified.")},
        {20508, QStringLiteral(":  Invalid Field Number.  Internal error.")},
        {20509, QStringLiteral(":  Invalid Field Name.  You specified an invalid database field for a sort "
                               "field. The program can't add the sort field name you specified.")},
        {20510, QStringLiteral(
                    ":  Invalid Formula Name.  The formula name you specified is invalid or nonexistent.")},
        {20511, QStringLiteral(":  Invalid Sort Direction.  A sort field must be preceded by a + or  to "
                               "indicate a valid sort direction.")},
        {20512, QStringLiteral(":  Print Engine Not Open.  Internal error.")},
        {20513,
         QStringLiteral(":  Invalid Printer  The printer driver for the printer you specified is missing.")},
        {20514,
         QStringLiteral(":  Print File Exists.  The name you have specified for the print file already "
                        "exists. You must delete the file and print again or specify a different file.")},
        {20515, QStringLiteral(":  Error In Formula.  There is a formula error in the replacement formula "
                               "text. Review the formula syntax and retry.")},
        {20517, QStringLiteral(":  Print Engine Already In Use.  Internal error.")},
        {20520,
         QStringLiteral(":  Print Job Already Started.  You are trying to start a print job that has already "
                        "been started. This can happen if the user starts a print job and then tries to "
                        "start printing again before the previous printing has finished.")},
        {20521, QStringLiteral(":  Invalid Summary Field.  The summary field specified as a group sort field "
                               "is invalid or nonexistent.")},
        {20522, QStringLiteral(":  Not Enough System Resources.  There are not enough system resources "
                               "to process the function.")},
        {20524, QStringLiteral(":  Print Job Busy.  You tried to initiate printing while another report is "
                               "already printing.")},
        {20525,
         QStringLiteral(
             ":  Unable To Load Report.  There is something wrong with the report you are trying to open.")},
        {20526, QStringLiteral(":  No Default Printer.  You haven't specified a default printer. Specify a "
                               "default printer in the printer settings of your desktop.")},
        {20527, QStringLiteral(":  SQL Server Error.  There is a problem connecting with the SQL server.")},
        {20529, QStringLiteral(":  Disk Full.  When printing to file or when sorting, the program requires "
                               "more room than is available on the disk. ")},
        {20530, QStringLiteral(":  File I/O Error.  In trying to print to file, the program is encountering "
                               "another file problem other than disk full.")},
        {20531, QStringLiteral(":  Incorrect Password.  You have specified an incorrect password.")},
        {20532, QStringLiteral(":  Missing Database Library.  The database library is damaged.")},
        {20533,
         QStringLiteral(":  Unable To Open Database File.  Something is wrong with the database you have "
                        "specified. You may need to verify using the Database|Verify Database command.")},
        {20534, QStringLiteral(":  Error Detected By Database Library.  The database library is damaged.")},
        {20535, QStringLiteral(":  Unable To Connect:Incorrect Session Parameters.  You have attempted to "
                               "log on using incomplete or incorrect session parameters.")},
        {20536, QStringLiteral(":  Unable To Connect:Incorrect Log On Parameters.  You have attempted to log "
                               "on using incomplete or incorrect log on parameters.")},
        {20537, QStringLiteral(":  Unable To Connect:Incorrect Table Location.  The table you have specified "
                               "cannot be found.")},
        {20538, QStringLiteral(":  Parameter Has Invalid Structure Size.  Internal error.")},
        {20539, QStringLiteral(":  Invalid Print Date  You have specified an Invalid date using the "
                               "PrintYear, PrintMonth, and PrintDay properties.")},
        {20540,
         QStringLiteral(":  Missing or Out-of-date Export Library  The library required by your export call "
                        "is either missing or out-of-date.")},
        {20541, QStringLiteral(":  Error in Export Library  An export library has reported an error.")},
        {20542, QStringLiteral(":  Already at the First Page  Youre using the previous page button control "
                               "in the Preview window when youre already at the first page of the report.")},
        {20543, QStringLiteral(":  Already at the Last Page  Youre using the next page button control in the "
                               "Preview window when youre already at the last page of the report.")},
        {20544, QStringLiteral(":  Report Open by Another User - Access to the report file is denied. "
                               "Another program or user may be using it.")},
        {20545, QStringLiteral(":  User Has Cancelled Operation - The user has Clicked the Cancel button in "
                               "a dialog box during the session.")},
        {20546, QStringLiteral(":  OLE 2.0 Not Available - The program cant open the report (which includes "
                               "an OLE 2.0 object) because OLE 2.0 cannot be loaded.")},
        {20547, QStringLiteral(":  Invalid Crosstab Group - You have specified an invalid row or column "
                               "field in your crosstab report.")},
        {20548, QStringLiteral(":  Crosstab is Missing a Summarized Field - You are trying to run a crosstab "
                               "report without specifying a summarized field.")},
        {20550, QStringLiteral(":  Invalid Page Number  You have specified a page number that does not exist "
                               "in the current report.")},
        {20552, QStringLiteral(":  No Stored Procedure in the Report - The current report does not use a "
                               "table based on a stored procedure.")},
        {20553,
         QStringLiteral(
             ":  Invalid Parameter - The parameter you have specified does not exist in the stored "
             "procedure, or the value you have specified for a parameter is invalid for that parameter.")},
        {20554,
         QStringLiteral(
             ":  Graph Does Not Exist  The graph number you have indicated for the section does not exist.")},
        {20555, QStringLiteral(":  Graph Type is Invalid  The type of graph you have specified with the "
                               "GraphType property is invalid.")},
        {20557, QStringLiteral(
                    ":  Graph col Value Cannot be Changed  If the report is not a crosstab, the col value of "
                    "the GraphData property cannot be different than the graphs current value.")},
    };
    return texts;
}
} // namespace

QString CrystalErrorMessage(int code) {
    return QString::number(code) + codeTexts().value(code, QStringLiteral(":  Unknown Error!"));
}

void ShowCrystalError(int code) {
    ShowMessage(CrystalErrorMessage(code), QMessageBox::Critical, QMessageBox::Ok,
                QStringLiteral("Report Error"));
}
