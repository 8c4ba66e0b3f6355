#pragma once

// Reads whether two buttons on screen are the kit's cancel/confirm pair: the
// same widgets, standing where the pair stands, painted in the colours a
// freshly built pair paints now (so a brand change is followed), with
// captions that read on their fills.

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "support/pixel_colours.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"

namespace testing_support {

// WCAG relative luminance and contrast ratio.
inline double pairLuminance(const QColor& c) {
  auto channel = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline double pairContrast(const QColor& a, const QColor& b) {
  const double x = pairLuminance(a);
  const double y = pairLuminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// A button as painted: its fill (the colour most of its opaque pixels have)
// and the pixel of its caption farthest from the fill.
struct PaintedButton {
  QColor fill;
  QColor caption;
};

inline PaintedButton paintedButton(QWidget* button) {
  const QImage shot = button->grab().toImage();
  QHash<QRgb, int> counts;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QColor pixel = shot.pixelColor(x, y);
      if (pixel.alpha() == 255) ++counts[pixel.rgb()];
    }
  }
  PaintedButton p;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      p.fill = QColor::fromRgb(it.key());
    }
  }
  p.caption = p.fill;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QColor pixel = shot.pixelColor(x, y);
      if (pairContrast(pixel, p.fill) > pairContrast(p.caption, p.fill)) p.caption = pixel;
    }
  }
  return p;
}

// The fills of a pair built now, both buttons usable.
struct PairFills {
  QColor cancel;
  QColor confirm;
};

inline PairFills referencePairFills() {
  zunaro::AlertButtons reference({.confirmText = QStringLiteral("Salvar"), .onConfirm = [] {}});
  reference.resize(500, 90);
  return {paintedButton(reference.cancelButton()).fill,
          paintedButton(reference.confirmButton()).fill};
}

// Whether `cancel` and `confirm` are the kit's pair: ButtonApps of one
// AlertButtons, cancel at the left, filled as the reference pair (confirm
// with `warning` where a deletion keeps its red), captions at 4.5:1, both
// as high and as wide.
inline ::testing::AssertionResult isKitPair(QAbstractButton* cancel, QAbstractButton* confirm,
                                            std::optional<QColor> warning = std::nullopt) {
  auto* cancelApp = qobject_cast<zunaro::ButtonApp*>(cancel);
  auto* confirmApp = qobject_cast<zunaro::ButtonApp*>(confirm);
  if (cancelApp == nullptr || confirmApp == nullptr) {
    return ::testing::AssertionFailure() << "not the kit's buttons";
  }
  auto pairOf = [](QWidget* button) -> QWidget* {
    for (QWidget* up = button->parentWidget(); up != nullptr; up = up->parentWidget()) {
      if (qobject_cast<zunaro::AlertButtons*>(up)) return up;
    }
    return nullptr;
  };
  QWidget* pair = pairOf(cancelApp);
  if (pair == nullptr || pair != pairOf(confirmApp)) {
    return ::testing::AssertionFailure() << "not one AlertButtons";
  }
  if (cancelApp->mapTo(pair, QPoint()).x() >= confirmApp->mapTo(pair, QPoint()).x()) {
    return ::testing::AssertionFailure() << "cancel is not at the left";
  }
  const PairFills expected = referencePairFills();
  const QColor expectedConfirm = warning.value_or(expected.confirm);
  const PaintedButton shownCancel = paintedButton(cancelApp);
  const PaintedButton shownConfirm = paintedButton(confirmApp);
  if (!nearColour(shownCancel.fill, expected.cancel, 3)) {
    return ::testing::AssertionFailure()
           << "cancel filled " << shownCancel.fill.name().toStdString() << ", the pair's is "
           << expected.cancel.name().toStdString();
  }
  if (!nearColour(shownConfirm.fill, expectedConfirm, 3)) {
    return ::testing::AssertionFailure()
           << "confirm filled " << shownConfirm.fill.name().toStdString() << ", expected "
           << expectedConfirm.name().toStdString();
  }
  for (const PaintedButton& shown : {shownCancel, shownConfirm}) {
    if (pairContrast(shown.caption, shown.fill) < 4.5) {
      return ::testing::AssertionFailure() << "caption " << shown.caption.name().toStdString()
                                           << " unreadable on " << shown.fill.name().toStdString();
    }
  }
  if (cancelApp->height() != confirmApp->height()) {
    return ::testing::AssertionFailure() << "heights differ";
  }
  // As wide as each other, at most the pair's widest.
  if (std::abs(cancelApp->width() - confirmApp->width()) > 1) {
    return ::testing::AssertionFailure()
           << "widths differ: " << cancelApp->width() << " and " << confirmApp->width();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
