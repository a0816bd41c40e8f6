#pragma once

#include "ReportControl.h"

#include <QWidget>
#include <memory>

namespace Ui {
class frmCreports;
}

// Prints the two sheets the shop floor needs that belong to no module: the barcode
// commands the terminal reads and the employees' ID badges. Each print covers every
// record; the picker keeps nothing between prints.
// Stands on a plain QWidget: a print picker that writes nothing.
class frmCreports : public QWidget {
    Q_OBJECT
public:
    explicit frmCreports(QWidget *parent = nullptr);
    ~frmCreports() override;

    ReportControl crp1;

    // 0 prints the barcode commands, 1 the badges; any other index does nothing.
    void cmdPrint_Click(int index);
    void cmdDone_Click();

private:
    std::unique_ptr<Ui::frmCreports> ui;
};
