#pragma once

#include <QList>

#include "utils/country_catalog.h"
#include "widgets/kit/kit_dialog.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace zunaro {

// The country chooser: a search field and every country as flag, code and
// name, in the order given (favourites first). A click or Enter on a row
// hands the country to countryChosen and closes; Esc or a click outside
// closes without a choice.
class CountryPickerDialog : public KitDialog {
  Q_OBJECT

 public:
  explicit CountryPickerDialog(QList<CountryOption> countries, QWidget* parent = nullptr);

  QLineEdit* searchField() const { return search_; }
  QListWidget* list() const { return list_; }
  // The codes listed now, in order.
  QStringList shownCodes() const;

 Q_SIGNALS:
  void countryChosen(const zunaro::CountryOption& country);

 private:
  void refresh(const QString& query);
  void choose(int index);

  QList<CountryOption> countries_;
  QLineEdit* search_{};
  QListWidget* list_{};
  QLabel* empty_{};
};

}  // namespace zunaro
