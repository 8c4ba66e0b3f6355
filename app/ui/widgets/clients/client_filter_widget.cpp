#include "widgets/clients/client_filter_widget.h"

#include <QStringList>
#include <QVBoxLayout>

#include "widgets/kit/input_clicable.h"

namespace zunaro {

ClientFilterWidget::ClientFilterWidget(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), clients_(options_.initial) {
  setObjectName(QStringLiteral("ClientFilterWidget"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

void ClientFilterWidget::select(std::vector<Client> clients) {
  clients_ = std::move(clients);
  rebuild();
  if (options_.onSelect) options_.onSelect(clients_);
}

void ClientFilterWidget::rebuild() {
  InputClicable::Options field;
  field.hint = options_.hint;
  field.onTap = [] {};
  if (!clients_.empty()) {
    QStringList names;
    for (const Client& client : clients_) names << client.name;
    field.value = names.join(QStringLiteral(", "));
    field.onClear = [this] { select({}); };
  }
  // The old field may be the one whose clear button is running this.
  if (field_) {
    field_->hide();
    field_->deleteLater();
  }
  field_ = new InputClicable(std::move(field), this);
  layout()->addWidget(field_);
}

}  // namespace zunaro
