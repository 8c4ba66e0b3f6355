#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>

#include "utils/fire_and_forget.h"
#include "widgets/kit/kit_dialog.h"

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace zunaro {

class AlertButtons;
class ButtonApp;
class Feedback;

// Which of the kit's save buttons an editor has; every one is the kit's
// ButtonApp, so a save looks the same in every editor.
enum class FormButtons {
  // None: the editor saves some other way.
  none,
  // The kit's AlertButtons: cancel and save at the two ends of one padded row;
  // busy shows their loading dots.
  alert,
  // The save alone; busy shows its loading dots.
  save,
};

struct FormFrameOptions {
  // The title bar (ToolbarModal) over the form; empty: no bar (the dialog or
  // the page around the form shows the title).
  QString title{};
  // The bar's actions at its right end; the bar takes them over.
  QList<QWidget*> titleActions{};
  // A ready bar in place of the ToolbarModal (the frame takes it over).
  QWidget* bar{};
  // Around the body, the error bar and the buttons.
  QMargins margins{20, 16, 20, 16};
  int spacing{10};
  FormButtons buttons{FormButtons::alert};
  // The save caption; empty: "salvar".
  QString saveText{};
  // Where the save / pair row sits across the frame; default: full width.
  Qt::Alignment buttonsAlignment{};
  // Not called while busy.
  std::function<void()> onSave{};
  // Without it the alert pair's cancel closes the route or dialog around it.
  std::function<void()> onCancel{};
  // False: busy only greys the save alone, its caption stays (the client
  // editor).
  bool busyDots{true};
};

// `options` for an editor whose save starts its holder's save() and lets it
// run (the holder reports back through its own state).
template <class Holder>
FormFrameOptions savingFrame(Holder* holder, FormFrameOptions options) {
  options.onSave = [holder] { fireAndForget(holder->save()); };
  return options;
}

// The frame every editor sits in: a title bar, the editor's body, an inline
// error bar (hidden while empty), the save/cancel buttons, the busy state and
// a dirty flag that a route's "leave without saving?" guard reads.
// The editor fills body() and mirrors its holder with setBusy / setError.
class FormFrame : public QWidget {
  Q_OBJECT

 public:
  using LeaveGuard = std::function<QCoro::Task<bool>()>;

  explicit FormFrame(FormFrameOptions options, QWidget* parent = nullptr);
  ~FormFrame() override;

  // Where the editor puts its fields (margins 0, the frame's spacing).
  QVBoxLayout* body() const { return body_; }
  QWidget* bar() const { return bar_; }

  QLabel* errorBar() const { return errorBar_; }
  // Shows `error` in the bar; empty hides it.
  void setError(const QString& error);
  // Moves the error bar into `layout` (an editor whose message belongs next
  // to a field).
  void placeErrorBar(QVBoxLayout* layout);

  bool isBusy() const { return busy_; }
  void setBusy(bool busy);

  bool isDirty() const { return dirty_; }
  void setDirty(bool dirty) { dirty_ = dirty; }

  // The buttons of the chosen look; null where the look has none.
  AlertButtons* alertButtons() const { return alert_; }
  ButtonApp* saveButton() const { return save_; }
  ButtonApp* cancelButton() const { return cancel_; }
  ButtonApp* appSaveButton() const { return appSave_; }
  // Moves the save button (or the pair) into `layout`: an editor whose save
  // scrolls with its fields, or has a note under it.
  void placeButtons(QVBoxLayout* layout);
  // placeButtons with the buttons then last in the Tab order, as if made
  // where they are placed: after the fields the editor built before them.
  void placeButtonsLast(QVBoxLayout* layout);
  // The buttons taken out of the frame into a row of their own, for a sheet
  // to keep in view under its scrolling body (BottomSheetOptions::footer);
  // the row keeps the frame's side and bottom margins, and Tab still reaches
  // the buttons after the fields.
  QWidget* takeButtonsRow();
  // Presses save as its button does (ignored while busy); when the press
  // leaves a field refused, that field is brought into view.
  void save();
  // Scrolls the scroll areas around the first field that shows an error (in
  // reading order, the error bar after the fields) until the field and its
  // error are in view; false when nothing shows an error.
  bool revealFirstError();

  // Asked before the route page the frame stands in closes (installed when
  // the frame is first shown): true to leave.
  void setLeaveGuard(LeaveGuard guard);
  // The guard that, while the frame is dirty, asks `question` with "sair" and
  // "cancelar"; a clean frame leaves at once. `dirty`, when given, answers in
  // place of the frame's flag (a holder that knows what is unsaved).
  void guardUnsavedChanges(Feedback* feedback, QString question, std::function<bool()> dirty = {});

  // The editor in a dialog: the kit's dialog, which by default a press
  // outside does not close; without a title the editor shows its own.
  using DialogOptions = KitDialogOptions;
  // Builds the dialog, puts `content(dialog)` under its bar and opens it.
  static KitDialog* openDialog(QWidget* context, const DialogOptions& options,
                               const std::function<QWidget*(KitDialog*)>& content);
  // openDialog with `content(dialog)` scrolling in the dialog's frame, the
  // dialog first `size` large (when valid).
  static KitDialog* openScrolledDialog(QWidget* context, const DialogOptions& options, QSize size,
                                       const std::function<QWidget*(KitDialog*)>& content);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildButtons(QVBoxLayout* column);
  QString saveCaption() const;

  FormFrameOptions options_;
  QWidget* bar_{};
  QVBoxLayout* column_{};
  QVBoxLayout* body_{};
  QLabel* errorBar_{};
  AlertButtons* alert_{};
  ButtonApp* save_{};
  ButtonApp* cancel_{};
  ButtonApp* appSave_{};
  bool busy_{false};
  bool dirty_{false};
  LeaveGuard leaveGuard_;
  bool guardInstalled_{false};
};

}  // namespace zunaro
