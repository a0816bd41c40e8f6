#pragma once

#include "StopAll.h"
#include "StopAllWindow.h"

namespace Barcode {

// Sign-out All: signs out every signed-in employee who is not terminated, one employee at a time, with
// their active work stopped (in-house suspended without asking for quantities, overhead finished).
class frmSignoutAll : public StopAllWindow {
    Q_OBJECT
public:
    explicit frmSignoutAll(QWidget *parent = nullptr);

    static bool startUp(QWidget *parent = nullptr);
    static QString question();

protected:
    QString searchingText() const override;
    QString nothingText() const override;
    QString completeText() const override;
    QString failedText(int failed, int total, const QString &why) const override;
    std::optional<int> collectItems(QString *error) override;
    TimeLogResult runItem(int index) override;

private:
    QList<qint64> m_employees;
};

} // namespace Barcode
