#include "PartFoundList.h"

#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kTwipsPerInch = 1440;
constexpr int kMargin = 120;
} // namespace

PartFoundList::PartFoundList(FoundListSetup setup, QWidget *parent) : FoundList(std::move(setup), parent) {
    m_select = findChild<QPushButton *>(QStringLiteral("cmdSelect"));
    m_cancel = findChild<QPushButton *>(QStringLiteral("cmdCancel"));
}

bool PartFoundList::selectEnabled() const {
    return m_select && m_select->isEnabled();
}

void PartFoundList::setSelectEnabled(bool enabled) {
    if (!m_select)
        return;
    m_select->setEnabled(enabled);
    // Select is the default and the cancel button alike, once it can be pressed.
    m_select->setDefault(enabled);
    m_select->setAutoDefault(enabled);
}

void PartFoundList::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            if (selectEnabled())
                cmdSelect_Click();
            return;
        }
    }
    FoundList::keyPressEvent(event);
}

void PartFoundList::resizeEvent(QResizeEvent *event) {
    FoundList::resizeEvent(event);
    Form_Resize();
}

void PartFoundList::Form_Resize() {
    const int width = twips(this->width());
    const int height = twips(this->height());
    Grid *list = grid();
    // A window made smaller than its margins keeps an empty grid rather than a negative one.
    const int gridWidth = std::max(0, width - 360);
    const int gridHeight = std::max(0, height - 735 - 360);
    list->setGeometry(pixels(kMargin), pixels(kMargin), pixels(gridWidth), pixels(gridHeight));

    // The two buttons as one centred group, 120 below the grid.
    if (m_select && m_cancel) {
        const int gap = pixels(120);
        const int groupWidth = m_select->width() + gap + m_cancel->width();
        const int left = (this->width() - groupWidth) / 2;
        const int top = pixels(kMargin + gridHeight + kMargin);
        m_select->move(left, top);
        m_cancel->move(left + m_select->width() + gap, top);
    }

    if (list->columnCount() < 5)
        return;
    const int w = std::max(0, gridWidth - 480);
    list->setColumnWidth(0, pixels(int(std::lround(w * 0.1))));
    list->setColumnWidth(1, pixels(int(std::lround(w * 0.2))));
    list->setColumnWidth(2, pixels(int(std::lround(w * 0.2))));
    list->setColumnWidth(4, pixels(int(std::lround(w * 0.2))));
    // The part number takes what the others leave, as the grid reports their widths.
    const int others = twips(list->columnWidth(0)) + twips(list->columnWidth(1)) +
                       twips(list->columnWidth(2)) + twips(list->columnWidth(4));
    list->setColumnWidth(3, pixels(std::max(0, w - others - 90)));
}

int PartFoundList::pixels(int twips) const {
    return int(std::lround(double(twips) * logicalDpiX() / kTwipsPerInch));
}

int PartFoundList::twips(int pixels) const {
    return int(std::lround(double(pixels) * kTwipsPerInch / logicalDpiX()));
}
