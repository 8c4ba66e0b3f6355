/*
 * Draws the list of additionals and connects it to its form, filter sheet and search box. A row
 * paints itself and reports the menu entry chosen; the screen hands that entry to the provider
 * with the record and its position, and sends it the search text and the button presses too. The
 * provider opens the form and the sheet through functions made by additionalsListDepsFrom, which
 * share a QPointer to the screen and do nothing once it is gone. One constructor builds the
 * provider from an AppScope, the other takes a ready one.
 */
#include "pages/additionals/additionals_list_screen.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/admin_list_deps.h"
#include "main/app_sessions.h"
#include "provider/additional_register_widget_provider.h"
#include "provider/product_filter_providers.h"
#include "provider/search_box_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/additionals/additional_register_widget.h"
#include "widgets/categories/category_filter_widget.h"
#include "widgets/categories/category_widget_select.h"
#include "widgets/kit/accept_after.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_rows.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/form_parts.h"
#include "widgets/products/product_multi_select_widget.h"

namespace zunaro {
namespace {

namespace form = form_parts;

constexpr int kAddOnRowMenuWidth = 34;

// The options button's symbol, drawn once per pixel ratio for every row.
QPixmap addOnRowMenuIcon(qreal ratio) {
  // The ratio is part of the key, so screens at scale 1 and 1.5 get an entry each. QPixmapCache
  // may drop entries at will, so a miss can happen again later and simply draws the icon anew.
  const QString key = QStringLiteral("additional_row_menu:%1").arg(ratio);
  QPixmap icon;
  if (!QPixmapCache::find(key, &icon)) {
    icon = KitPainting::tinted(KitPainting::icon(QStringLiteral("more_vert")), 22,
                               QColor::fromRgba(0xFF232323), ratio);
    QPixmapCache::insert(key, icon);
  }
  return icon;
}

}  // namespace

// Formats the price and picks the symbol once, so that painting only reuses them. The plus sign
// stands in for a missing category, not for a category whose icon text is empty.
AdditionalCardList::AdditionalCardList(const Additional& additional, bool canManage,
                                       QWidget* parent)
    : PaintedRow(kHeight, parent),
      additional_(additional),
      symbol_(additional.category ? additional.category->icon : QStringLiteral("➕")),
      value_(CurrencyInputMask::formatDouble(additional.value)),
      canManage_(canManage) {
  setObjectName(QStringLiteral("additionalCardList"));
  setAccessibleName(additional.name);
  connect(this, &PaintedRow::activated, this, [this] { openMenu(); });
  refreshTargets();
}

QString AdditionalCardList::categoryText() const {
  return additional_.category ? additional_.category->name : QString();
}

QString AdditionalCardList::valueText() const {
  return value_;
}

// Painting, the click target and the popup position all use this rectangle, which keeps them
// aligned. In a row 400 wide it starts at 400 - 34 - 8 = 358 and leaves 8 free at the right edge.
// It is empty when the row may not be managed.
QRect AdditionalCardList::menuButtonRect() const {
  if (!canManage_) return {};
  return {width() - kAddOnRowMenuWidth - 8, (kHeight - 32) / 2, kAddOnRowMenuWidth, 32};
}

// Builds the menu on the first call and returns the same one afterwards, so rows whose menu is not
// opened never create one. Null when the row may not be managed; callers must check.
QMenu* AdditionalCardList::menu() {
  if (!canManage_) return nullptr;
  if (menu_ != nullptr) return menu_;
  menu_ = rowEditMenu(this, Translations::tr("alterar_adicional_title"),
                      Translations::tr("excluir_adicional"),
                      [this](const QString& action) { Q_EMIT menuChosen(action); });
  menu_->setObjectName(QStringLiteral("additionalRowMenu"));
  return menu_;
}

void AdditionalCardList::openMenu() {
  QMenu* options = menu();
  if (options == nullptr) return;
  // popup returns at once; the user's choice arrives later through menuChosen.
  options->popup(mapToGlobal(menuButtonRect().bottomLeft()));
}

QList<PaintedRow::Target> AdditionalCardList::targets() const {
  if (!canManage_) return {};
  const QString options = Translations::tr("abrir_opcoes");
  return {Target{menuButtonRect(), options, true, options}};
}

void AdditionalCardList::paintRow(QPainter& p, const State&) {
  p.setRenderHint(QPainter::Antialiasing);
  const qreal ratio = devicePixelRatioF();
  // Moved in by half a pixel so that the one-pixel border lies on whole pixels and is not cut at
  // the widget's edge.
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(QColor::fromRgba(0xFFE2E5EA), 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(card, 10, 10);

  // The symbol's square.
  const QColor primary = form::primaryColor();
  QColor tint = primary;
  // 28 of 255 is about 11 % opacity, a light wash of the primary colour behind the symbol.
  tint.setAlpha(28);
  const QRectF square(12, (kHeight - 44) / 2.0, 44, 44);
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawRoundedRect(square, 10, 10);
  const QPixmap symbol = KitPainting::symbol(symbol_, 20, ratio);
  // The size in logical units, not in pixels: at ratio 2 the pixmap has twice as many pixels each
  // way, and centring by those would shift the symbol up and to the left.
  const QSizeF symbolSize = symbol.deviceIndependentSize();
  p.drawPixmap(QPointF(square.center().x() - symbolSize.width() / 2,
                       square.center().y() - symbolSize.height() / 2),
               symbol);

  // From the right: the options button, then the price pill.
  qreal right = width() - 10;
  if (canManage_) {
    const QRect button = menuButtonRect();
    p.drawPixmap(QPointF(button.x() + (button.width() - 22) / 2.0,
                         button.y() + (button.height() - 22) / 2.0),
                 addOnRowMenuIcon(ratio));
    // The pill's right edge. In a row 400 wide it is 358 - 4 = 354 beside the button, or 390 when
    // there is no button.
    right = button.left() - 4;
  }
  const QFont valueFont = KitPainting::font(14, 600);
  // The extra 22 leaves 11 on each side of the text. A price 60 wide gives a pill of 82, from 272
  // to 354 in the row above.
  const qreal valueWidth = QFontMetricsF(valueFont).horizontalAdvance(value_) + 22;
  const QRectF pill(right - valueWidth, (kHeight - 26) / 2.0, valueWidth, 26);
  p.setPen(QPen(primary, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  p.setFont(valueFont);
  p.drawText(pill, Qt::AlignCenter, value_);

  // The name over the category's name.
  const qreal textLeft = square.right() + 12;
  // The text gets what is left between the square and the pill, at most 520. With textLeft at 12 +
  // 44 + 12 = 68 and the pill at 272 that is 272 - 12 - 68 = 192. A long price in a narrow row
  // would make it negative, hence the lower bound of 0.
  const qreal textWidth = std::max<qreal>(0, std::min<qreal>(520, pill.left() - 12 - textLeft));
  const QFont nameFont = KitPainting::font(15, 600);
  const QFontMetricsF nameMetrics(nameFont);
  const bool withCategory = additional_.category.has_value();
  const qreal nameHeight = nameMetrics.height();
  const QFont categoryFont = KitPainting::font(12, 400);
  const QFontMetricsF categoryMetrics(categoryFont);
  // Name and category are centred as one block: heights of 20 and 16 give 20 + 2 + 16 = 38.
  // Without a category the name is centred alone.
  const qreal block = nameHeight + (withCategory ? 2 + categoryMetrics.height() : 0);
  const qreal top = (kHeight - block) / 2;
  p.setFont(nameFont);
  p.setPen(QColor::fromRgba(0xFF232323));
  p.drawText(QRectF(textLeft, top, textWidth, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
             nameMetrics.elidedText(additional_.name, Qt::ElideRight, textWidth));
  if (withCategory) {
    p.setFont(categoryFont);
    p.setPen(form::kDarkGrey);
    p.drawText(QRectF(textLeft, top + nameHeight + 2, textWidth, categoryMetrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               categoryMetrics.elidedText(additional_.category->name, Qt::ElideRight, textWidth));
  }
}

// The functions built here run later, on the user's request, so each checks the context again when
// called. They keep plain pointers to the Api and the Feedback, which must outlive the returned
// deps.
AdditionalsListDeps additionalsListDepsFrom(AppScope& scope,
                                            std::shared_ptr<QPointer<QWidget>> context) {
  auto deps = adminListDepsFrom<AdditionalsListDeps>(scope);
  Api* api = deps.api;
  Feedback* feedback = deps.feedback;
  deps.openForm = [api, feedback, context](const std::optional<Additional>& additional,
                                           AdditionalOnSave onSave) {
    if (!context || !*context) return;
    // The callbacks below need the dialog before it exists. They share this reference, which is
    // filled once open returns and turns null when the dialog is destroyed.
    auto dialogRef = std::make_shared<QPointer<KitDialog>>();
    AdditionalFormDeps formDeps;
    formDeps.api = api;
    formDeps.feedback = feedback;
    formDeps.pickCategory = [api, feedback,
                             dialogRef](std::function<void(const QList<Category>&)> onPick) {
      if (!*dialogRef) return;
      // Opened over the form dialog rather than the screen, so the picker appears in front of the
      // form.
      CategoryWidgetSelect::open(dialogRef->data(), api, feedback, QStringLiteral("selectItem"),
                                 std::nullopt, std::move(onPick));
    };
    auto* holder = new AdditionalRegisterWidgetProvider(std::move(formDeps), additional,
                                                        acceptAfter(dialogRef, std::move(onSave)));
    *dialogRef = AdditionalRegisterWidget::open(context->data(), holder, feedback);
  };
  const OpenCategoryPicker categories = categoryPickerOpener(scope);
  deps.openFilter = [context, categories, feedback](
                        const ProductFilter& copy,
                        std::function<void(const ProductFilter&)> onFilter) {
    if (!context || !*context) return;
    // The sheet edits its own copy; only "buscar" hands it back.
    auto edited = std::make_shared<ProductFilter>(copy);
    // Filled after the sheet is created, like dialogRef above, so that the holder's close callback
    // can reach it.
    auto sheetRef = std::make_shared<QPointer<BottomSheetDialog>>();
    // The holder gets only a bare pointer to the copy. The capture of edited in the first callback
    // looks idle but keeps the copy alive for as long as the holder keeps that callback; without
    // it the pointer would dangle once this function returns.
    auto* holder = new WidgetFilterProductProvider(
        edited.get(),
        [edited, onFilter = std::move(onFilter)](ProductFilter& filter) {
          if (onFilter) onFilter(filter);
        },
        feedback,
        [sheetRef] {
          if (*sheetRef) (*sheetRef)->close();
        });
    auto* content = new WidgetFilterProduct(holder, categories);
    BottomSheetOptions options;
    options.iconName = QStringLiteral("tune");
    *sheetRef = DynamicBottomSheet::bottomSheet(content, context->data(),
                                                Translations::tr("filtros"), options);
    if (*sheetRef) (*sheetRef)->setObjectName(QStringLiteral("additionalsFilterSheet"));
  };
  return deps;
}

AdditionalsListScreen::AdditionalsListScreen(AppScope& scope, QWidget* parent)
    : RecordListScreen(nullptr, parent) {
  *context_ = this;
  // The base was started without a provider because this one needs context_ for its openers. It
  // must be set before build, which asks it for canManage at once.
  provider_ = new AdditionalsListScreenProvider(additionalsListDepsFrom(scope, context_));
  build(toolbarDepsFrom(scope));
}

// The provider comes with its own ways to open dialogs, so context_ is not filled here. It must
// not be null, as build uses it immediately.
AdditionalsListScreen::AdditionalsListScreen(AdditionalsListScreenProvider* provider,
                                             ToolbarDeps toolbar, QWidget* parent)
    : RecordListScreen(provider, parent) {
  build(std::move(toolbar));
}

void AdditionalsListScreen::build(ToolbarDeps toolbarDeps) {
  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr("adicionais");
  toolbar.deps = std::move(toolbarDeps);
  KitIconButton::Options filterOptions;
  filterOptions.icon =
      QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("tune")), 24,
                                QColor::fromRgba(0xFF232323), devicePixelRatioF()));
  filterOptions.tooltip = Translations::tr("filtros");
  filterOptions.onPressed = [this] { provider_->openFilterBottomSheet(); };
  auto* filter = new KitIconButton(filterOptions);
  filter->setObjectName(QStringLiteral("filterButton"));
  filter_ = filter;
  toolbar.actions = {filter};
  QVBoxLayout* column = startColumn(QStringLiteral("additionalsListScreen"), toolbar);

  // Typing and the clear icon both go through the holder's wait; the box
  // has no search button, so nothing else reports a search.
  searchProvider_ = new SearchBoxProvider(QString(), {}, false, nullptr, this);
  SearchBox::Options searchOptions;
  searchOptions.hint = Translations::tr("digite_aqui");
  searchOptions.hideSearchButton = true;
  // Called with the whole text on a change; clearing the box reports an empty text through the
  // same path.
  searchOptions.onChanged = [this](const QString& text) { provider_->onSearchChanged(text); };
  search_ = new SearchBox(searchProvider_, std::move(searchOptions));
  search_->setObjectName(QStringLiteral("additionalsSearch"));

  // The right to manage is read here for the add button and again in makeRow for each card's menu.
  RecordListBodyOptions options = managedListOptions(
      Translations::tr("nenhum_adicional_toque_adicionar"), provider_->canManage(),
      Translations::tr("adicionar_item"), [this] { provider_->openRegister(); });
  options.maxWidth = 1000;
  options.above = {search_};
  options.makeRow = [this](int index) { return makeRow(index); };
  addBody(column, std::move(options));
}

// The index must lie within the provider's current items, since at() does not accept one outside
// the list.
QWidget* AdditionalsListScreen::makeRow(int index) {
  auto* card = new AdditionalCardList(provider_->items().at(index), provider_->canManage());
  onRow(card, &AdditionalCardList::menuChosen, [this](int at, const QString& entry) {
    // The record is looked up when an entry is chosen, by the position reported then, not by the
    // index the row was made with. The provider thus gets a record and a position that belong
    // together even if the list has changed since.
    provider_->popUpMenuClick(provider_->items().at(at), at, entry);
  });
  return card;
}

}  // namespace zunaro
