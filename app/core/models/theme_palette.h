#pragma once

#include <QColor>

#include <array>

namespace zunaro {

// The brand's primary colour and the thirteen tones derived from it. Low
// labels are dark tones, high labels light ones; each label's number is its
// nominal lightness level (l802 is 85, l902 is 95).
struct ThemePalette {
  QColor primaryColor;
  QColor l10;
  QColor l20;
  QColor l30;
  QColor l40;
  QColor l50;
  QColor l60;
  QColor l70;
  QColor l80;
  QColor l802;
  QColor l90;
  QColor l902;
  QColor l97;
  QColor l99;

  struct Tone {
    const char* label;
    int level;
    QColor ThemePalette::*member;
  };
  // The fixed grid of labels and levels, darkest first.
  static constexpr std::array<Tone, 13> kTones{{
      {"l10", 10, &ThemePalette::l10},
      {"l20", 20, &ThemePalette::l20},
      {"l30", 30, &ThemePalette::l30},
      {"l40", 40, &ThemePalette::l40},
      {"l50", 50, &ThemePalette::l50},
      {"l60", 60, &ThemePalette::l60},
      {"l70", 70, &ThemePalette::l70},
      {"l80", 80, &ThemePalette::l80},
      {"l802", 85, &ThemePalette::l802},
      {"l90", 90, &ThemePalette::l90},
      {"l902", 95, &ThemePalette::l902},
      {"l97", 97, &ThemePalette::l97},
      {"l99", 99, &ThemePalette::l99},
  }};
};

}  // namespace zunaro
