// The first half of the kit laid out on one page and saved as a picture
// (build/kit_gallery_1.png), to look the components over together.
#include "kit_test_helpers_1.h"

#include "widgets/kit/action_button.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/app_text_style.h"
#include "widgets/kit/asset_picture.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/button_app_delete.h"
#include "widgets/kit/button_app_edit.h"
#include "widgets/kit/button_app_store.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/dashed_divider.h"
#include "widgets/kit/default_padding.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/jumping_dots.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/open_page.h"
#include "widgets/kit/pulse.h"
#include "widgets/kit/search_box.h"
#include "provider/search_box_provider.h"
#include "widgets/kit/searchable_dropdown.h"
#include "utils/text_editing_controller.h"
#include "widgets/kit/text_with_icon.h"
#include "widgets/kit/top_card.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace zunaro;

namespace {

// Builds one page of kit components, shows it in a window, saves a grab of it as a picture and
// then samples the colours in that picture. Small helpers nest the widgets: some line children up,
// one frames them under a title bar, one gives buttons a default action. Widgets placed in a
// layout here get that layout's widget as parent, so deleting the page frees the tree, while the
// text controllers and the search provider are owned apart. The dots and pulses are paused before
// the page is shown, and its height is settled after, so the grab finds a finished layout.
QWidget* column(std::initializer_list<QWidget*> children, int spacing = 12) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  for (QWidget* child : children) layout->addWidget(child);
  // Spare height goes to this stretch, so the children stay packed at the top when the grid makes
  // the section taller than its content.
  layout->addStretch(1);
  return box;
}

QWidget* row(std::initializer_list<QWidget*> children, int spacing = 12) {
  auto* box = new QWidget;
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  for (QWidget* child : children) layout->addWidget(child);
  // Takes the spare width, so the children keep to the left instead of being spread over the
  // section.
  layout->addStretch(1);
  return box;
}

// A section: a header bar over a card with its content.
QWidget* section(const QString& title, const QString& icon, QWidget* content,
                 QList<QWidget*> actions = {}) {
  // The body has neither margins nor spacing, so the title bar runs edge to edge inside the card;
  // the padding belongs to the content alone, in a widget of its own below.
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(
      new TopCard({.icon = KitPainting::icon(icon), .title = title, .actions = actions}));
  auto* padded = new QWidget;
  auto* inner = new QVBoxLayout(padded);
  inner->setContentsMargins(16, 16, 16, 16);
  inner->addWidget(content);
  layout->addWidget(padded);
  return new CardApp(body);
}

// Sets the label and, unless told otherwise, an empty action. "Salvar" gets one; "Desativado" is
// skipped through isDisabled; "Sem ação" is skipped by its very label, so that a button without a
// handler can be shown. Rewording that label at the call would quietly give it an action.
ButtonApp* button(const QString& text, ButtonApp::Options o) {
  o.text = text;
  if (!o.onPressed && !o.isDisabled && text != QStringLiteral("Sem ação")) o.onPressed = [] {};
  return new ButtonApp(std::move(o));
}

TEST(KitGallery1, RendersEveryComponentToAPicture) {
  // Declared first and so destroyed last, after the controllers held in owners.
  AppScope scope;
  kit_test::withPortuguese(scope);
  const KitTheme& theme = KitTheme::current();
  // Holds the objects that are passed to the fields by pointer and get no parent here. They are
  // freed on leaving the test, after the page has been deleted at its end, so no field outlives
  // the controller it was given.
  std::vector<std::unique_ptr<QObject>> owners;

  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("gallery"));
  page->setAutoFillBackground(true);
  // autoFillBackground paints the palette's Window colour, so the page colour is set there.
  // fromRgba reads alpha first: 0xFFF7F8FA is opaque, with red F7, green F8 and blue FA.
  QPalette pal = page->palette();
  pal.setColor(QPalette::Window, QColor::fromRgba(0xFFF7F8FA));
  page->setPalette(pal);
  // Three columns: the header spans them all in row 0, then each row has a section one column wide
  // on the left and one two columns wide on the right.
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(24, 24, 24, 24);
  grid->setHorizontalSpacing(20);
  grid->setVerticalSpacing(20);

  // Header.
  KitText* heading = AppTextStyle::titleText(QStringLiteral("Zunaro Pedidos — kit de interface I"));
  KitText* subtitle =
      AppTextStyle::normalText(QStringLiteral("Textos, botões, campos, cartões e animações"),
                               {.color = QColor::fromRgba(0xFF717171), .size = 14});
  // A wrapping label can settle for a narrow width when a stretch competes for the space; without
  // wrapping, both lines keep their full length beside the logo.
  heading->setWordWrap(false);
  subtitle->setWordWrap(false);
  auto* header = row({new AssetLogo(48), column({heading, subtitle}, 2)});
  grid->addWidget(header, 0, 0, 1, 3);

  // Typography.
  auto* texts =
      column({AppTextStyle::labelBig(QStringLiteral("R$ 1.284,90")),
              AppTextStyle::titleText(QStringLiteral("Pedido #1042")),
              AppTextStyle::labelText(QStringLiteral("Nome do cliente"), {.help = [] {}}),
              AppTextStyle::normalText(QStringLiteral("Texto normal, 16 em cinza escuro.")),
              AppTextStyle::labelTextExpandible(
                  QStringLiteral("Rótulo que quebra em várias linhas quando precisa de espaço.")),
              AppTextStyle::textView(QStringLiteral("Mesa 12 · 4 pessoas")),
              AppTextStyle::textLink(QStringLiteral("Ver detalhes do pedido"), 14)},
             8);
  grid->addWidget(section(QStringLiteral("Textos"), QStringLiteral("help_outline"), texts), 1, 0);

  // Buttons.
  auto* stateRow = row(
      {button(QStringLiteral("Salvar"), {.color = theme.primary, .width = 140}),
       button(QStringLiteral("Salvar"), {.color = theme.primary, .width = 140, .isLoading = true}),
       button(QStringLiteral("Sem ação"), {.width = 140}),
       button(QStringLiteral("Desativado"), {.width = 140, .isDisabled = true})});
  // The second button has an empty label and a width of 50, so it shows an icon alone; the empty
  // label still gets the default action from the helper.
  auto* iconRow = row(
      {button(QStringLiteral("Novo pedido"), {.color = QColor::fromRgba(0xFF00C19D),
                                              .icon = KitPainting::icon(QStringLiteral("add")),
                                              .iconSize = 22,
                                              .padding = QMargins(16, 0, 12, 0)}),
       button(QString(), {.color = theme.secondary,
                          .width = 50,
                          .icon = KitPainting::icon(QStringLiteral("search")),
                          .iconSize = 24}),
       button(QStringLiteral("Contorno"), {.textColor = theme.primary,
                                           .color = Qt::white,
                                           .width = 140,
                                           .border = BorderSide{theme.primary, 1.5}}),
       button(QStringLiteral("Elevado"), {.color = theme.tertiary, .width = 140, .elevation = 4})});
  auto* smallRow = row({new ActionButton({.text = QStringLiteral("Adicionar"),
                                          .onPressed = [] {},
                                          .tooltip = QStringLiteral("Adicionar item"),
                                          .icon = KitPainting::icon(QStringLiteral("add")),
                                          .margin = 0}),
                        new ActionButton({.text = QStringLiteral("Filtrar"),
                                          .onPressed = [] {},
                                          .tooltip = QStringLiteral("Filtrar"),
                                          .color = theme.palette.l90,
                                          .icon = KitPainting::icon(QStringLiteral("search")),
                                          .margin = 0})});
  auto* side = new QWidget;
  auto* sideLayout = new QHBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  sideLayout->setSpacing(8);
  auto* edit = new ButtonAppEdit({.onPressed = [] {}, .text = QStringLiteral("Editar")});
  auto* remove = new ButtonAppDelete({.onPressed = [] {}, .text = QStringLiteral("Excluir")});
  // Fixed widths keep the pair at 130 pixels each, whatever the section's width; the stretch at
  // the end takes the remainder.
  edit->setFixedWidth(130);
  remove->setFixedWidth(130);
  sideLayout->addWidget(edit);
  sideLayout->addWidget(remove);
  sideLayout->addStretch(1);
  auto* stores = new QWidget;
  auto* storeLayout = new QHBoxLayout(stores);
  storeLayout->setContentsMargins(0, 0, 0, 0);
  storeLayout->setSpacing(12);
  auto* appStore = new ButtonAppStore;
  auto* googlePlay = new ButtonGooglePlay;
  appStore->setFixedWidth(190);
  googlePlay->setFixedWidth(190);
  storeLayout->addWidget(appStore);
  storeLayout->addWidget(googlePlay);
  storeLayout->addStretch(1);
  auto* alert = new AlertButtons(
      {.confirmText = QStringLiteral("Confirmar"), .onConfirm = [] {}, .onCancel = [] {}});
  // The order here is the order on the page, top to bottom, 14 pixels apart.
  auto* buttons = column({stateRow, iconRow, smallRow, side, stores, alert}, 14);
  grid->addWidget(section(QStringLiteral("Botões"), QStringLiteral("add"), buttons,
                          {new ActionButton({.text = QStringLiteral("Ação"),
                                             .onPressed = [] {},
                                             .tooltip = QStringLiteral("Ação"),
                                             .icon = KitPainting::icon(QStringLiteral("edit")),
                                             .margin = 10})}),
                  1, 1, 1, 2);

  // Inputs.
  auto* name = new TextEditingController(QStringLiteral("Maria Souza"));
  // Shared by the e-mail and telephone fields, which both need an empty text to show their hint or
  // error. The name controller is shared in the same way by the first field and the disabled one.
  // Text typed into one would belong to both, which does no harm here since nothing types.
  auto* empty = new TextEditingController;
  auto* secret = new TextEditingController(QStringLiteral("segredo"));
  // From here the vector owns the pointer; it must not be deleted by hand or given a parent that
  // would delete it too.
  owners.emplace_back(name);
  owners.emplace_back(empty);
  owners.emplace_back(secret);
  // Used for both fill and border, so the outline merges with the field; the fields that leave
  // both out show the default look.
  const QColor fill = QColor::fromRgba(0xFFF2F2F2);
  auto* provider = new SearchBoxProvider(QStringLiteral("pizza"), [](const QString&) {});
  owners.emplace_back(provider);
  // A plain struct local to the test: the dropdown gets its text through the itemLabel function,
  // not from the type itself.
  struct Day {
    QString name;
  };
  // Each field stands for a different state or kind: clearable, hinted, password, in error,
  // disabled, tappable with and without a value, dropdown and search.
  auto* inputs = column(
      {new InputApp(
           {.controller = name, .fillColor = fill, .borderColor = fill, .showClear = true}),
       new InputApp({.controller = empty,
                     .hint = QStringLiteral("E-mail"),
                     .fillColor = fill,
                     .borderColor = fill}),
       new InputApp(
           {.controller = secret, .isPassword = true, .fillColor = fill, .borderColor = fill}),
       new InputApp({.controller = empty,
                     .hint = QStringLiteral("Telefone"),
                     .error = QStringLiteral("Campo obrigatório")}),
       new InputApp({.controller = name, .label = QStringLiteral("Desativado"), .enabled = false}),
       new InputClicable({.onTap = [] {}, .value = QStringLiteral("14/12/2026"), .onClear = [] {}}),
       new InputClicable(
           {.onTap = [] {}, .hint = QStringLiteral("Escolha uma cor"), .color = theme.tertiary}),
       new SearchableDropdown<Day>({.value = Day{QStringLiteral("Segunda-feira")},
                                    .items = {Day{QStringLiteral("Segunda-feira")}},
                                    .onChanged = [](const auto&) {},
                                    .itemLabel = [](const Day& d) { return d.name; },
                                    .hint = QStringLiteral("Dia da semana")}),
       new SearchBox(provider,
                     {.hint = QStringLiteral("Buscar produto"), .onClear = [](const QString&) {}})},
      12);
  grid->addWidget(section(QStringLiteral("Campos"), QStringLiteral("edit"), inputs), 2, 0);

  // Cards, dividers, illustrations and animations.
  auto* orderCard = new OpenPage(
      {.child = new DefaultPadding(
           column({AppTextStyle::labelText(QStringLiteral("Mesa 7")),
                   new TextWithIcon({.icon = KitPainting::icon(QStringLiteral("pending")),
                                     .text = QStringLiteral("Aberto há 25 min")}),
                   new DashedDivider({.color = QColor::fromRgba(0x4D232323)}),
                   AppTextStyle::normalText(QStringLiteral("Total  R$ 186,40"), {.weight = 600})},
                  8),
           {.factor = 1.2}),
       .route = QStringLiteral("/order"),
       .borderRadius = 14});
  auto* dots = new JumpingDots({.size = 8, .color = theme.primary});
  // Paused first and then moved to a set time, so the picture shows the dots at 330 ms into their
  // cycle however long the page takes to appear. Setting the time of a paused animation updates
  // its value without starting it again.
  dots->animation()->pause();
  dots->animation()->setCurrentTime(330);
  // The radius is half the height, 15 of 30, which turns the short ends into half circles. The
  // white label and the fill are given outright instead of being left to the defaults.
  auto* chip = button(QStringLiteral("Atualizar"),
                      {.textStyle = KitTextStyle{.color = Qt::white, .size = 14, .weight = 600},
                       .radius = 15,
                       .color = theme.palette.l50,
                       .height = 30,
                       .padding = QMargins(14, 0, 14, 0)});
  // The glow's alpha is 0x40, that is 64 of 255 or about a quarter, so what lies behind shows
  // through it.
  auto* pulse = new Pulse(chip, {.glowColor = QColor::fromRgba(0x401E487B)});
  pulse->animation()->pause();
  pulse->animation()->setCurrentTime(1200);
  auto* logo = new WidgetPulsing(new AssetLogo(60), {.width = 72, .height = 72});
  // No time is set for this one: it stays at whatever point it had reached on being built.
  logo->animation()->pause();
  auto* animations = row({dots, pulse, logo}, 24);
  auto* pictures =
      row({new AssetSadBot(56, theme.primary), new AssetAccessDenied(56, theme.primary),
           new AssetPDF, new AssetWhatsApp(30), new AssetTarvixMobile(56)},
          14);
  auto* reports = row({new AssetIncreasingGraphic(44), new AssetSalesTime(44),
                       new AssetSplitPayment(44), new AssetBagPercent(44), new AssetCartDown(44),
                       new AssetDeliveryTime(44), new AssetProfit(44), new AssetReceiptRemove(44),
                       new AssetValuation(44), new AssetVariations(44)},
                      10);
  // The order card goes inside a card of its own, and the rows built above follow it in reading
  // order.
  auto* blocks =
      column({new CardApp(orderCard), new AppDivider, animations, pictures, reports}, 16);
  grid->addWidget(section(QStringLiteral("Cartões, ilustrações e animações"),
                          QStringLiteral("pending"), blocks, {}),
                  2, 1, 1, 2);
  // Equal stretches share the width evenly where the contents' minimum sizes allow: 1360 less two
  // margins of 24 and two gaps of 20 leaves 1272, so 424 a column, and 868 for a section that
  // spans two columns and the gap between them.
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);

  // The height is provisional. The page has to be shown before the measuring below, so that its
  // children are polished and its layouts active.
  page->resize(1360, 1020);
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
  // Wrapping labels make the height depend on the width, so it is asked for at 1360.
  // heightForWidth gives -1 when nothing in the layout depends on width, and then the size hint
  // serves.
  page->resize(1360, page->heightForWidth(1360) > 0 ? page->heightForWidth(1360)
                                                    : page->sizeHint().height());
  // Lets pending layout and resize events run; without this the grab could show the sections at
  // their earlier sizes.
  QCoreApplication::processEvents();

  // Taken from the executable's folder, not the working directory, so the picture lands in the
  // same place wherever the test is started: a binary in build/tests writes to build.
  const QString path = QDir(QCoreApplication::applicationDirPath())
                           .absoluteFilePath(QStringLiteral("../kit_gallery_1.png"));
  const QImage image = page->grab().toImage();
  // The save fails if the folder can't be written to, and the test stops there.
  ASSERT_TRUE(image.save(path));
  EXPECT_GT(image.width(), 1000);
  // The picture shows what the components paint: every filled button its
  // fill just under its top edge, above the label.
  int filled = 0;
  // The search goes through all levels below the page, so buttons nested in sections and in other
  // components are sampled too.
  for (ButtonApp* shown : page->findChildren<ButtonApp*>()) {
    // A fill that isn't fully opaque mixes with what lies under it, so its pixel would not equal
    // fillColor; hidden buttons aren't in the picture at all.
    if (!shown->isVisible() || shown->fillColor().alpha() != 255) continue;
    ++filled;
    // Halfway across and 4 pixels down keeps clear of the rounded corners: for a button 140 wide
    // this is (70, 4), mapped to the page. The point is used directly as a pixel position, which
    // needs a picture with one pixel per page unit.
    const QPoint top = shown->mapTo(page, QPoint(shown->width() / 2, 4));
    EXPECT_EQ(image.pixelColor(top), shown->fillColor()) << shown->options().text.toStdString();
  }
  // Keeps the loop from passing with nothing checked, as it would if no opaque button were found.
  EXPECT_GE(filled, 3);
  // Frees the whole widget tree while the controllers and the provider are still alive; they go
  // when the test returns.
  delete page;
}

}  // namespace
