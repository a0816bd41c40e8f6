#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

// The updater's windows live in its own namespace: the office program has a
// splash window of the same name.
namespace TavexUpdater {

namespace Ui {
class frmSplash;
}

// The updater's only window. It waits five seconds, or for a click, a key or a
// mouse button, then runs the update once while it stays on screen showing the
// status texts; when the run is over the program ends (runFinished).
// Stands on a plain QWidget: a picture with status texts while the update runs.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(const QString &programFolder, QWidget *parent = nullptr);
    ~frmSplash() override;

    QTimer Timer1;

signals:
    // The run is over; the program ends with this code.
    void runFinished(int exitCode);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void Form_KeyPress();
    void Form_MouseDown();
    void Form_MouseUp();
    void Timer1_Timer();
    void Form_Unload();
    void unloadForm();
    void setStatus(const QString &text);

    std::unique_ptr<Ui::frmSplash> ui;
    QString m_folder;
    bool m_unloading = false;
};

} // namespace TavexUpdater
