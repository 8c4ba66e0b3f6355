/*
 * Draws option groups as painted cards and runs the screen that lists them. The provider holds the
 * groups and the permission; the screen turns each group into a card through makeRow and sends the
 * card's tapped and menuChosen signals back to the provider with the row's place. When the
 * provider wants the form, it calls the function set by setOpenForm, which opens the register
 * dialog and passes the provider's onSaved along. The card's geometry, its activation targets and
 * its painting share menuButtonRect and one set of fonts, so they have to change together.
 */
#include "widgets/catalog/product_option_groups_list_screen.h"

#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/admin_list_deps.h"
#include "main/app_sessions.h"
#include "provider/product_option_groups_list_provider.h"
#include "provider/search_box_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/catalog/product_option_group_register_screen.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/accept_after.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_rows.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {

namespace {

namespace form = form_parts;

}  // namespace

QString optionGroupDetails(const ProductOptionGroup& group) {
  // A group with 3 options gives the type's description, " • ", then "3" and the lower-case label;
  // a group without options shows 0.
  return OptionGroupSelectionTypeEnumExtension::getDescription(group.selectionType) +
         QStringLiteral(" • ") + QString::number(group.options.size()) + u' ' +
         Translations::tr("opcoes_do_grupo").toLower();
}

QString optionGroupIconName(OptionGroupSelectionTypeEnum type) {
  switch (type) {
    case OptionGroupSelectionTypeEnum::multiple:
      return QStringLiteral("check_box");
    case OptionGroupSelectionTypeEnum::quantity:
      return QStringLiteral("plus_minus");
    case OptionGroupSelectionTypeEnum::single:
      // Leaves the switch for the return below it, which also answers a value outside the enum.
      break;
  }
  return QStringLiteral("radio_checked");
}

namespace {

// Inside the card's 1-pixel border.
constexpr int kGroupPadLeft = 15;
constexpr int kGroupPadY = 11;
constexpr int kGroupPadRight = 9;
constexpr int kGroupGap = 12;
constexpr int kGroupSymbol = 24;
constexpr int kGroupNameWidth = 560;
constexpr int kGroupMenuWidth = 42;

// Members are initialised in the order they are declared, so the fonts must stand before the
// heights measured from them, and height must come last. With a name line of 20 and a details line
// of 17, height is 2 * 11 + max(24, 20 + 4 + 17) = 63.
struct GroupRowFonts {
  QFont name{KitPainting::font(15, 600)};
  QFont badge{KitPainting::font(11, 600)};
  QFont details{KitPainting::font(13, 400)};
  int nameHeight{QFontMetrics(name).height()};
  // The badge's text with its padding of 1 over and under, and the
  // label's own room.
  int badgeHeight{QFontMetrics(badge).height() + 5};
  int detailsHeight{QFontMetrics(details).height()};
  int lineHeight{std::max(nameHeight, badgeHeight)};
  int height{2 * kGroupPadY + std::max(kGroupSymbol, lineHeight + 4 + detailsHeight)};
};

// Built on the first call and then shared by all cards, because measuring fonts for each row would
// repeat the same work. The first call needs the GUI application to exist already, as font metrics
// depend on it.
const GroupRowFonts& groupRowFonts() {
  static const GroupRowFonts fonts;
  return fonts;
}

// The options button's symbol, drawn once per pixel ratio for every row.
QPixmap groupRowMenuIcon(qreal ratio) {
  return KitPainting::tintedIcon(QStringLiteral("more_vert"), 22, QColor::fromRgba(0xFF232323),
                                 ratio);
}

}  // namespace

ProductOptionGroupCardList::ProductOptionGroupCardList(const ProductOptionGroup& group,
                                                       bool canManage, QWidget* parent)
    : PaintedRow(groupRowFonts().height, parent),
      group_(group),
      details_(optionGroupDetails(group)),
      canManage_(canManage) {
  // The details text is made once from the copied group, so a changed group or language needs a
  // new card. refreshTargets comes last, when the fields that targets() reads are set.
  setObjectName(QStringLiteral("optionGroupCard"));
  setAccessibleName(group.name);
  if (canManage) setCursor(Qt::PointingHandCursor);
  connect(this, &PaintedRow::activated, this, &ProductOptionGroupCardList::onActivated);
  refreshTargets();
}

QRect ProductOptionGroupCardList::menuButtonRect() const {
  if (!canManage_) return {};
  // On a card 600 wide the button starts at 600 - 9 - 42 = 549 and spans the height between the
  // vertical paddings.
  return {width() - kGroupPadRight - kGroupMenuWidth, kGroupPadY, kGroupMenuWidth,
          height() - 2 * kGroupPadY};
}

QMenu* ProductOptionGroupCardList::menu() {
  if (!canManage_) return nullptr;
  if (menu_ != nullptr) return menu_;
  // The card is the menu's parent, and menu_ keeps it for the next call. The chosen action's key
  // goes out unchanged through menuChosen.
  menu_ = rowEditMenu(this, Translations::tr("alterar"), Translations::tr("excluir"),
                      [this](const QString& action) { Q_EMIT menuChosen(action); });
  return menu_;
}

QList<PaintedRow::Target> ProductOptionGroupCardList::targets() const {
  if (!canManage_) return {};
  const QString options = Translations::tr("abrir_opcoes");
  // The order is a contract: onActivated and focusRadius know the card as 0 and the options as 1.
  // The second rectangle lies inside the first.
  return {Target{rect(), group_.name, true, QString()},
          Target{menuButtonRect(), options, true, options}};
}

void ProductOptionGroupCardList::onActivated(int target) {
  // Target 1 exists only with the permission, so menu() isn't null here. popup returns at once;
  // the choice arrives later through menuChosen.
  if (target == 1) {
    menu()->popup(mapToGlobal(menuButtonRect().bottomLeft()));
    return;
  }
  Q_EMIT tapped();
}

void ProductOptionGroupCardList::paintRow(QPainter& p, const State&) {
  const GroupRowFonts& fonts = groupRowFonts();
  const qreal ratio = devicePixelRatioF();
  p.setRenderHint(QPainter::Antialiasing);
  KitPainting::paintCard(p, QRectF(rect()), 10, Qt::white, QColor::fromRgba(0xFFE2E5EA));

  p.drawPixmap(kGroupPadLeft, (height() - kGroupSymbol) / 2,
               KitPainting::tintedIcon(optionGroupIconName(group_.selectionType), kGroupSymbol,
                                       form::primaryColor(), ratio));

  // The right edge left for the text. On a card 600 wide it is 591, or 549 - 12 = 537 when the
  // options button is there.
  int right = width() - kGroupPadRight;
  if (canManage_) {
    const QRect button = menuButtonRect();
    // A pixel over the middle, where the tool button had it.
    p.drawPixmap(button.x() + (button.width() - 22) / 2, (height() - 24) / 2,
                 groupRowMenuIcon(ratio));
    right = button.left() - kGroupGap;
  }

  // The name (with its badge) over the details, the two centred together.
  const int left = kGroupPadLeft + kGroupSymbol + kGroupGap;
  // With left at 15 + 24 + 12 = 51 and right at 537 the text gets 486 pixels; a very narrow card
  // gets 0 instead of a negative width.
  const int room = std::max(0, right - left);
  const int top = (height() - fonts.lineHeight - 4 - fonts.detailsHeight) / 2;
  const QFontMetrics nameMetrics(fonts.name);
  const QString name =
      nameMetrics.elidedText(group_.name, Qt::ElideRight, std::min(room, kGroupNameWidth));
  // Measured on the shortened text, so the badge follows what is really drawn and not the full
  // name.
  const int nameWidth = std::min(room, nameMetrics.horizontalAdvance(name));
  p.setFont(fonts.name);
  p.setPen(QColor::fromRgba(0xFF232323));
  p.drawText(QRect(left, top, nameWidth, fonts.lineHeight), Qt::AlignLeft | Qt::AlignVCenter, name);
  if (group_.isRequired) {
    const QString badge = Translations::tr("obrigatorio_label");
    // 6 pixels of padding each side, and the text's indent of 3 past it.
    const int width = QFontMetrics(fonts.badge).horizontalAdvance(badge) + 19;
    const int x = left + nameWidth + 8;
    // The badge is left out when it doesn't fit whole; the name gives up no room for it. With
    // right at 537, a name 300 wide and a badge 99 wide end at 51 + 300 + 8 + 99 = 458 and the
    // badge is drawn; a name 400 wide would end at 558, so it is not.
    if (x + width <= right) {
      const QRect box(x, top + (fonts.lineHeight - fonts.badgeHeight) / 2, width,
                      fonts.badgeHeight);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor::fromRgba(0xFFFDECEC));
      p.drawRoundedRect(QRectF(box), 6, 6);
      p.setFont(fonts.badge);
      p.setPen(form::kRed);
      p.drawText(box.adjusted(9, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, badge);
    }
  }
  const QFontMetrics detailsMetrics(fonts.details);
  p.setFont(fonts.details);
  p.setPen(QColor::fromRgba(0xFF6A6A6A));
  p.drawText(QRect(left, top + fonts.lineHeight + 4, room, fonts.detailsHeight),
             Qt::AlignLeft | Qt::AlignVCenter,
             detailsMetrics.elidedText(details_, Qt::ElideRight, room));
}

ProductOptionGroupsListScreen::ProductOptionGroupsListScreen(AppScope& scope, QWidget* parent)
    : ProductOptionGroupsListScreen(
          new ProductOptionGroupsListProvider(&scope.get<Api>(), &scope.get<Feedback>(),
                                              adminPermissionFrom(scope)),
          &scope.get<Feedback>(), toolbarDepsFrom(scope), parent) {}

ProductOptionGroupsListScreen::ProductOptionGroupsListScreen(
    ProductOptionGroupsListProvider* provider, Feedback* feedback, ToolbarDeps toolbarDeps,
    QWidget* parent)
    : RecordListScreen(provider, parent), feedback_(feedback) {
  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr("grupos_opcionais");
  toolbar.deps = toolbarDeps;
  QVBoxLayout* column = startColumn(QStringLiteral("productOptionGroupsListScreen"), toolbar);

  addTypingSearch(Translations::tr("digite_aqui"));

  RecordListBodyOptions options = managedListOptions(
      Translations::tr("nenhum_grupo_opcional_cadastrado"), provider_->canManage(),
      Translations::tr("novo_grupo_opcional"), [this] { provider_->openRegister(); });
  options.maxWidth = 1000;
  // Takes the box from addTypingSearch, so that call has to stay above this line.
  options.above = {search_};
  options.emptyImage = KitPainting::icon(QStringLiteral("tune"));
  options.pullToRefresh = true;
  options.makeRow = [this](int index) { return makeRow(index); };
  addBody(column, std::move(options));
  // The provider decides when the form opens and the screen supplies the dialog, which keeps
  // widgets out of the provider.
  provider_->setOpenForm(
      [this](const std::optional<ProductOptionGroup>& group,
             ProductOptionGroupsListProvider::OnSaved onSaved) { openForm(group, onSaved); });
}

void ProductOptionGroupsListScreen::openForm(
    const std::optional<ProductOptionGroup>& group,
    std::function<void(const std::optional<ProductOptionGroup>&)> onSaved) {
  // The callback given to the dialog needs the dialog itself, which doesn't exist yet. Both share
  // this cell, filled once the dialog is open; the QPointer inside turns null if the dialog is
  // deleted first.
  auto dialog = std::make_shared<QPointer<KitDialog>>();
  *dialog = openProductOptionGroupRegister(this, provider_->api(), feedback_, group,
                                           acceptAfter(dialog, std::move(onSaved)));
}

// The index must be within the provider's items. The handlers look the group up by the place they
// are given at the time of the signal, not by the index the row was made with.
QWidget* ProductOptionGroupsListScreen::makeRow(int index) {
  auto* row = new ProductOptionGroupCardList(provider_->items().at(index), provider_->canManage());
  onRow(row, &ProductOptionGroupCardList::tapped, [this](int at) {
    // Checks the permission again at the tap, so opening the form doesn't rest on the card's own
    // flag.
    if (provider_->canManage()) provider_->openRegister(provider_->items().at(at), at);
  });
  onRow(row, &ProductOptionGroupCardList::menuChosen, [this](int at, const QString& action) {
    provider_->popUpMenuClick(provider_->items().at(at), at, action);
  });
  return row;
}

}  // namespace zunaro
