#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmOperDeptAddEdit;
}

// Adds or renames one department of the in-house operations.
class frmOperDeptAddEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmOperDeptAddEdit(QWidget *parent = nullptr);
    ~frmOperDeptAddEdit() override;

    // Prepares the dialog for the mode ("New", anything else is Edit) and the department (0 for
    // New) and shows it modally. True when at least one department was saved while it was open;
    // false at once when the department to edit is gone.
    bool startUp(const QString &mode, qint64 id);

    void cmdOK_Click();
    void cmdOKNew_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool isNew() const;
    bool LoadEntry(qint64 id);
    void ClearEntry();
    bool CheckEntry();
    bool SaveEntry();
    void warn(const QString &text);

    std::unique_ptr<Ui::frmOperDeptAddEdit> ui;
    QString m_mode;
    qint64 m_id = 0;
    QString m_title;
    bool m_changed = false;
};
