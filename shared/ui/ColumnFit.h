#pragma once

#include "WidestTexts.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QString>

class QAbstractItemView;
class QHeaderView;

// Column widths of a list or grid that show what they hold: every column is at least as wide as
// its caption and its widest value, so nothing reads cut off at a window's normal size. A long text
// counts only up to kMaxTextWidth; a cell cut short shows its whole text as a tip.
//
// The widths a window sets stay where they are wide enough; fitting only ever widens a column,
// after the rows or captions change and whenever a window or the user narrows a column past what
// it needs. Columns the header sizes itself (stretched, sized to contents, fixed) and a stretched
// last column are left alone.
//
// Works with table views (Grid, the list windows) and tree views (QTreeWidget lists); Grid and
// ListQueryWindow install it themselves.
class ColumnFit : public QObject {
    Q_OBJECT
public:
    // The most a value (not a caption) widens a column by itself.
    static constexpr int kMaxTextWidth = 360;
    // The rows looked at for a column's widest value: the first ones of a long list. A window that
    // sizes its columns itself may look at fewer through the header's resizeContentsPrecision.
    // Of those, in a table, the plain text values are measured as the view draws them only when
    // they are among the widest by a quick sum of their characters' widths (WidestTexts).
    static constexpr int kMeasuredRows = 500;
    // A model's horizontal header data in this role is true for a column whose every cell shows its
    // text alone (no picture, tick box, font or size of its own): its cells are then not asked for
    // those one by one, which for a long list cost more than the measuring. Grid's model gives it.
    static constexpr int PlainColumnRole = Qt::UserRole + 0x4346;

    // The fitting of the view, made on the first call; it lives as long as the view.
    static ColumnFit *install(QAbstractItemView *view);
    // The view's fitting; nullptr when none was installed.
    static ColumnFit *of(const QAbstractItemView *view);

    // The width the column needs: its caption's, or its widest shown value's up to kMaxTextWidth.
    int neededWidth(int column) const;
    // Widens every column narrower than it needs, now.
    void fitNow();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ColumnFit(QAbstractItemView *view);
    QHeaderView *header() const;
    bool fits(int column) const;
    int widestValue(int column) const;
    void modelChanged();
    void schedule();
    void sectionResized(int column, int oldWidth, int newWidth);

    QAbstractItemView *m_view;
    QList<QMetaObject::Connection> m_modelConnections;
    mutable QList<int> m_needed; // by column; -1 while not measured since the last change
    mutable WidestTexts m_widestTexts;
    bool m_pending = false;
    bool m_fitting = false;
};
