/*
 * Builds the theme's colours, writes them into style sheets that name them, and refreshes widgets
 * when the brand changes. Painted widgets can look colours up at paint time, but a style sheet is
 * finished text, so setStyleSheet stores both the named sheet and the resolved one as properties
 * on the widget. brandChanged uses that pair to rebuild the sheet, and must run after the theme
 * that current() answers has changed.
 */
#include "widgets/kit/kit_theme.h"

#include "main/app_theme.h"
#include "utils/color_palette_generator.h"

#include <algorithm>

#include <QApplication>
#include <QRegularExpression>
#include <QVariant>
#include <QWidget>

namespace zunaro {

// palette is declared after primary, so primary already holds its default when the tones are
// generated from it.
KitTheme::KitTheme() : palette(ColorPaletteGenerator::colorPaletteFromPrimary(primary)) {}

KitTheme KitTheme::fromBrand(const QColor& primary, const QColor& secondary, const QColor& tertiary,
                             const QColor& outline) {
  KitTheme theme;
  theme.primary = primary;
  theme.secondary = secondary;
  theme.tertiary = tertiary;
  theme.outline = outline;
  // The constructor made the palette from the default primary, so it is generated again for this
  // one.
  theme.palette = ColorPaletteGenerator::colorPaletteFromPrimary(primary);
  return theme;
}

// The theme is the application's, not a component's: the root app holds it
// (main/app_theme.h).
const KitTheme& KitTheme::current() {
  return AppTheme::current();
}

ThemePalette KitTheme::brandPalette() {
  return current().palette;
}

QColor KitTheme::brandPrimary() {
  return current().primary;
}

namespace {

// The sheet as written, with the colours' names, and as last shown.
constexpr const char* kThemedSheet = "kitThemedSheet";
constexpr const char* kShownSheet = "kitShownSheet";

}  // namespace

QString KitTheme::resolveSheet(const QString& sheet) {
  // In "@l90.darker(160)/20" the captures are l90, darker, 160 and 20; the shade and the alpha may
  // each be missing.
  static const QRegularExpression named(
      QStringLiteral("@(primary|secondary|tertiary|l\\d{2,3})(?:\\.(darker|lighter)\\((\\d{1,3})\\)"
                     ")?(?:/(\\d{1,3}))?"));
  const KitTheme& theme = current();
  QString resolved;
  qsizetype from = 0;
  for (QRegularExpressionMatchIterator it = named.globalMatch(sheet); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    const QString name = match.captured(1);
    QColor colour;
    if (name == QLatin1String("primary")) {
      colour = theme.primary;
    } else if (name == QLatin1String("secondary")) {
      colour = theme.secondary;
    } else if (name == QLatin1String("tertiary")) {
      colour = theme.tertiary;
    } else {
      // An unknown tone leaves colour invalid and `from` unmoved, so its text is copied along with
      // the next stretch.
      for (const ThemePalette::Tone& tone : ThemePalette::kTones) {
        if (name == QLatin1String(tone.label)) colour = theme.palette.*tone.member;
      }
      // Not a tone of the palette: not a name of ours, left as written.
      if (!colour.isValid()) continue;
    }
    if (match.hasCaptured(3)) {
      const int factor = match.captured(3).toInt();
      colour = match.captured(2) == QLatin1String("darker") ? colour.darker(factor)
                                                            : colour.lighter(factor);
    }
    // The number replaces the alpha and is capped, so "/999" gives 255 and with it the plain hex
    // form.
    if (match.hasCaptured(4)) colour.setAlpha(qBound(0, match.captured(4).toInt(), 255));
    resolved += sheet.mid(from, match.capturedStart() - from);
    resolved += colour.alpha() == 255 ? colour.name(QColor::HexRgb)
                                      : QStringLiteral("rgba(%1,%2,%3,%4)")
                                            .arg(colour.red())
                                            .arg(colour.green())
                                            .arg(colour.blue())
                                            .arg(colour.alpha());
    from = match.capturedEnd();
  }
  resolved += sheet.mid(from);
  return resolved;
}

void KitTheme::setStyleSheet(QWidget* widget, const QString& sheet) {
  const QString shown = resolveSheet(sheet);
  widget->setProperty(kThemedSheet, sheet);
  widget->setProperty(kShownSheet, shown);
  widget->setStyleSheet(shown);
}

void KitTheme::brandChanged() {
  const QWidgetList widgets = QApplication::allWidgets();
  for (QWidget* widget : widgets) {
    const QVariant themed = widget->property(kThemedSheet);
    if (themed.isValid()) {
      const QString shown = widget->property(kShownSheet).toString();
      const QString sheet = widget->styleSheet();
      // With "color:#112233;" shown and "margin:2px" appended since, the prefix still matches: it
      // is swapped for the new colours and the rest is put back.
      if (sheet.startsWith(shown)) {
        const QString resolved = resolveSheet(themed.toString());
        widget->setProperty(kShownSheet, resolved);
        widget->setStyleSheet(resolved + sheet.mid(shown.size()));
      } else {
        // Its owner wrote a sheet of its own since: that one stands.
        widget->setProperty(kThemedSheet, QVariant());
        widget->setProperty(kShownSheet, QVariant());
      }
    }
    // Widgets without a themed sheet are repainted too, since they may read the theme while
    // painting.
    widget->update();
  }
}

QColor KitThemeColor::current() const {
  const KitTheme& theme = KitTheme::current();
  QColor colour;
  switch (role) {
    case Role::primary:
      colour = theme.primary;
      break;
    case Role::secondary:
      colour = theme.secondary;
      break;
    case Role::tertiary:
      colour = theme.tertiary;
      break;
    case Role::tone:
      // A tone role without a tone falls back to the primary colour.
      colour = tone ? theme.palette.*tone : theme.primary;
      break;
  }
  // The alphas multiply here, unlike in resolveSheet: a role alpha of 128 with 128 asked for gives
  // 128 * 128 / 255 = 64.
  if (alpha < 255) colour.setAlpha(colour.alpha() * std::clamp(alpha, 0, 255) / 255);
  return colour;
}

}  // namespace zunaro
