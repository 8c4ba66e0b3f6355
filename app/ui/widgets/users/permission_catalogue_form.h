#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "widgets/kit/form_frame.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/kit_dialog.h"

class QVBoxLayout;

namespace zunaro {

class AlertButtons;
class Api;
class Feedback;
class InputApp;
class PermissionCatalogueFormProvider;
template <class T>
class SearchableDropdown;

// What the two catalogue forms share: "Descrição" (3 to 5 lines), "Lingua",
// the "Cancelar" and "Salvar" buttons, busy while the holder is, and the
// dialog they open in. The form takes the holder over; `onClose` closes its
// dialog.
class PermissionCatalogueForm : public FormFrame {
  Q_OBJECT

 public:
  InputApp* descriptionField() const { return description_; }
  AlertButtons* buttons() const { return alertButtons(); }

 protected:
  PermissionCatalogueForm(PermissionCatalogueFormProvider* holder, std::function<void()> onClose,
                          QWidget* parent);

  void addDescription();
  void addLanguage();
  // Shows the holder again on each of its changes, and now.
  void follow();
  // The form's own fields, before the shared ones are shown.
  virtual void refreshFields() {}

  // `Form` over `Holder` for `record` in a dialog (`objectName`, under
  // `title`, 520 to 700 wide) that a tap outside does not close; a save
  // hands the record to `onSaved` and closes it.
  template <class Form, class Holder, class Record>
  static KitDialog* openFor(QWidget* context, Api* api, Feedback* feedback,
                            const QString& objectName, const QString& title,
                            std::optional<Record> record,
                            std::function<void(std::optional<Record>)> onSaved) {
    auto guard = std::make_shared<QPointer<KitDialog>>();
    return openCatalogueDialog(context, objectName, title, [&](KitDialog* shell) -> QWidget* {
      *guard = shell;
      auto* holder = new Holder(api, feedback, std::move(record),
                                [guard, onSaved = std::move(onSaved)](std::optional<Record> saved) {
                                  if (onSaved) onSaved(std::move(saved));
                                  if (*guard) (*guard)->accept();
                                });
      return new Form(
          holder,
          [guard] {
            if (*guard) (*guard)->reject();
          },
          shell->card());
    });
  }

 private:
  static KitDialog* openCatalogueDialog(QWidget* context, const QString& objectName,
                                        const QString& title,
                                        const std::function<QWidget*(KitDialog*)>& content);
  void refresh();
  void rebuildLanguage();

  PermissionCatalogueFormProvider* holder_{};
  InputApp* description_{};
  QVBoxLayout* languageSlot_{};
  SearchableDropdown<QString>* language_{};
  std::optional<QString> shownLanguage_;
  HolderLink holderLink_;
};

}  // namespace zunaro
