#include "TestWindows.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

void click(const QWidget *window, QAnyStringView name) {
    child<QAbstractButton>(window, name)->click();
}

QPushButton *button(const QWidget *window, QAnyStringView name) {
    return child<QPushButton>(window, name);
}

QLineEdit *box(const QWidget *window, QAnyStringView name) {
    return child<QLineEdit>(window, name);
}

QCheckBox *checkBox(const QWidget *window, QAnyStringView name) {
    return child<QCheckBox>(window, name);
}

QComboBox *combo(const QWidget *window, QAnyStringView name) {
    return child<QComboBox>(window, name);
}

Grid *grid(const QWidget *window, QAnyStringView name) {
    return child<Grid>(window, name);
}

QString label(const QWidget *window, QAnyStringView name) {
    return child<QLabel>(window, name)->text();
}

void choose(QComboBox *box, const QString &text) {
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

void pick(QComboBox *box, const QString &text) {
    const int index = box->findText(text);
    if (index < 0)
        qFatal("no entry %s", qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

QStringList gridColumn(const Grid *grid, int column) {
    QStringList out;
    for (int row = 0; row < grid->rowCount(); ++row)
        out << grid->text(row, column);
    return out;
}

QStringList treeColumn(const QTreeWidget *list, int column) {
    QStringList out;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        out << list->topLevelItem(row)->text(column);
    return out;
}

QStringList comboTexts(const QComboBox *box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QStringList listTexts(const QListWidget *list) {
    QStringList out;
    for (int row = 0; row < list->count(); ++row)
        out << list->item(row)->text();
    return out;
}
