#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QScrollBar;

namespace zunaro {

class NotifierDefault;

// Watches a list's scroll bar and asks for the next page when the holder's
// rule (NotifierDefault::shouldLoadMore) says so. Owned by the list's view;
// it stops when the holder is disposed or gone.
class ScrollLoadMore : public QObject {
  Q_OBJECT

 public:
  ScrollLoadMore(QScrollBar* scrollBar, NotifierDefault* holder, std::function<void()> loadMore,
                 QObject* parent = nullptr);

 private:
  void onScrolled();

  QPointer<QScrollBar> scrollBar_;
  QPointer<NotifierDefault> holder_;
  std::function<void()> loadMore_;
};

}  // namespace zunaro
