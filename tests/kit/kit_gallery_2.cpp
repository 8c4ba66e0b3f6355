// Renders the second half of the UI kit into one picture (build/kit_gallery_2.png)
// so its look can be checked by eye.
#include "kit2_fixture.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/filter_start_end_date.h"
#include "provider/filter_start_end_date_provider.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/my_tab_controller.h"
#include "widgets/kit/my_tab_widget.h"
#include "widgets/kit/offline_data_banner.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/time_picker_button_icon.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/kit/toolbar_modal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace zunaro;

namespace {

// The palette is copied, changed and set back, because palette() hands out a const reference. The
// label belongs to its parent, so callers keep no pointer to delete.
QLabel* caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(kit::font(12, 700));
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, QColor(0x75, 0x75, 0x75));
  label->setPalette(pal);
  return label;
}

// A white, rounded panel that frames one sample.
QFrame* card(QWidget* parent) {
  auto* frame = new QFrame(parent);
  // The name has to match the #galleryCard selector below. Without that selector the border and
  // radius would also reach the labels inside, since QLabel is a QFrame and style sheets cascade
  // to children.
  frame->setObjectName(QStringLiteral("galleryCard"));
  frame->setStyleSheet(QStringLiteral(
      "#galleryCard { background: white; border-radius: 14px; border: 1px solid #E6E6E6; }"));
  return frame;
}

// Backdrop for the tab row. It looks up the theme's primary colour at each paint instead of
// storing it, and the tabs are laid out on top as its children.
class TabBar : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), KitTheme::current().primary);
  }
};

// Builds the whole page in one window, grabs it, grabs a bottom sheet separately, then paints both
// images into one picture and saves it. Only the picture's width and the toolbar colour are
// checked by code; the rest is for the eye.
TEST(KitGallery2, RendersEveryComponentToPng) {
  // Declared before the window, so it is destroyed after it: the toolbar built below uses what
  // kit.toolbar() returns.
  kit2::KitScope kit;
  kit.signIn(QStringLiteral("Maria Aparecida"), QStringLiteral("Cantina da Praça"));
  kit.updates().setUpdateAvailable(true);

  QWidget window;
  window.setObjectName(QStringLiteral("gallery"));
  window.setStyleSheet(QStringLiteral("#gallery { background: #F6F7F9; }"));
  window.setAttribute(Qt::WA_StyledBackground);
  auto* page = new QVBoxLayout(&window);
  // No margins or spacing here, so the bars touch each other and run to the window's edges. The
  // samples get their margins from the grid inside body.
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);

  auto* search = new KitIconButton(
      {.symbol = KitIcon::Search, .size = 26, .color = kit::kSurface, .padding = 8});
  // addWidget makes the parentless bar a child of the window, which deletes it at the end of the
  // test.
  page->addWidget(new ToolbarApp(
      {.title = QStringLiteral("Pedidos"), .actions = {search}, .deps = kit.toolbar()}));
  auto* tabBar = new TabBar(&window);
  auto* tabRow = new QVBoxLayout(tabBar);
  tabRow->setContentsMargins(0, 0, 0, 0);
  // The counters have one digit and three (4, 3 and 120), to show how a tab copes with a wide
  // number. The first tab alone is selected.
  tabRow->addWidget(new MyTabController(
      {new MyTabWidget({.value = QStringLiteral("0"),
                        .label = QStringLiteral("Pedidos abertos"),
                        .isSelected = true,
                        .counter = 4,
                        .helpTitle = QStringLiteral("Pedidos abertos"),
                        .helpText = QStringLiteral("Pedidos em andamento.")}),
       new MyTabWidget(
           {.value = QStringLiteral("1"), .label = QStringLiteral("Mesas"), .counter = 3}),
       new MyTabWidget(
           {.value = QStringLiteral("2"), .label = QStringLiteral("Online"), .counter = 120})}));
  page->addWidget(tabBar);
  page->addWidget(new OfflineDataBanner(
      {.message = QStringLiteral("Sem conexão: mostrando os pedidos salvos neste computador.")}));

  auto* body = new QWidget(&window);
  // Captions go in rows 0 and 2, and the card for each caption in the row right below it.
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(20, 16, 20, 20);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(8);

  // Row 1: empty, failed and loading states.
  grid->addWidget(caption(QStringLiteral("EmptyPage"), body), 0, 0);
  grid->addWidget(caption(QStringLiteral("ErrorPage"), body), 0, 1);
  grid->addWidget(caption(QStringLiteral("SimpleSkeleton + LoadingMore"), body), 0, 2);
  QFrame* emptyCard = card(body);
  auto* emptyBox = new QVBoxLayout(emptyCard);
  // The callback is empty because nothing is clicked here; the page is just painted.
  emptyBox->addWidget(new EmptyPage({.title = QStringLiteral("Nenhum produto"),
                                     .message = QStringLiteral("Cadastre o primeiro produto do "
                                                               "cardápio para começar a vender."),
                                     .icon = KitIcon::Inbox,
                                     .onPressed = [] {},
                                     .buttonText = QStringLiteral("Adicionar produto")}));
  grid->addWidget(emptyCard, 1, 0);
  QFrame* errorCard = card(body);
  auto* errorBox = new QVBoxLayout(errorCard);
  errorBox->addWidget(new ErrorPage({.message = QStringLiteral("Não foi possível carregar os "
                                                               "pedidos. Verifique a conexão."),
                                     .title = QStringLiteral("Algo deu errado"),
                                     .onPressed = [] {},
                                     .buttonColor = KitTheme::current().primary}));
  grid->addWidget(errorCard, 1, 1);
  QFrame* listCard = card(body);
  auto* listBox = new QVBoxLayout(listCard);
  listBox->setContentsMargins(0, 6, 0, 6);
  listBox->addWidget(new SimpleSkeleton({.itemCount = 3, .asList = true, .hideCircle = false}));
  listBox->addWidget(new LoadingMore(true));
  // Takes the height left over in the card, so the skeleton and the loading row stay at the top
  // instead of spreading out.
  listBox->addStretch(1);
  grid->addWidget(listCard, 1, 2);

  // Row 2: grid skeleton, period filter, switches and time picker.
  grid->addWidget(caption(QStringLiteral("DefaultSkeleton"), body), 2, 0);
  grid->addWidget(
      caption(QStringLiteral("FilterStartEndDate · SwitchApp · TimePickerButtonIcon"), body), 2, 1,
      1, 2);
  QFrame* gridCard = card(body);
  auto* gridBox = new QVBoxLayout(gridCard);
  gridBox->setContentsMargins(12, 12, 12, 12);
  gridBox->addWidget(new DefaultSkeleton(
      {.itemCount = 8, .crossAxisCount = 4, .spacing = 8, .childAspectRatio = 0.8, .lines = 6}));
  gridBox->addStretch(1);
  grid->addWidget(gridCard, 3, 0);
  QFrame* formCard = card(body);
  auto* form = new QVBoxLayout(formCard);
  form->setContentsMargins(16, 14, 16, 14);
  form->setSpacing(8);
  // The last argument returns a fixed moment, 15 March 2026 at midnight, so a date taken from it
  // is the same in each run and pictures can be compared.
  FilterStartEndDateProvider provider(
      {.onStart = [](const QString&) {}, .onEnd = [](const QString&) {}}, false,
      [] { return QDateTime(QDate(2026, 3, 15), {}); });
  form->addWidget(new FilterStartEndDate(&provider));
  // Three switches show the states side by side: on, off, and on but disabled.
  form->addWidget(
      new SwitchApp({.label = QStringLiteral("Imprimir pedidos automaticamente"), .value = true}));
  form->addWidget(
      new SwitchApp({.label = QStringLiteral("Aceitar pedidos online"), .value = false}));
  form->addWidget(new SwitchApp({.label = QStringLiteral("Cobrar taxa de serviço (bloqueado)"),
                                 .value = true,
                                 .isDisabled = true}));
  // The row and its widgets start without a parent. addLayout below hands the row to the form, and
  // its widgets become children of formCard.
  auto* timeRow = new QHBoxLayout;
  auto* opens = new QLabel(QStringLiteral("Abre às 18:00"));
  opens->setFont(kit::font(16));
  timeRow->addWidget(opens);
  timeRow->addWidget(new TimePickerButtonIcon({.initialTime = QTime(18, 0)}));
  timeRow->addStretch(1);
  form->addLayout(timeRow);
  form->addStretch(1);
  grid->addWidget(formCard, 3, 1, 1, 2);
  // Equal stretch gives the columns equal shares. At 1366 wide, less 40 of margins and 32 of
  // spacing, 1294 remain, about 431 for each column.
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowMinimumHeight(1, 470);
  // Stretch 1 gives body the height that the bars above leave free.
  page->addWidget(body, 1);

  window.resize(1366, 1140);
  window.show();
  // Lets pending layout and paint events run, so the grab shows the settled page.
  QCoreApplication::processEvents();
  const QImage screen = window.grab().toImage();

  // The bottom sheet opened over a window, with a modal bar inside it.
  QWidget host;
  host.resize(760, 520);
  host.show();
  auto* sheetContent = new QWidget;
  auto* sheetColumn = new QVBoxLayout(sheetContent);
  sheetColumn->setContentsMargins(0, 0, 0, 0);
  sheetColumn->addWidget(new ToolbarModal({.title = QStringLiteral("Impressão")}));
  sheetColumn->addWidget(new SwitchApp({.label = QStringLiteral("Via da cozinha"), .value = true}));
  sheetColumn->addWidget(
      new SwitchApp({.label = QStringLiteral("Via do cliente"), .value = false}));
  // The call has to come back while the sheet is open, since the sheet is grabbed next and closed
  // further down.
  BottomSheetDialog* sheet = DynamicBottomSheet::bottomSheet(
      sheetContent, &host, QStringLiteral("Imprimir pedido #1042"), {.icon = KitIcon::Buildings});
  QCoreApplication::processEvents();
  const QImage sheetImage = sheet->grab().toImage();

  // The extra 40 pixels are 36 above the sheet, which hold its caption, and 4 below it. The width
  // is the window's, so a sheet wider than that less 20 would be cut off.
  QImage out(screen.width(), screen.height() + sheetImage.height() + 40,
             QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and the two drawn images don't cover the strip around the
  // caption.
  out.fill(QColor(0xF6, 0xF7, 0xF9));
  {
    // The inner block ends the painter before the image is saved and read.
    QPainter p(&out);
    p.drawImage(0, 0, screen);
    p.setFont(kit::font(12, 700));
    p.setPen(QColor(0x75, 0x75, 0x75));
    p.drawText(20, screen.height() + 26, QStringLiteral("DynamicBottomSheet (over a window)"));
    p.drawImage(20, screen.height() + 36, sheetImage);
  }
  sheet->close();

  // Resolved from the test binary's folder, one level up, so the working directory doesn't matter.
  const QString path = QDir(QCoreApplication::applicationDirPath())
                           .absoluteFilePath(QStringLiteral("../kit_gallery_2.png"));
  // save() returns false when the file can't be written; the message then tells which path was
  // tried.
  ASSERT_TRUE(out.save(path)) << path.toStdString();
  EXPECT_GT(out.width(), 1000);
  // The picture shows the top bars in the default brand colour.
  int bars = 0;
  for (ToolbarApp* bar : window.findChildren<ToolbarApp*>()) {
    if (!bar->isVisible()) continue;
    ++bars;
    // The screen was drawn at (0, 0), so window coordinates are also picture coordinates at a
    // device pixel ratio of 1. A bar 1366 wide at the top left is sampled at (683, 3), close to
    // its upper edge.
    EXPECT_EQ(out.pixelColor(bar->mapTo(&window, QPoint(bar->width() / 2, 3))),
              QColor::fromRgba(0xFF1E487B))
        << bar->title().toStdString();
  }
  // With no visible bar the loop would check nothing and still pass.
  EXPECT_GE(bars, 1);
}

}  // namespace
