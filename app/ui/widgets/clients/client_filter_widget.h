#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "models/client.h"

namespace zunaro {

class InputClicable;

// The client filter of the order lists: a field showing the hint or the
// chosen clients' names. Choosing clients needs the client picker, which
// comes with the client screens; until then a tap offers nothing and the
// field shows what it was started with or given.
class ClientFilterWidget : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    QString hint{};
    std::function<void(std::vector<Client>)> onSelect{};
    std::vector<Client> initial{};
  };

  explicit ClientFilterWidget(Options options, QWidget* parent = nullptr);

  const std::vector<Client>& clients() const { return clients_; }
  // As the picker will: shows them and reports them through onSelect.
  void select(std::vector<Client> clients);
  InputClicable* field() const { return field_; }

 private:
  void rebuild();

  Options options_;
  std::vector<Client> clients_;
  InputClicable* field_{};
};

}  // namespace zunaro
