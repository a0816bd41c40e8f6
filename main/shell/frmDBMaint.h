#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmDBMaint;
}

// Database maintenance: the compaction of the shared database, run from the main window.
// Stands on a plain QDialog: one command, no record.
class frmDBMaint : public QDialog {
    Q_OBJECT
public:
    explicit frmDBMaint(QWidget *parent = nullptr);
    ~frmDBMaint() override;

    // Sets the window up for a process ("Compact") and, unless noShow, shows it modally until it
    // closes. Always true.
    bool startUp(QString &process, bool &noShow);

    // Asks, closes the other windows, compacts and says how it went; the window closes after.
    void cmdRun_Click();
    void cmdCancel_Click();

private:
    std::unique_ptr<Ui::frmDBMaint> ui;
    QString m_process;
};
