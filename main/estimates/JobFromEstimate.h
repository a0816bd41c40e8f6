#pragma once

#include "EstimateRecord.h"
#include "Money.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// Turning an estimate into a job, without a window: the create-a-job dialog's rules (the break
// list, the quoted price for a quantity, the checks of its answers) and the write of the job.

// The price breaks the dialog offers: for each break A..E (0..4) its quantity and quoted price each.
// A break whose quantity is not above 0 is left empty (quantity 0, price 0).
struct JobBreakTable {
    std::array<double, kPriceBreakCount> quantity{};
    std::array<Money, kPriceBreakCount> quotedPrice{};
};

// The break table of an estimate as its window holds it.
JobBreakTable BreakTableOf(const EstimateRecord &estimate);

// The quantities the dialog lists: the breaks above 0, in break order (A first).
QList<double> BreakQuantities(const JobBreakTable &table);

// The number at the start of a typed text: blanks ignored, the longest leading decimal number with
// "." as the point ("1,234.5" reads 1, "12 pcs" 12); 0 when the text does not begin with a number.
double LeadingValue(const QString &text);

// The quoted price each for a quantity text: the price of the first break (from A) whose quantity
// equals the number at the start of the text; 0 when none does.
Money QuotedPriceFor(const JobBreakTable &table, const QString &quantityText);

// A typed price each ("1,234.5000", "9.25"): the amount with group separators allowed; a text that
// is no amount reads its leading number; an empty text 0.
Money PriceFromText(const QString &text);

// The largest job quantity a job row holds.
inline constexpr qint64 kMaxJobQuantity = 2147483647;

// The job quantity of a quantity text: the number at its start rounded to the nearest whole
// number, halves to even (2.5 gives 2).
qint64 JobQuantityOf(const QString &quantityText);

// The checks of the dialog's OK, in order; the first one failing answers.
enum class CreateJobCheck {
    Passed,
    QuantityNotPositive, // the number at the start of the quantity text below 1
    QuantityTooLarge,    // beyond what a job's quantity holds
    DateInMissing,
    DueDateMissing,
    PriceNegative,
    PoNoMissing,
};

struct CreateJobTyped {
    QString quantityText;
    QString dateInText; // the date fields' texts; blank when no date is set
    QString dueDateText;
    QString priceText;
    QString poNo;
};

CreateJobCheck CheckCreateJob(const CreateJobTyped &typed);
// The message, its title (empty: the program's title) and the objectName of the control that takes
// the focus; all empty for Passed.
QString CreateJobCheckMessage(CreateJobCheck check);
QString CreateJobCheckTitle(CreateJobCheck check);
QString CreateJobCheckControl(CreateJobCheck check);

// A PO number as the job takes it: trimmed and cut to 25 characters.
inline constexpr int kMaxPoNoLength = 25;
QString JobPoNo(const QString &typed);

// The answers of the create-a-job dialog.
struct CreateJobAnswers {
    qint64 quantity = 0;
    QString poNo;
    QDate dateIn;
    QDate dueDate;
    Money quotedPrice;
    bool orderRequired = false;
    QString travelerNotes;
    QString jobNotes;
    bool operNotes = false; // copy the notes of the estimate's operations
};

// Writes a job made from the estimate as its window holds it, in one write transaction: the Job
// row, one JobOper row for each operation (an in-house one with no hours logged and its hours as
// the estimate, a contractor one with its amount as both), the note of each operation that has one
// under that operation's own ID when answers.operNotes is set, one JobMiscCost row for each
// fixed-cost line, and the job's cost roll-up. Any failure rolls all of it back. The new JobNo, or
// nullopt with the reason in *error.
std::optional<qint64> CreateJobFromEstimate(const QSqlDatabase &db, const EstimateRecord &estimate,
                                            const CreateJobAnswers &answers, QString *error = nullptr);
