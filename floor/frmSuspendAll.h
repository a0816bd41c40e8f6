#pragma once

#include "StopAll.h"
#include "StopAllWindow.h"

namespace Barcode {

// Suspend All: stops every employee's active in-house work (suspended, the parts quantities to be asked
// for later when the shop asks for them) and overhead work (finished), each stretch at its own time.
// Sign-in periods stay open.
// Stands on StopAllWindow.
class frmSuspendAll : public StopAllWindow {
    Q_OBJECT
public:
    explicit frmSuspendAll(QWidget *parent = nullptr);

    // Asks whether to go on; on Yes runs in this window until it is closed. True when the user said Yes.
    static bool startUp(QWidget *parent = nullptr);
    // The question asked first.
    static QString question();

protected:
    QString searchingText() const override;
    QString nothingText() const override;
    QString completeText() const override;
    QString failedText(int failed, int total, const QString &why) const override;
    std::optional<int> collectItems(QString *error) override;
    TimeLogResult runItem(int index) override;

private:
    QList<ActiveStretch> m_stretches;
};

} // namespace Barcode
