#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

#include "pages/company/company_form_sections.h"
#include "provider/company_form_provider.h"
#include "utils/files/file_utils.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/kit/holder_link.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class AddressWithMapPin;
class ButtonApp;
class CompanyBusinessHoursWidget;
class CompanyLogoTile;
class FormFrame;
class ImageCacheManager;
class InputApp;
class InputClicable;
class KitIconButton;
class PhoneNumberField;

// What the company form is built from; a mode uses only its own parts.
struct CompanyFormScreenDeps {
  Api* api{};
  AuthProvider* auth{};
  ThemeProvider* theme{};
  Feedback* feedback{};
  FileAccess files{};
  ToolbarDeps toolbar{};
  // profile: the stored logo, and "now" for the time zone.
  ImageCacheManager* images{};
  Clock clock{};
  // profile. None: the route "/map-picker" through the feedback.
  std::function<QCoro::Task<QVariant>(QVariantMap arguments)> pickLocation{};
};

// The company form in its two modes, one route each:
// - "/company/registration": a signed-in user without a company registers
//   it: banner, logo, name, phone, country, document and the four brand
//   colours. It cannot be left by going back; the user menu in its bar
//   stays available.
// - "/company/myCompany": the signed-in company's logo, name, phone,
//   document, address with its map position, time zone, online-menu
//   message, brand colours and business hours.
class CompanyFormScreen : public QWidget {
  Q_OBJECT

 public:
  using Mode = CompanyFormProvider::Mode;

  CompanyFormScreen(Mode mode, CompanyFormScreenDeps deps, QWidget* parent = nullptr);

  Mode mode() const { return provider_->mode(); }
  CompanyFormProvider& provider() const { return *provider_; }
  QWidget* logoTile() const;
  // Whether the logo tile shows a picture (picked or stored).
  bool logoShown() const;
  InputApp* nameInput() const { return name_; }
  PhoneNumberField* phoneField() const { return phone_; }
  InputApp* documentInput() const { return sections_->documentInput(); }
  // The four colour fields: primary, secondary, tertiary, other details.
  InputClicable* colorField(int index) const { return colorFields_.at(std::size_t(index)); }
  ButtonApp* saveButton() const { return save_; }
  // registration
  InputClicable* countryField() const { return sections_->countryField(); }
  QLabel* documentLabel() const { return sections_->documentLabel(); }
  // profile
  QLabel* nameWarning() const { return nameWarning_; }
  AddressWithMapPin* addressRow() const { return sections_->addressRow(); }
  InputApp* timezoneInput() const { return sections_->timezoneInput(); }
  KitIconButton* timezoneRefresh() const { return sections_->timezoneRefresh(); }
  InputApp* messageInput() const { return sections_->messageInput(); }
  CompanyBusinessHoursWidget* hoursWidget() const { return sections_->hoursWidget(); }

 private:
  CompanyFormDeps holderDeps(Mode mode);
  QWidget* fieldTitle(const char* icon, const char* key, QWidget* parent, QLabel** label = nullptr);
  void addColors(QVBoxLayout* form, QWidget* content);
  void rebuildColorField(int index);
  void refreshLogo();
  [[nodiscard]] QCoro::Task<void> loadLogo(QString url);

  CompanyFormScreenDeps deps_;
  CompanyFormProvider* provider_{};
  std::unique_ptr<CompanyFormSections> sections_;
  FormFrame* frame_{};
  CompanyLogoTile* logo_{};
  QByteArray logoBytes_;
  QString logoShown_;
  InputApp* name_{};
  PhoneNumberField* phone_{};
  std::array<QVBoxLayout*, 4> colorSlots_{};
  std::array<InputClicable*, 4> colorFields_{};
  std::array<QColor, 4> shownColors_{};
  ButtonApp* save_{};
  // profile
  QLabel* nameWarning_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
