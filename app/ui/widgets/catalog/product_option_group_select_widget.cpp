/*
 * Lets the user tick option groups in a searchable list and hands the chosen ones to a callback.
 * The selection lives in the provider: a row is built from what the provider says about its group,
 * and a tap goes back to the provider as the group's id. Groups that are already linked show as
 * ticked but cannot be tapped. Confirming runs from the button through the provider to the
 * callback set up by the opening function, which passes the groups on and then closes the dialog.
 */
#include "widgets/catalog/product_option_group_select_widget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "provider/product_option_group_select_provider.h"
#include "provider/search_box_provider.h"
#include "translations/translations.h"
#include "widgets/catalog/product_option_groups_list_screen.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/catalog/catalog_picker.h"
#include "widgets/kit/record_list_rows.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {

namespace {

namespace form = form_parts;

}  // namespace

// A linked group is ticked and locked, whatever selected says. With linked false and selected true
// the box is ticked and the row can still be tapped; with linked true and selected false it is
// ticked, disabled and without the hand cursor.
ProductOptionGroupSelectRow::ProductOptionGroupSelectRow(const ProductOptionGroup& group,
                                                         bool linked, bool selected,
                                                         QWidget* parent)
    : Pressable<QFrame>(parent), group_(group) {
  setObjectName(QStringLiteral("optionGroupSelectRow"));
  setStyleSheet(QStringLiteral(
      "#optionGroupSelectRow{background:white;border:1px solid #E2E5EA;border-radius:10px;}"));
  if (!linked) setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 8, 12, 8);
  row->setSpacing(10);
  check_ = new QCheckBox(this);
  check_->setChecked(linked || selected);
  check_->setEnabled(!linked);
  // The row decides: a click on the box goes through the row's tap.
  check_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Without this the box could take the keyboard focus, and the space key would change it without
  // going through the row.
  check_->setFocusPolicy(Qt::NoFocus);
  row->addWidget(check_);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  QLabel* name = form::text(group.name, 15, 600, QColor::fromRgba(0xFF232323), this);
  name->setObjectName(QStringLiteral("groupName"));
  column->addWidget(name);
  QString details = optionGroupDetails(group);
  if (linked) details += QStringLiteral(" • ") + Translations::tr("opcionais");
  QLabel* meta = form::text(details, 13, 400, QColor::fromRgba(0xFF6A6A6A), this);
  meta->setObjectName(QStringLiteral("groupDetails"));
  column->addWidget(meta);
  row->addLayout(column, 1);
  QColor faded = QColor::fromRgba(0xFF9A9A9A);
  faded.setAlphaF(0.6f);
  QLabel* star =
      kitIconLabel(group.isRequired ? QStringLiteral("star") : QStringLiteral("star_outline"), 20,
                   group.isRequired ? KitTheme::current().error : faded, this);
  star->setObjectName(group.isRequired ? QStringLiteral("requiredStar")
                                       : QStringLiteral("optionalStar"));
  row->addWidget(star);
}

// The box is disabled for a linked group, so its enabled state tells whether a tap counts. A
// disabled row also gives false, since a child of a disabled widget is disabled too.
bool ProductOptionGroupSelectRow::isTappable() const {
  return check_->isEnabled();
}

ProductOptionGroupSelectWidget::ProductOptionGroupSelectWidget(
    ProductOptionGroupSelectProvider* provider, std::function<void()> close, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("productOptionGroupSelect"));
  // The widget owns the provider from here on, and the lambdas below reach it through this.
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarModalOptions toolbar;
  toolbar.title = Translations::tr("selecione_grupos_para_vincular");
  column->addWidget(new ToolbarModal(toolbar, this));
  search_ = typingSearchBox(
      Translations::tr("digite_aqui"),
      [this](const QString& text) { provider_->onSearchChanged(text); }, this);

  // Nothing is added from the picker.
  RecordListBodyOptions options =
      managedListOptions(Translations::tr("nenhum_grupo_opcional_cadastrado"), false, {}, {});
  options.margins = QMargins(16, 12, 16, 0);
  options.endSpace = 8;
  options.rowSpacing = 6;
  options.skeletonRows = 8;
  options.above = {search_};
  options.emptyImage = KitPainting::icon(QStringLiteral("tune"));
  options.makeRow = [this](int index) {
    const ProductOptionGroup& group = provider_->items().at(index);
    auto* row = new ProductOptionGroupSelectRow(group, provider_->isLinked(group.id),
                                                provider_->isSelected(group.id));
    // The id is copied, because group refers into the provider's list, which can change before the
    // row is tapped.
    const qint64 id = group.id;
    connect(row, &ProductOptionGroupSelectRow::toggled, this,
            [this, id] { provider_->toggleSelection(id); });
    return row;
  };
  body_ = new RecordListBody(*provider_, std::move(options), this);
  column->addWidget(body_, 1);

  AlertButtons::Options buttons;
  buttons.confirmText = Translations::tr("adicionar_grupo_opcional");
  buttons.onConfirm = [this] { provider_->confirmSelection(); };
  buttons.onCancel = [close = std::move(close)] {
    if (close) close();
  };
  buttons.maxWidth = 260;
  buttons_ = new AlertButtons(buttons, this);
  column->addWidget(buttons_);
  holderLink_.own(provider_);
}

// The builder captures the arguments by reference and moves linkedIds and onConfirm out of them,
// so it has to run before this function returns, and just once. The height is 600 plus 130, 730 in
// total.
KitDialog* openProductOptionGroupSelect(
    QWidget* parent, Api* api, Feedback* feedback, QSet<qint64> linkedIds,
    std::function<void(const QList<ProductOptionGroup>&)> onConfirm) {
  return openCatalogDialog(
      parent, QStringLiteral("optionGroupPicker"), 700, 600 + 130,
      [&](KitDialog* dialog, std::function<void()> close) {
        QPointer<KitDialog> guard(dialog);
        auto* holder = new ProductOptionGroupSelectProvider(
            api, feedback, std::move(linkedIds),
            [guard, onConfirm = std::move(onConfirm)](const QList<ProductOptionGroup>& chosen) {
              // The caller gets the chosen groups before the dialog closes. If its callback has
              // already destroyed the dialog, guard is null and accept() is skipped.
              if (onConfirm) onConfirm(chosen);
              if (guard) guard->accept();
            });
        return new ProductOptionGroupSelectWidget(holder, std::move(close), dialog->card());
      });
}

}  // namespace zunaro
