/*
 * Holds the field state and checks that the catalogue forms build on. A derived form fills the
 * description and language from its record, refuses a description that is too short, and reads
 * back the language to send.
 */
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
  description_.controller.setText(description);
  selectedLanguage_ = language;
}

void PermissionCatalogueFormProvider::setDescriptionError(std::optional<QString> error) {
  description_.error = std::move(error);
  notifyListeners();
}

QString PermissionCatalogueFormProvider::languageSent() const {
  return selectedLanguage_.value_or(QStringLiteral("pt_BR"));
}

bool PermissionCatalogueFormProvider::descriptionRefused(int minLength) {
  // Measured after trimming: with a minimum of 5, "  abc  " counts as 3 and is refused.
  if (description_.controller.text().trimmed().size() < minLength) {
    refuseRegisterField(*this, description_, QStringLiteral("Informe a descrição"));
    return true;
  }
  description_.error.reset();
  return false;
}

}  // namespace zunaro
