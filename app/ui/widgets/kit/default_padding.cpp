/*
 * Wraps one child in a layout whose four equal margins are fixed at construction from the options'
 * factor.
 */
#include "widgets/kit/default_padding.h"

#include <QVBoxLayout>

#include <cmath>

namespace zunaro {

DefaultPadding::DefaultPadding(QWidget* child, QWidget* parent)
    : DefaultPadding(child, Options{}, parent) {}

DefaultPadding::DefaultPadding(QWidget* child, Options options, QWidget* parent)
    : QWidget(parent), options_(options) {
  auto* layout = new QVBoxLayout(this);
  // Layout margins are whole pixels: a factor of 1.25 gives 12.5, rounded to 13.
  const int side = static_cast<int>(std::lround(padding()));
  layout->setContentsMargins(side, side, side, side);
  if (child != nullptr) layout->addWidget(child);
}

}  // namespace zunaro
