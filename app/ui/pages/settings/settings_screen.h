#pragma once

#include <QVariant>
#include <QWidget>

#include "widgets/settings/settings_pix_widget.h"
#include "widgets/kit/toolbar_app.h"

class QPushButton;
class QStackedWidget;

namespace zunaro {

class AppScope;
class SettingsScreenProvider;

// The settings screen's pages, in order; the route "/settings" takes one as
// its `page` argument.
enum class SettingsPageEnum { controls, printer, pix, delivery };

// The route "/settings": the company's configuration in four pages and one
// save for all of them. The Pix page is built here; the others belong to the
// company settings and fill in as they are built.
class SettingsScreen : public QWidget {
  Q_OBJECT

 public:
  SettingsScreen(AppScope& scope, const QVariant& arguments, QWidget* parent = nullptr);
  // The screen takes the holder over.
  SettingsScreen(SettingsScreenProvider* provider, SettingsPixDeps deps, SettingsPageEnum page,
                 ToolbarDeps toolbar, QWidget* parent = nullptr);

  // The `page` argument: the page's name ("pix"), its position, or the
  // first page when absent or unknown.
  static SettingsPageEnum pageFrom(const QVariant& arguments);

  SettingsScreenProvider& provider() const { return *provider_; }
  SettingsPageEnum page() const { return page_; }
  SettingsPixWidget* pixWidget() const { return pix_; }
  QPushButton* saveButton() const { return save_; }
  void showPage(SettingsPageEnum page);

 private:
  struct Parts {
    SettingsScreenProvider* provider{};
    SettingsPixDeps deps;
    ToolbarDeps toolbar;
  };
  static Parts partsFrom(AppScope& scope);
  SettingsScreen(Parts parts, SettingsPageEnum page, QWidget* parent);
  void refresh();

  SettingsScreenProvider* provider_{};
  SettingsPageEnum page_{SettingsPageEnum::controls};
  QList<QPushButton*> tabs_;
  QStackedWidget* stack_{};
  SettingsPixWidget* pix_{};
  QPushButton* save_{};
};

}  // namespace zunaro
