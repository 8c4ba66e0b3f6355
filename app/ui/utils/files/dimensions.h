#pragma once

class QWidget;

namespace zunaro {

// Screen-size look-ups on the current context: the width of its screen in
// logical pixels, and whether that is a tablet's (wider than 600).
class Dimensions {
 public:
  static constexpr int kTabletWidth = 600;

  // The screen of the context's window (the primary screen without one).
  static int width(const QWidget* context = nullptr);
  static bool isTablet(const QWidget* context = nullptr);
  static bool isTabletWidth(int width) { return width > kTabletWidth; }
};

}  // namespace zunaro
