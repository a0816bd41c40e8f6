#pragma once

#include <QDialog>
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

namespace Crib {

// The tool a move window works on, as the window that opens it shows it. The windows hold no other
// window: each write says what it changed once it commits, and the opener reads back how it ended.
struct ToolShown {
    std::optional<qint64> id; // the tool's key (a restore's: the Scrap row's); none: no tool
    QString description;
    QString partNumber;
    QString location;        // as the window shows it; empty where the list shows none
    bool checkedOut = false; // a scrap then starts from its open check-out
};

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

// The check-out of a tool in the crib to an employee for a job or an overhead operation (plain
// QDialog: it writes one check-out, with no add or edit of a record).
class frmCheckOut : public QDialog {
    Q_OBJECT
public:
    explicit frmCheckOut(const ToolShown &tool, QWidget *parent = nullptr);
    ~frmCheckOut() override;
    // The checks and the write; true when the tool went out (the window then closes).
    bool SaveCheckOut();
    // The write was refused (the tool went out or away at another workstation): what the opener
    // shows of it is out of date.
    bool refused() const { return m_refused; }
    // The employee the tool went out to, as the list names them.
    QString employeeName() const;

private:
    std::unique_ptr<Ui::frmCheckOut> ui;
    ToolShown m_tool;
    JobChoice *m_choice = nullptr;
    bool m_refused = false;
};

// The check-in of a checked-out tool (plain QDialog: one write confirmed).
class frmCheckIn : public QDialog {
    Q_OBJECT
public:
    explicit frmCheckIn(const ToolShown &tool, QWidget *parent = nullptr);
    ~frmCheckIn() override;
    void cmdOK_Click();
    bool refused() const { return m_refused; }

private:
    std::unique_ptr<Ui::frmCheckIn> ui;
    ToolShown m_tool;
    bool m_refused = false;
};

// The scrap of a tool, in the crib or checked out (plain QDialog: one write of a scrap row).
class frmScrap : public QDialog {
    Q_OBJECT
public:
    explicit frmScrap(const ToolShown &tool, QWidget *parent = nullptr);
    ~frmScrap() override;
    // Presets employee, job type and job or overhead from the tool's open check-out.
    void GetCheckedOutInfo(qint64 toolId);
    void GetJobOverheadList();
    void cmdOK_Click();
    bool refused() const { return m_refused; }

private:
    std::unique_ptr<Ui::frmScrap> ui;
    ToolShown m_tool;
    bool m_refused = false;
    JobChoice *m_choice = nullptr;
    LookupList *m_reasons = nullptr;
};

// The restore of a scrapped tool (tool.id: its Scrap row) into folders that exist (plain QDialog:
// its fields come from the Scrap row, not from a record it edits).
class frmScrapRestore : public QDialog {
    Q_OBJECT
public:
    explicit frmScrapRestore(const ToolShown &tool, QWidget *parent = nullptr);
    ~frmScrapRestore() override;
    // Shows the start-up message when folders are missing; call once the window is to be shown.
    void showMissing();
    // The write; empty on success, otherwise the reason.
    QString RestoreTool();
    void cmdRestore_Click();

private:
    std::unique_ptr<Ui::frmScrapRestore> ui;
    qint64 m_scrapId = 0;
    qint64 m_typeId = 0;
    qint64 m_locationId = 0;
    QString m_missing;
    bool m_refused = false;
};

} // namespace Crib
