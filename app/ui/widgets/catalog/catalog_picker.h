#pragma once

#include <QFrame>
#include <QString>
#include <QWidget>

#include <functional>

#include "widgets/kit/pressable.h"
#include "widgets/kit/toolbar_modal.h"

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace zunaro {

class EmptyPage;
class ErrorPage;
class KitDialog;
class NotifierDefault;
class PickerBody;
struct PickerBodyOptions;

// One record of a catalogue picker: its icon in large type, centred in a
// column of its own, the name and whatever the row adds after them (line()),
// a divider under it. A tap goes to tap().
class CatalogPickerRow : public Pressable<QFrame> {
 public:
  QLabel* nameLabel() const { return name_; }
  // The record's id: the row stays while the record at its place keeps it.
  qint64 recordId() const { return id_; }

 protected:
  CatalogPickerRow(qint64 id, const QString& icon, int iconSize, int iconWidth, const QString& name,
                   QWidget* parent);

  QHBoxLayout* line() const { return line_; }
  // A row's plain, wrapped text in `size` pixels, `weight` and `colour`.
  static QLabel* rowText(const QString& text, int size, int weight, const QColor& colour,
                         QWidget* parent);

 private:
  qint64 id_{};
  QHBoxLayout* line_{};
  QLabel* name_{};
};

// A catalogue picker, 700 high, that takes its holder over: the title bar
// addBar() adds, what the picker puts in column() under it, then the paged
// body (skeleton, error page, empty page, rows) that addBody() adds.
class CatalogPicker : public QWidget {
 public:
  QStackedWidget* body() const;
  EmptyPage* emptyPage() const;
  ErrorPage* errorPage() const;

 protected:
  CatalogPicker(NotifierDefault* holder, const QString& objectName, int bottomMargin,
                QWidget* parent);

  QVBoxLayout* column() const { return column_; }
  void addBar(const ToolbarModalOptions& bar);
  PickerBody* addBody(PickerBodyOptions options);
  // Shows the holder's page and `count` rows: those shown stay while the
  // record at their place keeps its id (`idAt`); `make` builds the others.
  void showRows(int count, const std::function<qint64(int index)>& idAt,
                const std::function<CatalogPickerRow*(int index)>& make);

  PickerBody* body_{};

 private:
  NotifierDefault* holder_{};
  QVBoxLayout* column_{};
};

// Opens the catalogue page `make` builds on the card of a dialog `name`,
// `width` wide and `height` high, that a tap outside does not close;
// `close` closes it without an answer.
KitDialog* openCatalogDialog(
    QWidget* parent, const QString& name, int width, int height,
    const std::function<QWidget*(KitDialog* dialog, std::function<void()> close)>& make);

}  // namespace zunaro
