#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "utils/fire_and_forget.h"
#include "widgets/kit/record_list_screen.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class Api;
class AppScope;
class ButtonAppDelete;
class ButtonAppEdit;
class Feedback;

// Pieces the two permission catalogue screens share.
namespace permission_catalogue {

// A plain text line of the row.
QLabel* line(const QString& text, int size, int weight, bool dimmed, QWidget* parent);
// A small tag ("Alias", "Grupo") followed by its value; a selectable
// monospace value when `code` is set.
QWidget* taggedValue(const QString& tag, const QString& value, bool code, QWidget* parent);

}  // namespace permission_catalogue

// A catalogue row: the round badge with the record's id at the left, the
// row's own texts in the column beside it, "Alterar" and, under it,
// "Excluir" at the right; a line under the row.
class PermissionCatalogueCard : public QFrame {
  Q_OBJECT

 public:
  ButtonAppEdit* editButton() const { return edit_; }
  ButtonAppDelete* deleteButton() const { return delete_; }

 protected:
  PermissionCatalogueCard(const QString& objectName, qint64 id, std::function<void()> onEdit,
                          std::function<void()> onDelete, QWidget* parent);

  // Where the row's texts go, top to bottom.
  QVBoxLayout* column() const { return column_; }
  // The dimmed "ID: <id>" line, in `size` px.
  void addIdLine(int size);

 private:
  qint64 id_{};
  QVBoxLayout* column_{};
  ButtonAppEdit* edit_{};
  ButtonAppDelete* delete_{};
};

// What a catalogue screen says: its object name, the toolbar's and card's
// title, the error page's message and the add button's tooltip.
struct PermissionCatalogueTexts {
  QString objectName;
  QString title;
  QString errorMessage;
  QString addTooltip;
};

// How a catalogue screen's rows are made and what their buttons and the add
// button do, by the row's place when pressed.
struct PermissionCatalogueRows {
  std::function<QWidget*(int index, std::function<void()> onEdit, std::function<void()> onDelete)>
      make;
  std::function<void()> add;
  std::function<void(int index)> edit;
  std::function<void(int index)> remove;
};

// What a catalogue screen opened by its route takes from the scope.
struct PermissionCatalogueDeps {
  Api* api{};
  Feedback* feedback{};
  ToolbarDeps toolbar{};
};
PermissionCatalogueDeps permissionCatalogueDepsFrom(AppScope& scope);

// The rows of `Card` for a catalogue holder: edit opens the holder's form
// for the row, delete asks first.
template <class Card, class Provider>
PermissionCatalogueRows permissionCatalogueRows(Provider* provider) {
  PermissionCatalogueRows rows;
  rows.make = [provider](int index, std::function<void()> onEdit,
                         std::function<void()> onDelete) -> QWidget* {
    return new Card(provider->at(index), std::move(onEdit), std::move(onDelete));
  };
  rows.add = [provider] { provider->onRegister(); };
  rows.edit = [provider](int at) { provider->onRegister(provider->at(at), at); };
  rows.remove = [provider](int at) { fireAndForget(provider->alertConfirmDelete(at)); };
  return rows;
}

// A route of the maker's staff listing one permission catalogue, page by
// page, kept in its form's dialog: the toolbar, and the list in a card
// under the computer icon; rows made by `rows`, whose buttons act on the row
// where it is when pressed (`body` finds it).
ToolbarAppOptions permissionCatalogueBar(const PermissionCatalogueTexts& texts,
                                         ToolbarDeps toolbar);
RecordListBodyOptions permissionCatalogueOptions(const PermissionCatalogueTexts& texts,
                                                 PermissionCatalogueRows rows,
                                                 std::function<RecordListBody*()> body);

// A catalogue screen over its `Holder` (which it takes over), with rows of
// `Card` and `Form`'s dialog; `Screen` says its texts in a static texts().
template <class Screen, class Holder, class Card, class Form>
class HeldPermissionCatalogue : public RecordListScreen<Holder, Card> {
 public:
  explicit HeldPermissionCatalogue(AppScope& scope, QWidget* parent = nullptr)
      : HeldPermissionCatalogue(permissionCatalogueDepsFrom(scope), parent) {}
  HeldPermissionCatalogue(Holder* provider, Api* api, Feedback* feedback, ToolbarDeps toolbar,
                          QWidget* parent = nullptr)
      : RecordListScreen<Holder, Card>(provider, parent) {
    const PermissionCatalogueTexts texts = Screen::texts();
    QVBoxLayout* column =
        this->startColumn(texts.objectName, permissionCatalogueBar(texts, std::move(toolbar)));
    this->addBody(column, permissionCatalogueOptions(texts, permissionCatalogueRows<Card>(provider),
                                                     [this] { return this->body(); }));
    QPointer<QWidget> self(this);
    provider->setOpenForm([self, api, feedback](auto record, typename Holder::OnSaved onSaved) {
      if (!self) return;
      Form::open(self, api, feedback, std::move(record), std::move(onSaved));
    });
  }

  // Null outside the rows.
  Card* card(int index) const {
    const QList<QWidget*>& rows = this->body()->rows();
    if (index < 0 || index >= rows.size()) return nullptr;
    return qobject_cast<Card*>(rows.at(index));
  }

 private:
  HeldPermissionCatalogue(PermissionCatalogueDeps deps, QWidget* parent)
      : HeldPermissionCatalogue(new Holder(deps.api, deps.feedback), deps.api, deps.feedback,
                                std::move(deps.toolbar), parent) {}
};

}  // namespace zunaro
