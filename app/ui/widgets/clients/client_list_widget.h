#pragma once

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/client.h"
#include "provider/client_list_widget_provider.h"
#include "widgets/clients/client_list_deps.h"
#include "widgets/kit/record_list_screen.h"
#include "widgets/clients/client_card_list.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zunaro {

class AppScope;
class KitDialog;

// The client list: the clients screen (outside a dialog) and the pickers
// (inside one). The search block (name, phone, "buscar", "exportar"), the
// rows by state, the add button and, in the pickers, "selecionar".
class ClientListWidget : public RecordListScreen<ClientListWidgetProvider, ClientCardList> {
  Q_OBJECT

 public:
  // The widget takes the holder over. `close` closes the dialog it sits in
  // (pickers); `toolbar` serves the screen's bar.
  ClientListWidget(ClientListWidgetProvider* provider, ClientListDeps deps, bool inDialog,
                   std::function<void()> close = {}, ToolbarDeps toolbar = {},
                   QWidget* parent = nullptr);

  QLineEdit* nameField() const { return name_; }
  QLineEdit* phoneField() const { return phone_; }
  QPushButton* searchButton() const { return search_; }
  QPushButton* exportButton() const { return export_; }
  // The bar's add icon of the multiple picker.
  QToolButton* barAddButton() const { return barAdd_; }
  QToolButton* closeButton() const { return close_; }
  // "selecionar"; null in the single picker and on the screen.
  QPushButton* selectButton() const { return select_; }

  // Opens the single picker in a dialog 650 wide that a tap outside closes;
  // a picked client (tapped, or created there) closes it and goes to onPick.
  static KitDialog* pick(QWidget* context, ClientListDeps deps,
                         std::function<void(const Client&)> onPick);
  // Opens the multiple picker in a dialog 700 wide; "selecionar" hands the
  // ticked clients (possibly none) to onPick and closes it; its close button
  // closes it without a choice.
  static KitDialog* pickMany(QWidget* context, ClientListDeps deps,
                             std::function<void(const QList<Client>&)> onPick);
  // The form for `client` (none: a new one) in its bottom sheet; the saved
  // client closes the sheet and goes to onSaved.
  static void openForm(QWidget* context, const ClientListDeps& deps,
                       const std::optional<Client>& client,
                       std::function<void(const Client&)> onSaved);

 private:
  QWidget* makeRow(int index);

  ClientListDeps deps_;
  bool inDialog_{false};
  QLineEdit* name_{};
  QLineEdit* phone_{};
  QPushButton* search_{};
  QPushButton* export_{};
  QToolButton* barAdd_{};
  QToolButton* close_{};
  QPushButton* select_{};
};

// The route "/clients/list": the list outside a dialog, in the mode of the
// route's optional `requestAction`.
class ClientListScreen : public QWidget {
  Q_OBJECT

 public:
  ClientListScreen(AppScope& scope, const QVariant& arguments, QWidget* parent = nullptr);
  ClientListScreen(ClientListDeps deps, std::optional<QString> requestAction, ToolbarDeps toolbar,
                   QWidget* parent = nullptr);

  ClientListWidget* list() const { return list_; }

 private:
  ClientListWidget* list_{};
};

}  // namespace zunaro
