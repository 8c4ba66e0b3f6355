#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QLineEdit;
class QListWidgetItem;
class QListWidget;
class QStackedWidget;

namespace zunaro {

class KitText;

// The dropdown's picker: a title, an optional search field and the list of
// items; choosing a row hands its index to the owner and closes. Nothing
// survives between two openings. From the keyboard: it opens with the focus
// in the search field (else the list) on the first row; Up and Down move
// the row, also from the search field, and Enter chooses it.
class SearchableDropdownDialog : public QDialog {
  Q_OBJECT
 public:
  struct Options {
    // The items' labels, in the order shown.
    QStringList labels{};
    // The title.
    QString hint{};
    double radius{14};
    // Receives the chosen item's index in `labels`.
    std::function<void(int index)> onChanged{};
    bool showSearch{true};
  };

  explicit SearchableDropdownDialog(Options options, QWidget* parent = nullptr);

  // Opens the dialog window-modal over `parent`'s window; it deletes itself
  // when closed. Answers the open dialog.
  static SearchableDropdownDialog* show(QWidget* parent, Options options);

  // Indices of the labels that contain the query, ignoring case, in order; an
  // empty query keeps every item.
  static QList<int> filterItems(const QStringList& labels, const QString& query);

  QLineEdit* searchField() const { return search_; }
  QListWidget* list() const { return list_; }
  // Indices listed now.
  const QList<int>& filteredItems() const { return filtered_; }
  // The no-results text, shown while nothing is listed.
  KitText* emptyText() const { return empty_; }
  QWidget* closeButton() const { return close_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh(const QString& query);
  void choose(const QListWidgetItem* item);

  Options options_;
  QList<int> filtered_;
  QLineEdit* search_{};
  QListWidget* list_{};
  QStackedWidget* stack_{};
  KitText* empty_{};
  QWidget* close_{};
};

}  // namespace zunaro
