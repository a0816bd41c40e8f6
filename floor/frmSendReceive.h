#pragma once

#include "ContractorRules.h"
#include "ScanningWindow.h"
#include "TerminalEmployee.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Barcode {

// How an action of the window ended.
enum class ContractorOutcome {
    Done,    // written; the confirmation was shown
    Stopped, // the user or a refused supervisor scan stopped it: nothing written, nothing said
    Changed, // the rows changed at another terminal since the window read them: nothing written,
             // the user was told; the window reads the job again
    Failed,  // nothing written: the reason was shown
};

// The window's send and receive: the questions and supervisor scans first, then the time-log
// engine's write (one transaction, nobody asked while it runs), then what happened is said.
// A send: a shipped job, an operation out of sequence on a job worked in order, and a contractor
// that already returned all of this operation each need a supervisor (ContractorSendChecks). Inside
// the write it is refused as Changed when the job has meanwhile got a row sent all (nothing can be
// sent then) or, for Send All, an active operation.
ContractorOutcome SendToContractor(const QSqlDatabase &db, const ContractorSend &send,
                                   const TimeLogClock &clock = {});
// A receive of one row, or of the whole operation after a Yes to "Are you sure?".
ContractorOutcome ReceiveFromContractor(const QSqlDatabase &db, const ContractorReceive &receive,
                                        const TimeLogClock &clock = {});

// Sending a job's parts to outside contractors and recording their return: the job's information,
// a tree of its operations with the contractor rows under each contractor operation, and the four
// actions, offered by what is selected. It stays open above the command screen and closes after
// every action that was written.
// Stands on ScanningWindow.
class frmSendReceive : public ScanningWindow {
    Q_OBJECT
public:
    // The kinds of node in tvOperations (data role kindRole).
    enum NodeKind { OtherOperation = 0, ContractorOperation = 1, ContractorRowNode = 2 };
    // Data roles of the nodes: the key ("K" + JobOper.ID, "C" + TimeLog.ID) and the rest.
    static constexpr int keyRole = Qt::UserRole;
    static constexpr int kindRole = Qt::UserRole + 1;
    static constexpr int operNoRole = Qt::UserRole + 2;
    static constexpr int seqNoRole = Qt::UserRole + 3;
    static constexpr int descriptionRole = Qt::UserRole + 4;
    static constexpr int letterRole = Qt::UserRole + 5;
    static constexpr int companyRole = Qt::UserRole + 6;

    explicit frmSendReceive(QWidget *parent = nullptr);
    ~frmSendReceive() override;

    qint64 jobNo() const { return m_jobNo; }
    void setJobNo(qint64 jobNo) { m_jobNo = jobNo; }

    // Asks for the job; when one is accepted shows the window in the terminal and answers true.
    bool startUp();

    // The clock the actions write by (tests); empty: the workstation's.
    void setClock(TimeLogClock clock) { m_clock = std::move(clock); }

protected:
    void barcodeAction(const QString &command) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool ScanJob();
    // Reads the job row and the sent-all flag; false when the job is not there (*found false) or the
    // read failed (said).
    bool readJob(qint64 jobNo, bool *found);
    void LoadOperations();
    void LoadContractorRows(QTreeWidgetItem *operation, qint64 operNo);
    // Reads the job again after another terminal changed its rows.
    void reload();
    void selectFirstNode();
    void nodeChosen(QTreeWidgetItem *node);
    void disableActions();

    void cmdSendPartial_Click();
    void cmdSendAll_Click();
    void cmdRtnPartial_Click();
    void cmdRtnAll_Click();
    void cmdCancel_Click();
    void send(const QString &letter);
    void receive(bool all);
    void actionEnded(ContractorOutcome outcome);

    TerminalEmployee m_employee;
    qint64 m_signID = 0;
    qint64 m_jobNo = 0;
    bool m_shipped = false;
    bool m_orderRequired = false;
    bool OperActive = false;
    bool SentAllExists = false;
    bool m_selectingFirst = false;
    TimeLogClock m_clock;

    QLabel *lblJobPONo = nullptr;
    QLabel *lblJobCustID = nullptr;
    QLabel *lblJobPartNo = nullptr;
    QLabel *lblJobQuantity = nullptr;
    QCheckBox *chkShipped = nullptr;
    QCheckBox *chkOrderRequired = nullptr;
    QLineEdit *fpJobDateIn = nullptr;
    QLineEdit *fpJobDueDate = nullptr;
    QPlainTextEdit *txtTravelerNotes = nullptr;
    QTreeWidget *tvOperations = nullptr;
    QLineEdit *txtEnableBarcode = nullptr;
    QPushButton *cmdSendPartial = nullptr;
    QPushButton *cmdSendAll = nullptr;
    QPushButton *cmdRtnPartial = nullptr;
    QPushButton *cmdRtnAll = nullptr;
    QPushButton *cmdCancel = nullptr;
};

} // namespace Barcode
