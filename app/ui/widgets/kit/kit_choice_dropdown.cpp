/*
 * Holds a list of choices and a current index, and shows them in a closed field that is rebuilt
 * whenever what it displays changes. A tap opens the picker, whose answer sets the index and then
 * reaches the owner's callback; setting the index from code does not call it.
 */
#include "widgets/kit/kit_choice_dropdown.h"

#include "widgets/kit/searchable_dropdown_dialog.h"
#include "widgets/kit/searchable_dropdown_field.h"
#include "widgets/kit/swap_widget.h"

#include <QEvent>
#include <QVBoxLayout>

namespace zunaro {

namespace {

// The outline of a box that takes no choice now.
constexpr QRgb kDisabledOutline = 0xFFC2C2C2;

}  // namespace

KitChoiceDropdown::KitChoiceDropdown(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  rebuildField();
}

void KitChoiceDropdown::addItem(const QString& text, const QVariant& data) {
  // Both lists grow together, so one index serves text and data. A new entry is never the current
  // one, so the field stays as it is.
  texts_ << text;
  data_ << data;
}

void KitChoiceDropdown::setCurrentIndex(int index) {
  // Out of range means no choice: with three items, 3 becomes -1.
  if (index < -1 || index >= count()) index = -1;
  if (index == current_) return;
  current_ = index;
  rebuildField();
}

void KitChoiceDropdown::setPlaceholderText(const QString& text) {
  if (text == placeholder_) return;
  placeholder_ = text;
  rebuildField();
}

void KitChoiceDropdown::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) rebuildField();
}

void KitChoiceDropdown::rebuildField() {
  SearchableDropdownField::Options options;
  if (current_ >= 0) options.valueLabel = texts_.at(current_);
  options.hint = placeholder_;
  if (!isEnabled()) options.borderSide.color = QColor::fromRgba(kDisabledOutline);
  options.onTap = [this] {
    if (isEnabled()) openPicker();
  };
  kit::swapWidget(layout(), field_, new SearchableDropdownField(std::move(options), this));
}

void KitChoiceDropdown::openPicker() {
  SearchableDropdownDialog::Options picker;
  picker.labels = texts_;
  picker.hint = placeholder_;
  picker.showSearch = showSearch_;
  // The guarded pointer covers a picker that answers after this widget is gone. Picking the
  // current entry again still calls `onChosen_`.
  picker.onChanged = [self = QPointer<KitChoiceDropdown>(this)](int index) {
    if (!self) return;
    self->setCurrentIndex(index);
    if (self->onChosen_) self->onChosen_(index);
  };
  dialog_ = SearchableDropdownDialog::show(this, std::move(picker));
}

}  // namespace zunaro
