/*
 * Shows the categories as a list of painted rows and connects their buttons to the provider that
 * edits and deletes them. A row measures its fonts to fix its height, reports its two button areas
 * as targets and turns an activated target into a signal; the screen passes that signal on with
 * the row's index. The form is opened through a function in the provider's dependencies, which
 * finds the screen through a shared guarded pointer, as the dependencies are made before the form
 * is needed and may outlive the screen.
 */
#include "pages/categories/category_list_screen.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/admin_list_deps.h"
#include "main/app_sessions.h"
#include "provider/category_register_widget_provider.h"
#include "routes/routes_generator.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/categories/category_register_widget.h"
#include "widgets/emoji/emoji_widget.h"
#include "widgets/kit/accept_after.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/record_list_rows.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

// The emoji panel in a sheet without a top bar; a pick goes to `onPick` and
// closes the sheet.
void openEmojiSheet(QPointer<QWidget> context, PreferencesStore* store,
                    std::function<void(const QString&)> onPick) {
  if (!context) return;
  // The callback is built before the sheet exists, so both share this holder, which is filled once
  // the sheet has been opened. The guarded pointer inside turns null if the sheet is destroyed,
  // and the callback then skips closing it.
  auto sheetRef = std::make_shared<QPointer<BottomSheetDialog>>();
  EmojiWidget::Options options;
  options.store = store;
  options.onEmojiSelected = [sheetRef, context, onPick = std::move(onPick)](const QString& emoji) {
    if (onPick) onPick(emoji);
    if (*sheetRef) (*sheetRef)->close();
    // The keyboard goes back to the form, to the field the pick focused, so
    // that Enter saves it.
    if (context) context->window()->activateWindow();
  };
  auto* panel = new EmojiWidget(std::move(options));
  BottomSheetOptions sheet;
  // The sheet adds no scrolling of its own around the emoji panel.
  sheet.showTop = false;
  sheet.scrollBody = false;
  *sheetRef = DynamicBottomSheet::bottomSheet(panel, context, QString(), sheet);
  if (*sheetRef) (*sheetRef)->setObjectName(QStringLiteral("emojiSheet"));
}

}  // namespace

namespace {

constexpr int kCategoryPadX = 12;
constexpr int kCategoryPadY = 10;
constexpr int kCategoryIconWidth = 48;
constexpr int kCategoryGap = 14;
constexpr int kCategoryButtonHeight = 42;
constexpr int kCategoryButtonGap = 6;
constexpr int kCategoryTextGap = 4;

// Fonts and text heights shared by measuring and painting, so that both work with the same
// numbers. Members are initialised in the order they are declared: the fonts must stay above the
// heights that are measured from them.
struct CategoryRowFonts {
  QFont icon{KitPainting::font(30, 400)};
  QFont name{KitPainting::font(16, 600)};
  QFont chip{KitPainting::font(12, 600)};
  QFont button{KitPainting::font(15, 600)};
  int iconHeight{QFontMetrics(icon).height()};
  int nameHeight{QFontMetrics(name).height()};
  // The chip's text, its 2-pixel padding over and under and a pixel more
  // each side for the label's indent.
  int chipHeight{QFontMetrics(chip).height() + 6};
};

// Created on the first call and not during program start, because fonts and their metrics need the
// running application. The values are then kept until the program ends.
const CategoryRowFonts& categoryRowFonts() {
  static const CategoryRowFonts fonts;
  return fonts;
}

// Used both for the chip's width and for its drawing, so the box fits the text it holds.
QString categoryInactiveText() {
  return QStringLiteral("⊘ ") + Translations::tr("inativo");
}

// The content's height: the icon, the texts and the two buttons, the
// tallest of them.
int categoryContentHeight(bool inactive, bool actions) {
  // With actions the buttons need 2 * 42 + 6 = 90 pixels. If the icon and the texts are lower than
  // that, the row becomes 2 * 10 + 1 + 90 = 111 pixels high, the 1 being the divider line.
  const CategoryRowFonts& fonts = categoryRowFonts();
  const int texts = fonts.nameHeight + (inactive ? kCategoryTextGap + fonts.chipHeight : 0);
  const int buttons = actions ? 2 * kCategoryButtonHeight + kCategoryButtonGap : 0;
  return std::max({fonts.iconHeight, texts, buttons});
}

}  // namespace

// The height is fixed here from the category as it is now, before the members exist, so the
// condition for the buttons is written twice and both must stay the same. A category without a
// positive id gets no buttons, even for a user who can manage.
CategoryCardList::CategoryCardList(const Category& category, bool canManage, QWidget* parent)
    : PaintedRow(2 * kCategoryPadY + 1 +
                     categoryContentHeight(!category.activeOnMenu, canManage && category.id > 0),
                 parent),
      category_(category),
      actions_(canManage && category.id > 0) {
  setObjectName(QStringLiteral("categoryCardList"));
  setAccessibleName(category.name);
  // Both buttons share one width, so they line up. With captions 50 and 70 pixels wide the result
  // is max(96, 88, 108) = 108.
  const QFontMetrics button(categoryRowFonts().button);
  // As wide as the wider caption with its padding and border, 96 at least.
  buttonWidth_ = std::max({96, button.horizontalAdvance(Translations::tr("alterar")) + 38,
                           button.horizontalAdvance(Translations::tr("excluir")) + 38});
  // Without tracking, move events arrive only while a button is pressed, and the hand cursor would
  // not appear on hovering.
  if (actions_) setMouseTracking(true);
  // The number is the position in targets(): 0 is the edit button, and anything else is taken as
  // delete. Reordering that list would swap the actions.
  connect(this, &PaintedRow::activated, this, [this](int target) {
    if (target == 0)
      Q_EMIT editRequested();
    else
      Q_EMIT deleteRequested();
  });
  // Comes last because targets() depends on actions_ and buttonWidth_.
  refreshTargets();
}

// Worked out from the current width, so the button stays at the right edge: in a row 400 wide with
// 96-pixel buttons it starts at 400 - 12 - 96 = 292. Without actions the rectangle is empty.
QRect CategoryCardList::editRect() const {
  if (!actions_) return {};
  return {width() - kCategoryPadX - buttonWidth_, kCategoryPadY, buttonWidth_,
          kCategoryButtonHeight};
}

QRect CategoryCardList::deleteRect() const {
  if (!actions_) return {};
  // The same box moved down by 42 + 6, so it starts at 58 and ends 10 pixels above the divider in
  // a row of 111.
  return editRect().translated(0, kCategoryButtonHeight + kCategoryButtonGap);
}

QList<PaintedRow::Target> CategoryCardList::targets() const {
  if (!actions_) return {};
  return {Target{editRect(), Translations::tr("alterar"), true, QString()},
          Target{deleteRect(), Translations::tr("excluir"), true, QString()}};
}

void CategoryCardList::mouseMoveEvent(QMouseEvent* event) {
  // The buttons show the hand, as pressable buttons do.
  if (targetAt(event->position().toPoint()) >= 0)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
  PaintedRow::mouseMoveEvent(event);
}

// Paints the row from the same constants and rectangles that gave its height and targets, so what
// is drawn matches what can be pressed.
void CategoryCardList::paintRow(QPainter& p, const State&) {
  const CategoryRowFonts& fonts = categoryRowFonts();
  p.setRenderHint(QPainter::Antialiasing);
  // Undoes the constructor's sum, leaving the height between the paddings and above the divider.
  const int content = height() - 1 - 2 * kCategoryPadY;
  const QColor ink = QColor::fromRgba(0xFF232323);

  // The icon, centred in its column.
  const QPixmap icon = KitPainting::symbol(category_.icon, 30, devicePixelRatioF());
  // The logical size is needed for centring; on a screen with ratio 2 the pixmap holds twice as
  // many pixels each way as it covers.
  const QSizeF iconSize = icon.deviceIndependentSize();
  p.drawPixmap(QPointF(kCategoryPadX + (kCategoryIconWidth - iconSize.width()) / 2,
                       kCategoryPadY + (content - iconSize.height()) / 2),
               icon);

  // The name over the chip; the room they do not need is shared between
  // them, each text centred in its part.
  const int textLeft = kCategoryPadX + kCategoryIconWidth + kCategoryGap;
  // The text stops before the buttons when there are any. In the 400-pixel row it runs from 74 to
  // 292 - 14 = 278, which leaves 204; a very narrow row gives 0 and not a negative width.
  const int textRight = actions_ ? editRect().left() - kCategoryGap : width() - kCategoryPadX;
  const int textWidth = std::max(0, textRight - textLeft);
  const bool inactive = showsInactive();
  int nameHeight = content;
  int chipHeight = 0;
  if (inactive) {
    // With a content height of 90 and two 20-pixel texts, spare is 90 - 20 - 4 - 20 = 46, so name
    // and chip get 43 each. An odd pixel goes to the chip, as its height is what remains.
    const int spare = content - fonts.nameHeight - kCategoryTextGap - fonts.chipHeight;
    nameHeight = fonts.nameHeight + spare / 2;
    chipHeight = content - nameHeight - kCategoryTextGap;
  }
  p.setFont(fonts.name);
  p.setPen(ink);
  p.drawText(QRect(textLeft, kCategoryPadY, textWidth, nameHeight),
             Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(fonts.name).elidedText(category_.name, Qt::ElideRight, textWidth));
  if (inactive) {
    const QString chip = categoryInactiveText();
    // 8 pixels of padding each side, and the text's indent of 3 past it.
    const int chipWidth =
        std::min(textWidth, QFontMetrics(fonts.chip).horizontalAdvance(chip) + 23);
    const QRect box(textLeft, kCategoryPadY + nameHeight + kCategoryTextGap, chipWidth, chipHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(0xFFFDECEC));
    p.drawRoundedRect(QRectF(box), 8, 8);
    p.setFont(fonts.chip);
    p.setPen(form::kRed);
    p.drawText(box.adjusted(11, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, chip);
  }

  if (actions_) {
    // "alterar" outlined in the brand's colour, "excluir" filled in red.
    const QColor primary = form::primaryColor();
    // Moved in by half a pixel so that the 1-pixel outline falls on whole pixels and stays inside
    // the button.
    const QRectF edit = QRectF(editRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(primary, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(edit, 7, 7);
    p.setFont(fonts.button);
    // Drawn with the outline's pen, so the caption has the brand's colour; the pen must not be
    // reset before this.
    p.drawText(editRect(), Qt::AlignCenter, Translations::tr("alterar"));
    p.setPen(Qt::NoPen);
    p.setBrush(form::kRed);
    p.drawRoundedRect(QRectF(deleteRect()), 7, 7);
    p.setPen(Qt::white);
    p.drawText(deleteRect(), Qt::AlignCenter, Translations::tr("excluir"));
  }

  // The divider under the row.
  QColor divider = KitTheme::current().primary;
  divider.setAlphaF(0.12);
  p.fillRect(QRect(0, height() - 1, width(), 1), divider);
}

// Adds the form opener to the common list dependencies. The context is a shared holder that is
// read when the form is opened, so it may be filled after this call.
CategoryListDeps categoryListDepsFrom(AppScope& scope, std::shared_ptr<QPointer<QWidget>> context) {
  auto deps = adminListDepsFrom<CategoryListDeps>(scope);
  Api* api = deps.api;
  Feedback* feedback = deps.feedback;
  PreferencesStore* store = scope.find<PreferencesStore>();
  deps.openForm = [api, feedback, store, context](const std::optional<Category>& category,
                                                  qint64 order, CategoryOnSave onSave) {
    // Covers both a missing holder and a screen that has been destroyed in the meantime; no form
    // opens then.
    if (!context || !*context) return;
    QWidget* where = context->data();
    // The callbacks need the dialog before it exists. They share this holder, which gets the
    // dialog when open() returns.
    auto dialogRef = std::make_shared<QPointer<KitDialog>>();
    CategoryFormDeps formDeps;
    formDeps.api = api;
    formDeps.feedback = feedback;
    // The emoji sheet opens over the form's dialog, not over the list, and does nothing once that
    // dialog is gone.
    formDeps.openEmoji = [dialogRef, store](std::function<void(const QString&)> onPick) {
      if (*dialogRef) openEmojiSheet(dialogRef->data(), store, std::move(onPick));
    };
    auto* holder = new CategoryRegisterWidgetProvider(
        std::move(formDeps), category, acceptAfter(dialogRef, std::move(onSave)), order);
    *dialogRef = CategoryRegisterWidget::open(where, holder);
  };
  return deps;
}

CategoryListScreen::CategoryListScreen(AppScope& scope, const QVariant& arguments, QWidget* parent)
    : RecordListScreen(nullptr, parent) {
  *context_ = this;
  // The base starts without a provider because the provider's dependencies need context_, a member
  // that is usable only after the base is built. provider_ must be set before build(), which reads
  // it.
  const QVariantMap args = RouteGenerator::argumentsMap(arguments);
  std::optional<bool> filterActive;
  const QVariant active = args.value(QStringLiteral("filterActive"));
  // Just a real bool sets the filter; a text such as "true" or a number leaves it unset, which is
  // different from false.
  if (active.metaType() == QMetaType::fromType<bool>()) filterActive = active.toBool();
  provider_ = new CategoryListScreenProvider(
      categoryListDepsFrom(scope, context_), filterActive,
      RouteGenerator::optionalText(args, QStringLiteral("requestAction")));
  build(toolbarDepsFrom(scope));
}

// Takes a ready provider, so its dependencies are the caller's and context_ is not filled here.
CategoryListScreen::CategoryListScreen(CategoryListScreenProvider* provider,
                                       ToolbarDeps toolbarDeps, QWidget* parent)
    : RecordListScreen(provider, parent) {
  build(std::move(toolbarDeps));
}

void CategoryListScreen::build(ToolbarDeps toolbarDeps) {
  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr("categorias");
  toolbar.deps = std::move(toolbarDeps);
  QVBoxLayout* column = startColumn(QStringLiteral("categoryListScreen"), toolbar);

  RecordListBodyOptions options =
      managedListOptions(Translations::tr("nenhuma_categoria_cadastrada"), provider_->canManage(),
                         Translations::tr("adicionar_item"), [this] { provider_->openRegister(); });
  // No gap between rows, since each paints its own divider on its last pixel line.
  options.rowSpacing = 0;
  options.pullToRefresh = true;
  options.makeRow = [this](int index) { return makeRow(index); };
  addBody(column, std::move(options));
}

QWidget* CategoryListScreen::makeRow(int index) {
  // The card gets its category and the right to manage at this moment. The handlers receive an
  // index when they run and look the category up again, so they act on the provider's current
  // item.
  auto* card = new CategoryCardList(provider_->items().at(index), provider_->canManage());
  onRow(card, &CategoryCardList::editRequested,
        [this](int at) { provider_->openRegister(provider_->items().at(at), at); });
  // The deletion runs on its own, and the click handler does not wait for its result.
  onRow(card, &CategoryCardList::deleteRequested,
        [this](int at) { fireAndForget(provider_->alertDelete(provider_->items().at(at), at)); });
  return card;
}

}  // namespace zunaro
