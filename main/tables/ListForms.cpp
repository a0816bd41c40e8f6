#include "ListForms.h"

std::unique_ptr<ListDialog> MakeListDialog(ListKind kind, QWidget *parent) {
    switch (kind) {
    case ListKind::FixedCost:
        return std::make_unique<frmMIAddEdit>(parent);
    case ListKind::LineItemType:
        return std::make_unique<frmLineAddEdit>(parent);
    case ListKind::UnitOfMeasure:
        return std::make_unique<frmUMAddEdit>(parent);
    case ListKind::State:
        return std::make_unique<frmStateAddEdit>(parent);
    case ListKind::Country:
        return std::make_unique<frmCountryAddEdit>(parent);
    case ListKind::ScrapReason:
        return std::make_unique<frmScrapReasonsAddEdit>(parent);
    case ListKind::Terms:
        return std::make_unique<frmTermsAddEdit>(parent);
    case ListKind::Manufacturer:
        return std::make_unique<frmManuAddEdit>(parent);
    }
    return nullptr;
}
