#pragma once

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "provider/settings_screen_provider.h"
#include "widgets/kit/form_frame.h"
#include "widgets/print/printer_dialogs_host.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/settings/settings_pix_widget.h"

class QScrollArea;
class QStackedWidget;

namespace zunaro {

class AppScope;
class ButtonApp;
class SettingsControllsWidget;
class SettingsDeliveryWidget;
class SettingsPrinterWidget;
class SettingsSideMenuWidget;
class SimpleSkeleton;

// The route "/settings": the company's configuration in four pages chosen
// in a side menu, and one save for all of them (the frame's save, in the
// toolbar). Leaving with unsaved edits asks first.
class SettingsScreen : public FormFrame, public PrinterDialogsHost<SettingsDialogs> {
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
  SettingsPageEnum page() const { return provider_->page(); }
  SettingsSideMenuWidget* sideMenu() const { return menu_; }
  SettingsControllsWidget* controlsWidget() const { return controls_; }
  SettingsPrinterWidget* printerWidget() const { return printer_; }
  SettingsPixWidget* pixWidget() const { return pix_; }
  SettingsDeliveryWidget* deliveryWidget() const { return delivery_; }
  SimpleSkeleton* skeleton() const { return skeleton_; }
  QScrollArea* scrollArea() const { return scroll_; }
  void showPage(SettingsPageEnum page);

  [[nodiscard]] QCoro::Task<void> showNetworkPrinter(
      AddNetworkPrinterWidgetProvider* holder) override;
  [[nodiscard]] QCoro::Task<void> showSequential(SettingsSequentialWidgetProvider* holder) override;
  [[nodiscard]] QCoro::Task<void> showAutoAcceptWarning() override;
  [[nodiscard]] QCoro::Task<void> showDeliveryTime() override;

 private:
  struct Parts {
    SettingsScreenProvider* provider{};
    SettingsPixDeps deps;
    ToolbarDeps toolbar;
  };
  static Parts partsFrom(AppScope& scope, SettingsPageEnum page);
  SettingsScreen(Parts parts, SettingsPageEnum page, QWidget* parent);
  void refresh();
  void openLogs();

  SettingsScreenProvider* provider_{};
  SettingsSideMenuWidget* menu_{};
  QStackedWidget* stack_{};
  SimpleSkeleton* skeleton_{};
  QScrollArea* scroll_{};
  QWidget* pages_{};
  QList<QWidget*> pageWidgets_;
  SettingsControllsWidget* controls_{};
  SettingsPrinterWidget* printer_{};
  SettingsPixWidget* pix_{};
  SettingsDeliveryWidget* delivery_{};
  int shownPage_{-1};
};

}  // namespace zunaro
