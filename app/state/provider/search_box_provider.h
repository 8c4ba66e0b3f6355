#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace zunaro {

class Feedback;
class FocusNode;
class TextEditingController;

// The search box's state holder: owns the field's text and focus and reports
// the search text to the screen's filter operation. Only real changes of the
// text are reported: moving the cursor reports nothing, and a clear reports
// the empty text once.
class SearchBoxProvider : public QObject {
  Q_OBJECT
 public:
  // typingFilter: every change of the text goes to onFilter at once.
  // feedback: where a failing search shows (none: it is dropped).
  SearchBoxProvider(const QString& filter, std::function<void(const QString&)> onFilter,
                    bool typingFilter = false, Feedback* feedback = nullptr,
                    QObject* parent = nullptr);
  ~SearchBoxProvider() override;

  // Puts the initial text into the field (not reported) and starts the
  // typing listener when asked for. The constructor runs it.
  void init();
  // Commits the field's text and reports it.
  void search();
  // Empties the field and reports the empty text; nothing when already empty.
  void clear();
  // Moves the keyboard focus on.
  void nextFocus();

  // The text last committed by a search.
  const QString& filter() const { return filter_; }
  bool typingFilter() const { return typingFilter_; }
  // The text last typed or committed; none after a clear.
  const std::optional<QString>& str() const { return str_; }
  void setStr(const std::optional<QString>& value);
  bool hasText() const { return str_.has_value() && !str_->isEmpty(); }

  TextEditingController* controller() const { return controller_; }
  FocusNode* focusNode() const { return focusNode_; }

 Q_SIGNALS:
  void changed();

 private:
  void report(const QString& text);
  void showFailure();

  QString filter_;
  std::function<void(const QString&)> onFilter_;
  bool typingFilter_{false};
  std::optional<QString> str_;
  TextEditingController* controller_{};
  FocusNode* focusNode_{};
  Feedback* feedback_{};
  bool clearing_{false};
};

}  // namespace zunaro
