#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <array>

#include "provider/company_update_screen_provider.h"
#include "utils/files/file_utils.h"
#include "widgets/kit/toolbar_app.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class AddressWithMapPin;
class ButtonApp;
class CompanyBusinessHoursWidget;
class ImageCacheManager;
class InputApp;
class InputClicable;
class KitIconButton;
class PhoneNumberField;

// What the company profile is built from.
struct CompanyUpdateScreenDeps {
  Api* api{};
  AuthProvider* auth{};
  ThemeProvider* theme{};
  Feedback* feedback{};
  ImageCacheManager* images{};
  FileAccess files{};
  Clock clock{};
  ToolbarDeps toolbar{};
  // None: the route "/map-picker" through the feedback.
  std::function<QCoro::Task<QVariant>(QVariantMap arguments)> pickLocation{};
};

// The route "/company/myCompany": the signed-in company's logo, name,
// phone, document, address with its map position, time zone, online-menu
// message, brand colours and business hours.
class CompanyUpdateScreen : public QWidget {
  Q_OBJECT

 public:
  explicit CompanyUpdateScreen(CompanyUpdateScreenDeps deps, QWidget* parent = nullptr);
  ~CompanyUpdateScreen() override;

  CompanyUpdateScreenProvider& provider() const { return *provider_; }
  QWidget* logoTile() const { return logo_; }
  // Whether the logo tile shows a picture (picked or stored).
  bool logoShown() const;
  InputApp* nameInput() const { return name_; }
  QLabel* nameWarning() const { return nameWarning_; }
  PhoneNumberField* phoneField() const { return phone_; }
  InputApp* documentInput() const { return document_; }
  AddressWithMapPin* addressRow() const { return address_; }
  InputApp* timezoneInput() const { return timezone_; }
  KitIconButton* timezoneRefresh() const { return refreshTimezone_; }
  InputApp* messageInput() const { return message_; }
  // The four colour fields: primary, secondary, tertiary, other details.
  InputClicable* colorField(int index) const { return colorFields_.at(std::size_t(index)); }
  CompanyBusinessHoursWidget* hoursWidget() const { return hours_; }
  ButtonApp* saveButton() const { return save_; }

 private:
  void refresh();
  void rebuildColorField(int index);
  QCoro::Task<void> loadLogo(QString url);

  CompanyUpdateScreenDeps deps_;
  CompanyUpdateScreenProvider* provider_{};
  QWidget* logo_{};
  QString logoShown_;
  InputApp* name_{};
  QLabel* nameWarning_{};
  PhoneNumberField* phone_{};
  QWidget* documentBox_{};
  InputApp* document_{};
  AddressWithMapPin* address_{};
  InputApp* timezone_{};
  KitIconButton* refreshTimezone_{};
  InputApp* message_{};
  std::array<QVBoxLayout*, 4> colorSlots_{};
  std::array<InputClicable*, 4> colorFields_{};
  std::array<QColor, 4> shownColors_{};
  CompanyBusinessHoursWidget* hours_{};
  ButtonApp* save_{};
};

}  // namespace zunaro
