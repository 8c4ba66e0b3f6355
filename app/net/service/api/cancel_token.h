#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace zunaro {

class CancelTokenState : public QObject {
  Q_OBJECT
 public:
  bool cancelled{false};
 Q_SIGNALS:
  void cancelRequested();
};

// Cancels the requests sent with it. Copies share one state: cancelling any
// copy aborts every request still in flight with that token, and requests
// sent with it later fail at once as cancelled. Api keeps a shared token for
// cancelRequest(); a screen that must cancel only its own request (a loading
// dialog's "cancel") makes its own.
class CancelToken {
 public:
  CancelToken();

  void cancel() const;
  bool isCancelled() const { return state_->cancelled; }
  // The object whose cancelRequested() signal fires once on cancel().
  CancelTokenState* state() const { return state_.get(); }
  bool operator==(const CancelToken& other) const { return state_ == other.state_; }

 private:
  std::shared_ptr<CancelTokenState> state_;
};

}  // namespace zunaro
