#include "EstimateRecord.h"

#include "CleanText.h"

QString EstimateOperation::kindText() const {
    return isInHouse() ? QStringLiteral("Inhouse") : QStringLiteral("Out Contr");
}

QString EstimateOperation::unitText(const QString &currencySymbol) const {
    return isInHouse() ? QStringLiteral("hrs") : currencySymbol;
}

int EstimateRecord::insertOperation(int position, const EstimateOperation &operation) {
    const int size = int(operations.size());
    if (position < 0 || position > size)
        position = size;
    operations.insert(operations.begin() + position, operation);
    return position;
}

bool EstimateRecord::removeOperation(int position) {
    if (position < 0 || position >= int(operations.size()))
        return false;
    operations.erase(operations.begin() + position);
    return true;
}

int EstimateRecord::insertFixedCosts(int position, const std::vector<EstimateFixedCost> &lines) {
    const int size = int(fixedCosts.size());
    if (position < 0 || position > size)
        position = size;
    fixedCosts.insert(fixedCosts.begin() + position, lines.begin(), lines.end());
    return position;
}

bool EstimateRecord::removeFixedCost(int position) {
    if (position < 0 || position >= int(fixedCosts.size()))
        return false;
    fixedCosts.erase(fixedCosts.begin() + position);
    return true;
}

QStringList EstimateRecord::operationNumbers() const {
    QStringList numbers;
    for (const EstimateOperation &operation : operations)
        numbers << QString::number(operation.operNo);
    return numbers;
}

QStringList EstimateRecord::itemNumbers() const {
    QStringList numbers;
    for (const EstimateFixedCost &line : fixedCosts)
        numbers << QString::number(line.itemNo);
    return numbers;
}

void EstimateRecord::clearContractorRates() {
    for (EstimateOperation &operation : operations)
        if (!operation.isInHouse())
            operation.rate = Money();
}

void EstimateRecord::forgetLineKeys() {
    for (EstimateOperation &operation : operations)
        operation.id = 0;
    for (EstimateFixedCost &line : fixedCosts)
        line.stored = false;
}

std::optional<Money> FixedCostAmount(Money unitPrice, double quantity) {
    return unitPrice.tryMultiply(quantity);
}

EstimateCheck CheckEstimate(const EstimateRecord &estimate) {
    if (estimate.rfqNo.trimmed().isEmpty())
        return EstimateCheck::RfqNoMissing;
    if (estimate.partNo.trimmed().isEmpty())
        return EstimateCheck::PartNoMissing;
    if (estimate.quantity <= 0)
        return EstimateCheck::QuantityNotAbove0;
    if (estimate.custId == 0)
        return EstimateCheck::CustomerMissing;
    if (!estimate.estDate.isValid())
        return EstimateCheck::EstDateMissing;
    if (!estimate.hasOperations())
        return EstimateCheck::NoOperations;
    if (estimate.rfqNo.size() > kEstimateRfqNoLength)
        return EstimateCheck::RfqNoTooLong;
    if (estimate.partNo.size() > kEstimatePartNoLength)
        return EstimateCheck::PartNoTooLong;
    if (estimate.description.size() > kEstimateDescriptionLength)
        return EstimateCheck::DescriptionTooLong;
    return EstimateCheck::Passed;
}

QString EstimateCheckMessage(EstimateCheck check) {
    switch (check) {
    case EstimateCheck::Passed:
        return {};
    case EstimateCheck::RfqNoMissing:
        return QStringLiteral("Please enter Rfq No.");
    case EstimateCheck::PartNoMissing:
        return QStringLiteral("Please enter Part No.");
    case EstimateCheck::QuantityNotAbove0:
        return QStringLiteral("Please enter a Quantity greater than 0");
    case EstimateCheck::CustomerMissing:
        return QStringLiteral("Please select a Customer");
    case EstimateCheck::EstDateMissing:
        return QStringLiteral("Please enter Estimate Date!");
    case EstimateCheck::NoOperations:
        return QStringLiteral("Please enter at least one operation");
    case EstimateCheck::RfqNoTooLong:
        return TextTooLongMessage(QStringLiteral("RFQ Number"), kEstimateRfqNoLength);
    case EstimateCheck::PartNoTooLong:
        return TextTooLongMessage(QStringLiteral("Part Number"), kEstimatePartNoLength);
    case EstimateCheck::DescriptionTooLong:
        return TextTooLongMessage(QStringLiteral("Part Description"), kEstimateDescriptionLength);
    }
    return {};
}

QString EstimateCheckControl(EstimateCheck check) {
    switch (check) {
    case EstimateCheck::Passed:
        return {};
    case EstimateCheck::RfqNoMissing:
        return QStringLiteral("txtRfqno");
    case EstimateCheck::PartNoMissing:
        return QStringLiteral("txtPartno");
    case EstimateCheck::QuantityNotAbove0:
        return QStringLiteral("txtQuantity");
    case EstimateCheck::CustomerMissing:
        return QStringLiteral("dbcCustomer");
    case EstimateCheck::EstDateMissing:
        return QStringLiteral("txtEstDate");
    case EstimateCheck::NoOperations:
        return QStringLiteral("sprOper");
    case EstimateCheck::RfqNoTooLong:
        return QStringLiteral("txtRfqno");
    case EstimateCheck::PartNoTooLong:
        return QStringLiteral("txtPartno");
    case EstimateCheck::DescriptionTooLong:
        return QStringLiteral("txtDescription");
    }
    return {};
}
