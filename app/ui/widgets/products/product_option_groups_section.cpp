/*
 * Shows the option groups of the product form as painted cards that can be dragged or removed, and
 * passes both actions to the form's provider. refresh() compares the provider's ids with shown_
 * and builds new cards only when they differ. A drag updates shown_ before telling the provider,
 * so a refresh caused by that move leaves the rows alone. The section subscribes to nothing here:
 * after its constructor, its owner has to call refresh() when the groups change.
 */
#include "widgets/products/product_option_groups_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "provider/product_register_page_provider.h"
#include "translations/translations.h"
#include "utils/enum/option_group_selection_type_enum.h"
#include "widgets/catalog/product_option_groups_list_screen.h"
#include "widgets/kit/drag_handle_list.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

// A linked group's card: white, rounded, outlined, its name over its
// details, the remove button at its end. Painted, the button its only
// child: a product links dozens of groups, and labels and style sheets
// made each card cost a layout pass of its own.
class GroupCard : public QWidget {
 public:
  GroupCard(QString name, QString details, QWidget* parent = nullptr)
      : QWidget(parent), name_(std::move(name)), details_(std::move(details)) {
    // Uses the member, because the parameter has been moved from by now.
    setAccessibleName(name_);
    // The taller of button and text wins. With text heights of 20 and 17 it is 6 + 20 + 4 + 17 + 6
    // = 53 against 34 + 12 = 46, so 53; with 15 and 12 the text needs 43 and the button's 46 is
    // used.
    setFixedHeight(std::max(kButton + 2 * kPadY, kPadY + QFontMetrics(nameFont()).height() +
                                                     kLineGap +
                                                     QFontMetrics(detailsFont()).height() + kPadY));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

  static constexpr int kButton = 34;

  QSize sizeHint() const override { return {400, height()}; }
  // Leaves at least 60 pixels beside the button: 10 + 60 + 34 + 6 = 110.
  QSize minimumSizeHint() const override { return {kPadX + 60 + kButton + kPadRight, height()}; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The button is added after the card is constructed, so it is looked up on each resize. At 400
    // by 53 it goes to x = 400 - 6 - 34 = 360 and y = (53 - 34) / 2 = 9.
    if (auto* remove = findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
      remove->move(width() - kPadRight - kButton, (height() - kButton) / 2);
    }
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(0xFFE2E2E2), 1));
    painter.setBrush(Qt::white);
    // The half-pixel inset puts the centre of the one-pixel outline inside the widget, so no side
    // is cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    // Ends the text 6 pixels before the button: a 400 wide card leaves 400 - 10 - 6 - 34 - 6 =
    // 344. A very narrow card gives 0, not a negative width.
    const int textWidth = std::max(0, width() - kPadX - kPadRight - kButton - 6);
    const QFont name = nameFont();
    const QFont details = detailsFont();
    const int nameHeight = QFontMetrics(name).height();
    const int detailsHeight = QFontMetrics(details).height();
    int y = (height() - nameHeight - kLineGap - detailsHeight) / 2;
    painter.setFont(name);
    painter.setPen(QColor::fromRgba(0xFF232323));
    painter.drawText(QRect(kPadX, y, textWidth, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(name).elidedText(name_, Qt::ElideRight, textWidth));
    y += nameHeight + kLineGap;
    painter.setFont(details);
    painter.setPen(QColor::fromRgba(0xFF6A6A6A));
    painter.drawText(QRect(kPadX, y, textWidth, detailsHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(details).elidedText(details_, Qt::ElideRight, textWidth));
  }

 private:
  static constexpr int kPadX = 10;
  static constexpr int kPadRight = 6;
  static constexpr int kPadY = 6;
  static constexpr int kLineGap = 4;
  // The constructor measures with these fonts and paintEvent() draws with them, so both must keep
  // using the same functions for the text to fit.
  static QFont nameFont() { return kit::font(14, 600); }
  static QFont detailsFont() { return kit::font(12); }

  QString name_;
  QString details_;
};

}  // namespace

// The form is kept by reference and must outlive the section.
ProductOptionGroupsSection::ProductOptionGroupsSection(ProductRegisterPageProvider& form,
                                                       std::function<void()> onAdd, QWidget* parent)
    : QWidget(parent), form_(form), onAdd_(std::move(onAdd)) {
  setObjectName(QStringLiteral("optionGroupsSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* header = new QHBoxLayout;
  header->addWidget(kitIconLabel(QStringLiteral("tune"), 20, QColor::fromRgba(0xFF232323), this));
  auto* caption = new QLabel(Translations::tr("opcionais"), this);
  caption->setFont(kit::font(15, 600));
  header->addWidget(caption, 1);
  add_ = form_parts::button(Translations::tr("adicionar_grupo_opcional"),
                            form_parts::ButtonKind::outlined, this);
  add_->setObjectName(QStringLiteral("addOptionGroup"));
  connect(add_, &QPushButton::clicked, this, [this] {
    // Calls a copy, so the callable stays alive even if it destroys this section while running.
    const auto onAdd = onAdd_;
    if (onAdd) onAdd();
  });
  header->addWidget(add_);
  column->addLayout(header);
  empty_ = new QLabel(Translations::tr("nenhum_grupo_vinculado"), this);
  empty_->setObjectName(QStringLiteral("noOptionGroups"));
  empty_->setStyleSheet(QStringLiteral("color:#7A7A7A;font-style:italic;"));
  column->addWidget(empty_);
  list_ = new DragHandleList(this);
  list_->setSpacing(6);
  // The target index is counted before the row is taken out, so a downward move lands one lower.
  // With ids 11, 12, 13, from 0 to 2 becomes move(0, 1) and gives 12, 11, 13; from 2 to 0 needs no
  // correction.
  list_->setOnReorder([this](int from, int to) {
    // The holder's move notifies; the rows already stand in the new order.
    shown_.move(from, from < to ? to - 1 : to);
    // Gets the uncorrected indices, and runs after shown_ was updated: a refresh() set off by it
    // finds equal ids and does not replace the rows during the list's own callback.
    form_.reorderOptionGroups(from, to);
  });
  column->addWidget(list_);
  refresh();
}

void ProductOptionGroupsSection::refresh() {
  const QList<ProductOptionGroup>& groups = form_.optionGroups();
  QList<qint64> ids;
  for (const ProductOptionGroup& group : groups) ids.append(group.id);
  // Set before the early return, since a first call without groups already matches the empty
  // shown_.
  empty_->setVisible(groups.isEmpty());
  if (ids == shown_) return;
  shown_ = ids;
  QList<QWidget*> rows;
  for (int i = 0; i < groups.size(); ++i) {
    const ProductOptionGroup& group = groups.at(i);
    QString details = optionGroupDetails(group);
    if (group.isRequired) details += QStringLiteral(" • ") + Translations::tr("obrigatorio_label");
    auto* row = new GroupCard(group.name, details);
    row->setObjectName(QStringLiteral("opt_group_%1").arg(group.id));
    // Must be a direct child of the card, because resizeEvent() searches only there to place it.
    auto* remove = new QPushButton(row);
    remove->setObjectName(QStringLiteral("removeGroup"));
    remove->setToolTip(Translations::tr("remover_grupo_do_produto"));
    remove->setFlat(true);
    remove->setFixedSize(GroupCard::kButton, GroupCard::kButton);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setIcon(QIcon(
        KitPainting::tintedIcon(QStringLiteral("close"), 18, KitTheme::current().error, 2.0)));
    // Captures the id, not the index, because a drag moves cards without rebuilding them. After 11
    // is dragged behind 12, the card of 12 stands at index 0.
    const qint64 id = group.id;
    connect(remove, &QPushButton::clicked, this, [this, id] {
      const QList<ProductOptionGroup>& now = form_.optionGroups();
      for (int at = 0; at < now.size(); ++at) {
        if (now.at(at).id == id) {
          form_.removeOptionGroup(at);
          // Leaves at once, since the removal has changed the list being walked. An id that is no
          // longer linked removes nothing.
          return;
        }
      }
    });
    rows.append(row);
  }
  list_->setRows(rows);
}

}  // namespace zunaro
