#pragma once

#include "FoundList.h"

class QPushButton;

// A found list of part numbers ("G&oto Part" of estimates and jobs): number, customer, a reference,
// the part number and a date. Select stays disabled until a row is chosen; once it can be pressed,
// Enter and Escape both press it. The grid fills the window above the two buttons, which sit as one
// centred group below it; the part number's column takes the width the others leave.
// Stands on FoundList, the list-and-query base.
class PartFoundList : public FoundList {
    Q_OBJECT
public:
    explicit PartFoundList(FoundListSetup setup, QWidget *parent = nullptr);

    // Whether Select can be pressed now.
    bool selectEnabled() const;

protected:
    void setSelectEnabled(bool enabled);
    QPushButton *selectButton() const { return m_select; }
    QPushButton *cancelButton() const { return m_cancel; }

    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Resize();
    int pixels(int twips) const;
    int twips(int pixels) const;

    QPushButton *m_select = nullptr;
    QPushButton *m_cancel = nullptr;
};
