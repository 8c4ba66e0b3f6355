/*
 * Checks that the kit's colours come from the signed-in company and that widgets already on screen
 * follow when those colours change. The first tests compare the theme and its tones with
 * hand-written values. Two tables of small builder functions then feed parameterised tests: one
 * counts pixels of the exact old and new colour in a control, the other compares a repainted
 * control with one built afresh under the new brand. In both, the session's user is replaced first
 * and the brand holder's colours are taken again after it. Sheets with colour names in them are
 * checked as text.
 */
#include "kit2_fixture.h"

#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <array>
#include <functional>
#include <memory>

#include "models/cash_register_summary.h"
#include "models/order.h"
#include "models/theme_palette.h"
#include "pages/cash_register/cash_register_summary_card.h"
#include "provider/pay_by_item_widget_provider.h"
#include "utils/country_catalog.h"
#include "widgets/kit/country_picker_dialog.h"
#include "widgets/payments/pay_by_item_widget.h"
#include "widgets/payments/payment_method_widget_select.h"
#include "pages/default_screens/default_screens.h"
#include "pages/quick_sale/quick_sale_screen.h"
#include "widgets/order_editing/orders_card_detail_lines.h"
#include "widgets/products/product_meta_chip.h"
#include "widgets/users/employee_look.h"
#include "widgets/users/user_permissions_register_list_widget.h"
#include "widgets/order_editing/orders_card_item.h"
#include "pages/users/user_form_screen.h"
#include "provider/movimentations_history_screeen_provider.h"
#include "widgets/additionals/additional_widget_select.h"
#include "widgets/catalog/stock_movimentation_widgets.h"
#include "provider/accept_or_decline_online_order_widget_provider.h"
#include "support/test_support.h"
#include "widgets/kit/kit_text.h"
#include "widgets/order_view/accept_or_decline_online_order_widget.h"
#include "widgets/payments/payment_method_filter_widget.h"
#include "utils/json.h"
#include "provider/coupon_register_widget_provider.h"
#include "provider/neighborhood_price_register_widget_provider.h"
#include "widgets/coupon/coupon_register_widget.h"
#include "widgets/kit/asset_picture.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/button_app_edit.h"
#include "widgets/kit/choice_summary_field.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_popups.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/my_tab_widget.h"
#include "widgets/kit/time_picker_button_icon.h"
#include "widgets/kit/form_parts.h"
#include "widgets/products/product_cards.h"
#include "widgets/products/product_form_parts.h"
#include "widgets/products/product_type_selector_widget.h"
#include "widgets/emoji/emoji_widget.h"
#include "widgets/order_view/no_items_tutorial_widget.h"
#include "widgets/reports/card_item_report.h"
#include "widgets/reports/report_stat_card.h"
#include "widgets/settings/neighborhood_price_register_widget.h"
#include "widgets/settings/settings_delivery_dialogs.h"
#include "pages/dashboard/dashboard_sheets.h"
#include "pages/dashboard/mandatory_country_modal.h"
#include "pages/dashboard/side_menu_dialogs.h"
#include "provider/mandatory_country_modal_provider.h"
#include "provider/was_logged_modal_widget_provider.h"
#include "service/api/api.h"
#include "singleton/alerts.h"
#include "widgets/kit/dialog_service.h"

using namespace zunaro;

namespace {

// One company's colours as the session holds them, in text, next to the colours the theme must
// read from them. A text that can't be read as a colour is a valid row too: its expected value is
// then the default brand's.
struct BrandCase {
  const char* name;
  const char* primary;
  const char* tertiary;
  QRgb expectedPrimary;
  QRgb expectedTertiary;
  QRgb expectedL50;  // the primary's tone at lightness 50
};

// The thirteen tones of a palette, lightest last, against hand-written values.
void expectTones(const ThemePalette& palette, const std::array<QRgb, 13>& expected) {
  // Pointers to members, so one loop can read every tone by position. The order has to match the
  // expected array: l802 sits between l80 and l90, and l902 between l90 and l97.
  const struct {
    const char* label;
    QColor ThemePalette::*tone;
  } tones[] = {
      {"l10", &ThemePalette::l10}, {"l20", &ThemePalette::l20},   {"l30", &ThemePalette::l30},
      {"l40", &ThemePalette::l40}, {"l50", &ThemePalette::l50},   {"l60", &ThemePalette::l60},
      {"l70", &ThemePalette::l70}, {"l80", &ThemePalette::l80},   {"l802", &ThemePalette::l802},
      {"l90", &ThemePalette::l90}, {"l902", &ThemePalette::l902}, {"l97", &ThemePalette::l97},
      {"l99", &ThemePalette::l99},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The label names the tone in a failure, as the index alone would not say which level is off.
    EXPECT_EQ((palette.*tones[i].tone).rgba(), expected[i]) << tones[i].label;
  }
}

// Each row runs as a test of its own with a fresh scope, so no company's colours carry over to the
// next row.
class KitThemeBrand : public ::testing::TestWithParam<BrandCase> {};

TEST_P(KitThemeBrand, TakesTheSignedInCompanysColours) {
  const BrandCase& row = GetParam();
  kit2::KitScope kit;
  User user;
  user.id = 5;
  user.company.id = 2;
  user.company.primaryColor = QString::fromUtf8(row.primary);
  user.company.tertiaryColor = QString::fromUtf8(row.tertiary);
  // The user is set directly because the fixture's signIn takes a single colour, and these rows
  // need the tertiary one as well.
  kit.auth().setUser(user);
  const KitTheme& theme = KitTheme::current();
  EXPECT_EQ(theme.primary, QColor::fromRgba(row.expectedPrimary));
  EXPECT_EQ(theme.tertiary, QColor::fromRgba(row.expectedTertiary));
  // The secondary colour was not given, so black is expected. The outline is the same in every
  // row, whatever the company's colours are.
  EXPECT_EQ(theme.secondary, QColor::fromRgba(0xFF000000));
  EXPECT_EQ(theme.outline, QColor::fromRgba(0xFF00C19D));
  EXPECT_EQ(theme.palette.l50, QColor::fromRgba(row.expectedL50));
}

// Eight digits are read with the alpha first: 80D32F2F keeps its alpha of 0x80. Six digits become
// opaque, so #2E7D32 gives 0xFF2E7D32. Five digits or a word give the default, and each colour
// falls back by itself: in the third row the primary is the default while the tertiary is still
// read from its text.
INSTANTIATE_TEST_SUITE_P(Rows, KitThemeBrand,
                         ::testing::Values(
                             // Lightness 40.4 anchors at l40; l50 sits 10 points lighter.
                             BrandCase{"EightDigitsWithAlpha", "FF8E24AA", "80D32F2F", 0xFF8E24AA,
                                       0x80D32F2F, 0xFFB02ED3},
                             BrandCase{"SixDigitsAfterAHashAreOpaque", "#2E7D32", "#FFA000",
                                       0xFF2E7D32, 0xFFFFA000, 0xFF52BF57},
                             BrandCase{"FiveDigitsGiveTheDefault", "12345", "FFD9A21B", 0xFF1E487B,
                                       0xFFD9A21B, 0xFF3278CD},
                             BrandCase{"NotHexGivesTheDefault", "roxo", "", 0xFF1E487B, 0xFFD9A21B,
                                       0xFF3278CD}),
                         [](const auto& info) { return std::string(info.param.name); });

// The steps share one scope on purpose: the second sign-in must replace the first company's
// colour, and signing out must bring the default back instead of leaving green behind.
TEST(KitTheme, FollowsTheSessionAndFallsBackToTheDefaultBrand) {
  kit2::KitScope kit;
  EXPECT_EQ(KitTheme::current().primary, QColor::fromRgba(0xFF1E487B));
  kit.signIn(QStringLiteral("Ana"), QStringLiteral("Roxo"), QStringLiteral("FF8E24AA"));
  EXPECT_EQ(KitTheme::current().primary, QColor::fromRgba(0xFF8E24AA));
  kit.signIn(QStringLiteral("Ana"), QStringLiteral("Verde"), QStringLiteral("FF2E7D32"));
  EXPECT_EQ(KitTheme::current().primary, QColor::fromRgba(0xFF2E7D32));
  kit.signOut();
  EXPECT_EQ(KitTheme::current().primary, QColor::fromRgba(0xFF1E487B));
  EXPECT_EQ(KitTheme::current().tertiary, QColor::fromRgba(0xFFD9A21B));
}

TEST(KitTheme, WithoutASessionHolderTheDefaultBrand) {
  // A bare scope in place of the fixture: nobody has set up a session here, and reading the theme
  // must still give the default colours.
  AppScope scope;
  EXPECT_EQ(KitTheme::current().primary, QColor::fromRgba(0xFF1E487B));
  EXPECT_EQ(KitTheme::current().secondary, QColor::fromRgba(0xFF000000));
}

TEST(KitTheme, BrandPaletteFollowsTheSessionAtOnce) {
  kit2::KitScope kit;
  // One source: the brand palette is the session's company's as soon as the
  // session changes, and ThemeProvider follows it without an initColors.
  kit.window();
  // The provider is asked for before the sign-in, so what is checked below is that it follows a
  // change, not that it starts out with the right colour.
  kit.theme();
  kit.signIn(QStringLiteral("Ana"), QStringLiteral("Verde"), QStringLiteral("FF2E7D32"));
  EXPECT_EQ(KitTheme::brandPrimary(), QColor::fromRgba(0xFF2E7D32));
  EXPECT_EQ(kit.theme().primaryColor(), QColor::fromRgba(0xFF2E7D32));
  // Taking the colours again after the session changed must alter nothing, since the palette
  // already comes from the same session.
  kit.theme().initColors();
  EXPECT_EQ(KitTheme::brandPrimary(), QColor::fromRgba(0xFF2E7D32));
  // 0xFF2E7D32 is hue 123, saturation 46.2, lightness 33.5: it anchors at
  // l30 and stays itself there; the others are shifted by 3.5 points, and
  // the two lightest both reach the ceiling of 99.
  expectTones(KitTheme::brandPalette(),
              {0xFF133214, 0xFF205823, 0xFF2E7D32, 0xFF3CA241, 0xFF52BF57, 0xFF77CD7B, 0xFF9CDB9F,
               0xFFC2E8C4, 0xFFD4EFD6, 0xFFE7F6E8, 0xFFFAFDFA, 0xFFFBFEFB, 0xFFFBFEFB});
}

// The default colour's tones are the plainest to follow: its lightness is exactly 30, so l30 is
// the colour itself and no other tone is shifted. Compare the green above, whose 33.5 moves l40 to
// 43.5.
TEST(KitTheme, DefaultBrandPaletteBeforeAnySignIn) {
  kit2::KitScope kit;
  kit.window();
  kit.theme();
  // 0xFF1E487B: hue 213, saturation 60.8, lightness 30 exactly, so every
  // tone has its own level as lightness.
  expectTones(KitTheme::brandPalette(),
              {0xFF0A1829, 0xFF143052, 0xFF1E487B, 0xFF2860A4, 0xFF3278CD, 0xFF5B93D7, 0xFF84AEE1,
               0xFFADC9EB, 0xFFC2D7F0, 0xFFD6E4F5, 0xFFEBF2FA, 0xFFF3F7FC, 0xFFFBFCFE});
}

// A change of the brand colour, made as the company settings make it (the
// session's company replaced, then the brand holder's colours taken again),
// reaches every control already on screen: no control keeps the old colour
// until the next sign-in.

const QColor kBrandPurple = QColor::fromRgba(0xFF8E24AA);
const QColor kBrandGreen = QColor::fromRgba(0xFF2E7D32);
// Looked for after a change only to be absent: a control that lost the company's colour and fell
// back to the default brand would show it.
const QColor kBrandDefaultBlue = QColor::fromRgba(0xFF1E487B);

// The pixels of `widget` painted exactly in `colour` (alpha aside).
int brandPixelsIn(QWidget* widget, const QColor& colour) {
  // Format_RGB32 gives one 32-bit QRgb for each pixel, which is what makes reading the scan line
  // through a QRgb pointer below correct.
  const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // The match is exact, so blended edge pixels don't count. A control has to have at least one
      // pixel fully in the colour to be found, which is why the text samples further down are
      // large and heavy.
      if (qRed(line[x]) == colour.red() && qGreen(line[x]) == colour.green() &&
          qBlue(line[x]) == colour.blue()) {
        ++count;
      }
    }
  }
  return count;
}

// A screen's part built on `host`, and the control of it to look at.
struct BrandControl {
  // Also used as the test's name, so it must be unique in the table and made of letters and digits
  // only.
  const char* name;
  // A null result means the control could not be brought up, and fails the test before any pixel
  // is counted.
  std::function<QWidget*(QWidget* host, Feedback& feedback)> make;
  // Filled with the company's second colour (a form's Salvar), not its first.
  bool secondary{false};
  // In place of make, for parts that need the scope's services.
  std::function<QWidget*(QWidget* host, kit2::KitScope& kit)> makeInScope{};
};

// Builds the whole coupon form and hands back the part with the given object name. If the form no
// longer has a child of that name, findChild gives null and the test stops at its first assertion.
QWidget* brandCouponControl(QWidget* host, Feedback& feedback, const char* name) {
  CouponFormDeps deps;
  deps.feedback = &feedback;
  auto* holder = new CouponRegisterWidgetProvider(deps, std::nullopt, {}, host);
  auto* form = new CouponRegisterWidget(holder, host);
  host->layout()->addWidget(form);
  return form->findChild<QWidget*>(QString::fromLatin1(name));
}

QWidget* brandNeighbourhoodSave(QWidget* host, Feedback& feedback) {
  // No API is passed, as the form is only looked at and nothing is saved.
  auto* holder =
      new NeighborhoodPriceRegisterWidgetProvider(nullptr, &feedback, std::nullopt, {}, {}, host);
  auto* form = new NeighborhoodPriceRegisterWidget(holder, host);
  host->layout()->addWidget(form);
  return form->findChild<QWidget*>(QStringLiteral("saveNeighborhoodPrice"));
}

// Needs a host with a layout; the tests install one before they call a builder.
QWidget* brandAdded(QWidget* host, QWidget* control) {
  host->layout()->addWidget(control);
  return control;
}

// A dialog opens over a window already on screen, as in the application.
QWidget* shownFirst(QWidget* host) {
  host->resize(700, 900);
  host->show();
  // Lets the window's show and layout events run before a dialog is opened over it.
  QCoreApplication::processEvents();
  return host;
}

// The time picker open over a window, its hour box holding the focus: the
// box's focus border is the brand's.
QWidget* focusedTimePickerHour(QWidget* host) {
  auto* picker = new TimePickerDialog(QTime(9, 30), shownFirst(host));
  picker->show();
  // Keyboard focus is held only by a widget of the active window. The picker is therefore made
  // active and waited for before its hour box asks for the focus.
  QApplication::setActiveWindow(picker);
  if (!QTest::qWaitForWindowActive(picker)) return nullptr;
  picker->hourBox()->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  // Without the focus the border is not drawn in the brand's colour. Null reports that as a failed
  // setup rather than as a colour that did not change.
  return picker->hourBox()->hasFocus() ? picker->hourBox() : nullptr;
}

// The quick sale's cart with one line in it, where its two buttons show.
QuickSaleScreen* quickSaleWithALine(QWidget* host, kit2::KitScope& kit) {
  // A session that allows everything and asks for no payment method, so neither rule stands in the
  // way of the cart's buttons.
  QuickSaleSession session;
  session.can = [](const QString&) { return true; };
  session.paymentMethodRequired = [] { return false; };
  // Takes the place of the product dialog: it answers at once with one line, a Marmita at 30 with
  // amount 1, so no user has to pick anything.
  QuickSaleProductChooser chooser = [](QWidget*,
                                       std::function<void(const QList<OrderItem>&)> onItems) {
    onItems({OrderItem::fromMap(*parseJson(
        std::string_view(R"({"id":0,"name":"Marmita","value":30,"amount":1,"product_id":7})")))});
  };
  auto* screen = new QuickSaleScreen(kit.scope.get<Api>(), testing_support::uiFeedbackIn(kit.scope),
                                     session, chooser, host);
  host->layout()->addWidget(screen);
  shownFirst(host);
  // The buttons wanted by the callers show only with a line in the cart, so the empty page has to
  // give way first. If it never does, null is returned and each caller passes that on.
  if (!testing_support::waitUntil([screen] { return !screen->showsEmptyPage(); })) return nullptr;
  return screen;
}

// A figure card of a report in the brand's colour.
QWidget* brandFigureCard(QWidget* host, bool main) {
  // The card gets a theme colour instead of a fixed QColor, which is what lets it follow a later
  // change. The flag main is the one difference between the two rows that use this builder.
  auto* card = new ReportStatCard(
      {QStringLiteral("Pedidos"), QStringLiteral("receipt"), KitThemeColor::primary(), main}, host);
  card->setValue(QStringLiteral("R$ 1.234,00"));
  card->setFixedSize(300, 90);
  return brandAdded(host, card);
}

// The pay-by-item panel with its first line ticked, and the part of it named
// `name` (empty: the whole panel).
QWidget* brandPayByItem(QWidget* host, const char* name) {
  // Two lines, the first partly paid: 1 of 3 pizzas. The ids matter to the table below, which
  // looks for the ticked line under the name item_1.
  const std::optional<Json> order = parseJson(std::string_view(
      R"({"id": "o-1", "name": "Mesa 4", "items": [
          {"id": 1, "name": "Pizza", "value": 10, "amount": 3, "amount_paid": 1},
          {"id": 2, "name": "Suco", "value": 5.5, "amount": 2, "amount_paid": 0}]})"));
  if (!order) return nullptr;
  auto* holder = new PayByItemWidgetProvider(Order::fromMap(*order));
  // Ticked before the panel is built, so the panel's first painting already shows the line as
  // chosen.
  holder->toggleItem(holder->items().first());
  auto* panel = new PayByItemWidget(holder, {}, false, host);
  host->layout()->addWidget(panel);
  if (*name == '\0') return panel;
  // A name that is not found stays null through the return below, because the parent is taken only
  // when the part exists.
  QWidget* part = panel->findChild<QWidget*>(QString::fromLatin1(name));
  // The total's row: its caption and its figure.
  return part && part->objectName() == QLatin1String("totalValue") ? part->parentWidget() : part;
}

// The till's summary card, its "TOTAL VENDIDO" block on the brand's colour.
QWidget* brandTillSummary(QWidget* host) {
  // The amounts agree with each other: 60 in cash and 40 in other sales make the 100 received.
  const std::optional<Json> summary =
      parseJson(std::string_view(R"({"opening_amount": 150, "cash_sales": 60, "other_sales": 40,
          "total_received": 100, "net_revenue": 100})"));
  if (!summary) return nullptr;
  auto* card = new CashRegisterSummaryCard(CashRegisterSummary::fromMap(*summary), host);
  card->setFixedWidth(520);
  return brandAdded(host, card);
}

// The country chooser open over a window, its search field holding the
// focus: the field's focus ring is the brand's.
QWidget* focusedCountrySearch(QWidget* host) {
  // A single country is enough, since only the search field above the list is looked at.
  CountryOption brazil;
  brazil.code = QStringLiteral("BR");
  brazil.name = QStringLiteral("Brasil");
  auto* picker = new CountryPickerDialog({brazil}, shownFirst(host));
  picker->show();
  // The same steps as for the time picker, and for the same reason: no active window, no focus,
  // and so no ring to look for.
  QApplication::setActiveWindow(picker);
  if (!QTest::qWaitForWindowActive(picker)) return nullptr;
  picker->searchField()->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  return picker->searchField()->hasFocus() ? picker->searchField() : nullptr;
}

// The controls checked by BrandChange. To add one, return a widget that paints some pixels in the
// pure brand colour, and set secondary when it is filled with the company's second colour. A row
// that needs the API, the session or the toolbar leaves make null and uses makeInScope.
const BrandControl kBrandControls[] = {
    {"ProductsSearchButton",
     [](QWidget* host, Feedback&) { return brandAdded(host, product_form::searchButton(host)); }},
    {"SelectedFilterChip",
     [](QWidget* host, Feedback&) {
       QPushButton* chip = form_parts::chip(QStringLiteral("Ativos"), host);
       // The colour belongs to the selected state, so the chip has to be selected before it is
       // painted.
       form_parts::setChipSelected(chip, true);
       return brandAdded(host, chip);
     }},
    {"TextInTheBrandColour",
     [](QWidget* host, Feedback&) {
       // Size 40 at weight 900 gives strokes wide enough to hold pixels of the pure colour; thin
       // text could be blended edges throughout and count as zero.
       QLabel* label =
           form_parts::text(QStringLiteral("10% OFF"), 40, 900, form_parts::primaryColor(), host);
       return brandAdded(host, label);
     }},
    {"FloatingButtonOfTheBoard",
     [](QWidget* host, Feedback&) {
       ButtonApp::Options options;
       options.text = QStringLiteral("Venda rápida");
       // The fill is named as a role of the theme, not given as a colour, so the button can look
       // it up again after a change.
       options.themeFill = ButtonApp::Options::ThemeFill::primary;
       options.onPressed = [] {};
       return brandAdded(host, new ButtonApp(options, host));
     }},
    {"SearchIconButton",
     [](QWidget* host, Feedback&) {
       KitIconButton::Options options;
       options.symbol = KitIcon::Search;
       options.size = 28;
       options.themeColor = KitThemeColor::primary();
       return brandAdded(host, new KitIconButton(options, host));
     }},
    {"CouponTypeTab",
     [](QWidget* host, Feedback& feedback) {
       return brandCouponControl(host, feedback, "tilePercent");
     }},
    {"CouponSave",
     [](QWidget* host, Feedback& feedback) {
       return brandCouponControl(host, feedback, "saveCoupon");
     },
     true},
    {"NeighbourhoodSave", brandNeighbourhoodSave, true},
    {"BoardTabSelector",
     [](QWidget* host, Feedback&) {
       MyTabOptions options;
       options.value = QStringLiteral("mesas");
       options.label = QStringLiteral("Mesas");
       // Selected, because this state is the one that carries the brand's colour.
       options.isSelected = true;
       return brandAdded(host, new MyTabWidget(options, host));
     }},
    {"ReportTile",
     [](QWidget* host, Feedback&) {
       auto* tile =
           new CardItemReport(QStringLiteral("Margem de lucro"), QStringLiteral("paid"), {}, {});
       tile->setFixedSize(160, 130);
       return brandAdded(host, tile);
     }},
    // Icons in the brand colour, tinted when they paint.
    {"CouponPreviewTagIcon",
     [](QWidget* host, Feedback& feedback) {
       return brandCouponControl(host, feedback, "previewTag");
     }},
    {"SettingsHeaderIcon",
     [](QWidget* host, Feedback&) {
       return brandAdded(
           host, kitIconLabel(QStringLiteral("qr_code"), 22, KitThemeColor::primary(), host));
     }},
    {"IconOnAButton",
     [](QWidget* host, Feedback&) {
       auto* cart = new QPushButton(host);
       cart->setFlat(true);
       // A plain QPushButton knows nothing of the theme, so here the icon itself has to take the
       // current colour each time it paints.
       cart->setIcon(kitBrandIcon(QStringLiteral("cart"), KitThemeColor::primary()));
       cart->setIconSize(QSize(20, 20));
       return brandAdded(host, cart);
     }},
    {"ReportSectionHeaderIcon",
     [](QWidget* host, Feedback&) {
       auto* card = new ReportSectionCard(QStringLiteral("paid"), QStringLiteral("Vendas"), host);
       host->layout()->addWidget(card);
       return card->findChild<QWidget*>(QStringLiteral("sectionIcon"));
     }},
    {"FlatButtonOfTheKit",
     [](QWidget* host, Feedback&) {
       KitFlatButton::Look look;
       look.themeFill = KitThemeColor::primary();
       return brandAdded(host, new KitFlatButton(QStringLiteral("Fechar"), look, host));
     }},
    {"FlatTextButtonOfTheKit",
     [](QWidget* host, Feedback&) {
       KitFlatButton::Look look;
       // With a transparent fill the caption and the close symbol are all that carries the brand,
       // so this row checks the foreground alone. The row above checks the fill alone.
       look.fill = Qt::transparent;
       look.themeForeground = KitThemeColor::primary();
       look.textSize = 30;
       look.weight = 900;
       look.icon = KitIcon::Close;
       return brandAdded(host, new KitFlatButton(QStringLiteral("Fechar"), look, host));
     }},
    {"ErrorPageRetry",
     [](QWidget* host, Feedback&) -> QWidget* {
       ErrorPageOptions options;
       options.message = QStringLiteral("Falha ao carregar");
       options.onPressed = [] {};
       auto* page = new ErrorPage(options, host);
       host->layout()->addWidget(page);
       return page->button();
     },
     true},
    {"FilterSearchSquare",
     [](QWidget* host, Feedback&) -> QWidget* {
       ChoiceSummaryFieldOptions options;
       // The prefix becomes part of the children's object names: employeeFilter gives
       // employeeFilterSearchSquare, looked up below.
       options.namePrefix = QStringLiteral("employeeFilter");
       auto* field = new ChoiceSummaryField(options, host);
       host->layout()->addWidget(field);
       return field->findChild<QWidget*>(QStringLiteral("employeeFilterSearchSquare"));
     }},
    {"ProductTypeCardSelected",
     [](QWidget* host, Feedback&) {
       ProductTypeCard::Options options;
       options.icon = QStringLiteral("fastfood");
       options.title = QStringLiteral("Produto");
       options.description = QStringLiteral("Um item do cardápio");
       options.isSelected = true;
       auto* card = new ProductTypeCard(options, host);
       card->setFixedSize(220, 130);
       return brandAdded(host, card);
     }},
    {"KitchenTutorialBadge",
     [](QWidget* host, Feedback&) -> QWidget* {
       auto* tutorial = new NoItemsTutorialWidget([] {}, host);
       host->layout()->addWidget(tutorial);
       return tutorial->findChild<QWidget*>(QStringLiteral("tutorialBadge"));
     }},
    {"EmojiCategoryTab",
     [](QWidget* host, Feedback&) -> QWidget* {
       EmojiWidget::Options options;
       // Answers yes for every emoji, so the panel is never told that one can't be drawn here.
       options.canDraw = [](const QString&) { return true; };
       auto* panel = new EmojiWidget(options, host);
       host->layout()->addWidget(panel);
       auto* tab = panel->findChild<QAbstractButton*>(QStringLiteral("category1"));
       // The tab shows the brand while it is checked. A missing tab is left null for the test to
       // report.
       if (tab) tab->setChecked(true);
       return tab;
     }},
    {"CardEditSideButton",
     [](QWidget* host, Feedback&) {
       ButtonAppEdit::Options options;
       options.text = QStringLiteral("Editar");
       options.onPressed = [] {};
       return brandAdded(host, new ButtonAppEdit(options, host));
     },
     true},
    {"TimePickerFocusedBox", [](QWidget* host, Feedback&) { return focusedTimePickerHour(host); }},
    // Dialogs open while the brand changes: their icons are tinted when
    // they paint, not once when they open.
    {"DeliveryTimeDialogBadge",
     [](QWidget* host, Feedback&) {
       // Opened over a shown window and left open, so the colour changes underneath a dialog that
       // is already up.
       KitDialog* dialog = openModalDeliveryTime(shownFirst(host));
       return dialog->findChild<QWidget*>(QStringLiteral("deliveryTimeBadge"));
     }},
    {"CountryPromptGlobe", nullptr, false,
     [](QWidget* host, kit2::KitScope& kit) {
       auto* holder = new MandatoryCountryModalProvider(kit.scope.get<Api>(), &kit.auth(),
                                                        &testing_support::uiFeedbackIn(kit.scope));
       // The host is shown while the arguments are worked out, so the window is on screen before
       // open is called.
       auto* modal = new MandatoryCountryModal(holder, shownFirst(host));
       modal->open();
       return modal->findChild<QWidget*>(QStringLiteral("globe"));
     }},
    {"SignedInElsewhereSheetIcon",
     [](QWidget* host, Feedback& feedback) {
       auto* holder = new WasLoggedModalWidgetProvider(nullptr, &feedback);
       // Placed in the host's layout as an ordinary widget, so its icon can be checked without
       // opening a sheet.
       auto* sheet = new WasLoggedModalWidget(holder, host);
       host->layout()->addWidget(sheet);
       return sheet->findChild<QWidget*>(QStringLiteral("wasLoggedAddIcon"));
     }},
    {"DeliveryLinkDialogBox", nullptr, false,
     [](QWidget* host, kit2::KitScope& kit) -> QWidget* {
       MenuCardDeps card;
       card.session = &kit.auth();
       card.feedback = &testing_support::uiFeedbackIn(kit.scope);
       shareDeliveryLinkModal(card, shownFirst(host));
       // The call above hands back no dialog here, so it is fetched from the service's list of
       // open ones. The last entry is taken, and an empty list gives null.
       const QList<QDialog*> open = DialogService::instance().openDialogs();
       if (open.isEmpty()) return nullptr;
       return open.last()->findChild<QWidget*>(QStringLiteral("deliveryLinkBox"));
     }},
    // Its caption and outline are the brand's, on white.
    {"QuickSaleAddMore", nullptr, false,
     [](QWidget* host, kit2::KitScope& kit) -> QWidget* {
       QuickSaleScreen* screen = quickSaleWithALine(host, kit);
       return screen ? screen->addMoreButton() : nullptr;
     }},
    {"QuickSaleCharge", nullptr, false,
     [](QWidget* host, kit2::KitScope& kit) -> QWidget* {
       QuickSaleScreen* screen = quickSaleWithALine(host, kit);
       return screen ? screen->chargeButton() : nullptr;
     }},
    // The line card's button that adds extras.
    {"OrderLineAddButton", nullptr, false,
     [](QWidget* host, kit2::KitScope& kit) -> QWidget* {
       QuickSaleScreen* screen = quickSaleWithALine(host, kit);
       // The first card is read only after this check, as first on an empty list is not allowed.
       if (!screen || screen->cards().isEmpty()) return nullptr;
       return screen->cards().first()->findChild<QWidget*>(QStringLiteral("addAdditional"));
     }},
    // A line's option groups: the group's name, its rule and an amount chip.
    {"OrderLineOptionGroup",
     [](QWidget* host, Feedback&) -> QWidget* {
       OrderItemOption option;
       option.groupName = QStringLiteral("Molhos");
       option.optionName = QStringLiteral("Barbecue");
       // An amount above one, so that the group has an amount chip to paint next to its name.
       option.amount = 2;
       auto* list = new OrdersCardOptionsList({option}, host);
       host->layout()->addWidget(list);
       return list->findChild<QWidget*>(QStringLiteral("optionGroup"));
     }},
    // A chosen flavour on the cart's line.
    {"FlavourChip",
     [](QWidget* host, Feedback&) {
       ProductMetaChip::Options chip;
       chip.label = QStringLiteral("Calabresa");
       chip.themeColor = KitThemeColor::primary();
       return brandAdded(host, new ProductMetaChip(chip, host));
     }},
    // The staff list's badge on the signed-in user's own row.
    {"StaffMeBadge",
     [](QWidget* host, Feedback&) { return brandAdded(host, employee_look::meBadge(host)); }},
    // A permission group's counter, with some and with all granted.
    {"PermissionCounterSome",
     [](QWidget* host, Feedback&) -> QWidget* {
       PermissionGroup group;
       group.description = QStringLiteral("Pedidos");
       // Two permissions with one granted make the partly granted state, 1 of 2. The next row has
       // 1 of 1, the fully granted state, because the counter may be painted differently in each.
       group.permissions = {Permissions{}, Permissions{}};
       group.permissions[0].granted = true;
       auto* card = new UserPermissionCardGroupList(
           group, [](int, bool) {}, [] {}, host);
       host->layout()->addWidget(card);
       return card->findChild<QWidget*>(QStringLiteral("groupCounter"));
     }},
    {"PermissionCounterAll",
     [](QWidget* host, Feedback&) -> QWidget* {
       PermissionGroup group;
       group.description = QStringLiteral("Pedidos");
       group.permissions = {Permissions{}};
       group.permissions[0].granted = true;
       auto* card = new UserPermissionCardGroupList(
           group, [](int, bool) {}, [] {}, host);
       host->layout()->addWidget(card);
       return card->findChild<QWidget*>(QStringLiteral("groupCounter"));
     }},
    {"ReportFigureCard", [](QWidget* host, Feedback&) { return brandFigureCard(host, false); }},
    {"ReportMainFigureCard", [](QWidget* host, Feedback&) { return brandFigureCard(host, true); }},
    {"ReportTotalText",
     [](QWidget* host, Feedback&) {
       // Large and heavy for the exact pixel count, like the other text sample.
       return brandAdded(host, new KitText(QStringLiteral("R$ 1.234,00"),
                                           {.style = {.size = 30, .weight = 800},
                                            .themeColor = KitThemeColor::primary()},
                                           host));
     }},
    {"PaymentFilterSearchSquare", nullptr, false,
     [](QWidget* host, kit2::KitScope& kit) -> QWidget* {
       auto* provider = new PaymentMethodFilterWidgetProvider(
           [](const QList<PaymentMethod>&) {}, {}, kit.scope.get<Api>(),
           &testing_support::uiFeedbackIn(kit.scope));
       auto* filter = new PaymentMethodFilterWidget(provider, {}, host);
       host->layout()->addWidget(filter);
       return filter->findChild<QWidget*>(QStringLiteral("paymentFilterSearchSquare"));
     }},
    // The policy links of the sign-up card.
    {"RegistrationTermsLink", nullptr, false,
     [](QWidget* host, kit2::KitScope& kit) -> QWidget* {
       UserFormScreenDeps deps;
       deps.api = &kit.scope.get<Api>();
       deps.feedback = &testing_support::uiFeedbackIn(kit.scope);
       // Registration mode, as the policy links belong to the sign-up card.
       auto* screen = new UserFormScreen(UserFormScreen::Mode::registration, deps, host);
       host->layout()->addWidget(screen);
       return screen->termsNotice();
     }},
    {"AdditionalPickerValue",
     [](QWidget* host, Feedback&) -> QWidget* {
       Additional additional;
       additional.id = 4;
       additional.name = QStringLiteral("Bacon");
       additional.value = 6.5;
       auto* row = new AdditionalCardListSelect(additional, 0, host);
       host->layout()->addWidget(row);
       return row->findChild<QWidget*>(QStringLiteral("additionalValue"));
     }},
    // The chosen "todos" chip of the stock movements filter.
    {"StockFilterAllChip",
     [](QWidget* host, Feedback& feedback) -> QWidget* {
       auto* provider = new StockMovimentationFilterWidgetProvider(
           {}, [](StockMovimentationFilter) {}, &feedback);
       auto* filter = new StockMovimentationFilterWidget(
           provider, [] {}, host);
       host->layout()->addWidget(filter);
       // QList::value gives null when there is no chip at index 0, where at or first would assert;
       // the test then fails cleanly.
       return filter->typeChips().value(0);
     }},
    // The picture of the page for an unknown route.
    {"NotFoundPicture", nullptr, false,
     [](QWidget* host, kit2::KitScope& kit) -> QWidget* {
       auto* screen = new NotFoundScreen(kit.toolbar(), host);
       host->layout()->addWidget(screen);
       // Looked up by type alone, so this finds a picture of the page whatever its object name is.
       return screen->findChild<AssetPicture*>();
     }},
    // A drawn symbol and a caption in the brand's colour on a plain button,
    // as the start screen's restart button shows them.
    {"DrawnSymbolOnAButton",
     [](QWidget* host, Feedback&) {
       auto* button = new QPushButton(QStringLiteral("Reiniciar"), host);
       button->setIcon(kitBrandIcon(KitIcon::Refresh, KitThemeColor::primary()));
       button->setIconSize(QSize(22, 22));
       // The sheet goes through KitTheme so that @primary is put in again after a change; set
       // directly on the button it would be no valid colour. The white background leaves the
       // symbol and the caption as the places where the brand shows.
       KitTheme::setStyleSheet(button, QStringLiteral("QPushButton { background: white;"
                                                      " color: @primary; border: none; }"));
       return brandAdded(host, button);
     }},
    // The pay-by-item panel: the share's total row, a ticked line (its
    // outline, tick and amount) and the whole panel with its headings.
    {"PayByItemTotalRow",
     [](QWidget* host, Feedback&) { return brandPayByItem(host, "totalValue"); }},
    {"PayByItemTickedLine",
     [](QWidget* host, Feedback&) { return brandPayByItem(host, "item_1"); }},
    {"PayByItemPanel", [](QWidget* host, Feedback&) { return brandPayByItem(host, ""); }},
    // A ticked payment method in the picker, outlined in the brand.
    {"PaymentMethodTickedCard",
     [](QWidget* host, Feedback&) {
       PaymentMethod method;
       method.id = 3;
       method.name = QStringLiteral("Pix");
       // Marked as selected before the card is built, since the outline appears only on a ticked
       // card.
       method.isSelected = true;
       return brandAdded(host, new PaymentMethodCardListSelect(method, 0, true, {}, {}, host));
     }},
    {"TillSummaryTotalSold", [](QWidget* host, Feedback&) { return brandTillSummary(host); }},
    {"CountryPickerFocusedSearch",
     [](QWidget* host, Feedback&) { return focusedCountrySearch(host); }},
};

// Holds the scope and the one way of changing the brand that both halves of the test use.
class BrandChange : public ::testing::TestWithParam<BrandControl> {
 protected:
  // As the company settings do after a save: the session's company, then
  // the brand holder's colours.
  void changeBrandTo(const QString& colour) {
    // Works on a copy of the present user, so everything but the one colour stays as it was. The
    // row's flag picks the field: secondaryColor for a form's save button, primaryColor otherwise.
    User user = kit.auth().user();
    (GetParam().secondary ? user.company.secondaryColor : user.company.primaryColor) = colour;
    kit.auth().setUser(user);
    // Has to come after setUser, because the brand holder takes its colours from the session's
    // company.
    kit.theme().initColors();
  }

  // As a member it outlives the host made in the test body, so widgets are destroyed while the
  // services they use still exist.
  kit2::KitScope kit;
};

TEST_P(BrandChange, ControlOnScreenTakesTheNewColourAtOnce) {
  kit.window();
  kit.signIn(QStringLiteral("Ana"), QStringLiteral("Roxo"), QStringLiteral("FF8E24AA"));
  // Not a repetition for the rows with the secondary flag: signing in sets only the primary
  // colour, and this call makes the second one purple too. Without it those controls would start
  // out black and fail the check before the change.
  changeBrandTo(QStringLiteral("FF8E24AA"));
  auto host = std::make_unique<QWidget>();
  host->setWindowTitle(QString::fromLatin1(GetParam().name));
  // The constructor installs the layout on the host. The builders add their widgets through
  // host->layout(), so this must come before them.
  new QVBoxLayout(host.get());
  // makeInScope is tried first, which is why rows that use it may leave make null.
  QWidget* control = GetParam().makeInScope
                         ? GetParam().makeInScope(host.get(), kit)
                         : GetParam().make(host.get(), testing_support::uiFeedbackIn(kit.scope));
  ASSERT_NE(control, nullptr);
  host->resize(700, 900);
  host->show();
  QCoreApplication::processEvents();
  // Gives the later checks their meaning: a control that never painted purple would have none left
  // after the change either, and would pass that check without following anything.
  EXPECT_GT(brandPixelsIn(control, kBrandPurple), 0) << "before the change";

  changeBrandTo(QStringLiteral("FF2E7D32"));
  // Repaints and style changes may be waiting in the event queue, so it is run before the control
  // is looked at.
  QCoreApplication::processEvents();
  EXPECT_GT(brandPixelsIn(control, kBrandGreen), 0);
  // For a row with the secondary flag the primary colour is still purple at this point. Finding
  // none also shows that the control is filled from the second colour alone.
  EXPECT_EQ(brandPixelsIn(control, kBrandPurple), 0) << "the old colour stays";
  EXPECT_EQ(brandPixelsIn(control, kBrandDefaultBlue), 0);
  // Set to an existing directory, the variable makes the test save pictures for looking at by eye,
  // such as brand_CouponSave_800.png. This comes after the checks, so the resizing can't affect
  // them.
  if (qEnvironmentVariableIsSet("ZUNARO_SHOTS")) {
    for (const int width : {800, 1100, 1366}) {
      host->resize(width, 900);
      QCoreApplication::processEvents();
      host->grab().save(QString::fromLocal8Bit(qgetenv("ZUNARO_SHOTS")) +
                        QStringLiteral("/brand_%1_%2.png").arg(GetParam().name).arg(width));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, BrandChange, ::testing::ValuesIn(kBrandControls),
                         [](const auto& info) { return std::string(info.param.name); });

// The brand palette the screens read and the kit's theme are one: a sign-in
// or a save shows in both at once, with no step between.
TEST(BrandChangeSource, BrandPaletteAndThemeAgreeAfterEveryChange) {
  kit2::KitScope kit;
  kit.window();
  kit.theme();
  // The unreadable colour comes last on purpose. It follows green in the same scope, so the
  // default has to replace the former company's colour instead of leaving it in place.
  const struct {
    const char* name;
    const char* primary;
    QRgb expected;
  } rows[] = {
      {"purple", "FF8E24AA", 0xFF8E24AA},
      {"green", "#2E7D32", 0xFF2E7D32},
      {"unreadable gives the default", "roxo", 0xFF1E487B},
  };
  for (const auto& row : rows) {
    kit.signIn(QStringLiteral("Ana"), QStringLiteral("Loja"), QString::fromLatin1(row.primary));
    EXPECT_EQ(KitTheme::current().primary, QColor::fromRgba(row.expected)) << row.name;
    EXPECT_EQ(KitTheme::brandPrimary(), QColor::fromRgba(row.expected)) << row.name;
    // Compares the two palettes with each other, not with a number, so it holds only while both
    // are made from one source.
    EXPECT_EQ(KitTheme::brandPalette().primaryColor, KitTheme::current().palette.primaryColor)
        << row.name;
    EXPECT_EQ(kit.theme().primaryColor(), QColor::fromRgba(row.expected)) << row.name;
  }
}

// A sheet whose owner appended to it keeps the appended part through a
// change; one its owner replaced is left alone.
TEST(BrandChangeSource, ThemedSheetsKeepWhatWasAppendedAndYieldToReplacement) {
  kit2::KitScope kit;
  kit.signIn(QStringLiteral("Ana"), QStringLiteral("Roxo"), QStringLiteral("FF8E24AA"));
  QWidget appended;
  KitTheme::setStyleSheet(&appended, QStringLiteral("QWidget{background:@primary;}"));
  // The sheet now starts with the text KitTheme put in, background #8e24aa, followed by the
  // owner's rule. After the change the first part must be rewritten to #2e7d32 and the rule after
  // it kept as it is.
  appended.setStyleSheet(appended.styleSheet() + QStringLiteral("QWidget{border-radius:28px;}"));
  QWidget replaced;
  KitTheme::setStyleSheet(&replaced, QStringLiteral("QWidget{color:@primary/20;}"));
  // 8E, 24 and AA are 142, 36 and 170. The number after the slash goes into the alpha place
  // unchanged.
  EXPECT_EQ(replaced.styleSheet(), QStringLiteral("QWidget{color:rgba(142,36,170,20);}"));
  // Nothing of the themed sheet is left in this text, so the next sign-in must not write over it.
  replaced.setStyleSheet(QStringLiteral("QWidget{color:#123456;}"));

  kit.signIn(QStringLiteral("Ana"), QStringLiteral("Verde"), QStringLiteral("FF2E7D32"));
  EXPECT_EQ(appended.styleSheet(),
            QStringLiteral("QWidget{background:#2e7d32;}QWidget{border-radius:28px;}"));
  EXPECT_EQ(replaced.styleSheet(), QStringLiteral("QWidget{color:#123456;}"));
}

// The names a themed sheet may use, put in for the theme's colours.
TEST(BrandChangeSource, SheetNamesTonesAndShadesOfTheBrand) {
  kit2::KitScope kit;
  // A null means the name is not checked under that brand. The greys can be worked out by hand
  // from 128: darker(200) halves it to 64, or 0x40, and lighter(150) makes it 192, or 0xc0. With
  // /64 added, the shade is taken first and the alpha put in after, giving rgba(64,64,64,64).
  const struct {
    const char* name;
    const char* grey;     // with the brand #808080 (no hue: shades are exact)
    const char* written;  // with the default brand #1E487B
  } rows[] = {
      {"@primary", "#808080", "#1e487b"},
      {"@secondary", "#000000", "#000000"},
      {"@primary/20", "rgba(128,128,128,20)", "rgba(30,72,123,20)"},
      {"@primary.darker(200)", "#404040", nullptr},
      {"@primary.lighter(150)", "#c0c0c0", nullptr},
      {"@primary.darker(200)/64", "rgba(64,64,64,64)", nullptr},
      {"@l90", nullptr, "#d6e4f5"},
      {"@l10", nullptr, "#0a1829"},
      {"@l802/128", nullptr, "rgba(194,215,240,128)"},
      {"@l99", nullptr, "#fbfcfe"},
      // Not a tone of the palette: left as written.
      {"@l55", "@l55", "@l55"},
  };
  // Run before any sign-in, so the names stand for the default brand's colours.
  for (const auto& row : rows) {
    const QString sheet = QStringLiteral("QWidget{background:%1;}").arg(QLatin1String(row.name));
    if (row.written) {
      EXPECT_EQ(KitTheme::resolveSheet(sheet),
                QStringLiteral("QWidget{background:%1;}").arg(QLatin1String(row.written)))
          << row.name;
    }
  }
  // The same sheets are resolved again under the grey brand, which shows that the names are looked
  // up at each call and not remembered from the first pass.
  kit.signIn(QStringLiteral("Ana"), QStringLiteral("Cinza"), QStringLiteral("FF808080"));
  for (const auto& row : rows) {
    const QString sheet = QStringLiteral("QWidget{background:%1;}").arg(QLatin1String(row.name));
    if (row.grey) {
      EXPECT_EQ(KitTheme::resolveSheet(sheet),
                QStringLiteral("QWidget{background:%1;}").arg(QLatin1String(row.grey)))
          << row.name;
    }
  }
}

// Controls painted in tones of the brand's palette: once the brand changed,
// the control already on screen looks exactly as one built afterwards, and
// no longer as it did.
struct ToneControl {
  const char* name;
  std::function<QWidget*(QWidget* host)> make;
  // In place of make, for parts that need the scope's services.
  std::function<QWidget*(QWidget* host, kit2::KitScope& kit)> makeInScope{};
};

// The accept/decline pair of a pending online order.
AcceptOrDeclineButtons* onlineOrderButtons(QWidget* host, kit2::KitScope& kit) {
  // An empty order is enough to paint the two buttons. The last callback is a coroutine that
  // answers with no order, as neither button is pressed.
  auto* provider = new AcceptOrDeclineOnlineOrderWidgetProvider(
      {kit.scope.get<Api>(), &testing_support::uiFeedbackIn(kit.scope)}, Order{}, {}, {},
      [](Order) -> QCoro::Task<std::optional<Order>> { co_return std::nullopt; }, host);
  auto* buttons = new AcceptOrDeclineButtons(
      provider, [] {}, host);
  host->layout()->addWidget(buttons);
  return buttons;
}

// A combo with one component of quantity 2, in a category and active on the menu, to give the card
// several details to paint.
Product toneProduct() {
  return Product::fromMap(*parseJson(std::string_view(
      R"({"id":7,"name":"X-Burguer","value":25.5,"is_combo":true,"active_on_menu":true,
          "show_on_menu":true,"category":{"id":3,"name":"Lanches"},
          "combo_items":[{"id":1,"product_id":5,"quantity":2,"product":{"id":5,"name":"X"}}]})")));
}

// What a builder makes has to look the same every time under one brand, because the test builds it
// twice and compares the pictures pixel by pixel.
const ToneControl kToneControls[] = {
    {"BoardTabHelpIcon",
     [](QWidget* host) -> QWidget* {
       MyTabOptions options;
       options.value = QStringLiteral("mesas");
       options.label = QStringLiteral("Mesas");
       options.isSelected = true;
       // The title and the text are given so that the tab has a help icon, which is the part
       // returned below.
       options.helpTitle = QStringLiteral("Mesas");
       options.helpText = QStringLiteral("As mesas abertas");
       auto* tab = new MyTabWidget(options, host);
       host->layout()->addWidget(tab);
       return tab->findChild<QWidget*>(QStringLiteral("tabHelp"));
     }},
    {"ProductCard",
     [](QWidget* host) -> QWidget* {
       ProductCardLook look;
       look.canManage = true;
       // Asks the card to follow the brand, which is the behaviour under test.
       look.followBrand = true;
       auto* card = new ProductCardList(toneProduct(), 0, look, host);
       card->setFixedWidth(640);
       host->layout()->addWidget(card);
       return card;
     }},
    {"EmptyPageButton",
     [](QWidget* host) -> QWidget* {
       EmptyPageOptions options;
       options.message = QStringLiteral("Nenhum produto");
       options.buttonText = QStringLiteral("Adicionar");
       options.onPressed = [] {};
       auto* page = new EmptyPage(options, host);
       host->layout()->addWidget(page);
       return page->findChild<QWidget*>(QStringLiteral("emptyButton"));
     }},
    // The picker's face and its boxes are tones of the brand's palette.
    {"TimePickerFace",
     [](QWidget* host) -> QWidget* {
       auto* picker = new TimePickerDialog(QTime(9, 30), host);
       // Resized explicitly, as a dialog is a window of its own and the host's layout does not
       // size it.
       picker->resize(320, 200);
       // Its cancel/OK pair is the kit's, whose brand change is checked
       // with the pair: here the face around it.
       picker->okButton()->hide();
       picker->cancelButton()->hide();
       picker->show();
       return picker;
     }},
    // A menu's highlighted item is a tint of the brand.
    {"MenuHighlight",
     [](QWidget* host) -> QWidget* {
       auto* menu = new QMenu(host);
       kit::styleMenu(menu);
       menu->addAction(QStringLiteral("Editar"));
       menu->addAction(QStringLiteral("Excluir"));
       // popup returns at once, where exec would wait for the menu to close and stall the test.
       // The host is shown first so that the position is mapped from a window already on screen.
       menu->popup(shownFirst(host)->mapToGlobal(QPoint(20, 20)));
       QCoreApplication::processEvents();
       // Down arrow highlights the first item, as a user moves through it.
       QTest::keyClick(menu, Qt::Key_Down);
       // With no active item there would be no highlight to compare, so null is returned and the
       // test fails at its assertion.
       return menu->activeAction() ? menu : nullptr;
     }},
    {"AcceptOnlineOrder", nullptr,
     [](QWidget* host, kit2::KitScope& kit) -> QWidget* {
       return onlineOrderButtons(host, kit)->acceptButton();
     }},
    {"DeclineOnlineOrder", nullptr,
     [](QWidget* host, kit2::KitScope& kit) -> QWidget* {
       return onlineOrderButtons(host, kit)->declineButton();
     }},
};

class BrandToneChange : public ::testing::TestWithParam<ToneControl> {
 protected:
  // Gives the picture a control has when it is built with this brand from the start. The host is
  // destroyed on return, and the image keeps its own pixels.
  QImage shown(const QString& primary) {
    kit.signIn(QStringLiteral("Ana"), QStringLiteral("Loja"), primary);
    kit.theme().initColors();
    auto host = std::make_unique<QWidget>();
    new QVBoxLayout(host.get());
    QWidget* control = made(host.get());
    // The same size as the host in the test below. Images of different sizes are never equal, so
    // the two must be changed together.
    host->resize(700, 300);
    host->show();
    QCoreApplication::processEvents();
    return control->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  // Used for both the control that lives through the change and the fresh one, so the two are
  // built in the same way.
  QWidget* made(QWidget* host) {
    return GetParam().makeInScope ? GetParam().makeInScope(host, kit) : GetParam().make(host);
  }

  kit2::KitScope kit;
};

TEST_P(BrandToneChange, ControlOnScreenLooksAsOneBuiltAfterTheChange) {
  kit.window();
  kit.signIn(QStringLiteral("Ana"), QStringLiteral("Roxo"), QStringLiteral("FF8E24AA"));
  kit.theme().initColors();
  auto host = std::make_unique<QWidget>();
  new QVBoxLayout(host.get());
  QWidget* control = made(host.get());
  ASSERT_NE(control, nullptr);
  host->resize(700, 300);
  host->show();
  QCoreApplication::processEvents();
  // RGB32 leaves alpha out of the comparison. All three pictures are converted to it, since QImage
  // also compares formats.
  const QImage before = control->grab().toImage().convertToFormat(QImage::Format_RGB32);

  User user = kit.auth().user();
  user.company.primaryColor = QStringLiteral("FF2E7D32");
  kit.auth().setUser(user);
  // The same order as in changeBrandTo: the session's company first, then the brand holder.
  kit.theme().initColors();
  QCoreApplication::processEvents();
  const QImage after = control->grab().toImage().convertToFormat(QImage::Format_RGB32);

  // The resizing below comes after both pictures were taken, so saving these images changes
  // nothing that is compared.
  if (qEnvironmentVariableIsSet("ZUNARO_SHOTS")) {
    host->resize(1100, 700);
    QCoreApplication::processEvents();
    control->grab().save(QString::fromLocal8Bit(qgetenv("ZUNARO_SHOTS")) +
                         QStringLiteral("/brand_tone_%1_1100.png").arg(GetParam().name));
  }
  // Built last, once the first control has been pictured, so that signing in again here can't help
  // that control to catch up.
  const QImage fresh = shown(QStringLiteral("FF2E7D32"));
  // Needed beside the next check: a control that uses no tone of the brand would equal a fresh one
  // without having followed anything.
  EXPECT_NE(after, before) << "the old tones stay";
  // Catches a control that was repainted only in part, for instance with a new background and an
  // old border.
  EXPECT_EQ(after, fresh) << "differs from a control built with the new brand";
}

INSTANTIATE_TEST_SUITE_P(Controls, BrandToneChange, ::testing::ValuesIn(kToneControls),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
