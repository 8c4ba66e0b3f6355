#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "models/client.h"
#include "provider/notifier_default.h"

namespace zunaro {

// The client filter's state: the chosen clients (the host's, at creation),
// the hint shown while none is chosen, and the host's callback. A choice
// made in the picker replaces the whole previous one.
class ClientFilterWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnSelect = std::function<void(const QList<Client>& clients)>;

  ClientFilterWidgetProvider(QString hintText, OnSelect onSelect, QList<Client> chosen,
                             QObject* parent = nullptr);

  const QString& hintText() const { return hintText_; }
  const QList<Client>& chosen() const { return chosen_; }
  // The chosen names joined by ", " in order, or the hint.
  QString description() const;
  // What the picker's "selecionar" handed back: stored, shown and given to
  // the host.
  void choose(const QList<Client>& clients);

 private:
  QString hintText_;
  OnSelect onSelect_;
  QList<Client> chosen_;
};

}  // namespace zunaro
