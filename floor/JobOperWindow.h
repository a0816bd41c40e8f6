#pragma once

#include "JobOperations.h"
#include "ScanningWindow.h"
#include "TerminalEmployee.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QList>
#include <QPointer>
#include <QPushButton>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace Barcode {

// The clock the terminal's windows stamp their writes with: ScanningWindow's (tests set it).
TimeLogClock TerminalClock();

// What every window that starts work asks first: an employee who already has an active operation,
// may not do several (MultiJobs) and is no supervisor needs a supervisor's badge to go on.
bool AllowAnotherOperation(const TerminalEmployee &employee, bool hasActiveRows);

// The job's header: "Job Information" with the PO, customer, part, quantity, dates, the sequence
// flag and the traveler notes, for reading only (none of its fields takes the focus).
class JobInfoFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit JobInfoFrame(QWidget *parent = nullptr);
    void showJob(const TerminalJob &job);
    bool orderRequired() const;

private:
    QLabel *m_poNo;
    QLabel *m_custID;
    QLabel *m_partNo;
    QLabel *m_quantity;
    QLineEdit *m_dateIn;
    QLineEdit *m_dueDate;
    QCheckBox *m_orderRequired;
    QPlainTextEdit *m_notes;
};

// How a window's job scan refuses.
struct JobScanRules {
    QStringList sentAllStatuses; // a time-log row of the job with one of these refuses the job
    QString sentAllMessage;
    // A scan that is not a number asks again without a word (start); otherwise it names job 0, which
    // does not exist.
    bool textAsksAgain = false;
};

// Asks for a job number by scan until an existing job is scanned ("You have entered an Invalid Job
// No!" and again otherwise). nullopt when the prompt is cancelled or times out, the tray program
// runs, the job has a time-log row of the refusing statuses (the rules' message) or the database
// fails (its reason).
std::optional<TerminalJob> ScanTerminalJob(const JobScanRules &rules);
// The same checks for a job number already known.
std::optional<TerminalJob> CheckTerminalJob(qint64 jobNo, const JobScanRules &rules);

// What the terminal's windows of work share: the employee copied when the window opens, one list
// `lvwOperations` whose rows carry a key, a picture and a tag, a row of buttons, a default button
// pressed by Enter (a focused button takes Enter itself), and the hidden input `txtEnableBarcode`
// that holds the focus while the scanner is on.
// Stands on ScanningWindow.
class OperationWindow : public ScanningWindow {
    Q_OBJECT
public:
    // The data of a list row: its key (JobOper.ID, or the operation number for overhead), its
    // picture's key and its tag (the job operation's status, or whether it may be started).
    enum ItemRole { KeyRole = Qt::UserRole + 1, ImageRole, TagRole };
    static QString ImageOf(const QTreeWidgetItem *item);

    QPushButton *defaultButton() const { return m_default; }
    const TerminalEmployee &employee() const { return m_employee; }

protected:
    explicit OperationWindow(QWidget *parent = nullptr);

    QTreeWidget *list() const { return m_list; }
    QTreeWidgetItem *selectedItem() const;
    // The list's columns as fractions of its width (kept when the list is resized).
    void setColumns(const QStringList &names, const QList<double> &fractions);
    void setColumnFraction(int column, double fraction);
    void setImage(QTreeWidgetItem *item, const QString &key);
    // Selects the first row (when none is) and handles it as a click.
    void selectFirstItem();
    // The list takes the focus and its first row is selected.
    void focusList();

    QPushButton *addButton(QBoxLayout *layout, const QString &name, const QString &caption);
    void setDefaultButton(QPushButton *button);

    // Tab stops off while the scanner is on, and the hidden input takes the focus then.
    void setUpScannerInput();

    // A row was clicked or became the current one.
    virtual void itemClicked(QTreeWidgetItem * /*item*/) {}
    virtual void itemDoubleClicked(QTreeWidgetItem * /*item*/) {}
    // The list took or lost the focus.
    virtual void listFocusChanged(bool /*focused*/) {}

    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyColumnWidths();

    TerminalEmployee m_employee;
    QTreeWidget *m_list = nullptr;
    QLineEdit *m_barcodeInput = nullptr;
    QPointer<QPushButton> m_default;
    QList<double> m_fractions;
};

// A window of work on one job's operations: the job header above the list, the buttons below.
// Stands on OperationWindow, a ScanningWindow.
class JobOperWindow : public OperationWindow {
    Q_OBJECT
public:
    qint64 jobNo() const { return m_job.jobNo; }
    const TerminalJob &job() const { return m_job; }
    // The JobOper row a list row stands for; null for none.
    const JobOperRow *rowOf(const QTreeWidgetItem *item) const;
    const JobOperRow *selectedRow() const;

protected:
    // captionWords: what the caption says after the employee's name, " -  Start Operation for Job ".
    JobOperWindow(const QString &captionWords, QWidget *parent = nullptr);

    // Scans (jobNo 0) or checks the job and shows it in the header and the caption.
    bool openJob(qint64 jobNo, const JobScanRules &rules);
    // Reads the job's operations; false, after saying why, when there are none or the read failed.
    bool readRows();
    // The last readRows failed on the database (rather than finding no operations).
    bool readFailed() const { return m_readFailed; }
    const QList<JobOperRow> &rows() const { return m_rows; }
    void clearList();
    QTreeWidgetItem *addRow(const JobOperRow &row, const QString &text, const QString &image,
                            const QStringList &columns);
    // Fills the list again (loadListItems) and selects the same row when it is still there.
    void reloadList();
    // Writes on the row the located state its picture offers (a locked row becomes located, a green
    // one locked), not the negation of whatever another terminal set meanwhile, and shows it. A row
    // an employee has started on meanwhile is said and the list read again. True when written.
    bool locateRow(QTreeWidgetItem *item, const JobOperRow &row, const QString &image);
    // What a write on a row of the list came to: true when done; a row an employee has started on
    // meanwhile is said and the list read again; a failure says why.
    bool wroteRow(const TimeLogResult &result);
    virtual bool loadListItems() = 0;

    JobInfoFrame *jobInfo() const { return m_jobInfo; }
    QHBoxLayout *buttonRow() const { return m_buttons; }

private:
    QString m_captionWords;
    TerminalJob m_job;
    QList<JobOperRow> m_rows;
    bool m_readFailed = false;
    JobInfoFrame *m_jobInfo;
    QHBoxLayout *m_buttons;
};

} // namespace Barcode
