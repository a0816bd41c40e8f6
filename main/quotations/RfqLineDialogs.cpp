#include "RfqLineDialogs.h"

#include "QuotationRules.h"

LineDialogKind RfqLineKind() {
    return {&RfqHasPartHistory,        RfqPartNumbersSql(), RfqPartDescriptionsSql(), RfqPartUnitsSql(),
            &RfqPartDescriptions,      &RfqPartUnits,       &SetCommonRfqDescription, &SetCommonRfqUnit,
            QStringLiteral("RFQItem"), &CheckRfqLine};
}

frmRFQaddItem::frmRFQaddItem(QWidget *parent) : PurchaseLineDialog(parent, RfqLineKind()) {
    setObjectName(QStringLiteral("frmRFQaddItem"));
}

bool frmRFQaddItem::startUp(qint64 vendId) {
    return runNew(vendId);
}

frmRFQEditItem::frmRFQEditItem(QWidget *parent) : PurchaseLineDialog(parent, RfqLineKind()) {
    setObjectName(QStringLiteral("frmRFQEditItem"));
}

bool frmRFQEditItem::startUp(const PurchaseLine &line, qint64 vendId) {
    return run(FormMode::Edit, line, vendId);
}
