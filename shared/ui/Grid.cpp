#include "Grid.h"

#include "CellTextDelegate.h"
#include "ColumnFit.h"
#include "DateText.h"
#include "HoursEdit.h"
#include "MoneyEdit.h"
#include "StoredDate.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QBitArray>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QComboBox>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

// ---------------------------------------------------------------------------------------------
// How cells turn typed text into values and values into text, and the editor they open. Money and
// hours are read and written by the rules of the money and hours boxes (MoneyEdit, HoursEdit), so a
// cell takes and shows what a box does, without the currency symbol.
namespace {
namespace GridCells {
namespace {

// A moment a DateTime cell took as the database keeps it ("YYYY-MM-DD HH:MM:SS"): its day and
// time of day. Making a moment in local time (QDateTime) asks the system for its time zone every
// time, which for a list of a thousand moments cost more than reading them; so the cell shows the
// day and time as they are, and makes the QDateTime when code asks for the cell's value. Only a day
// on which the clocks do not change is kept so: there every time of day is one valid moment.
struct StoredMoment {
    QDate day;
    QTime time;
};

bool isStoredMoment(const QVariant &value) {
    return value.metaType() == QMetaType::fromType<StoredMoment>();
}

// The cell's moment, whichever way it holds one.
QDateTime momentOf(const QVariant &value) {
    if (!isStoredMoment(value))
        return value.toDateTime();
    const StoredMoment moment = value.value<StoredMoment>();
    return QDateTime(moment.day, moment.time);
}

// Whether the clocks keep one offset from UTC all through the day. Asked once for each day, of the
// time zone the program started in.
bool steadyDay(const QDate &day) {
    static QHash<QDate, bool> known;
    const auto it = known.constFind(day);
    if (it != known.constEnd())
        return *it;
    if (known.size() > 4096)
        known.clear();
    const QDateTime start = day.startOfDay();
    const QDateTime end = day.addDays(1).startOfDay();
    const bool steady = start.isValid() && end.isValid() && start.time() == QTime(0, 0) &&
                        end.time() == QTime(0, 0) && start.offsetFromUtc() == end.offsetFromUtc();
    known.insert(day, steady);
    return steady;
}

int digits(QStringView text, qsizetype from, qsizetype count) {
    int number = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c - u'0');
    }
    return number;
}

// The text's moment kept as its day and time ("YYYY-MM-DD HH:MM:SS", a 'T' or seconds or not), as
// ReadStoredMoment reads it; nullopt for any other text and on a day the clocks change, which
// ReadStoredMoment then reads.
std::optional<StoredMoment> storedMoment(const QVariant &value) {
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    const QStringView t(text);
    if ((t.size() != 16 && t.size() != 19) || t[4] != u'-' || t[7] != u'-' ||
        (t[10] != u' ' && t[10] != u'T') || t[13] != u':' || (t.size() == 19 && t[16] != u':'))
        return std::nullopt;
    const int year = digits(t, 0, 4);
    const int month = digits(t, 5, 2);
    const int dayOfMonth = digits(t, 8, 2);
    const int hour = digits(t, 11, 2);
    const int minute = digits(t, 14, 2);
    const int second = t.size() == 19 ? digits(t, 17, 2) : 0;
    if (year < 0 || month < 0 || dayOfMonth < 0 || hour < 0 || hour > 23 || minute < 0 || second < 0)
        return std::nullopt;
    const QDate day(year, month, dayOfMonth);
    const QTime time(hour, minute, second);
    if (!day.isValid() || !time.isValid() || !steadyDay(day))
        return std::nullopt;
    return StoredMoment{day, time};
}

bool isNumeric(GridType type) {
    return type == GridType::Money || type == GridType::Hours || type == GridType::Quantity ||
           type == GridType::Integer;
}

// Whether a quantity's whole part is within the column's largest (9,999,999 lets 9,999,999.99 in).
bool withinWholePart(const GridColumn &column, double quantity) {
    return std::trunc(quantity) <= double(column.maximum);
}

// Whether an amount's whole part is within the column's range (9,999,999 lets 9,999,999.99 in).
bool withinWholeRange(const GridColumn &column, Money amount) {
    const qint64 whole = amount.units() / Money::UnitsPerWhole;
    return whole >= column.minimum && whole <= column.maximum;
}

int moneyDecimals(const GridColumn &column) {
    return std::clamp(column.decimals, 0, 4);
}

// The locale with its grouping on (shown cells) or off (the editor's text).
QLocale grouping(QLocale locale, bool grouped) {
    locale.setNumberOptions(grouped ? locale.numberOptions() &
                                          ~QLocale::NumberOptions(QLocale::OmitGroupSeparator)
                                    : locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

// The decimals needed to show `amount` exactly, at least `decimals`.
int exactDecimals(Money amount, int decimals) {
    int needed = 4;
    qint64 units = amount.units();
    while (needed > decimals && units % 10 == 0) {
        units /= 10;
        --needed;
    }
    return needed;
}

} // namespace

QString displayText(const GridColumn &column, const QVariant &value, const QLocale &locale) {
    if (column.type == GridType::Check)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.isNull())
        return QString();
    switch (column.type) {
    case GridType::Money:
        return MoneyEdit::format(value.value<Money>(), moneyDecimals(column), false, grouping(locale, true));
    case GridType::Hours:
    case GridType::Quantity:
        return HoursEdit::format(value.toDouble(), grouping(locale, true));
    case GridType::Integer:
        return QString::number(value.toLongLong());
    case GridType::Date:
        return ShortDate(value.toDate(), locale);
    case GridType::DateTime:
        if (isStoredMoment(value)) {
            const StoredMoment moment = value.value<StoredMoment>();
            return ShortDate(moment.day, locale) + u' ' + TimeText(moment.time, locale);
        }
        return ShortDateTime(value.toDateTime(), locale);
    case GridType::Picture:
        return QString();
    default:
        return value.toString();
    }
}

// What the editor opens with: no grouping, and every decimal the value holds.
QString editText(const GridColumn &column, const QVariant &value, const QLocale &locale) {
    if (value.isNull())
        return QString();
    switch (column.type) {
    case GridType::Money: {
        const Money amount = value.value<Money>();
        return MoneyEdit::format(amount, exactDecimals(amount, moneyDecimals(column)), false,
                                 grouping(locale, false));
    }
    case GridType::Hours:
    case GridType::Quantity:
        return HoursEdit::format(value.toDouble(), grouping(locale, false));
    default:
        return displayText(column, value, locale);
    }
}

// A value the window's code puts in a cell, converted to the column's type; what does not
// convert leaves the cell empty.
QVariant fromCode(const GridColumn &column, const QVariant &value) {
    if (value.isNull())
        return column.type == GridType::Check ? QVariant(false) : QVariant();
    switch (column.type) {
    case GridType::Money:
        if (value.metaType() == QMetaType::fromType<Money>())
            return value;
        return QVariant::fromValue(Money::fromSql(value));
    case GridType::Hours:
    case GridType::Quantity: {
        bool ok = false;
        const double hours = value.toDouble(&ok);
        return ok && std::isfinite(hours) ? QVariant(RoundHours(hours)) : QVariant();
    }
    case GridType::Integer: {
        bool ok = false;
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double number = value.toDouble();
            // 2^63 is the first double beyond the range.
            if (!std::isfinite(number) || number < -9223372036854775808.0 || number >= 9223372036854775808.0)
                return QVariant();
            return QVariant(qint64(number));
        }
        const qint64 number = value.toLongLong(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case GridType::Check:
        if (value.typeId() == QMetaType::QString)
            return QVariant(value.toString().trimmed() != u"0" && !value.toString().trimmed().isEmpty() &&
                            value.toString().compare(u"false", Qt::CaseInsensitive) != 0);
        return QVariant(value.toBool());
    case GridType::Text:
    case GridType::List:
        return QVariant(value.toString());
    case GridType::Date: {
        const QDate day = ReadStoredDate(value);
        return day.isValid() ? QVariant(day) : QVariant();
    }
    case GridType::DateTime: {
        if (isStoredMoment(value))
            return value;
        if (const std::optional<StoredMoment> stored = storedMoment(value))
            return QVariant::fromValue(*stored);
        const QDateTime moment = ReadStoredMoment(value);
        return moment.isValid() ? QVariant(moment) : QVariant();
    }
    case GridType::Picture: {
        if (value.metaType() == QMetaType::fromType<QIcon>())
            return value.value<QIcon>().isNull() ? QVariant() : value;
        const QString file = value.toString();
        return file.isEmpty() ? QVariant() : QVariant::fromValue(QIcon(file));
    }
    }
    return QVariant();
}

// Text a user typed, as the column's value; nullopt when it does not read as one or is out of
// the column's range. Empty text empties the cell.
std::optional<QVariant> fromTyped(const GridColumn &column, const QString &typed, const QLocale &locale) {
    const QString text = typed.trimmed();
    if (column.type == GridType::Text) {
        if (column.maxLength > 0 && typed.size() > column.maxLength)
            return std::nullopt;
        return QVariant(typed);
    }
    if (text.isEmpty())
        return column.type == GridType::Check ? QVariant(false) : QVariant();
    switch (column.type) {
    case GridType::List:
        return std::nullopt; // the model matches it against the column's entries
    case GridType::Quantity: {
        const std::optional<double> quantity = HoursEdit::parse(text, column.allowNegative, locale);
        if (!quantity || !withinWholePart(column, *quantity))
            return std::nullopt;
        return QVariant(*quantity);
    }
    case GridType::Money: {
        const std::optional<Money> amount = MoneyEdit::parse(text, moneyDecimals(column), locale);
        if (!amount || (!column.allowNegative && *amount < Money()) || !withinWholeRange(column, *amount))
            return std::nullopt;
        return QVariant::fromValue(*amount);
    }
    case GridType::Hours: {
        const std::optional<double> hours = HoursEdit::parse(text, column.allowNegative, locale);
        return hours ? std::optional<QVariant>(QVariant(*hours)) : std::nullopt;
    }
    case GridType::Integer: {
        bool ok = false;
        qint64 number = locale.toLongLong(text, &ok);
        if (!ok)
            number = QLocale::c().toLongLong(text, &ok);
        if (!ok || number < column.minimum || number > column.maximum)
            return std::nullopt;
        return QVariant(number);
    }
    case GridType::Check:
        if (text == u"1" || text.compare(u"true", Qt::CaseInsensitive) == 0)
            return QVariant(true);
        if (text == u"0" || text.compare(u"false", Qt::CaseInsensitive) == 0)
            return QVariant(false);
        return std::nullopt;
    case GridType::Date: {
        const QDate day = ParseTypedDate(text, locale);
        return day.isValid() ? std::optional<QVariant>(QVariant(day)) : std::nullopt;
    }
    case GridType::DateTime: {
        // As the cell shows it, or as the database keeps it.
        QDateTime moment = locale.toDateTime(text, ShortDateFormat(locale) + u' ' + TimeFormat(locale));
        if (!moment.isValid())
            moment = ReadStoredMoment(text);
        return moment.isValid() ? std::optional<QVariant>(QVariant(moment)) : std::nullopt;
    }
    case GridType::Text:
    case GridType::Picture:
        break;
    }
    return std::nullopt;
}

// A typed (not text) value a user's edit gives, checked against the column's range.
std::optional<QVariant> fromUser(const GridColumn &column, const QVariant &value, const QLocale &locale) {
    if (value.typeId() == QMetaType::QString)
        return fromTyped(column, value.toString(), locale);
    if (value.isNull())
        return fromCode(column, value);
    switch (column.type) {
    case GridType::Money: {
        if (value.metaType() != QMetaType::fromType<Money>() && !value.canConvert<double>())
            return std::nullopt;
        const QVariant amount = fromCode(column, value);
        if ((!column.allowNegative && amount.value<Money>() < Money()) ||
            !withinWholeRange(column, amount.value<Money>()))
            return std::nullopt;
        return amount;
    }
    case GridType::Hours:
    case GridType::Quantity: {
        const QVariant hours = fromCode(column, value);
        if (hours.isNull() || (!column.allowNegative && hours.toDouble() < 0) ||
            (column.type == GridType::Quantity && !withinWholePart(column, hours.toDouble())))
            return std::nullopt;
        return hours;
    }
    case GridType::List:
        return value.toString().isEmpty() ? std::optional<QVariant>(QVariant()) : std::nullopt;
    case GridType::Integer: {
        const QVariant number = fromCode(column, value);
        if (number.isNull() || number.toLongLong() < column.minimum || number.toLongLong() > column.maximum)
            return std::nullopt;
        return number;
    }
    case GridType::Check:
    case GridType::Text:
    case GridType::Date:
    case GridType::DateTime:
    case GridType::Picture:
        return fromCode(column, value);
    }
    return std::nullopt;
}

Qt::Alignment alignment(const GridColumn &column) {
    if (isNumeric(column.type))
        return Qt::AlignRight | Qt::AlignVCenter;
    if (column.type == GridType::Check || column.type == GridType::Picture)
        return Qt::AlignCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace GridCells

// The editor of every cell: a frameless line edit aligned as the cell is, holding the cell's
// edit text; the model reads the text back by the column's rules. Text cells are drawn from
// layouts kept between paints (CellTextDelegate).
class GridCellDelegate : public CellTextDelegate {
public:
    GridCellDelegate(const Grid *grid, QObject *parent) : CellTextDelegate(parent), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override {
        const GridColumn &listColumn = m_grid->column(index.column());
        if (listColumn.type == GridType::List) {
            // The list's entries under an empty one, which empties the cell.
            auto *list = new QComboBox(parent);
            list->setFrame(false);
            list->addItem(QString());
            list->addItems(m_grid->columnChoices(index.column()));
            return list;
        }
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        const GridColumn &column = m_grid->column(index.column());
        editor->setAlignment(GridCells::alignment(column));
        if (column.type == GridType::Text && column.maxLength > 0)
            editor->setMaxLength(column.maxLength);
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setText(index.data(Qt::EditRole).toString());
        if (auto *list = qobject_cast<QComboBox *>(editor)) {
            const QString value = index.data(Qt::EditRole).toString();
            int at = list->findText(value, Qt::MatchExactly);
            if (at < 0) {
                // A value no longer offered stays what the cell holds until another is picked.
                list->addItem(value);
                at = list->count() - 1;
            }
            list->setCurrentIndex(at);
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            model->setData(index, line->text(), Qt::EditRole);
        if (auto *list = qobject_cast<QComboBox *>(editor)) {
            const QString picked = list->currentText();
            const bool offered = picked.isEmpty() || m_grid->columnChoices(index.column()).contains(picked);
            if (offered)
                model->setData(index, picked, Qt::EditRole);
        }
    }

    // A tick box and a picture sit in the middle of their cell.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        const GridType type = m_grid->column(index.column()).type;
        if (type != GridType::Check && type != GridType::Picture) {
            CellTextDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        if (type == GridType::Picture) {
            const QIcon picture = cell.icon;
            cell.icon = QIcon();
            cell.features &= ~QStyleOptionViewItem::HasDecoration;
            style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
            if (!picture.isNull()) {
                QRect place(QPoint(), cell.decorationSize);
                place.moveCenter(option.rect.center());
                picture.paint(painter, place.intersected(option.rect));
            }
            return;
        }
        QStyleOptionViewItem tick = cell;
        tick.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, widget);
        tick.rect.moveCenter(option.rect.center());
        tick.state = (tick.state & ~QStyle::State_HasFocus) |
                     (cell.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &tick, painter, widget);
    }

    // A click anywhere in a tick cell, or Space on it, turns the tick over.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override {
        if (m_grid->column(index.column()).type != GridType::Check)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        if (!(index.flags() & Qt::ItemIsUserCheckable))
            return false;
        bool toggle = false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
            break;
        }
        case QEvent::MouseButtonDblClick:
            return true; // the first click of the two already turned it
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            toggle = key == Qt::Key_Space || key == Qt::Key_Select;
            break;
        }
        default:
            break;
        }
        if (!toggle)
            return false;
        const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

private:
    const Grid *m_grid;
};

} // namespace

QIcon GridPicture(GridPictureKind kind) {
    // One icon of each kind for every row that shows it: making an icon from its file cost more than
    // the rest of a row, and each icon of its own drew its picture anew. Made once, when first
    // asked for with the application running, and kept to the end of the program.
    static const auto *pictures = new std::array<QIcon, 3>{QIcon(QStringLiteral(":/icons/view-pim-notes.svg")),
                                                         QIcon(QStringLiteral(":/icons/media-playback-start.svg")),
                                                         QIcon(QStringLiteral(":/icons/media-playback-pause.svg"))};
    switch (kind) {
    case GridPictureKind::Note:
        return (*pictures)[0];
    case GridPictureKind::InProgress:
        return (*pictures)[1];
    case GridPictureKind::Stopped:
        return (*pictures)[2];
    }
    return {};
}

// ---------------------------------------------------------------------------------------------

// A row's payload: the few fields a row carries beside its cells, by their names in lower case. Kept
// in one list rather than a map: a load fills several for every row, and a map's node for each cost
// more than reading the field.
struct GridRowData {
    QList<std::pair<QString, QVariant>> fields;

    QVariant value(const QString &lowerName) const {
        for (const auto &[name, value] : fields)
            if (name == lowerName)
                return value;
        return QVariant();
    }
    void insert(const QString &lowerName, const QVariant &value) {
        for (auto &field : fields)
            if (field.first == lowerName) {
                field.second = value;
                return;
            }
        fields.append({lowerName, value});
    }
};

class GridModel : public QAbstractTableModel {
public:
    struct Row {
        QVariantList cells;
        qint64 key = 0;
        GridRowData data;
        QBitArray locked; // empty while no cell of the row is locked
        QColor color;
        // The cells' texts as shown, each made when first asked for (shownText).
        mutable QStringList shown;
        mutable QBitArray shownMade; // empty while none is made
    };

    using QAbstractTableModel::QAbstractTableModel;

    QList<GridColumn> columns;
    std::vector<Row> rows;
    QList<bool> columnLocked;
    bool gridLocked = false;

    QList<QStringList> choices; // of the List columns, by column

    // Only an entry of a List column's list, spelt as the list spells it, or nothing.
    std::optional<QVariant> listEntry(int column, const QString &typed) const {
        if (typed.trimmed().isEmpty())
            return QVariant();
        const QStringList &entries = choices.value(column);
        for (const QString &entry : entries)
            if (entry == typed)
                return QVariant(entry);
        for (const QString &entry : entries)
            if (entry.compare(typed.trimmed(), Qt::CaseInsensitive) == 0)
                return QVariant(entry);
        return std::nullopt;
    }

    // The last user's edit that was refused, with the value it offered.
    bool refused = false;
    QString refusedText;

    // A user's edit changed a cell.
    std::function<void(int, int, const QVariant &, const QVariant &)> onEdited;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(columns.size());
    }

    bool cellLocked(int row, int column) const {
        const QBitArray &locked = rows[size_t(row)].locked;
        return column < locked.size() && locked.testBit(column);
    }

    bool editable(int row, int column) const {
        return !gridLocked && !columns[column].readOnly && !columnLocked[column] && !cellLocked(row, column);
    }

    QVariant data(const QModelIndex &index, int role) const override {
        if (!index.isValid())
            return QVariant();
        const GridColumn &column = columns[index.column()];
        const Row &row = rows[size_t(index.row())];
        const QVariant &value = row.cells[index.column()];
        switch (role) {
        case Qt::DisplayRole:
            return column.type == GridType::Check || column.type == GridType::Picture
                       ? QVariant()
                       : QVariant(shownText(index.row(), index.column()));
        case Qt::DecorationRole:
            return column.type == GridType::Picture ? value : QVariant();
        case Qt::EditRole:
            return GridCells::editText(column, value, QLocale());
        case Qt::CheckStateRole:
            if (column.type == GridType::Check)
                return value.toBool() ? Qt::Checked : Qt::Unchecked;
            return QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(GridCells::alignment(column));
        case Qt::BackgroundRole:
            return row.color.isValid() ? QVariant(row.color) : QVariant();
        default:
            return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == Qt::DisplayRole) {
            if (orientation == Qt::Horizontal)
                return section < columns.size() ? QVariant(columns[section].caption) : QVariant();
            return QString::number(section + 1);
        }
        if (role == Qt::TextAlignmentRole && orientation == Qt::Vertical)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        // Only tick and picture cells show more than their text.
        if (role == ColumnFit::PlainColumnRole && orientation == Qt::Horizontal)
            return section < columns.size() && columns[section].type != GridType::Check &&
                   columns[section].type != GridType::Picture;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (editable(index.row(), index.column()))
            flags |= columns[index.column()].type == GridType::Check ? Qt::ItemIsUserCheckable
                                                                     : Qt::ItemIsEditable;
        return flags;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override {
        if (!index.isValid())
            return false;
        if (role == Qt::CheckStateRole) {
            if (columns[index.column()].type != GridType::Check)
                return false;
            return userEdit(index.row(), index.column(), QVariant(value.toInt() == Qt::Checked));
        }
        if (role != Qt::EditRole)
            return false;
        return userEdit(index.row(), index.column(), value);
    }

    bool userEdit(int row, int column, const QVariant &offered) {
        refused = false;
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return false;
        const QVariant old = rows[size_t(row)].cells[column];
        if (!editable(row, column)) {
            refuse(offered);
            return false;
        }
        const GridColumn &kind = columns[column];
        // Text the editor opened with and got back unchanged keeps the value exactly, even
        // when the value holds more decimals than a user's typing would.
        if (offered.typeId() == QMetaType::QString &&
            offered.toString() == GridCells::editText(kind, old, QLocale()))
            return true;
        const std::optional<QVariant> value = kind.type == GridType::List
                                                  ? listEntry(column, offered.toString())
                                                  : GridCells::fromUser(kind, offered, QLocale());
        if (!value) {
            refuse(offered);
            return false;
        }
        if (sameValue(kind, old, *value))
            return true;
        store(row, column, *value);
        if (onEdited)
            onEdited(row, column, old, *value);
        return true;
    }

    // A cell's text as shown. A view asks for it at every paint and every fitting of its columns, and
    // making it (dates and money in the user's locale) cost more than reading the rows; so it is made
    // once for each value, and again for every cell when the user's locale has changed.
    QString shownText(int row, int column) const {
        // A text cell shows what it holds, in any locale.
        const QVariant &cell = rows[size_t(row)].cells[column];
        const GridType type = columns[column].type;
        if ((type == GridType::Text || type == GridType::List) && cell.typeId() == QMetaType::QString)
            return *static_cast<const QString *>(cell.constData());
        const QLocale locale;
        if (locale != shownLocale) {
            shownLocale = locale;
            for (const Row &each : rows)
                each.shownMade.clear();
        }
        const Row &at = rows[size_t(row)];
        if (at.shownMade.size() != columns.size()) {
            at.shownMade = QBitArray(columns.size());
            at.shown = QStringList(columns.size());
        }
        if (!at.shownMade.testBit(column)) {
            at.shown[column] = GridCells::displayText(columns[column], at.cells[column], locale);
            at.shownMade.setBit(column);
        }
        return at.shown[column];
    }

    void store(int row, int column, const QVariant &value) {
        rows[size_t(row)].cells[column] = value;
        rows[size_t(row)].shownMade.clear();
        const QModelIndex at = index(row, column);
        emit dataChanged(at, at);
    }

    static bool sameValue(const GridColumn &column, const QVariant &a, const QVariant &b) {
        if (a.isNull() || b.isNull())
            return a.isNull() == b.isNull();
        switch (column.type) {
        case GridType::Money:
            return a.value<Money>() == b.value<Money>();
        case GridType::Hours:
        case GridType::Quantity:
            return a.toDouble() == b.toDouble();
        case GridType::Integer:
            return a.toLongLong() == b.toLongLong();
        case GridType::Check:
            return a.toBool() == b.toBool();
        case GridType::Text:
        case GridType::List:
            return a.toString() == b.toString();
        case GridType::Date:
            return a.toDate() == b.toDate();
        case GridType::DateTime:
            return GridCells::momentOf(a) == GridCells::momentOf(b);
        case GridType::Picture:
            return a.value<QIcon>().cacheKey() == b.value<QIcon>().cacheKey();
        }
        return false;
    }

    void refuse(const QVariant &offered) {
        refused = true;
        refusedText = offered.toString();
    }

    Row emptyRow() const {
        Row row;
        row.cells.reserve(columns.size());
        for (const GridColumn &column : columns)
            row.cells.append(GridCells::fromCode(column, QVariant()));
        return row;
    }

    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override {
        if (parent.isValid() || row < 0 || row > rowCount() || count < 1)
            return false;
        beginInsertRows(QModelIndex(), row, row + count - 1);
        rows.insert(rows.begin() + row, size_t(count), emptyRow());
        keysDirty = true;
        endInsertRows();
        return true;
    }

    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override {
        if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
            return false;
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        rows.erase(rows.begin() + row, rows.begin() + row + count);
        keysDirty = true;
        endRemoveRows();
        return true;
    }

    bool moveRows(const QModelIndex &sourceParent, int source, int count,
                  const QModelIndex &destinationParent, int destination) override {
        if (sourceParent.isValid() || destinationParent.isValid() || count < 1 || source < 0 ||
            source + count > rowCount() || destination < 0 || destination > rowCount())
            return false;
        // Qt names the destination as the row the moved ones go before; moving onto itself is no move.
        if (destination >= source && destination <= source + count)
            return false;
        if (!beginMoveRows(QModelIndex(), source, source + count - 1, QModelIndex(), destination))
            return false;
        auto first = rows.begin() + source;
        auto last = first + count;
        if (destination < source)
            std::rotate(rows.begin() + destination, first, last);
        else
            std::rotate(first, last, rows.begin() + destination);
        keysDirty = true;
        endMoveRows();
        return true;
    }

    void resetColumns(const QList<GridColumn> &newColumns) {
        beginResetModel();
        columns = newColumns;
        columnLocked = QList<bool>(newColumns.size(), false);
        choices = QList<QStringList>(newColumns.size());
        rows.clear();
        keysDirty = true;
        endResetModel();
    }

    void rowChanged(int row, int role) {
        emit dataChanged(index(row, 0), index(row, std::max(columnCount() - 1, 0)), {role});
    }

    void resetRows(std::vector<Row> newRows) {
        beginResetModel();
        rows = std::move(newRows);
        keysDirty = true;
        endResetModel();
    }

    int rowOfKey(qint64 key) const {
        if (key == 0)
            return -1;
        if (keysDirty) {
            keyRows.clear();
            keyRows.reserve(qsizetype(rows.size()));
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows[i].key != 0 && !keyRows.contains(rows[i].key))
                    keyRows.insert(rows[i].key, int(i));
            keysDirty = false;
        }
        return keyRows.value(key, -1);
    }

    mutable bool keysDirty = true;

private:
    mutable QHash<qint64, int> keyRows;
    mutable QLocale shownLocale;
};

// ---------------------------------------------------------------------------------------------

namespace {
// A grid's header. A header's size is that of its widest section, worked out again after every load
// from a hundred sections at each end (the row numbers of a long list), each laid out as text; that
// cost as much as showing the rows. A section's size depends only on its text here (the grid's
// headers have no pictures, fonts or sizes of their own), so it is worked out once for each text.
class GridHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        QAbstractItemModel *source = model();
        if (!source)
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        if (font() != m_font || style() != m_style || isSortIndicatorShown() != m_sortShown) {
            m_font = font();
            m_style = style();
            m_sortShown = isSortIndicatorShown();
            m_sizes.clear();
        }
        const QString text = source->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        const auto known = m_sizes.constFind(text);
        if (known != m_sizes.constEnd())
            return *known;
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        if (m_sizes.size() >= 4096)
            m_sizes.clear();
        m_sizes.insert(text, size);
        return size;
    }

private:
    // What the sizes were worked out for.
    mutable QFont m_font;
    mutable const QStyle *m_style = nullptr;
    mutable bool m_sortShown = false;
    mutable QHash<QString, QSize> m_sizes;
};
} // namespace

Grid::Grid(QWidget *parent) : QTableView(parent), m_model(new GridModel(this)) {
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        auto *header = new GridHeader(orientation, this);
        // As the table's own headers are made.
        header->setSectionsClickable(true);
        header->setHighlightSections(true);
        if (orientation == Qt::Horizontal)
            setHorizontalHeader(header);
        else
            setVerticalHeader(header);
    }
    setModel(m_model);
    setItemDelegate(new GridCellDelegate(this, this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    // Rows as high as a line of text, as a spreadsheet has them.
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 2);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    m_model->onEdited = [this](int row, int column, const QVariant &oldValue, const QVariant &newValue) {
        emit cellChanged(row, column, oldValue, newValue);
    };
    ColumnFit::install(this);
}

Grid::~Grid() {
    m_model->onEdited = nullptr;
}

void Grid::setColumnChoices(int column, const QStringList &choices) {
    if (column < 0 || column >= columnCount())
        return;
    if (m_model->choices.size() < columnCount())
        m_model->choices.resize(columnCount());
    m_model->choices[column] = choices;
}

QStringList Grid::columnChoices(int column) const {
    return m_model->choices.value(column);
}

void Grid::setColumns(const QList<GridColumn> &columns) {
    abandonEdit();
    m_model->resetColumns(columns);
    for (int i = 0; i < columns.size(); ++i) {
        // A marker column is as narrow as its mark; fitting widens it to what it shows.
        if (columns[i].width > 0)
            setColumnWidth(i, columns[i].width);
        else if (columns[i].marker)
            setColumnWidth(i, fontMetrics().height() + 8);
    }
    ColumnFit::of(this)->fitNow();
}

int Grid::columnCount() const {
    return m_model->columnCount();
}

const GridColumn &Grid::column(int column) const {
    Q_ASSERT(column >= 0 && column < m_model->columns.size());
    return m_model->columns[column];
}

int Grid::columnOf(const QString &name) const {
    for (int i = 0; i < m_model->columns.size(); ++i)
        if (m_model->columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Grid::rowCount() const {
    return m_model->rowCount();
}

void Grid::setRowCount(int rows) {
    rows = std::max(rows, 0);
    const int now = rowCount();
    if (rows > now)
        m_model->insertRows(now, rows - now);
    else if (rows < now)
        m_model->removeRows(rows, now - rows);
}

int Grid::insertRow(int row) {
    row = std::clamp(row, 0, rowCount());
    m_model->insertRows(row, 1);
    return row;
}

int Grid::appendRow() {
    return insertRow(rowCount());
}

void Grid::removeRow(int row) {
    if (row >= 0 && row < rowCount()) {
        if (m_editing.isValid() && m_editing.row() == row)
            abandonEdit();
        m_model->removeRows(row, 1);
    }
}

void Grid::moveRow(int from, int to) {
    if (from < 0 || from >= rowCount() || to < 0 || to >= rowCount() || from == to)
        return;
    // Qt places the row before the destination as it stands before the move.
    m_model->moveRows(QModelIndex(), from, 1, QModelIndex(), to > from ? to + 1 : to);
}

void Grid::clearRows() {
    abandonEdit();
    m_model->resetRows({});
}

QVariant GridLoadingRow::rowData(const QString &name) const {
    return m_data.value(name.toLower());
}

void GridLoadingRow::setRowData(const QString &name, const QVariant &value) {
    m_data.insert(name.toLower(), value);
}

QString GridLoadingRow::text(int column) const {
    if (column < 0 || column >= m_columns.size())
        return QString();
    return GridCells::displayText(m_columns[column], m_cells[column], QLocale());
}

void GridLoadingRow::setValue(int column, const QVariant &value) {
    if (column >= 0 && column < m_columns.size())
        m_cells[column] = GridCells::fromCode(m_columns[column], value);
}

void GridLoadingRow::setValues(const QVariantList &values) {
    for (int column = 0; column < values.size(); ++column)
        setValue(column, values[column]);
}

int Grid::loadRows(QSqlQuery &query, const QString &keyField, const std::function<void(GridLoadingRow &)> &fill) {
    abandonEdit();
    const QSqlRecord record = query.record();
    const int fieldCount = record.count();
    QList<int> columnOfField(fieldCount, -1);
    QStringList payloadName(fieldCount);
    int keyAt = -1;
    for (int f = 0; f < fieldCount; ++f) {
        const QString name = record.fieldName(f);
        if (!keyField.isEmpty() && name.compare(keyField, Qt::CaseInsensitive) == 0)
            keyAt = f;
        columnOfField[f] = columnOf(name);
        payloadName[f] = name.toLower();
    }
    const qsizetype payloadCount =
        fieldCount -
        std::count_if(columnOfField.cbegin(), columnOfField.cend(), [](int column) { return column >= 0; }) -
        (keyAt >= 0 && columnOfField[keyAt] < 0 ? 1 : 0);
    std::vector<GridModel::Row> rows;
    while (query.next()) {
        GridModel::Row row = m_model->emptyRow();
        row.data.fields.reserve(std::max<qsizetype>(payloadCount, 0));
        for (int f = 0; f < fieldCount; ++f) {
            const QVariant value = query.value(f);
            if (f == keyAt)
                row.key = value.toLongLong();
            else if (columnOfField[f] >= 0)
                row.cells[columnOfField[f]] = GridCells::fromCode(m_model->columns[columnOfField[f]], value);
            else
                row.data.insert(payloadName[f], value);
        }
        if (fill) {
            GridLoadingRow loading(m_model->columns, row.cells, row.data, row.key);
            fill(loading);
        }
        rows.push_back(std::move(row));
    }
    m_model->resetRows(std::move(rows));
    return rowCount();
}

void Grid::setRows(int count, const std::function<void(int row, GridLoadingRow &)> &fill) {
    abandonEdit();
    std::vector<GridModel::Row> rows;
    rows.reserve(size_t(std::max(count, 0)));
    for (int r = 0; r < count; ++r) {
        GridModel::Row row = m_model->emptyRow();
        if (fill) {
            GridLoadingRow loading(m_model->columns, row.cells, row.data, row.key);
            fill(r, loading);
        }
        rows.push_back(std::move(row));
    }
    m_model->resetRows(std::move(rows));
}

qint64 Grid::rowKey(int row) const {
    return row >= 0 && row < rowCount() ? m_model->rows[size_t(row)].key : 0;
}

void Grid::setRowKey(int row, qint64 key) {
    if (row >= 0 && row < rowCount()) {
        m_model->rows[size_t(row)].key = key;
        m_model->keysDirty = true;
    }
}

int Grid::rowOfKey(qint64 key) const {
    return m_model->rowOfKey(key);
}

QVariant Grid::rowData(int row, const QString &name) const {
    return row >= 0 && row < rowCount() ? m_model->rows[size_t(row)].data.value(name.toLower()) : QVariant();
}

void Grid::setRowData(int row, const QString &name, const QVariant &value) {
    if (row >= 0 && row < rowCount())
        m_model->rows[size_t(row)].data.insert(name.toLower(), value);
}

void Grid::setRowColor(int row, const QColor &background) {
    if (row < 0 || row >= rowCount())
        return;
    m_model->rows[size_t(row)].color = background;
    m_model->rowChanged(row, Qt::BackgroundRole);
}

QVariant Grid::value(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QVariant();
    const QVariant &cell = m_model->rows[size_t(row)].cells[column];
    return GridCells::isStoredMoment(cell) ? QVariant(GridCells::momentOf(cell)) : cell;
}

QString Grid::text(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QString();
    return m_model->shownText(row, column);
}

Money Grid::money(int row, int column) const {
    const QVariant cell = value(row, column);
    return cell.metaType() == QMetaType::fromType<Money>() ? cell.value<Money>() : Money::fromSql(cell);
}

double Grid::hours(int row, int column) const {
    const QVariant cell = value(row, column);
    if (cell.metaType() == QMetaType::fromType<Money>())
        return RoundHours(cell.value<Money>().toDouble());
    return cell.toDouble();
}

qint64 Grid::integer(int row, int column) const {
    return value(row, column).toLongLong();
}

void Grid::setValue(int row, int column, const QVariant &value) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    m_model->store(row, column, GridCells::fromCode(m_model->columns[column], value));
}

void Grid::setValues(int row, const QVariantList &values) {
    for (int column = 0; column < values.size(); ++column)
        setValue(row, column, values[column]);
}

bool Grid::editCell(int row, int column, const QVariant &value) {
    return m_model->userEdit(row, column, value);
}

void Grid::setLocked(bool locked) {
    if (locked)
        abandonEdit();
    m_model->gridLocked = locked;
}

bool Grid::isLocked() const {
    return m_model->gridLocked;
}

void Grid::setColumnLocked(int column, bool locked) {
    if (column < 0 || column >= columnCount())
        return;
    if (locked && m_editing.isValid() && m_editing.column() == column)
        abandonEdit();
    m_model->columnLocked[column] = locked;
}

bool Grid::isColumnLocked(int column) const {
    return column >= 0 && column < columnCount() && m_model->columnLocked[column];
}

void Grid::setCellLocked(int row, int column, bool locked) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    if (locked && m_editing.isValid() && m_editing.row() == row && m_editing.column() == column)
        abandonEdit();
    QBitArray &bits = m_model->rows[size_t(row)].locked;
    if (bits.size() < columnCount())
        bits.resize(columnCount());
    bits.setBit(column, locked);
}

bool Grid::isCellLocked(int row, int column) const {
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount() &&
           m_model->cellLocked(row, column);
}

bool Grid::isCellEditable(int row, int column) const {
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount() &&
           m_model->editable(row, column);
}

QWidget *Grid::openEditor() const {
    if (state() != QAbstractItemView::EditingState || !m_editing.isValid())
        return nullptr;
    return indexWidget(m_editing);
}

bool Grid::isEditing() const {
    return openEditor() != nullptr;
}

bool Grid::commitPending() {
    QWidget *editor = openEditor();
    if (!editor)
        return true;
    commitData(editor);
    if (m_model->refused)
        return false;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void Grid::abandonEdit() {
    if (QWidget *editor = openEditor())
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

int Grid::currentRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int Grid::currentColumn() const {
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void Grid::setCurrentCell(int row, int column) {
    setCurrentIndex(m_model->index(row, column));
}

QList<int> Grid::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void Grid::setEnterMove(EnterMove move) {
    m_enterMove = move;
}

Grid::EnterMove Grid::enterMove() const {
    return m_enterMove;
}

bool Grid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) {
    if (!QTableView::edit(index, trigger, event))
        return false;
    if (QWidget *editor = indexWidget(index)) {
        m_editing = index;
        // Installed after the delegate's filter, so it sees Enter and Tab first.
        editor->installEventFilter(this);
    }
    return true;
}

void Grid::commitData(QWidget *editor) {
    m_model->refused = false;
    QTableView::commitData(editor);
    if (m_model->refused) {
        QApplication::beep();
        emit editRefused(m_editing.row(), m_editing.column(), m_model->refusedText);
    }
}

void Grid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
    if (editor && editor == openEditor())
        m_editing = QPersistentModelIndex();
    QTableView::closeEditor(editor, hint);
}

namespace {
// Enter belongs to the grid: claimed before any shortcut of the window (a default button) sees it.
bool claimEnter(QEvent *event) {
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    event->accept();
    return true;
}
} // namespace

bool Grid::event(QEvent *event) {
    if (claimEnter(event))
        return true;
    return QTableView::event(event);
}

bool Grid::eventFilter(QObject *watched, QEvent *event) {
    if (watched == openEditor() && claimEnter(event))
        return true;
    if (event->type() == QEvent::KeyPress && watched == openEditor()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (commitPending())
                moveAfterEnter();
            return true;
        }
        if (key == Qt::Key_Tab) {
            if (commitPending())
                moveRight();
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void Grid::keyPressEvent(QKeyEvent *event) {
    if (state() != QAbstractItemView::EditingState && event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            moveAfterEnter();
            event->accept();
            return;
        case Qt::Key_Delete:
            if (currentIndex().isValid())
                editCell(currentRow(), currentColumn(), QVariant());
            event->accept();
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

void Grid::moveAfterEnter() {
    switch (m_enterMove) {
    case EnterMove::Down:
        if (currentRow() >= 0 && currentRow() + 1 < rowCount())
            setCurrentCell(currentRow() + 1, currentColumn());
        break;
    case EnterMove::Right:
        moveRight();
        break;
    case EnterMove::Stay:
        break;
    }
}

void Grid::moveRight() {
    int row = currentRow();
    int column = currentColumn();
    if (row < 0)
        return;
    // The next shown column, else the first shown one of the next row; the last cell stays.
    for (;;) {
        if (++column >= columnCount()) {
            if (row + 1 >= rowCount())
                return;
            ++row;
            column = 0;
        }
        if (!isColumnHidden(column))
            break;
        if (row > currentRow() && column == columnCount() - 1)
            return;
    }
    setCurrentCell(row, column);
}

void Grid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    const int row = current.isValid() ? current.row() : -1;
    const int column = current.isValid() ? current.column() : -1;
    const int previousRow = previous.isValid() ? previous.row() : -1;
    const int previousColumn = previous.isValid() ? previous.column() : -1;
    if (previous.isValid())
        emit leaveCell(previousRow, previousColumn, row, column);
    if (row != previousRow)
        emit currentRowChanged(row, previousRow);
}
