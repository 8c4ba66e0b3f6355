#pragma once

#include "widgets/kit/kit_painting.h"

#include <QIcon>
#include <QWidget>

#include <optional>

namespace zunaro {

// A text line with a leading icon; an empty text takes no space at all.
class TextWithIcon : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QIcon icon{};
    QString text{};
    KitTextStyle style{
        .color = QColor::fromRgba(0xFF232323), .size = 16, .weight = 400, .height = 1.1};
    // Default: the style's colour.
    std::optional<QColor> iconColor{};
    int spaceBelow{0};
  };

  explicit TextWithIcon(Options options, QWidget* parent = nullptr);
};

}  // namespace zunaro
