#pragma once

#include "widgets/kit/searchable_dropdown_dialog.h"
#include "widgets/kit/searchable_dropdown_field.h"

#include <QHBoxLayout>
#include <QPointer>

#include <functional>
#include <optional>

namespace zunaro {

// Chooses one value out of a list: the closed box shows the chosen item's
// text; a tap opens the picker, and the chosen item goes to onChanged. The
// owner stores it and passes it back as `value`.
template <class T>
class SearchableDropdown : public QWidget {
 public:
  struct Options {
    std::optional<T> value{};
    QList<T> items{};
    std::function<void(const std::optional<T>&)> onChanged{};
    std::function<QString(const T&)> itemLabel{};
    // Shown while there is no value, and the picker's title.
    QString hint{};
    double radius{14};
    QString error{};
    bool showSearch{true};
    BorderSide borderSide{QColor::fromRgba(0xFF232323), 1};
  };

  explicit SearchableDropdown(Options options, QWidget* parent = nullptr)
      : QWidget(parent), options_(std::move(options)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    SearchableDropdownField::Options field{};
    if (options_.value && options_.itemLabel)
      field.valueLabel = options_.itemLabel(*options_.value);
    field.hint = options_.hint;
    field.radius = options_.radius;
    field.error = options_.error;
    field.borderSide = options_.borderSide;
    field.onTap = [this] { openDialog(); };
    field_ = new SearchableDropdownField(std::move(field), this);
    layout->addWidget(field_);
  }

  SearchableDropdownField* field() const { return field_; }
  // The picker while it is open.
  SearchableDropdownDialog* dialog() const { return dialog_; }

 private:
  void openDialog() {
    SearchableDropdownDialog::Options picker{};
    for (const T& item : options_.items)
      picker.labels.append(options_.itemLabel ? options_.itemLabel(item) : QString());
    picker.hint = options_.hint;
    picker.radius = options_.radius;
    picker.showSearch = options_.showSearch;
    // The items are copied: the box may be rebuilt while the picker is open.
    picker.onChanged = [items = options_.items, onChanged = options_.onChanged](int index) {
      if (onChanged && index >= 0 && index < items.size()) onChanged(items.at(index));
    };
    dialog_ = SearchableDropdownDialog::show(this, std::move(picker));
  }

  Options options_;
  SearchableDropdownField* field_{};
  QPointer<SearchableDropdownDialog> dialog_;
};

}  // namespace zunaro
