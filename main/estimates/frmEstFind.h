#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmEstFind;
}

// The one-box dialog of the estimate window's "&Goto Est" and "G&oto Part": it asks for an
// estimate number (kind "Estimate": digits only, at most 9, typed or pasted) or a part number
// (any other kind: no vertical bar or quotes typed, at most 25 characters) and hands the text
// back. What to do with it is the caller's business.
class frmEstFind : public QDialog {
    Q_OBJECT
public:
    explicit frmEstFind(QWidget *parent = nullptr);
    ~frmEstFind() override;

    // The kind of the last startUp, and its answer: the box's text after "&Find", else empty.
    QString FindKind;
    QString FindValue;

    // Shows the dialog modally for the kind; value is FindValue when it has closed. Empty means
    // nothing is to be done.
    void startUp(const QString &kind, QString &value);

    void cmdFind_Click();
    void cmdCancel_Click();
    void txtNo_Change();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool isNumberKind() const;
    int lengthLimit() const;

    std::unique_ptr<Ui::frmEstFind> ui;
};
