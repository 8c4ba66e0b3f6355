#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "feedback/feedback.h"
#include "provider/notifier_default.h"
#include "service/api/api_types.h"
#include "utils/country_catalog.h"
#include "utils/images/image_data.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class AuthProvider;
class ThemeProvider;

// What the company registration gives its holder: the REST client, the
// session and theme it updates, the feedback, and the screen's pickers.
struct CompanyRegistrationDeps {
  Api* api{};
  AuthProvider* auth{};
  ThemeProvider* theme{};
  Feedback* feedback{};
  // Picks a file and crops it; none when either is cancelled.
  std::function<QCoro::Task<std::optional<ImageData>>()> pickLogo{};
  // Shows the country chooser with these countries; a pick calls onPick.
  std::function<QCoro::Task<void>(QList<CountryOption> countries,
                                  std::function<void(const CountryOption&)> onPick)>
      pickCountry{};
  // Shows the colour dialog with a title and the colour now chosen; an
  // accepted colour goes to onSelect.
  std::function<QCoro::Task<void>(QString title, QColor colour,
                                  std::function<void(const QColor&)> onSelect)>
      pickColor{};
};

// The registration of a signed-in user's first company: name, phone,
// country, identity document, logo and the four brand colours, sent as one
// form. Which document is asked for follows the phone's country: a CPF or
// CNPJ (digits only) for a Brazilian phone, any identity text otherwise.
class CompanyRegistrationScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  static inline const QColor kPrimary = QColor::fromRgba(0xFF003453);
  static inline const QColor kSecondary = QColor::fromRgba(0xFF000000);
  static inline const QColor kTertiary = QColor::fromRgba(0xFFD9A21B);
  static inline const QColor kOutline = QColor::fromRgba(0xFF229E74);
  static constexpr int kForeignDocumentLength = 20;

  explicit CompanyRegistrationScreenProvider(CompanyRegistrationDeps deps,
                                             QObject* parent = nullptr);
  ~CompanyRegistrationScreenProvider() override;

  TextEditingController& nameController() { return name_; }
  TextEditingController& documentController() { return document_; }
  FocusNode& nameFocus() { return nameFocus_; }
  FocusNode& documentFocus() { return documentFocus_; }
  const QString& nameError() const { return nameError_; }

  // The phone field's last value: its country and national digits.
  const QString& phoneCountryCode() const { return phoneCountryCode_; }
  const QString& phoneDigits() const { return phoneDigits_; }
  void setPhone(const QString& iso, const QString& digits);
  // Whether the document is a Brazilian CPF or CNPJ (the phone is Brazilian).
  bool documentIsBrazilian() const;

  const CountryOption& selectedCountry() const { return selectedCountry_; }
  void setSelectedCountry(const CountryOption& country);

  const std::optional<ImageData>& logo() const { return logo_; }

  QColor primaryColor() const { return primaryColor_; }
  QColor secondaryColor() const { return secondaryColor_; }
  QColor tertiary() const { return tertiary_; }
  QColor outline() const { return outline_; }
  void setPrimaryColor(const QColor& color);
  void setSecondaryColor(const QColor& color);
  void setTertiary(const QColor& color);
  void setOutline(const QColor& color);

  // Picks and crops a logo, kept as JPEG; a cancelled pick or crop changes
  // nothing.
  [[nodiscard]] QCoro::Task<void> addPhoto();
  [[nodiscard]] QCoro::Task<void> openCountryPicker();
  // The colour dialog titled `title`, starting at `colour`; an accepted
  // colour goes to `setter`.
  [[nodiscard]] QCoro::Task<void> openColorPicker(QString title,
                                                  std::function<void(const QColor&)> setter,
                                                  QColor colour);
  // Checks and sends the registration. A press while one runs is ignored.
  [[nodiscard]] QCoro::Task<void> save();
  // Never: the screen can only be left by registering or signing out. Each
  // attempt shows why.
  bool mayLeaveNow();

  // "AARRGGBB" in upper case.
  static QString colorText(const QColor& color);
  // The form as sent for these values.
  struct FormValues {
    QString name;
    QString document;
    QString phoneCountryCode;
    QString phoneDigits;
    QString country;
    QColor primary;
    QColor secondary;
    QColor tertiary;
    QColor outline;
    std::optional<ImageData> logo;
  };
  static ApiMultipart buildForm(const FormValues& values);

 private:
  [[nodiscard]] QCoro::Task<void> runSave();
  // The session now has the company: theme, toast, start route.
  void registered();
  void toast(const QString& message, ToastOverlayTypeEnum type,
             std::optional<std::chrono::milliseconds> duration = std::nullopt);

  CompanyRegistrationDeps deps_;
  TextEditingController name_;
  TextEditingController document_;
  FocusNode nameFocus_;
  FocusNode documentFocus_;
  QString nameError_;
  QString phoneCountryCode_{QStringLiteral("BR")};
  QString phoneDigits_;
  CountryOption selectedCountry_;
  std::optional<ImageData> logo_;
  QColor primaryColor_{kPrimary};
  QColor secondaryColor_{kSecondary};
  QColor tertiary_{kTertiary};
  QColor outline_{kOutline};
};

}  // namespace zunaro
