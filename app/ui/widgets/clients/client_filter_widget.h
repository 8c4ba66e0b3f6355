#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "models/client.h"
#include "widgets/clients/client_list_deps.h"

class QLabel;
class QPushButton;

namespace zunaro {

class ClientFilterWidgetProvider;
class KitDialog;

// A field-like control choosing any number of clients as a filter: a grey
// box with the chosen names (or the hint) and a search button; either opens
// a fresh multiple client picker, whose "selecionar" replaces the choice
// (none clears it) and whose close button keeps it.
class ClientFilterWidget : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    QString hint{};
    std::function<void(std::vector<Client>)> onSelect{};
    std::vector<Client> initial{};
    // Whether the label "clientes" stands above the control.
    bool showLabel{false};
    // What the picker uses, read when it opens.
    std::function<ClientListDeps()> deps{};
  };

  explicit ClientFilterWidget(Options options, QWidget* parent = nullptr);

  ClientFilterWidgetProvider& provider() const { return *provider_; }
  std::vector<Client> clients() const;
  QLabel* descriptionLabel() const { return description_; }
  QWidget* box() const { return box_; }
  QPushButton* searchButton() const { return search_; }
  // Opens the multiple picker over this control's window.
  KitDialog* openSelect();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();

  Options options_;
  ClientFilterWidgetProvider* provider_{};
  QWidget* box_{};
  QLabel* description_{};
  QPushButton* search_{};
};

}  // namespace zunaro
