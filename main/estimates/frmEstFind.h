#pragma once

#include "FindOneBox.h"

#include <memory>

namespace Ui {
class frmEstFind;
}

// The one-box dialog of the estimate window's "&Goto Est" and "G&oto Part": it asks for an
// estimate number (kind "Estimate": digits only, at most 9, typed or pasted) or a part number
// (any other kind: no vertical bar or quotes typed, at most 25 characters) and hands the text
// back.
// Stands on FindOneBox.
class frmEstFind : public FindOneBox {
    Q_OBJECT
public:
    explicit frmEstFind(QWidget *parent = nullptr);
    ~frmEstFind() override;

private:
    std::unique_ptr<Ui::frmEstFind> ui;
};
