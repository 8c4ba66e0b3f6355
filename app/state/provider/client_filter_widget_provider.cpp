/*
 * Keeps the clients chosen in a filter and turns them into a label: the joined names, or the hint
 * when none is chosen.
 */
#include "provider/client_filter_widget_provider.h"

#include <QStringList>

namespace zunaro {

ClientFilterWidgetProvider::ClientFilterWidgetProvider(QString hintText, OnSelect onSelect,
                                                       QList<Client> chosen, QObject* parent)
    : NotifierDefault(nullptr, parent),
      hintText_(std::move(hintText)),
      onSelect_(std::move(onSelect)),
      chosen_(std::move(chosen)) {}

QString ClientFilterWidgetProvider::description() const {
  if (chosen_.isEmpty()) return hintText_;
  QStringList names;
  for (const Client& client : chosen_) names.append(client.name);
  return names.join(QStringLiteral(", "));
}

void ClientFilterWidgetProvider::choose(const QList<Client>& clients) {
  chosen_ = clients;
  notifyListeners();
  // The new choice is stored and announced first, so a host that reads back from here finds it
  // already in place.
  if (onSelect_) onSelect_(chosen_);
}

}  // namespace zunaro
