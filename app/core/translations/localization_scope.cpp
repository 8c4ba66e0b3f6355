/*
 * Keeps a list of live scopes and hands the newest to Translations, while each scope owns its
 * loaded texts and the Qt translator matching them. Setting a locale replaces both; destroying a
 * scope withdraws its translator and puts the newest remaining scope in force.
 */
#include "translations/localization_scope.h"

#include "translations/app_localizations_delegate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

#include <algorithm>
#include <vector>

namespace zunaro {
namespace {

Q_LOGGING_CATEGORY(lcQtTexts, "zunaro.translations", QtInfoMsg)

// Live localizations, oldest first; the newest is the one in force.
std::vector<const LocalizationScope*>& live() {
  static std::vector<const LocalizationScope*> scopes;
  return scopes;
}

void putNewestInForce() {
  Translations::setLocalization(live().empty() ? nullptr : live().back());
}

}  // namespace

LocalizationScope::LocalizationScope() {
  live().push_back(this);
  putNewestInForce();
}

LocalizationScope::~LocalizationScope() {
  if (qtTexts_) QCoreApplication::removeTranslator(qtTexts_.get());
  auto& scopes = live();
  // Erased by value because scopes may end in any order: with A then B live, ending A leaves B in
  // force.
  scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
  putNewestInForce();
}

void LocalizationScope::setLocale(const AppLocale& locale) {
  translations_.emplace(AppLocalizationsDelegate::load(locale));
  installQtTexts(locale);
}

void LocalizationScope::installQtTexts(const AppLocale& locale) {
  if (qtTexts_) {
    QCoreApplication::removeTranslator(qtTexts_.get());
    qtTexts_.reset();
  }
  // Without an application object the locale's own texts are still loaded, but Qt's are skipped
  // until a later setLocale().
  if (!QCoreApplication::instance()) return;
  // qtbase_pt_BR.qm, else qtbase_pt.qm, from Qt's own translations folder.
  auto texts = std::make_unique<QTranslator>();
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // On failure qtTexts_ stays empty, the previous language's translator being already removed.
  if (!texts->load(QLocale(locale.text()), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
    qCInfo(lcQtTexts).noquote() << "Qt's own texts stay in English: no qtbase translation for"
                                << locale.text() << "in" << folder;
    return;
  }
  QCoreApplication::installTranslator(texts.get());
  qtTexts_ = std::move(texts);
}

}  // namespace zunaro
