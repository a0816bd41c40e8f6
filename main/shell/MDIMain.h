#pragma once

#include <QMainWindow>
#include <memory>

namespace Ui {
class MDIMain;
}
class QMdiArea;
class QToolBar;

// The office program's main window: a frame whose workspace holds every module
// window, with the toolbar of shortcut buttons and a status bar.
class MDIMain : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIMain(QWidget *parent = nullptr);
    ~MDIMain() override;

    QMdiArea *mdiArea() const;
    QToolBar *ToolBarMainMenu() const;

    // Applies the logged-in user's rights to the menus and toolbar.
    void SecureMenuObjects();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::MDIMain> ui;
};
