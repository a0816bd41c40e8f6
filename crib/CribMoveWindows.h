#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace Ui {
class frmCheckIn;
class frmCheckOut;
class frmScrap;
class frmScrapRestore;
} // namespace Ui
class LookupList;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidgetItem;

namespace Crib {

class frmTree;

// The employee, job type and job or overhead boxes that the check-out and scrap windows share. The
// employee and the operation are picked by key; a job number is taken as typed or picked, digits
// only, so an operation named "2024" never becomes job 2024.
class JobChoice : public QObject {
    Q_OBJECT
public:
    JobChoice(QComboBox *employee, QLineEdit *employeeNumber, QComboBox *jobType, QComboBox *job,
              QLabel *jobLabel, const QString &jobCaption, bool overheadByNumber, QObject *parent);

    // Fills the employee and job-type lists, nothing chosen.
    void load();
    // Refills the job list for the job type chosen, its text emptied.
    void GetJobOverheadList();
    // The employee chosen, and the list of those to choose from.
    std::optional<qint64> employee() const;
    const LookupList *employees() const { return m_employees; }
    // The line-item type and the job or overhead number; nullopt when either is missing.
    std::optional<std::pair<qint64, qint64>> job() const;
    // Chooses by keys (a check-out's preset); what is not listed stays empty.
    void preset(qint64 employee, qint64 lineItemType, qint64 jobOrOH);

private:
    // A number typed in the number box picks the active employee it names, or says none does.
    void employeeNumberTyped();

    QComboBox *m_employeeBox;
    QLineEdit *m_employeeNumber;
    QComboBox *m_jobTypeBox;
    QComboBox *m_jobBox;
    QLabel *m_jobLabel;
    QString m_jobCaption;
    bool m_overheadByNumber;
    LookupList *m_employees;
    LookupList *m_jobTypes;
    LookupList *m_jobs;
    QString m_refusedNumber;
};

// The check-out of the explorer's selected tool in the crib to an employee for a job or an overhead
// operation.
class frmCheckOut : public QDialog {
    Q_OBJECT
public:
    explicit frmCheckOut(frmTree *explorer, QWidget *parent = nullptr);
    ~frmCheckOut() override;
    // The checks and the write; true when the tool went out (the window then closes).
    bool SaveCheckOut();

private:
    std::unique_ptr<Ui::frmCheckOut> ui;
    QPointer<frmTree> m_explorer;
    JobChoice *m_choice = nullptr;
};

// The check-in of the explorer's selected checked-out tool.
class frmCheckIn : public QDialog {
    Q_OBJECT
public:
    explicit frmCheckIn(frmTree *explorer, QWidget *parent = nullptr);
    ~frmCheckIn() override;
    void cmdOK_Click();

private:
    std::unique_ptr<Ui::frmCheckIn> ui;
    QPointer<frmTree> m_explorer;
};

// The scrap of the explorer's selected tool, in the crib or checked out.
class frmScrap : public QDialog {
    Q_OBJECT
public:
    explicit frmScrap(frmTree *explorer, QWidget *parent = nullptr);
    ~frmScrap() override;
    // Presets employee, job type and job or overhead from the tool's open check-out.
    void GetCheckedOutInfo(qint64 toolId);
    void GetJobOverheadList();
    void cmdOK_Click();

private:
    std::unique_ptr<Ui::frmScrap> ui;
    QPointer<frmTree> m_explorer;
    JobChoice *m_choice = nullptr;
    LookupList *m_reasons = nullptr;
};

// The restore of the explorer's selected scrapped tool into folders that exist.
class frmScrapRestore : public QDialog {
    Q_OBJECT
public:
    explicit frmScrapRestore(frmTree *explorer, QWidget *parent = nullptr);
    ~frmScrapRestore() override;
    // Shows the start-up message when folders are missing; call once the window is to be shown.
    void showMissing();
    // The write; empty on success, otherwise the reason.
    QString RestoreTool();
    void cmdRestore_Click();

private:
    std::unique_ptr<Ui::frmScrapRestore> ui;
    QPointer<frmTree> m_explorer;
    qint64 m_scrapId = 0;
    qint64 m_typeId = 0;
    qint64 m_locationId = 0;
    QString m_missing;
    bool m_refused = false;
};

} // namespace Crib
