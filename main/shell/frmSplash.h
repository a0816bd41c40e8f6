#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>

// Windows of the office program whose names other programs of the folder use for
// windows of their own live in its namespace.
namespace Tavex {

namespace Ui {
class frmSplash;
}

// The office program's start-up picture. It closes itself after two seconds, or at
// once on a click, a key or a mouse button.
// Stands on a plain QDialog: a picture.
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

} // namespace Tavex
