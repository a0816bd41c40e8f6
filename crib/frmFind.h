#pragma once

#include "CribRules.h"

#include <QList>
#include <QPointer>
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
class frmTree;
class mdiMain;

// The find window beside the explorer: searches the crib for a text in the explorer's view mode
// and shows a found row in the explorer (Go To), which opens the row's folder by its key and
// selects the row by its whole key.
class frmFind : public QWidget {
    Q_OBJECT
public:
    explicit frmFind(QWidget *parent = nullptr);
    ~frmFind() override;

    // Sizes the window; the first time also takes the explorer and places the window.
    void Startup(frmTree *tree, mdiMain *mdi);

    void cmdStart_Click();
    void cmdStop_Click();
    void cmdGoto_Click();
    void cmdClose_Click();
    void GoToFoundItem();
    void SetFindColumns(const QString &mode);

    bool searching() const;
    QTreeWidget *results() const { return m_list; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void addRow(const FoundRow &found);
    void setStatus(const QString &text);
    void updateGoto();

    std::unique_ptr<Ui::frmFind> ui;
    bool m_started = false;
    bool m_closeAsked = false; // closed during a search: the window goes once the search has ended
    QPointer<frmTree> m_tree;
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
