/*
 * Keeps a search field's text and focus and passes the text to the screen's filter callback. Text
 * reaches the callback by two paths: directly from the controller's change signal while typing,
 * when that is switched on, or through report(), which also records it as the committed filter. A
 * clear takes the second path and mutes the first, so the callback hears of it once.
 */
#include "provider/search_box_provider.h"

#include "feedback/feedback.h"
#include "utils/exception_text.h"
#include "utils/logging/log_categories.h"
#include "utils/text_editing_controller.h"

#include <QDebug>

#include <exception>

namespace zunaro {

namespace {

// Works only inside a catch block, where the exception being handled is still current.
QString currentErrorText() {
  return exceptionText(std::current_exception(), QStringLiteral("Erro desconhecido"));
}

}  // namespace

SearchBoxProvider::SearchBoxProvider(const QString& filter,
                                     std::function<void(const QString&)> onFilter,
                                     bool typingFilter, Feedback* feedback, QObject* parent)
    : QObject(parent),
      filter_(filter),
      onFilter_(std::move(onFilter)),
      typingFilter_(typingFilter),
      feedback_(feedback) {
  // Both objects are children of this one, so Qt deletes them with it.
  controller_ = new TextEditingController(QString(), this);
  focusNode_ = new FocusNode(this);
  init();
}

SearchBoxProvider::~SearchBoxProvider() = default;

void SearchBoxProvider::setStr(const std::optional<QString>& value) {
  str_ = value;
  Q_EMIT changed();
}

void SearchBoxProvider::init() {
  try {
    // Set before the listener is connected, which is why the initial text is not reported.
    controller_->setText(filter_);
    setStr(filter_);
    if (typingFilter_) {
      // Only text changes arrive here; a clear reports once, from its search.
      connect(controller_, &TextEditingController::textChanged, this, [this](const QString& text) {
        if (clearing_ || !onFilter_) return;
        try {
          onFilter_(text);
        } catch (const std::exception& error) {
          // The screen's own failure while typing: logged, not shown.
          qCWarning(lcUi).noquote()
              << "SearchBoxProvider: filter failed while typing:" << error.what();
        }
      });
    }
  } catch (...) {
    showFailure();
  }
}

void SearchBoxProvider::showFailure() {
  if (feedback_) feedback_->toast(currentErrorText());
}

void SearchBoxProvider::report(const QString& text) {
  // Stored before the call, so the callback already reads the new text from filter(), and it stays
  // stored if the callback throws.
  filter_ = text;
  if (onFilter_) onFilter_(text);
}

void SearchBoxProvider::search() {
  try {
    report(controller_->text());
  } catch (...) {
    showFailure();
  }
}

void SearchBoxProvider::clear() {
  if (controller_->text().isEmpty()) return;
  try {
    clearing_ = true;
    controller_->clear();
    clearing_ = false;
    setStr(std::nullopt);
    report(QString());
  } catch (...) {
    // Lowered here too: left raised after a throw, it would silence the typing listener for good.
    clearing_ = false;
    showFailure();
  }
}

void SearchBoxProvider::nextFocus() {
  focusNode_->nextFocus();
}

}  // namespace zunaro
