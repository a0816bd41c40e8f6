#include "RecordNavigator.h"

#include "CleanText.h"
#include "DatabaseError.h"
#include "Dialect.h"
#include "Globals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QToolButton>

namespace {
QToolButton *makeButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon, const QString &tip) {
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(tip);
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

RecordNavigator::RecordNavigator(QWidget *parent) : QWidget(parent) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_first = makeButton(this, "cmdFirst", QStyle::SP_MediaSkipBackward, tr("First"));
    m_previous = makeButton(this, "cmdPrevious", QStyle::SP_MediaSeekBackward, tr("Previous"));
    m_next = makeButton(this, "cmdNext", QStyle::SP_MediaSeekForward, tr("Next"));
    m_last = makeButton(this, "cmdLast", QStyle::SP_MediaSkipForward, tr("Last"));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFrameShape(QFrame::StyledPanel);
    m_caption->setMinimumWidth(60);
    layout->addWidget(m_first);
    layout->addWidget(m_previous);
    layout->addWidget(m_caption, 1);
    layout->addWidget(m_next);
    layout->addWidget(m_last);
    connect(m_first, &QToolButton::clicked, this, [this] { moveFirst(); });
    connect(m_previous, &QToolButton::clicked, this, [this] { movePrevious(); });
    connect(m_next, &QToolButton::clicked, this, [this] { moveNext(); });
    connect(m_last, &QToolButton::clicked, this, [this] { moveLast(); });
}

void RecordNavigator::setSource(const QString &table, const QString &keyColumn, const QString &condition,
                                const QVariantList &values) {
    m_table = table;
    m_keyColumn = keyColumn;
    m_condition = condition;
    m_values = values;
}

void RecordNavigator::setOrder(const QString &orderBy) {
    m_order = orderBy;
}

void RecordNavigator::setCaption(const QString &caption) {
    m_caption->setText(caption);
}

QString RecordNavigator::caption() const {
    return m_caption->text();
}

QString RecordNavigator::where(const QString &keyTest) const {
    QStringList parts;
    if (!keyTest.isEmpty())
        parts << SqlName(m_keyColumn) + QLatin1Char(' ') + keyTest;
    if (!m_condition.isEmpty())
        parts << QLatin1Char('(') + m_condition + QLatin1Char(')');
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

bool RecordNavigator::move(const QString &keyTest, qint64 key, bool descending) {
    m_error.clear();
    QSqlQuery query(MainDatabase());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT * FROM %1%2 ORDER BY %3%4 LIMIT 1")
                      .arg(SqlName(m_table), where(keyTest), SqlName(m_keyColumn),
                           descending ? QStringLiteral(" DESC") : QString()));
    if (!keyTest.isEmpty())
        query.addBindValue(key);
    for (const QVariant &value : m_values)
        query.addBindValue(CleanValue(value));
    if (!query.exec()) {
        m_error = DatabaseErrorText(query.lastError(), MainDatabase());
        return false;
    }
    if (!query.next())
        return false;
    m_record = query.record();
    m_key = m_record.value(m_keyColumn).toLongLong();
    emit moved(m_record);
    return true;
}

bool RecordNavigator::moveInOrder(int step) {
    m_error.clear();
    // The keys in order, read at each move, so rows added or deleted meanwhile count.
    QSqlQuery query(MainDatabase());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4, %1")
                      .arg(SqlName(m_keyColumn), SqlName(m_table), where(QString()), m_order));
    for (const QVariant &value : m_values)
        query.addBindValue(CleanValue(value));
    if (!query.exec()) {
        m_error = DatabaseErrorText(query.lastError(), MainDatabase());
        return false;
    }
    QList<qint64> keys;
    while (query.next())
        keys << query.value(0).toLongLong();
    if (keys.isEmpty())
        return false;
    const qsizetype at = m_key == 0 ? -1 : keys.indexOf(m_key);
    const qsizetype target = at < 0 ? (step > 0 ? 0 : keys.size() - 1) : at + step;
    if (target < 0 || target >= keys.size())
        return false;
    return moveTo(keys.at(target));
}

bool RecordNavigator::moveFirst() {
    if (!m_order.isEmpty()) {
        const qint64 key = m_key;
        m_key = 0;
        const bool moved = moveInOrder(1);
        if (!moved)
            m_key = key;
        return moved;
    }
    return move(QString(), 0, false);
}

bool RecordNavigator::movePrevious() {
    if (m_key == 0)
        return moveLast();
    if (!m_order.isEmpty())
        return moveInOrder(-1);
    return move(QStringLiteral("< ?"), m_key, true);
}

bool RecordNavigator::moveNext() {
    if (m_key == 0)
        return moveFirst();
    if (!m_order.isEmpty())
        return moveInOrder(1);
    return move(QStringLiteral("> ?"), m_key, false);
}

bool RecordNavigator::moveLast() {
    if (!m_order.isEmpty()) {
        const qint64 key = m_key;
        m_key = 0;
        const bool moved = moveInOrder(-1);
        if (!moved)
            m_key = key;
        return moved;
    }
    return move(QString(), 0, true);
}

bool RecordNavigator::moveTo(qint64 key) {
    return move(QStringLiteral("= ?"), key, false);
}

bool RecordNavigator::refresh() {
    const qint64 key = m_key;
    if (key != 0) {
        if (moveTo(key))
            return true;
        // A read that failed says nothing of the row: the bar stays on it rather than moving on
        // as if it had been deleted.
        if (!m_error.isEmpty())
            return false;
        if (move(QStringLiteral("> ?"), key, false) || move(QStringLiteral("< ?"), key, true))
            return true;
    }
    if (key == 0 && moveLast())
        return true;
    if (m_error.isEmpty())
        clear();
    return false;
}

void RecordNavigator::clear() {
    m_key = 0;
    m_record = QSqlRecord();
    emit cleared();
}

bool RecordNavigator::exists(qint64 key) const {
    QSqlQuery query(MainDatabase());
    query.prepare(QStringLiteral("SELECT %1 FROM %2%3")
                      .arg(SqlName(m_keyColumn), SqlName(m_table), where(QStringLiteral("= ?"))));
    query.addBindValue(key);
    for (const QVariant &value : m_values)
        query.addBindValue(CleanValue(value));
    return query.exec() && query.next();
}

bool RecordNavigator::isEmpty() const {
    QSqlQuery query(MainDatabase());
    query.prepare(QStringLiteral("SELECT %1 FROM %2%3 LIMIT 1")
                      .arg(SqlName(m_keyColumn), SqlName(m_table), where(QString())));
    for (const QVariant &value : m_values)
        query.addBindValue(CleanValue(value));
    return query.exec() && !query.next();
}
