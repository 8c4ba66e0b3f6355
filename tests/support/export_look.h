#pragma once

// The look every list's export button shares.

#include <QColor>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include "support/pixel_colours.h"
#include "widgets/kit/kit_theme.h"

namespace testing_support {

// Outlined in the brand's tertiary colour, its label and icon too.
inline void expectExportLook(QPushButton* button) {
  ASSERT_NE(button, nullptr);
  const QColor tertiary = zunaro::KitTheme::current().tertiary;
  const QImage painted = button->grab().toImage();
  EXPECT_TRUE(nearColour(painted.pixelColor(painted.width() / 2, 0), tertiary))
      << painted.pixelColor(painted.width() / 2, 0).name().toStdString();
  int inked = 0;
  for (int y = 2; y < painted.height() - 2; ++y)
    for (int x = 2; x < painted.width() - 2; ++x)
      if (nearColour(painted.pixelColor(x, y), tertiary, 24)) ++inked;
  EXPECT_GT(inked, 40);
  EXPECT_FALSE(button->icon().isNull());
}

}  // namespace testing_support
