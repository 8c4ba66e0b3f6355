#include "widgets/order_editing/retroactive_date_picker_field.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_text.h"

namespace zunaro {
namespace {

const QString kShownFormat = QStringLiteral("dd/MM/yyyy HH:mm");

KitText* caption(const QString& text, double size, int weight, QRgb color, QWidget* parent) {
  KitText::Options style;
  style.style.size = size;
  style.style.weight = weight;
  style.style.color = QColor::fromRgba(color);
  return new KitText(text, style, parent);
}

}  // namespace

RetroactiveDatePickerField::RetroactiveDatePickerField(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(caption(options_.label, 15, 600, 0xFF232323, this));
  InputClicable::Options field;
  field.onTap = [this] { openPicker(); };
  field_ = new InputClicable(field, this);
  field_->setObjectName(QStringLiteral("launchDate"));
  layout->addWidget(field_);
  if (!options_.description.isEmpty()) {
    layout->addWidget(caption(options_.description, 13, 400, 0xFF6F6F6F, this));
  }
  // No space at all for users who may not use it.
  setVisible(options_.mayLaunchRetroactive && !options_.hideRetroactiveFields);
  refresh();
}

void RetroactiveDatePickerField::setValue(const QDateTime& value) {
  options_.value = value;
  refresh();
}

void RetroactiveDatePickerField::refresh() {
  InputClicable::Options field = field_->options();
  if (options_.value.isValid()) {
    field.value = options_.value.toString(kShownFormat);
    field.onClear = [this] {
      options_.value = QDateTime();
      refresh();
      if (options_.onChanged) options_.onChanged(QDateTime());
    };
  } else {
    field.value.reset();
    field.hint = nowFrom(options_.clock).toString(kShownFormat);
    field.onClear = nullptr;
  }
  auto* replacement = new InputClicable(field, this);
  replacement->setObjectName(field_->objectName());
  if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->replaceWidget(field_, replacement);
  field_->deleteLater();
  field_ = replacement;
}

bool RetroactiveDatePickerField::isInsideWindow(const QDateTime& date, const QDateTime& now) {
  if (!date.isValid()) return false;
  const qint64 ms = now.msecsTo(date);
  return ms >= -kWindowBeforeSeconds * 1000 && ms <= kWindowAfterSeconds * 1000;
}

bool RetroactiveDatePickerField::pick(const QDateTime& date) {
  if (!isInsideWindow(date, nowFrom(options_.clock))) {
    if (options_.feedback) {
      options_.feedback->toast(Translations::tr(QStringLiteral("data_lancamento_fora_janela")),
                               ToastOverlayTypeEnum::error);
    }
    return false;
  }
  options_.value = date;
  refresh();
  if (options_.onChanged) options_.onChanged(date);
  return true;
}

void RetroactiveDatePickerField::openPicker() {
  const QDateTime now = nowFrom(options_.clock);
  auto* dialog = new KitDialog(window());
  dialog->setObjectName(QStringLiteral("launchDatePicker"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(true);
  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(16);
  layout->addWidget(caption(options_.label, 18, 600, 0xFF232323, dialog->card()));
  auto* editor = new QDateTimeEdit(dialog->card());
  editor->setObjectName(QStringLiteral("launchDateEditor"));
  editor->setDisplayFormat(kShownFormat);
  editor->setCalendarPopup(true);
  editor->setMinimumDate(now.addSecs(-kWindowBeforeSeconds).date());
  editor->setMaximumDate(now.date());
  // Start at the value brought into the allowed days.
  QDateTime start = options_.value.isValid() ? options_.value : now;
  if (start < now.addSecs(-kWindowBeforeSeconds)) start = now.addSecs(-kWindowBeforeSeconds);
  if (start > now) start = now;
  editor->setDateTime(start);
  editor->setMinimumHeight(44);
  layout->addWidget(editor);
  auto* buttons = new QHBoxLayout();
  ButtonApp::Options cancel;
  cancel.text = Translations::tr(QStringLiteral("voltar"));
  cancel.color = QColor::fromRgba(0xFF9E9E9E);
  cancel.onPressed = [dialog] { dialog->reject(); };
  ButtonApp::Options confirm;
  confirm.text = Translations::tr(QStringLiteral("confirmar"));
  QPointer<RetroactiveDatePickerField> self(this);
  confirm.onPressed = [self, dialog, editor] {
    const QDateTime picked = editor->dateTime();
    dialog->accept();
    if (self) self->pick(picked);
  };
  auto* cancelButton = new ButtonApp(cancel, dialog->card());
  auto* confirmButton = new ButtonApp(confirm, dialog->card());
  confirmButton->setObjectName(QStringLiteral("confirmLaunchDate"));
  buttons->addWidget(cancelButton, 1);
  buttons->addWidget(confirmButton, 1);
  layout->addLayout(buttons);
  dialog->open();
}

}  // namespace zunaro
