/*
 * Builds the tutorial address and hands it to the system's launcher, turning exceptions into an
 * error toast.
 */
#include "provider/was_logged_modal_widget_provider.h"

#include <QUrl>

#include <exception>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "service/api/links.h"

namespace zunaro {

WasLoggedModalWidgetProvider::WasLoggedModalWidgetProvider(UrlLauncherPlugin* launcher,
                                                           Feedback* feedback, QObject* parent)
    : NotifierDefault(feedback, parent), launcher_(launcher) {}

QString WasLoggedModalWidgetProvider::tutorialUrl() {
  // The path is appended without a separator, so the base address has to end with a slash.
  return Links::apiBaseUrl() + QStringLiteral("redirect/manage-employee");
}

void WasLoggedModalWidgetProvider::openYoutube() {
  try {
    const QUrl url(tutorialUrl());
    // A missing launcher or an address the system cannot open ends quietly; only an exception is
    // shown.
    if (launcher_ == nullptr || !launcher_->canLaunch(url)) return;
    launcher_->launch(url);
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

}  // namespace zunaro
