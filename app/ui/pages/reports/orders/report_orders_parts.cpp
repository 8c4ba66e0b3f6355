/*
 * Holds the pieces the order reports build on: a radio row, a text field, a loading placeholder
 * and the card grid. The widgets report through the callbacks they are given, and the grid reads
 * its orders from the holder at paint and click time instead of copying them.
 */
#include "pages/reports/orders/report_orders_parts.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPointer>

#include <memory>

#include "pages/reports/report_painted_grid.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/reports/report_card_list_orders.h"
#include "widgets/reports/report_choice_row.h"

namespace zunaro {

ReportChoiceRow* addReportRadioRow(QWidget* parent, QBoxLayout* into,
                                   const std::vector<ReportRadioChoice>& choices, int checked,
                                   std::function<void(int value)> onChoose) {
  QStringList labels;
  std::vector<int> values;
  // Stays -1, so nothing is chosen, when no value equals `checked`; with duplicates the last match
  // wins.
  int start = -1;
  for (const ReportRadioChoice& choice : choices) {
    if (choice.value == checked) start = int(values.size());
    labels << choice.label;
    values.push_back(choice.value);
  }
  // The row keeps no choice of its own: the tapped option is marked here,
  // as the screen's holder has no state to give back.
  auto row = std::make_shared<QPointer<ReportChoiceRow>>();
  *row = new ReportChoiceRow(
      labels,
      [row, values, onChoose = std::move(onChoose)](int index) {
        // The callback is made before the row exists, so it reaches it through a shared cell
        // filled afterwards. The QPointer in the cell turns null once the row is deleted.
        if (*row) (*row)->setChosen(index);
        if (onChoose) onChoose(values.at(size_t(index)));
      },
      parent);
  (*row)->setChosen(start);
  into->addWidget(*row);
  return *row;
}

InputApp* reportSearchTextField(QWidget* parent, int maxLength,
                                std::function<void(const QString&)> onChanged) {
  InputApp::Options options;
  options.textCapitalization = InputApp::TextCapitalization::sentences;
  options.maxLength = maxLength;
  options.maxLines = 5;
  options.minLines = 1;
  options.onChanged = std::move(onChanged);
  auto* field = new InputApp(options, parent);
  // The submit callback needs the field itself, so it is added after construction through a second
  // setOptions(), with the change callback read back from the field so that it is not lost.
  QPointer<InputApp> guard(field);
  options.onSubmitted = [guard](const QString&) {
    if (guard && guard->editor()) guard->editor()->clearFocus();
  };
  options.onChanged = field->options().onChanged;
  field->setOptions(options);
  return field;
}

QWidget* reportOrdersSkeleton() {
  DefaultSkeletonOptions options;
  options.itemCount = 6;
  options.crossAxisCount = 1;
  options.childAspectRatio = 6;
  return new DefaultSkeleton(options);
}

ReportPaintedGrid* reportOrdersGrid(const PagedReportProvider<Order>* holder,
                                    ReportOrderCardLayouts& layouts, const Clock& clock,
                                    std::function<void(const Order&)> onOpen, QWidget* parent) {
  // Painting does not check the index, so the count given to showCards() must match the holder's
  // current rows. Both callbacks keep `holder` as a bare pointer, so it must stay valid while they
  // can run.
  auto* grid = new ReportPaintedGrid(
      3, 2.0,
      [holder, &layouts, &clock](QPainter& painter, const QRect& box, int index) {
        // The painter's device is the grid itself.
        layouts.paint(painter, QRectF(box), index, holder->rows().at(index),
                      holder->rowsGeneration(), clock, painter.device()->devicePixelRatioF());
      },
      parent);
  grid->onClick = [holder, onOpen = std::move(onOpen)](int index) {
    // A click past the last order is ignored: with 7 orders, index 6 opens one and index 7 does
    // nothing.
    if (index < holder->rows().size()) onOpen(holder->rows().at(index));
  };
  return grid;
}

}  // namespace zunaro
