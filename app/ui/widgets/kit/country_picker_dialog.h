#pragma once

#include <QList>

#include <QCoroTask>

#include <functional>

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

  // Shows the chooser over the countries given (favourites first) and hands
  // a choice to the callback; completes when the chooser closes.
  using Picker = std::function<QCoro::Task<void>(QList<CountryOption> countries,
                                                 std::function<void(const CountryOption&)> onPick)>;
  // The picker that opens the chooser, named `objectName`, over the main
  // window through the dialog service.
  static Picker opener(const QString& objectName = {});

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
