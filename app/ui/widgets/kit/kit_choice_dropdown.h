#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

#include "widgets/kit/searchable_dropdown_dialog.h"

namespace zunaro {

class SearchableDropdownField;

// The kit's dropdown for a form that keeps its choice in the box itself
// (an index, as a combo box does): the same closed box and picker as
// SearchableDropdown, so every list in the application opens the same way.
class KitChoiceDropdown : public QWidget {
  Q_OBJECT
 public:
  explicit KitChoiceDropdown(QWidget* parent = nullptr);

  void addItem(const QString& text, const QVariant& data = {});
  int count() const { return int(texts_.size()); }
  QString itemText(int index) const { return texts_.value(index); }
  int findText(const QString& text) const { return int(texts_.indexOf(text)); }
  int findData(const QVariant& data) const { return int(data_.indexOf(data)); }

  // -1: nothing chosen, the box shows the placeholder.
  int currentIndex() const { return current_; }
  void setCurrentIndex(int index);
  QString currentText() const { return texts_.value(current_); }
  QVariant currentData() const { return data_.value(current_); }

  // Shown while nothing is chosen, and the picker's title.
  QString placeholderText() const { return placeholder_; }
  void setPlaceholderText(const QString& text);
  void setShowSearch(bool show) { showSearch_ = show; }

  // Called with the index the user picked.
  void setOnChosen(std::function<void(int index)> onChosen) { onChosen_ = std::move(onChosen); }

  SearchableDropdownField* field() const { return field_; }
  // The picker while it is open.
  SearchableDropdownDialog* dialog() const { return dialog_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void rebuildField();
  void openPicker();

  QStringList texts_;
  QList<QVariant> data_;
  int current_{-1};
  QString placeholder_;
  bool showSearch_{false};
  std::function<void(int)> onChosen_;
  SearchableDropdownField* field_{};
  QPointer<SearchableDropdownDialog> dialog_;
};

}  // namespace zunaro
