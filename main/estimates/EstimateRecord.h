#pragma once

#include "Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// An estimate as the estimate window holds it between loading and saving: the header, its
// operations in sequence (each carrying its own note) and its fixed-cost lines. Nothing here
// touches the database (EstimateStore.h loads and saves it; EstimatePricing.h prices it).
//
// Operation notes live on their rows, in memory, until the save writes them under the IDs of
// their EstOper rows, inside the save's transaction: nothing is staged in the database while
// an estimate is added or edited, so a cancel is dropping the record, and two workstations never
// see each other's unsaved notes.
//
// A line read from the database carries its key (an operation its EstOper ID; a fixed-cost line,
// keyed by its item number, that it was stored), so a save writes it over its own row and whatever
// hangs on that row stays with it.

// One operation of the estimate. Its sequence number is its position in
// EstimateRecord::operations, counted from 1.
struct EstimateOperation {
    qint64 operNo = 0;   // Operation.OperNo
    QString description; // Operation.Description
    QString operType;    // Operation.OperType: "I" is in-house, any other type an outside contractor
    Money timeAmount;    // in-house: the estimated hours; outside contractor: the amount of money
    Money rate;          // in-house: the operation's hourly rate; stored as 0 for a contractor row
    QString note;        // the operation's note; empty when it has none
    qint64 id = 0;       // EstOper.ID of a stored operation; 0 for one not saved yet

    bool isInHouse() const { return operType.compare(QLatin1String("I"), Qt::CaseInsensitive) == 0; }
    // "Inhouse" or "Out Contr", as the operation grid shows the kind.
    QString kindText() const;
    // "hrs" for an in-house operation, else the currency symbol given.
    QString unitText(const QString &currencySymbol) const;
    bool hasNote() const { return !note.isEmpty(); }
};

// One fixed-cost line (an item of MiscItems).
struct EstimateFixedCost {
    qint64 itemNo = 0;     // MiscItems.ItemNo
    QString description;   // MiscItems.Description
    QString unitOfMeasure; // copied from the item when the line is added
    Money unitPrice;
    double quantity = 0; // may carry decimals
    Money costAmount;    // quantity x unit price once either was edited (FixedCostAmount)
    bool stored = false; // read from the estimate's EstMiscCost rows (kept there by ItemNo)
};

// One of the five price breaks A..E (index 0..4).
struct PriceBreak {
    qint64 quantity = 0; // break A's is always the estimate's quantity (computeEstimateTotals)
    double discount = 0; // percent of price A, 0 to 100 (ClampDiscount); break A's is always 0
    Money priceEach;     // the estimated price each, computed
    Money quotedPrice;   // the quoted price each, typed
    Money total;         // quantity x quoted price, computed (computeBreakTotals)
};

inline constexpr int kPriceBreakCount = 5;

struct EstimateRecord {
    qint64 estNo = 0; // 0 while the estimate is new (never saved)
    qint64 custId = 0;
    QString rfqNo; // stored as typed, not trimmed
    QString partNo;
    QString description;
    qint64 quantity = 0;
    QDate estDate;  // invalid when no date was entered
    Money shopRate; // EstShopRate
    bool oneShopRate = true;
    std::array<PriceBreak, kPriceBreakCount> breaks{};
    QString material;
    QString estNotes;      // the "Quote" note
    QString travelerNotes; // the "Traveler" note
    QString jobNotes;      // the "Job" note
    QString rfqNotes;      // the notes of the customer and RFQ number pair (RFQNotes), saved with it
    // Read for display only; the save leaves both as they are.
    qint64 assemblyEstNo = 0;
    QString poNo;

    std::vector<EstimateOperation> operations;
    std::vector<EstimateFixedCost> fixedCosts;

    bool hasOperations() const { return !operations.empty(); }
    bool hasFixedCosts() const { return !fixedCosts.empty(); }

    // Inserts an operation at list position `position` (0-based; it becomes sequence number
    // position + 1). A position outside 0..size appends. The operations behind it, with their
    // notes, move down one. Returns the position used.
    int insertOperation(int position, const EstimateOperation &operation);
    // Removes the operation at `position` with its note; the ones behind it move up one. False when
    // there is no such operation.
    bool removeOperation(int position);

    // Inserts fixed-cost lines at `position` (0-based; outside 0..size appends), in the given order.
    // Returns the position of the first.
    int insertFixedCosts(int position, const std::vector<EstimateFixedCost> &lines);
    bool removeFixedCost(int position);

    // The operation numbers, as decimal texts in list order, that the operation picker leaves out.
    QStringList operationNumbers() const;
    // The item numbers, as decimal texts in list order, that the item picker leaves out.
    QStringList itemNumbers() const;

    // Sets the rate of every contractor row to 0, as it is stored.
    void clearContractorRates();
    // Makes every line a new one, for a copy that becomes another estimate: no operation keeps an
    // EstOper ID and no fixed-cost line counts as stored.
    void forgetLineKeys();
};

// A fixed-cost line's amount: quantity x unit price, rounded to a ten-thousandth; nullopt when the
// product is beyond Money's range.
std::optional<Money> FixedCostAmount(Money unitPrice, double quantity);

// The checks a save runs first, in this order; the first one failing refuses the save.
enum class EstimateCheck {
    Passed,
    RfqNoMissing,  // RFQ number blank after trimming
    PartNoMissing, // part number blank after trimming
    QuantityNotAbove0,
    CustomerMissing, // custId 0
    EstDateMissing,  // no valid date
    NoOperations,
    // A text longer than its box takes (kEstimate...Length), however it came in.
    RfqNoTooLong,
    PartNoTooLong,
    DescriptionTooLong,
};

// The most characters of the estimate's typed texts, as its boxes take them; the find box of
// "G&oto Part" takes the part number's.
inline constexpr int kEstimateRfqNoLength = 25;
inline constexpr int kEstimatePartNoLength = 25;
inline constexpr int kEstimateDescriptionLength = 50;

EstimateCheck CheckEstimate(const EstimateRecord &estimate);
// The message of a refusal ("Please enter Rfq No.", ...); empty for Passed.
QString EstimateCheckMessage(EstimateCheck check);
// The objectName of the estimate window's control that takes the focus after a refusal
// ("txtRfqno", "txtPartno", "txtQuantity", "dbcCustomer", "txtEstDate", "sprOper"); empty for Passed.
QString EstimateCheckControl(EstimateCheck check);
