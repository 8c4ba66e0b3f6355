#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "feedback/feedback.h"
#include "models/company.h"
#include "provider/notifier_default.h"
#include "service/api/api_types.h"
#include "utils/clock.h"
#include "utils/images/image_data.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class AuthProvider;
class ThemeProvider;

// What the company profile gives its holder: the REST client, the session
// and theme it updates, the feedback, a clock for the time zone, and the
// screen's pickers and sheet.
struct CompanyUpdateDeps {
  Api* api{};
  AuthProvider* auth{};
  ThemeProvider* theme{};
  Feedback* feedback{};
  Clock clock{};
  // Picks a file and crops it; none when either is cancelled.
  std::function<QCoro::Task<std::optional<ImageData>>()> pickLogo{};
  // Shows the colour dialog with a title and the colour now chosen; an
  // accepted colour goes to onSelect.
  std::function<QCoro::Task<void>(QString title, QColor colour,
                                  std::function<void(const QColor&)> onSelect)>
      pickColor{};
  // Opens the map picker with these arguments and answers what it closed
  // with. None: the route "/map-picker" through the feedback.
  std::function<QCoro::Task<QVariant>(QVariantMap arguments)> pickLocation{};
  // Opens the address sheet for the prefill, the picked position and the
  // callback of a save; answers what closes the sheet.
  using CloseSheet = std::function<void()>;
  std::function<CloseSheet(Company prefill, double latitude, double longitude,
                           std::function<void(std::optional<Company>)> onSaved)>
      openAddressSheet{};
};

// The signed-in company's profile: logo, name, phone, document (Brazil
// only), address with its map position, time zone, the online menu's
// message, the four brand colours and (in its own holder) the business
// hours. Save sends a partial update of the profile's own fields; the
// address is saved by its sheet.
class CompanyUpdateScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  static inline const QColor kPrimary = QColor::fromRgba(0xFF1E487B);
  static inline const QColor kSecondary = QColor::fromRgba(0xFF000000);
  static inline const QColor kTertiary = QColor::fromRgba(0xFFD9A21B);
  static inline const QColor kOutline = QColor::fromRgba(0xFF00C19D);

  explicit CompanyUpdateScreenProvider(CompanyUpdateDeps deps, QObject* parent = nullptr);
  ~CompanyUpdateScreenProvider() override;

  // The company the screen opened with, with the address saved since.
  const Company& company() const { return company_; }
  TextEditingController& nameController() { return name_; }
  TextEditingController& documentController() { return document_; }
  TextEditingController& messageController() { return message_; }
  FocusNode& nameFocus() { return nameFocus_; }
  const QString& nameError() const { return nameError_; }
  const QString& changedName() const { return changedName_; }
  // The warning that the menu's link follows the name.
  bool showNameWarning() const;
  bool showDocument() const { return company_.country == QLatin1String("BR"); }

  const QString& phoneCountryCode() const { return phoneIso_; }
  const QString& phoneDigits() const { return phoneDigits_; }
  void setPhone(const QString& iso, const QString& digits);

  const std::optional<ImageData>& logo() const { return logo_; }
  // The stored thumbnail of the signed-in company, when it has one.
  std::optional<QString> logoThumb() const;

  QColor primaryColor() const { return primaryColor_; }
  QColor secondaryColor() const { return secondaryColor_; }
  QColor tertiary() const { return tertiary_; }
  QColor outline() const { return outline_; }
  void setPrimaryColor(const QColor& color);
  void setSecondaryColor(const QColor& color);
  void setTertiary(const QColor& color);
  void setOutline(const QColor& color);

  const std::optional<QString>& systemTimezone() const { return systemTimezone_; }
  // The machine's offset from UTC now, as "-3:00:00.000000".
  void loadSystemTimezone();
  static QString offsetText(int seconds);

  [[nodiscard]] QCoro::Task<void> addPhoto();
  [[nodiscard]] QCoro::Task<void> openColorPicker(QString title,
                                                  std::function<void(const QColor&)> setter,
                                                  QColor colour);
  [[nodiscard]] QCoro::Task<void> pickLocationOnMap();
  // Checks and sends the profile. A press while one runs is ignored.
  [[nodiscard]] QCoro::Task<void> save();
  ApiMultipart buildForm() const;

 private:
  void init();
  [[nodiscard]] QCoro::Task<void> runSave();
  [[nodiscard]] QCoro::Task<void> addressSaved(std::optional<Company> saved);
  void copyAddress(const Company& from);
  void toast(const QString& message, std::optional<ToastOverlayTypeEnum> type);

  CompanyUpdateDeps deps_;
  Company company_;
  TextEditingController name_;
  TextEditingController document_;
  TextEditingController message_;
  FocusNode nameFocus_;
  QString nameError_;
  QString openingName_;
  QString changedName_;
  QString phoneIso_{QStringLiteral("BR")};
  QString phoneDigits_;
  std::optional<ImageData> logo_;
  QColor primaryColor_{kPrimary};
  QColor secondaryColor_{kSecondary};
  QColor tertiary_{kTertiary};
  QColor outline_{kOutline};
  std::optional<QString> systemTimezone_;
  CompanyUpdateDeps::CloseSheet closeSheet_;
};

}  // namespace zunaro
