#pragma once

#include <QDialog>
#include <QString>
#include <QVariantList>
#include <memory>

namespace Ui {
class frmTblPopup;
}

// The value pick list: a small modal list of the values earlier records hold (part, RFQ and PO
// numbers, a vendor part's descriptions), from which the user picks one instead of typing it
// again. The caller's statement gives the candidates in its first column, distinct and ordered
// by the statement itself; every value the caller puts into it is bound. Nothing is written.
// Stands on a plain QDialog: a pick list that writes nothing.
class frmTblPopup : public QDialog {
    Q_OBJECT
public:
    explicit frmTblPopup(QWidget *parent = nullptr);
    ~frmTblPopup() override;

    // After a use that showed the list: the chosen text; empty after Cancel or the close box.
    QString SelValue;

    // Runs the statement with its bound values. No row: says so (emptyMessage, or a text of its
    // own when that is empty) and returns false without showing anything. Otherwise lists the
    // values under the title, shows the list modally, and returns true when a non-empty value
    // was chosen (it is then in SelValue). A statement that fails is told and returns false.
    bool startUp(const QString &sql, const QVariantList &values, const QString &title,
                 const QString &emptyMessage = QString());

    void lstItems_DblClick();
    void btnsel_Click(int index); // 0 Select, 1 Cancel

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load(const QStringList &values);

    std::unique_ptr<Ui::frmTblPopup> ui;
};
