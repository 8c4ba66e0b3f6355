/*
 * Builds the frame around an editor: an optional bar on top, then a column with the body, the
 * error line and the buttons. A press on a save button goes through save(), which calls the
 * editor's onSave and then scrolls to the first field showing an error. The editor reports back
 * through setBusy(), which also blocks further saves, and setError(). The leave guard is kept here
 * and reaches the enclosing route page once the frame is shown.
 */
#include "widgets/kit/form_frame.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "routes/route_page.h"
#include "translations/translations.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/field_error.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

void setAppLoading(ButtonApp* button, bool loading) {
  // A button already in the wanted state is left alone, so repeated setBusy() calls with one value
  // do not set its options again.
  if (button == nullptr || button->options().isLoading == loading) return;
  ButtonApp::Options options = button->options();
  options.isLoading = loading;
  button->setOptions(options);
}

}  // namespace

FormFrame::FormFrame(FormFrameOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  // A ready bar wins over a title; with neither, bar_ stays null and the column starts at the top.
  if (options_.bar != nullptr) {
    bar_ = options_.bar;
    bar_->setParent(this);
  } else if (!options_.title.isEmpty()) {
    ToolbarModalOptions bar;
    bar.title = options_.title;
    bar.actions = options_.titleActions;
    bar_ = new ToolbarModal(bar, this);
  }
  // options_ lives as long as the frame, so it lets go of raw widget pointers that could outlast
  // what they point to.
  options_.bar = nullptr;
  options_.titleActions.clear();
  if (bar_ != nullptr) outer->addWidget(bar_);

  column_ = new QVBoxLayout;
  column_->setContentsMargins(options_.margins);
  column_->setSpacing(options_.spacing);
  outer->addLayout(column_, 1);
  body_ = new QVBoxLayout;
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(options_.spacing);
  column_->addLayout(body_);
  errorBar_ = form::errorLine(this);
  errorBar_->setObjectName(QStringLiteral("formError"));
  errorBar_->setWordWrap(true);
  column_->addWidget(errorBar_);
  buildButtons(column_);
}

FormFrame::~FormFrame() = default;

QString FormFrame::saveCaption() const {
  return options_.saveText.isEmpty() ? Translations::tr(QStringLiteral("salvar"))
                                     : options_.saveText;
}

void FormFrame::buildButtons(QVBoxLayout* column) {
  switch (options_.buttons) {
    case FormButtons::none:
      return;
    case FormButtons::alert: {
      AlertButtons::Options buttons;
      buttons.confirmText = saveCaption();
      // Goes through save() and not straight to onSave, so the busy check and the scroll to an
      // error apply to the press too.
      buttons.onConfirm = [this] { save(); };
      buttons.onCancel = options_.onCancel;
      alert_ = new AlertButtons(buttons, this);
      alert_->setObjectName(QStringLiteral("formButtons"));
      save_ = alert_->confirmButton();
      cancel_ = alert_->cancelButton();
      column->addWidget(alert_);
      return;
    }
    case FormButtons::save: {
      // The same button as the pair's save, alone.
      ButtonApp::Options save;
      save.text = saveCaption();
      // `this->` is needed here, as the local `save` hides the method of that name.
      save.onPressed = [this] { this->save(); };
      appSave_ = new ButtonApp(save, this);
      appSave_->setObjectName(QStringLiteral("saveButton"));
      // save_ is set for both looks, while appSave_ is set only here; setBusy() and the place
      // methods tell the looks apart by it.
      save_ = appSave_;
      column->addWidget(appSave_, 0, options_.buttonsAlignment);
      return;
    }
  }
}

void FormFrame::save() {
  if (busy_ || !options_.onSave) return;
  // onSave may close the editor and delete this frame, so `self` is tested before the frame is
  // used again.
  QPointer<FormFrame> self(this);
  options_.onSave();
  // The checks run before the save's first wait: a refused field shows its
  // error now, maybe below the fold or on another tab.
  if (self) revealFirstError();
}

bool FormFrame::revealFirstError() {
  // The lines just shown are placed first, so that what is scrolled to is
  // where the field stands now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QWidget* first = nullptr;
  QPoint firstAt;
  // Keeps the topmost line, and the leftmost of those level with it: of lines at (0,80), (200,40)
  // and (10,40), the last wins. isVisibleTo() leaves out lines hidden within the frame, yet works
  // while the frame itself is not shown.
  const auto consider = [&](QWidget* line) {
    if (!line->isVisibleTo(this)) return;
    const QPoint at = line->mapTo(this, QPoint(0, 0));
    if (first == nullptr || at.y() < firstAt.y() ||
        (at.y() == firstAt.y() && at.x() < firstAt.x())) {
      first = line;
      firstAt = at;
    }
  };
  for (QWidget* line : findChildren<QWidget*>()) {
    if (field_error::isMarked(line)) consider(line);
  }
  // Looked at only when no marked line was found, so a field wins even over an error bar placed
  // above it.
  if (first == nullptr && !errorBar_->text().isEmpty()) consider(errorBar_);
  if (first == nullptr) return false;
  // The field with its error under it; the bar alone.
  QWidget* shown = first == errorBar_ ? first : first->parentWidget();
  // Inner areas first; an area around the whole frame (a scrolled dialog)
  // too.
  for (QWidget* at = shown->parentWidget(); at != nullptr; at = at->parentWidget()) {
    // ensureWidgetVisible() works on descendants of the area's own content, so other areas are
    // passed over.
    auto* area = qobject_cast<QScrollArea*>(at);
    if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(shown)) {
      continue;
    }
    // Keeps 24 px free above or below, so the field does not stick to the area's edge.
    area->ensureWidgetVisible(shown, 0, 24);
  }
  return true;
}

void FormFrame::setError(const QString& error) {
  form::setError(errorBar_, error);
}

void FormFrame::placeErrorBar(QVBoxLayout* layout) {
  // This only takes the line out of the column; the target layout gives it its new parent.
  column_->removeWidget(errorBar_);
  layout->addWidget(errorBar_);
}

void FormFrame::placeButtons(QVBoxLayout* layout) {
  // At most one of the two is set; with FormButtons::none both are null and nothing moves.
  QWidget* buttons = alert_ != nullptr ? static_cast<QWidget*>(alert_) : appSave_;
  if (buttons == nullptr) return;
  column_->removeWidget(buttons);
  layout->addWidget(buttons);
}

void FormFrame::placeButtonsLast(QVBoxLayout* layout) {
  QWidget* buttons = alert_ != nullptr ? static_cast<QWidget*>(alert_) : appSave_;
  if (buttons == nullptr) return;
  column_->removeWidget(buttons);
  // A widget given a parent anew joins the end of its window's Tab order.
  buttons->setParent(nullptr);
  layout->addWidget(buttons);
}

// The row starts without a parent, so the caller must place it. The frame's button pointers still
// lead to the widgets inside it, and setBusy() writes through them, so the row must not be deleted
// before the frame is done with them.
QWidget* FormFrame::takeButtonsRow() {
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("formButtonsRow"));
  auto* layout = new QVBoxLayout(row);
  const QMargins own = options_.margins;
  layout->setContentsMargins(own.left(), 0, own.right(), own.bottom());
  placeButtonsLast(layout);
  return row;
}

// busy_ alone stops a second save; the buttons only show it. The pair gets the loading state on
// both buttons, the lone save gets it or, with busyDots false, is disabled instead.
void FormFrame::setBusy(bool busy) {
  busy_ = busy;
  if (alert_ != nullptr) {
    setAppLoading(alert_->cancelButton(), busy);
    setAppLoading(alert_->confirmButton(), busy);
  }
  if (appSave_ != nullptr && options_.busyDots) setAppLoading(appSave_, busy);
  if (appSave_ != nullptr && !options_.busyDots && appSave_->options().isDisabled != busy) {
    ButtonApp::Options options = appSave_->options();
    options.isDisabled = busy;
    appSave_->setOptions(options);
  }
}

void FormFrame::setLeaveGuard(LeaveGuard guard) {
  leaveGuard_ = std::move(guard);
  // Lets showEvent() install again. A frame already visible gets no new show event, so it is
  // called directly, with null to skip the base handler.
  guardInstalled_ = false;
  if (isVisible()) showEvent(nullptr);
}

void FormFrame::guardUnsavedChanges(Feedback* feedback, QString question,
                                    std::function<bool()> dirty) {
  QPointer<FormFrame> self(this);
  setLeaveGuard([self, feedback, question, dirty]() -> QCoro::Task<bool> {
    if (!self || feedback == nullptr) co_return true;
    // Asked at the moment of leaving, so the answer reflects the state right then and not when the
    // guard was set.
    if (!(dirty ? dirty() : self->isDirty())) co_return true;
    QCoro::Task<AlertAnswer> asked =
        feedback->confirm(question, Translations::tr(QStringLiteral("sair")),
                          Translations::tr(QStringLiteral("cancelar")));
    const AlertAnswer answer = co_await std::move(asked);
    // Any answer but a confirm keeps the page open.
    co_return answer == AlertAnswer::Confirmed;
  });
}

void FormFrame::showEvent(QShowEvent* event) {
  if (event != nullptr) QWidget::showEvent(event);
  // A frame can be shown many times, and the flag keeps it to one install. When no route page is
  // found the flag stays false, so the next show tries again.
  if (guardInstalled_ || !leaveGuard_) return;
  // The page exists only once the frame stands in the navigator.
  if (RoutePage* route = RoutePage::enclosing(this)) {
    guardInstalled_ = true;
    QPointer<FormFrame> self(this);
    // The page gets a forwarder that reads leaveGuard_ at each call, so a guard set later takes
    // effect. A frame that is gone, or has no guard, answers true and does not hold the page.
    route->setLeaveGuard([self]() -> QCoro::Task<bool> {
      if (!self || !self->leaveGuard_) return []() -> QCoro::Task<bool> { co_return true; }();
      return self->leaveGuard_();
    });
  }
}

KitDialog* FormFrame::openDialog(QWidget* context, const DialogOptions& options,
                                 const std::function<QWidget*(KitDialog*)>& content) {
  return openKitDialog(context, options, content);
}

KitDialog* FormFrame::openScrolledDialog(QWidget* context, const DialogOptions& options, QSize size,
                                         const std::function<QWidget*(KitDialog*)>& content) {
  // The dialog's own frame scrolls the content, under the title bar and
  // over the buttons it pins.
  return openDialog(context, options, [&](KitDialog* dialog) {
    QWidget* made = content(dialog);
    // Resized after the content is made; an invalid size, such as a default QSize, leaves the
    // dialog's size alone.
    if (size.isValid()) dialog->resize(size);
    return made;
  });
}

}  // namespace zunaro
