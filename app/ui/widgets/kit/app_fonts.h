#pragma once

#include <QString>

namespace zunaro {

// The application's typeface, Poppins, shipped with it as resources
// (assets/fonts/poppins, SIL Open Font License) in the weights the kit uses:
// 400, 500, 600, 700, 800 and 900.
class AppFonts {
 public:
  static QString family() { return QStringLiteral("Poppins"); }

  // Adds the shipped files to Qt's font database (once per process) and makes
  // Poppins the application font, so the kit's texts and every other widget
  // use it. Call before the first window paints. Answers whether every file
  // was added; without them Qt falls back to the system's font.
  static bool install();
};

}  // namespace zunaro
