#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

namespace zunaro {

// The kit's symbols, drawn as vector strokes so they take any size and tint.
enum class KitIcon {
  None,
  ArrowBack,
  Close,
  HelpOutline,
  Help,
  CloudOff,
  Clock,
  ErrorFilled,
  Refresh,
  Add,
  Buildings,
  Inbox,
  Person,
  Search,
  DeleteForever,  // a waste bin with a cross
  PersonAdd,      // a person with a plus beside
  Globe,          // a globe with its meridian and parallels
  Construction,   // a striped traffic cone on its base
  Receipt,        // a till slip with a torn lower edge
  Layers,         // three stacked sheets
  Bolt,           // a lightning bolt
  Print,          // a printer with its sheet
  Lock,           // a closed padlock
  LockOpen,       // an open padlock
  History,        // a clock face with a turning arrow
  PointOfSale,    // a till with its screen and drawer
};

void paintKitIcon(QPainter& painter, KitIcon icon, const QRectF& box, const QColor& color);
QIcon kitIcon(KitIcon icon, const QColor& color, int size = 24);

}  // namespace zunaro
