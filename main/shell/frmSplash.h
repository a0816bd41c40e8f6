#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>

namespace Ui {
class frmSplash;
}

// The start-up picture. It closes itself after two seconds, or at once on a
// click, a key or a mouse button.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
    ~frmSplash() override;

    QTimer Timer1;

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::frmSplash> ui;
};
