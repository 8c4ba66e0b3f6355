/*
 * Measures the screen a widget is on, falling back to the primary screen; with no screen at all
 * the width is 0, hence not a tablet.
 */
#include "utils/files/dimensions.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zunaro {

int Dimensions::width(const QWidget* context) {
  const QScreen* screen = context ? context->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 0;
}

bool Dimensions::isTablet(const QWidget* context) {
  return isTabletWidth(width(context));
}

}  // namespace zunaro
