/*
 * Derives the screens' two colours and the palette from the signed-in company, falling back to the
 * defaults. initColors rebuilds all three and notifies once; followSession works out the colours
 * by the same rules and calls it only when they differ from those held.
 */
#include "provider/theme_provider.h"

#include <exception>

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "utils/app_colors.h"
#include "utils/color_palette_generator.h"

namespace zunaro {

ThemeProvider::ThemeProvider(const AuthProvider* session, Feedback& feedback)
    : NotifierDefault(&feedback), session_(session), feedback_(feedback) {
  initColors();
}

void ThemeProvider::initColors() {
  // One notification once colours and palette agree: views never paint a
  // new primary over the old palette.
  primaryColor_ = AppColors::kDefaultPrimary;
  secondaryColor_ = AppColors::kDefaultSecondary;
  try {
    // Read like the rest of the session: only once a window exists.
    const AuthProvider* auth = feedback_.hasContext() ? session_ : nullptr;
    // The primary colour decides for both: when it is empty, the company's secondary colour is
    // ignored too.
    if (auth && !auth->user().company.primaryColor.isEmpty()) {
      const Company& company = auth->user().company;
      primaryColor_ = AppColors::fromCompanyHex(company.primaryColor, AppColors::kDefaultPrimary);
      secondaryColor_ =
          AppColors::fromCompanyHex(company.secondaryColor, AppColors::kDefaultSecondary);
    }
  } catch (const std::exception&) {
    // The primary may already be assigned when reading the secondary throws, so both are reset and
    // a mixed pair is never kept.
    primaryColor_ = AppColors::kDefaultPrimary;
    secondaryColor_ = AppColors::kDefaultSecondary;
  }
  try {
    // If this throws, themePalette_ keeps its earlier value and listeners are still notified.
    themePalette_ = ColorPaletteGenerator::colorPaletteFromPrimary(primaryColor_);
  } catch (const std::exception& error) {
    feedback_.toast(
        QStringLiteral("Falha ao gerar palheta de cores\n\n") + QString::fromUtf8(error.what()),
        ToastOverlayTypeEnum::error);
  }
  notifyListeners();
}

void ThemeProvider::followSession() {
  if (session_ == nullptr || !feedback_.hasContext()) return;
  const Company& company = session_->user().company;
  QColor primary = AppColors::kDefaultPrimary;
  QColor secondary = AppColors::kDefaultSecondary;
  if (!company.primaryColor.isEmpty()) {
    primary = AppColors::fromCompanyHex(company.primaryColor, AppColors::kDefaultPrimary);
    secondary = AppColors::fromCompanyHex(company.secondaryColor, AppColors::kDefaultSecondary);
  }
  // A colour set by hand through a setter also counts as a difference, so the next call replaces
  // it with the company's.
  if (primary != primaryColor_ || secondary != secondaryColor_) initColors();
}

}  // namespace zunaro
