#pragma once

#include "StopAll.h"
#include "StopAllWindow.h"

#include <QDateTime>
#include <QStringList>

namespace Barcode {

// Sign-out All: signs out every signed-in employee who is not terminated, one employee at a time, with
// their active work stopped (in-house suspended without asking for quantities, overhead finished), all
// at the moment the run began. Work begun after that moment at another terminal stays active and its
// employee signed in; the window names them at the end.
// Stands on StopAllWindow.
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
    QString endNotes() const override;

private:
    QList<EmployeeToSignOut> m_employees;
    QDateTime m_stop;           // the run's sign-out time
    QStringList m_leftSignedIn; // one line for each employee left signed in
};

} // namespace Barcode
