#include "provider/permission_catalogue_form_provider.h"

namespace zunaro {

QStringList PermissionCatalogueFormProvider::languages() {
  return {QStringLiteral("pt_BR"), QStringLiteral("en"), QStringLiteral("es"),
          QStringLiteral("it")};
}

PermissionCatalogueFormProvider::PermissionCatalogueFormProvider(Api* api, Feedback* feedback,
                                                                 QObject* parent)
    : NotifierDefault(feedback, parent), api_(api) {}

void PermissionCatalogueFormProvider::fill(const QString& description, const QString& language) {
  description_.setText(description);
  selectedLanguage_ = language;
}

void PermissionCatalogueFormProvider::setSelectedLanguage(std::optional<QString> language) {
  selectedLanguage_ = std::move(language);
  notifyListeners();
}

void PermissionCatalogueFormProvider::setDescriptionError(std::optional<QString> error) {
  descriptionError_ = std::move(error);
  notifyListeners();
}

QString PermissionCatalogueFormProvider::languageSent() const {
  return selectedLanguage_.value_or(QStringLiteral("pt_BR"));
}

bool PermissionCatalogueFormProvider::descriptionRefused(int minLength) {
  if (description_.text().trimmed().size() < minLength) {
    refuseRegisterField(*this, descriptionError_, QStringLiteral("Informe a descrição"),
                        descriptionFocus_);
    return true;
  }
  descriptionError_.reset();
  return false;
}

}  // namespace zunaro
