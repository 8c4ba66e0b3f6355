/*
 * Paints payment methods as single-widget rows and wires the list that holds them to its holder. A
 * row computes its height once from its content, then its targets, clicks and painting share the
 * same rectangles, so what is drawn and what can be pressed agree. Ticks and menu choices leave
 * the row as signals, which the screen forwards to the holder with the row's index. The holder in
 * turn asks for the form through a callback, and the screen answers by opening a bottom sheet. The
 * permission to manage, read when the screen and its rows are built, decides whether add and
 * options controls exist.
 */
#include "pages/payments/payment_method_list_screen.h"

#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "provider/payment_method_list_screen_provider.h"
#include "provider/auth_provider.h"
#include "routes/routes_generator.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/record_list_rows.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/kit/form_parts.h"
#include "widgets/payments/payment_method_register_widget.h"
#include "provider/payment_method_register_widget_provider.h"
#include "main/admin_list_deps.h"
#include "main/app_sessions.h"
#include "utils/number_text.h"

namespace zunaro {
namespace {

namespace form = form_parts;

// Inside the card's 1-pixel border.
constexpr int kMethodPadLeft = 15;
// The vertical padding enters the row's height twice, above and below the content, so 22 pixels
// are added to the tallest part.
constexpr int kMethodPadY = 11;
constexpr int kMethodPadRight = 11;
constexpr int kMethodGap = 12;
constexpr int kMethodSymbol = 24;
// Upper limit for the name's width before it is cut with an ellipsis, even when a wide window
// leaves more room.
constexpr int kMethodNameWidth = 600;
constexpr int kMethodMenuWidth = 41;
// The options button's pressable area is larger than its 22-pixel glyph, and its height also sets
// the least content height of a row that has one.
constexpr int kMethodMenuHeight = 29;

// The fonts must stay declared above the heights: members are initialised in declaration order,
// and the heights measure the fonts.
struct MethodRowFonts {
  QFont name{KitPainting::font(15, 600)};
  QFont chip{KitPainting::font(12, 600)};
  int nameHeight{QFontMetrics(name).height()};
  // A chip's text and its padding of 2 over and under.
  int chipHeight{QFontMetrics(chip).height() + 4};
};

// Built on the first call and then shared by the rows, which avoids measuring again on each paint.
// The first call must come after the application object exists, since Qt needs it for fonts.
const MethodRowFonts& methodRowFonts() {
  static const MethodRowFonts fonts;
  return fonts;
}

// The tallest of the row's parts.
int methodContentHeight(const PaymentMethod& method, bool canManage) {
  const MethodRowFonts& fonts = methodRowFonts();
  int tallest = std::max(kMethodSymbol, fonts.nameHeight);
  // A cash method stacks its chip under the name with 4 between them: a name 20 high and a chip 19
  // high need 20 + 4 + 19 = 43.
  if (method.isCash) tallest = std::max(tallest, fonts.nameHeight + 4 + fonts.chipHeight);
  if (method.increase > 0) tallest = std::max(tallest, fonts.chipHeight);
  if (canManage) tallest = std::max(tallest, kMethodMenuHeight);
  return tallest;
}

// A chip in `colour` on `fill`, its text 8 pixels in and 3 more for the
// label's indent.
void paintMethodChip(QPainter& p, const QRect& box, const QString& text, const QColor& colour,
                     const QColor& fill) {
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(box), 8, 8);
  p.setFont(methodRowFonts().chip);
  p.setPen(colour);
  p.drawText(box.adjusted(11, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// The 23 is the 11 before the text and the 8 after it in paintMethodChip(), plus 4 spare so that
// rounding does not clip the last letter: a text 40 wide gets a chip 63 wide with 44 for the text.
int methodChipWidth(const QString& text) {
  return QFontMetrics(methodRowFonts().chip).horizontalAdvance(text) + 23;
}

}  // namespace

QString PaymentMethodCardList::increaseText(double increase) {
  return u'+' + NumberText::percent(increase);
}

// The height goes to the base before any field is set, so it is computed from the parameters. It
// is not recomputed here later: a method whose cash flag or surcharge changes needs a new row. The
// tick starts from the method's selection and then lives in its own field.
PaymentMethodCardList::PaymentMethodCardList(const PaymentMethod& method, bool multiSelect,
                                             bool canManage, QWidget* parent)
    : PaintedRow(2 * kMethodPadY + methodContentHeight(method, canManage), parent),
      method_(method),
      multiSelect_(multiSelect),
      checked_(method.isSelected),
      canManage_(canManage) {
  setObjectName(QStringLiteral("paymentMethodCardList"));
  setAccessibleName(method.name);
  connect(this, &PaintedRow::activated, this, &PaymentMethodCardList::onActivated);
  // Comes after the fields are set, because targets() depends on the tick, the permission and the
  // method's name.
  refreshTargets();
}

QString PaymentMethodCardList::increaseChipText() const {
  return method_.increase > 0 ? increaseText(method_.increase) : QString();
}

// Worked out from the current size, so it follows the right edge on a resize. With a width of 400
// and a content height of 43, the button starts at x = 400 - 11 - 41 = 348 and y = 11 + (43 - 29)
// / 2 = 18.
QRect PaymentMethodCardList::menuButtonRect() const {
  if (!canManage_) return {};
  const int content = height() - 2 * kMethodPadY;
  return {width() - kMethodPadRight - kMethodMenuWidth,
          kMethodPadY + (content - kMethodMenuHeight) / 2, kMethodMenuWidth, kMethodMenuHeight};
}

// Later calls return the same menu, which is why the choice is passed on as a signal instead of
// being bound to one opening.
QMenu* PaymentMethodCardList::menu() {
  if (!canManage_) return nullptr;
  if (menu_ != nullptr) return menu_;
  menu_ = rowEditMenu(this, Translations::tr("alterar"), Translations::tr("excluir"),
                      [this](const QString& action) { Q_EMIT menuChosen(action); });
  menu_->setStyleSheet(QStringLiteral("QMenu::item{padding:6px 18px;}"));
  return menu_;
}

// The position in this list is the number that onActivated() and focusRadius() receive. The card
// is 0 when there is a tick, which makes the options 1; without a tick the options are 0. A change
// of order here must be followed in both.
QList<PaintedRow::Target> PaymentMethodCardList::targets() const {
  QList<Target> all;
  if (multiSelect_) all.append(Target{rect(), method_.name, true, QString()});
  if (canManage_) {
    const QString options = Translations::tr("abrir_opcoes");
    all.append(Target{menuButtonRect(), options, true, options});
  }
  return all;
}

// The card's focus ring uses 10, the corner radius paintRow() draws the card with; the options
// button gets 6.
double PaymentMethodCardList::focusRadius(int target) const {
  return multiSelect_ && target == 0 ? 10 : 6;
}

// Target 0 means the card only with a tick, hence the double test. Otherwise it is the options
// button, listed by targets() under the same permission that makes menu() return non-null. popup()
// returns at once, and the choice arrives later through menuChosen.
void PaymentMethodCardList::onActivated(int target) {
  if (multiSelect_ && target == 0) {
    checked_ = !checked_;
    update();
    Q_EMIT checked(checked_);
    return;
  }
  menu()->popup(mapToGlobal(menuButtonRect().bottomLeft()));
}

// Works inwards from both sides: the tick and symbol push the left limit, the options button and
// surcharge chip pull in the right one, and the name takes what is left. The order matters, as the
// name can be measured only after both limits are final.
void PaymentMethodCardList::paintRow(QPainter& p, const State&) {
  const MethodRowFonts& fonts = methodRowFonts();
  const qreal ratio = devicePixelRatioF();
  p.setRenderHint(QPainter::Antialiasing);
  KitPainting::paintCard(p, QRectF(rect()), 10, Qt::white, QColor::fromRgba(0xFFE2E5EA));
  const int content = height() - 2 * kMethodPadY;
  int x = kMethodPadLeft;

  if (multiSelect_) {
    QStyleOptionButton tick;
    tick.initFrom(this);
    tick.state = QStyle::State_Enabled | (checked_ ? QStyle::State_On : QStyle::State_Off);
    // The box size is asked of the style, so the tick matches the platform's check boxes; the
    // symbol then shifts by that size plus the gap.
    const int side = style()->pixelMetric(QStyle::PM_IndicatorWidth, &tick, this);
    tick.rect = QRect(x, (height() - side) / 2, side, side);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &tick, &p, this);
    x += side + kMethodGap;
  }

  const QColor symbolColour = method_.isCash ? form::kGreen : form::primaryColor();
  p.drawPixmap(x, (height() - kMethodSymbol) / 2,
               KitPainting::tintedIcon(
                   method_.isCash ? QStringLiteral("payments") : QStringLiteral("payment"),
                   kMethodSymbol, symbolColour, ratio));
  const int left = x + kMethodSymbol + kMethodGap;

  // From the right: the options button, then the surcharge chip, as tall
  // as the row's content.
  int right = width() - kMethodPadRight;
  if (canManage_) {
    const QRect button = menuButtonRect();
    // The 22-pixel glyph sits roughly centred in the 41 by 29 button: 9 before and 10 after it, 3
    // above and 4 below.
    p.drawPixmap(button.x() + 9, button.y() + 3,
                 KitPainting::tintedIcon(QStringLiteral("more_vert"), 22,
                                         QColor::fromRgba(0xFF232323), ratio));
    right = button.left() - kMethodGap;
  }
  if (method_.increase > 0) {
    const QString text = increaseChipText();
    const int width = methodChipWidth(text);
    // The brand's colour on its fill at 31 of 255.
    QColor fill = form::primaryColor();
    fill.setAlpha(31);
    paintMethodChip(p, QRect(right - width, kMethodPadY, width, content), text,
                    form::primaryColor(), fill);
    // Happens only with a surcharge, so a row without one gives this room to the name.
    right -= width + kMethodGap;
  }

  // The name over the cash chip; the room they do not need is shared
  // between them.
  const int room = std::max(0, right - left);
  // Without a cash chip the name is centred over the full content height. With one, half of any
  // slack goes to the name: content 29, name 12 and chip 11 leave 29 - 12 - 4 - 11 = 2, so the
  // name gets 13, and the chip starts at 11 + 13 + 4 = 28 and is 12 high.
  int nameHeight = content;
  if (method_.isCash)
    nameHeight = fonts.nameHeight + (content - fonts.nameHeight - 4 - fonts.chipHeight) / 2;
  const QFontMetrics nameMetrics(fonts.name);
  p.setFont(fonts.name);
  p.setPen(QColor::fromRgba(0xFF232323));
  p.drawText(
      QRect(left, kMethodPadY, room, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
      nameMetrics.elidedText(method_.name, Qt::ElideRight, std::min(room, kMethodNameWidth)));
  if (method_.isCash) {
    const QString cash = Translations::tr("dinheiro_fisico");
    const int top = kMethodPadY + nameHeight + 4;
    // The chip is narrowed to the room left, so it never runs under the surcharge chip or the
    // options button.
    paintMethodChip(
        p, QRect(left, top, std::min(room, methodChipWidth(cash)), kMethodPadY + content - top),
        cash, form::kGreen, kit::withAlpha(form::kGreen, 0.12));
  }
}

// Gathers what the other constructor needs from the scope and delegates to it. The holder is
// created here with the optional "requestAction" route argument and handed over to the screen.
PaymentMethodListScreen::PaymentMethodListScreen(AppScope& scope, const QVariant& arguments,
                                                 QWidget* parent)
    : PaymentMethodListScreen(
          new PaymentMethodListScreenProvider(
              &scope.get<Api>(), &scope.get<Feedback>(),
              RouteGenerator::optionalText(RouteGenerator::argumentsMap(arguments),
                                           QStringLiteral("requestAction")),
              adminPermissionFrom(scope)),
          &scope.get<Feedback>(),
          [&scope] {
            // Without an auth provider the country is empty rather than an error.
            auto* auth = scope.authProvider();
            return auth ? auth->user().company.country : QString();
          }(),
          toolbarDepsFrom(scope), parent) {}

// The body's options and reads are completed before addBody() moves them away; the form callback
// is set last, once the screen can show a sheet.
PaymentMethodListScreen::PaymentMethodListScreen(PaymentMethodListScreenProvider* provider,
                                                 Feedback* feedback, QString country,
                                                 ToolbarDeps toolbarDeps, QWidget* parent)
    : RecordListScreen(provider, parent), feedback_(feedback), country_(std::move(country)) {
  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr("forma_de_pagamento");
  toolbar.deps = toolbarDeps;
  toolbar.actions = {toolbarRefreshAction([this] { provider_->reload(); })};
  QVBoxLayout* column = startColumn(QStringLiteral("paymentMethodListScreen"), toolbar);

  RecordListBodyOptions options;
  options.endSpace = 80;
  options.loadingMoreRow = false;
  options.pullToRefresh = true;
  options.errorMessage = Translations::tr("erro_nao_foi_possivel_carregar");
  options.errorButton = Translations::tr("tentar_novamente");
  DefaultSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 10;
  skeletonOptions.childAspectRatio = 14;
  skeletonOptions.lines = 1;
  options.loadingPage = new DefaultSkeleton(skeletonOptions);
  EmptyPageOptions emptyOptions;
  emptyOptions.message = Translations::tr("nenhuma_forma_de_pagamento_encontrada");
  // Without the permission neither the empty page nor the body gets an add action. It is read once
  // here, so a later change of permission does not add or remove the buttons.
  if (provider_->canManage()) {
    emptyOptions.buttonText = Translations::tr("adicionar_item");
    emptyOptions.onPressed = [this] { provider_->updatePaymentMethod(); };
    options.onAdd = [this] { provider_->updatePaymentMethod(); };
    options.addText = QStringLiteral("+");
  }
  empty_ = new EmptyPage(emptyOptions);
  options.emptyWidget = empty_;
  options.makeRow = [this](int index) { return makeRow(index); };
  // The holder counts its rows' changes: a tick changes one row's box
  // only, the rows stay.
  RevisionListReads reads;
  // These callbacks read the holder at the moment of the call, so the body works from the current
  // items and not from a copy.
  reads.count = [this] { return int(provider_->items().size()); };
  reads.revision = [this] { return provider_->rowsRevision(); };
  reads.loadMore = [this] { provider_->loadMore(); };
  reads.reload = [this] { provider_->reload(); };
  addBody(column, std::move(options), std::move(reads));
  if (QAbstractButton* add = body_->addButton())
    add->setObjectName(QStringLiteral("addPaymentMethod"));

  // Lets the holder start the form, with the method, its index and the save handler, without
  // knowing any widget. The callback captures this screen, so it must not be called after the
  // screen is gone.
  provider_->setOpenForm([this](const std::optional<PaymentMethod>& method,
                                std::optional<int> index,
                                PaymentMethodRegisterWidgetProvider::OnSave onSave) {
    openForm(method, index, std::move(onSave));
  });
}

// A missing method means a new record, which also picks the sheet's title. The save handler is
// moved on to the form's holder, so the result goes back to whoever asked for the form without
// passing through this screen.
void PaymentMethodListScreen::openForm(const std::optional<PaymentMethod>& method,
                                       std::optional<int> index,
                                       PaymentMethodRegisterWidgetProvider::OnSave onSave) {
  auto* formProvider = new PaymentMethodRegisterWidgetProvider(provider_->api(), feedback_, index,
                                                               method, std::move(onSave));
  auto* content = new PaymentMethodRegisterWidget(formProvider, feedback_, country_);
  BottomSheetOptions options;
  options.iconName = QStringLiteral("payments");
  // The pair stays under the fields that scroll, in view on a short window,
  // and last in the Tab order.
  auto* buttons = new QWidget;
  buttons->setObjectName(QStringLiteral("paymentMethodFormButtons"));
  auto* buttonsColumn = new QVBoxLayout(buttons);
  buttonsColumn->setContentsMargins(0, 0, 0, 0);
  // Moves the form's buttons into the footer's column, which has to happen before the sheet is
  // built with that footer.
  content->placeButtonsLast(buttonsColumn);
  options.footer = buttons;
  BottomSheetDialog* sheet = DynamicBottomSheet::bottomSheet(
      content, this, Translations::tr(method ? "alterar_registro" : "novo_registro"), options);
  // The sheet may already have been destroyed when the form asks to close; the guard is then null
  // and the request is dropped.
  QPointer<BottomSheetDialog> guard(sheet);
  connect(content, &PaymentMethodRegisterWidget::closeRequested, sheet, [guard] {
    if (guard) guard->close();
  });
}

// The holder's item is only borrowed: the row copies it, and the menu callback captures a copy of
// its own, so neither depends on the list staying in place. The index is frozen, however, so rows
// must be made again when items are added, removed or reordered, or a tick would reach the wrong
// item.
QWidget* PaymentMethodListScreen::makeRow(int index) {
  const PaymentMethod& method = provider_->items().at(index);
  auto* row = new PaymentMethodCardList(method, provider_->isMultiSelect(), provider_->canManage());
  connect(row, &PaymentMethodCardList::checked, this,
          [this, index](bool value) { provider_->checkItem(value, index); });
  connect(row, &PaymentMethodCardList::menuChosen, this,
          [this, method, index](const QString& action) {
            provider_->popUpMenuClick(method, index, action);
          });
  return row;
}

}  // namespace zunaro
