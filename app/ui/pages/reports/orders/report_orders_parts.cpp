#include "pages/reports/orders/report_orders_parts.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>

#include "pages/reports/report_painted_grid.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/reports/report_card_list_orders.h"

namespace zunaro {

QList<QRadioButton*> addReportRadioRow(QWidget* parent, QBoxLayout* into,
                                       const std::vector<ReportRadioChoice>& choices, int checked,
                                       std::function<void(int value)> onChoose) {
  constexpr int kPerLine = 4;
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(6);
  auto* group = new QButtonGroup(parent);
  QList<QRadioButton*> options;
  for (size_t i = 0; i < choices.size(); ++i) {
    auto* option = new QRadioButton(choices[i].label, parent);
    option->setFont(KitPainting::font(13));
    option->setCursor(Qt::PointingHandCursor);
    option->setChecked(choices[i].value == checked);
    group->addButton(option);
    const int value = choices[i].value;
    QObject::connect(option, &QRadioButton::toggled, parent, [onChoose, value](bool on) {
      if (on && onChoose) onChoose(value);
    });
    grid->addWidget(option, int(i) / kPerLine, int(i) % kPerLine);
    options.append(option);
  }
  for (int column = 0; column < kPerLine; ++column) grid->setColumnStretch(column, 1);
  into->addLayout(grid);
  return options;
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
  auto* grid = new ReportPaintedGrid(
      3, 2.0,
      [holder, &layouts, &clock](QPainter& painter, const QRect& box, int index) {
        // The painter's device is the grid itself.
        layouts.paint(painter, QRectF(box), index, holder->rows().at(index),
                      holder->rowsGeneration(), clock, painter.device()->devicePixelRatioF());
      },
      parent);
  grid->onClick = [holder, onOpen = std::move(onOpen)](int index) {
    if (index < holder->rows().size()) onOpen(holder->rows().at(index));
  };
  return grid;
}

}  // namespace zunaro
