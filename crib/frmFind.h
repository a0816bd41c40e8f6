#pragma once

#include "CribRules.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace Ui {
class frmFind;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace Crib {

class clsTools;
class mdiMain;

// The find window beside the explorer (plain QWidget: a search, no record): searches the crib for a
// text in the view mode it was given and asks for a found row to be shown (Go To: goToFound, which
// the explorer answers by opening the row's folder by its key and selecting the row by its whole
// key). It holds no explorer; the one that opens it keeps it told of its mode.
class frmFind : public QWidget {
    Q_OBJECT
public:
    explicit frmFind(QWidget *parent = nullptr);
    ~frmFind() override;

    // Sizes the window and takes the mode to search in; the first time also places the window
    // in the main window's workspace.
    void Startup(const QString &treeMode, mdiMain *mdi);
    // The view mode searched from now on.
    void setTreeMode(const QString &mode);

    void cmdStart_Click();
    void cmdStop_Click();
    void cmdGoto_Click();
    void cmdClose_Click();
    void GoToFoundItem();
    void SetFindColumns(const QString &mode);

    bool searching() const;
    QTreeWidget *results() const { return m_list; }

signals:
    // Go To: the found row to show.
    void goToFound(const Crib::FindTarget &target);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void addRow(const FoundRow &found);
    void setStatus(const QString &text);
    void updateGoto();

    std::unique_ptr<Ui::frmFind> ui;
    bool m_started = false;
    bool m_closeAsked = false; // closed during a search: the window goes once the search has ended
    QString m_mode;
    clsTools *m_tools = nullptr;
    QList<FindTarget> m_targets; // by the index each row carries
    bool m_sortOn = false;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;

    QLineEdit *m_txtFind = nullptr;
    QPushButton *m_cmdStart = nullptr;
    QPushButton *m_cmdStop = nullptr;
    QPushButton *m_cmdGoto = nullptr;
    QTreeWidget *m_list = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace Crib
