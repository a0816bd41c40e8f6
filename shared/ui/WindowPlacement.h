#pragma once

#include <QRect>

class QWidget;

// Most dialogs open centred on the screen; child and login windows over the main window.
void CentreOver(QWidget *window, const QRect &area);
void CentreOnScreen(QWidget *window);
