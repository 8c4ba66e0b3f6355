#pragma once

#include <QFrame>
#include <QList>
#include <QWidget>

#include <functional>

#include "models/client.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/kit/pressable.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace zunaro {

class RecordListBody;
class RecordListSource;
struct RecordListBodyOptions;
class SearchBox;

// A client in a client list searched by name: a white rounded card whose
// row holds what the list puts first, the name over the phone (when there
// is one) and what the list adds after; a tap anywhere emits tapped().
class ClientSearchTile : public Pressable<QFrame> {
  Q_OBJECT

 public:
  const Client& client() const { return client_; }

 Q_SIGNALS:
  void tapped();

 protected:
  ClientSearchTile(const Client& client, const QString& objectName, QWidget* parent);

  QHBoxLayout* row() const { return row_; }
  // Adds the name over the phone to the row, taking the room left; more
  // lines go under them in the column returned.
  QVBoxLayout* addNameColumn(QLabel** name = nullptr);
  // Ends the row with the forward chevron.
  void addChevron();
  void tap() override { Q_EMIT tapped(); }

 private:
  Client client_;
  QHBoxLayout* row_{};
};

// A client list searched by name: the bar titled `title`, the search box
// with no search button (typing and its clear icon go to `onSearch`, which
// the holder debounces) and the record list body under it.
class ClientSearchList : public QWidget {
  Q_OBJECT

 public:
  SearchBox* searchBox() const { return search_; }
  QLineEdit* searchField() const;
  const QList<QWidget*>& rows() const;

 protected:
  ClientSearchList(const QString& title, ToolbarDeps toolbar,
                   std::function<void(const QString&)> onSearch, QWidget* parent);

  // Puts the body of `source` under the bar: the search box above it (then
  // `options.above`), the retry page's texts and 16 px under the last row.
  RecordListBody* addBody(RecordListSource& source, RecordListBodyOptions options);
  RecordListBody* listBody() const { return body_; }

 private:
  QVBoxLayout* column_{};
  SearchBox* search_{};
  RecordListBody* body_{};
};

// A client list searched by name over its holder, which the screen takes
// over (disposed and deleted after it) and whose onSearchChanged gets the
// search box's text.
template <class Holder>
class HeldClientSearchList : public ClientSearchList {
 public:
  Holder& provider() const { return *provider_; }

 protected:
  HeldClientSearchList(Holder* provider, const QString& title, ToolbarDeps toolbar, QWidget* parent)
      : ClientSearchList(
            title, std::move(toolbar),
            [provider](const QString& text) { provider->onSearchChanged(text); }, parent),
        provider_(provider) {
    holderLink_.own(provider_);
  }
  ~HeldClientSearchList() override { provider_->deleteLater(); }

  Holder* provider_{};

 private:
  HolderLink holderLink_;
};

}  // namespace zunaro
