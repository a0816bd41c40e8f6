#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// Writing an Employee row from what the employee window holds, for that window and its tests.
// The save never logs or puts into an error text the social security number, the identification
// number or any pay: a failure says what failed, not with which values.

// The window's entries, as typed.
struct EmployeeEntry {
    QString FirstName;
    QString LastName;
    QString Address1;
    QString Address2;
    QString Address3;
    QString City;
    QString Zip;
    QString State;   // a States code, empty for none
    QString Country; // a Country code, empty for none
    QString Phone;
    QString cssn;
    QString MaritalStatus;
    QString Notes;
    // The digits typed into the social security box, without its hyphens and empty places.
    QString SSNDigits;
    QString Position;
    QString Title;
    QString EmpStatus;
    bool MultiJobs = false;
    bool locateflag = false;
    // The work shift: the text the box shows and the Shifts ID behind it (0: none).
    QString ShiftText;
    qint64 ShiftsID = 0;
    // Dates as typed; empty for none.
    QString birthdate;
    QString HireDate;
    QString EntryDate;
    QString Terminate;
    // Exemption counts as typed.
    QString ExempState;
    QString ExempFed;
    QString ExempOther;
    // A new employee's first pay, as typed (only a window showing money has them).
    QString NewSalary;
    QString NewFrequency;
};

// Why a save is refused: the message box and where the window puts the user.
struct EmployeeRefusal {
    QString title;
    QString text;
    int tab = -1;  // the tab to show, -1 to leave the tabs as they are
    QString focus; // the control's name
};

// A line box of the employee window with the most characters it takes: the window's boxes hold
// these limits, and the save refuses a longer text (TextLengthError's words), whichever way it came.
struct EmployeeTextLimit {
    QString EmployeeEntry::*member;
    const char *control; // the box's objectName
    const char *label;
    int limit;
    int tab; // the tab that shows the box, -1 for the boxes above the tabs
};
const QList<EmployeeTextLimit> &EmployeeTextLimits();

// The texts of the refusals, in the order they are tested.
namespace EmployeeMessages {
inline const QString NameTitle = QStringLiteral("Full name required");
inline const QString Name = QStringLiteral("Both Name fields must be filled out!");
inline const QString TerminateTitle = QStringLiteral("Termination Date required");
inline const QString Terminate = QStringLiteral("A terminated employee must have a Termination Date!");
inline const QString ShiftTitle = QStringLiteral("Work Shift required");
inline const QString Shift = QStringLiteral("Work shift must be filled out!");
inline const QString SSNTitle = QStringLiteral("Erroneous S.S.N.");
inline const QString SSN = QStringLiteral("The S.S.N. field must be blank or completely filled out!");
inline const QString StateTitle = QStringLiteral("State Exemption Error");
inline const QString State = QStringLiteral("The State exemptions must be a number!");
inline const QString FederalTitle = QStringLiteral("Federal Exemption Error");
inline const QString Federal = QStringLiteral("The Federal exemptions must be a number!");
inline const QString Other = QStringLiteral("The \"Other\" exemptions must be a number!");
inline const QString DateTitle = QStringLiteral("Invalid Date");
inline const QString Date = QStringLiteral("This is not a valid date!");
inline const QString SalaryTitle = QStringLiteral("Invalid Salary");
inline const QString Salary = QStringLiteral("The New Salary must be an amount!");
} // namespace EmployeeMessages

// The frequencies a salary is paid at, as the windows offer them.
const QStringList &SalaryFrequencies();

// An exemption count as typed: what a number conversion of `locale` reads (sign, digits with
// group separators, decimal point, exponent, blanks around), rounded to a whole count, as the
// column holds whole numbers. nullopt when it is not a number; empty text is not one either.
std::optional<qint64> ParseExemptions(const QString &text, const QLocale &locale = QLocale());

// The employee save: the tests of what was typed, in their order, and the writes.
class EmployeeSave {
public:
    explicit EmployeeSave(QSqlDatabase db, QLocale locale = QLocale());

    // The first refusal, nullopt when the entry may be saved. `adding` and `showMoney` say whether
    // the new salary counts. The dates and the new salary are tested after the fields the window
    // always had, and the texts' lengths (EmployeeTextLimits) last.
    std::optional<EmployeeRefusal> check(const EmployeeEntry &entry, bool adding, bool showMoney) const;

    // The refusal of the first text longer than its box takes; nullopt when every text fits. add
    // and update test it again before they write.
    static std::optional<EmployeeRefusal> textRefusal(const EmployeeEntry &entry);

    // Inserts a new employee (QBSent 0) and, with showMoney and both a new salary and a frequency,
    // its first EmployeeSalary row dated today, all in one transaction (a savepoint of the
    // caller's when one is open). Without showMoney no pay is written. The new EmpID, or nullopt
    // and *error.
    std::optional<qint64> add(const EmployeeEntry &entry, bool showMoney, QString *error = nullptr) const;

    // Writes employee `empId` from the entry. Pay is never written here: only the salary history
    // changes it. An empty exemption box leaves its column as it is; an empty date writes Null.
    // False and *error when it fails or the employee is gone.
    bool update(qint64 empId, const EmployeeEntry &entry, QString *error = nullptr) const;

    // The social security number as stored: empty, or "123-45-6789".
    static QString storedSSN(const QString &digits);

private:
    QSqlDatabase m_db;
    QLocale m_locale;
};
