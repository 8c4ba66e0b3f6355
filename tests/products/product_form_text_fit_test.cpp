// The product form's texts at the widths its card gets on 800, 1100 and
// 1366 px windows: nothing cut where the row has room, the switches' long
// descriptions wrapped whole, the variations tab's instruction whole, and
// "Valor" in line with "Custo" when the value shows an error.
#include "flavor_support.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include "pages/products/product_register_page.h"
#include "support/cut_texts.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/switch_app.h"
#include "widgets/products/product_type_selector_widget.h"

namespace product_form_text_fit_test {

using namespace products_test;
using zunaro::ProductTypeEnum;

constexpr int kWindowWidths[] = {800, 1100, 1366};

class ProductFormTextFit : public FlavorFixture {
 protected:
  void SetUp() override {
    FlavorFixture::SetUp();
    portuguese.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    portuguese.setContextProbe([] { return true; });
    zunaro::Translations::setLocalization(&portuguese);
  }
  void TearDown() override {
    window.reset();
    zunaro::Translations::setLocalization(nullptr);
    FlavorFixture::TearDown();
  }
  zunaro::LocalizationScope portuguese;

  // The page as the app shows it: in its dialog's card, on a window of this width.
  zunaro::ProductRegisterPage& open(int windowWidth) {
    window = std::make_unique<QWidget>();
    window->resize(windowWidth, 700);
    // The card is 750 wide where the window leaves room for it.
    const int cardWidth = std::min(750, windowWidth - 2 * zunaro::KitDialog::kWindowMargin);
    auto* holder = new zunaro::ProductRegisterPageProvider(
        deps(), [this](const zunaro::Product& saved) { handed.push_back(saved); }, std::nullopt);
    zunaro::ProductRegisterPageOptions options;
    options.feedback = &feedback;
    options.isAdmin = true;
    options.canMoveStock = true;
    options.canManage = true;
    options.flavorList = listDeps();
    options.flavorList.openForm = nullptr;
    options.flavorForm = formDeps();
    page = new zunaro::ProductRegisterPage(holder, std::move(options), window.get());
    page->setGeometry(0, 0, cardWidth, 660);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return *page;
  }

  void picture(const char* name, int width) {
    window->grab().save(QStringLiteral("/tmp/keys97_product_form_%1_%2.png")
                            .arg(QString::fromLatin1(name))
                            .arg(width));
  }

  static void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }

  // Every row of the tab's scrolled column, whole: the column shown at its full
  // height (the scroll area only moves it).
  static QWidget* tabBody(QWidget* tab) {
    auto* scroll = qobject_cast<QScrollArea*>(tab);
    if (scroll == nullptr) scroll = tab->findChild<QScrollArea*>();
    return scroll ? scroll->widget() : tab;
  }

  zunaro::ProductRegisterPageProvider& form() const { return page->provider(); }
  QWidget* saveButton() const {
    return page->alertButtons() ? static_cast<QWidget*>(page->alertButtons()->confirmButton())
                                : nullptr;
  }

  std::unique_ptr<QWidget> window;
  zunaro::ProductRegisterPage* page{};
};

TEST_F(ProductFormTextFit, NoTextIsCutWhereItsRowHasRoom) {
  useStock = true;
  for (const int width : kWindowWidths) {
    SCOPED_TRACE(width);
    zunaro::ProductRegisterPage& screen = open(width);
    QCoreApplication::processEvents();
    const QList<testing_support::CutText> cuts = testing_support::cutTextsWithRoom(page);
    EXPECT_TRUE(cuts.isEmpty()) << testing_support::describe(cuts).toStdString();
    // The switches' descriptions are long: wrapped whole, never elided.
    const QList<zunaro::SwitchApp*> switches = page->findChildren<zunaro::SwitchApp*>();
    ASSERT_FALSE(switches.isEmpty());
    for (zunaro::SwitchApp* item : switches) {
      if (!item->isVisibleTo(page)) continue;
      for (const testing_support::DrawnText& drawn : testing_support::textsDrawnBy(item)) {
        EXPECT_FALSE(drawn.text.contains(QChar(0x2026))) << drawn.text.toStdString();
        EXPECT_LE(drawn.box.bottom(), item->height() + 1) << drawn.text.toStdString();
      }
      // All of the description is drawn.
      QString drawnText;
      for (const testing_support::DrawnText& drawn : testing_support::textsDrawnBy(item)) {
        drawnText += drawn.text;
      }
      EXPECT_EQ(drawnText.simplified().remove(u' '),
                item->options().label.simplified().remove(u' '));
    }
    picture("product", width);
    // The combo's form too.
    click(screen.typeSelector()->card(ProductTypeEnum::combo));
    QCoreApplication::processEvents();
    const QList<testing_support::CutText> comboCuts = testing_support::cutTextsWithRoom(page);
    EXPECT_TRUE(comboCuts.isEmpty()) << testing_support::describe(comboCuts).toStdString();
    picture("combo", width);
    window.reset();
  }
}

TEST_F(ProductFormTextFit, TheVariationsInstructionIsShownWhole) {
  for (const int width : kWindowWidths) {
    SCOPED_TRACE(width);
    zunaro::ProductRegisterPage& screen = open(width);
    click(screen.typeSelector()->card(ProductTypeEnum::halfAndHalf));
    click(screen.tab(QStringLiteral("variations")));
    QLabel* instruction = nullptr;
    ASSERT_TRUE(testing_support::waitUntil([&] {
      instruction = page->findChild<QLabel*>(QStringLiteral("saveFirst"));
      return instruction && instruction->isVisible();
    }));
    // Its last words are on screen, under its first ones.
    const QList<testing_support::DrawnText> lines = testing_support::textsDrawnBy(instruction);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().text.trimmed().endsWith(QStringLiteral("variações.")))
        << lines.last().text.toStdString();
    for (const testing_support::DrawnText& line : lines) {
      EXPECT_LE(line.box.bottom(), instruction->height() + 1) << line.text.toStdString();
    }
    const QList<testing_support::CutText> cuts = testing_support::cutTextsWithRoom(page);
    EXPECT_TRUE(cuts.isEmpty()) << testing_support::describe(cuts).toStdString();
    picture("variations", width);
    window.reset();
  }
}

TEST_F(ProductFormTextFit, AnErrorUnderTheValueKeepsValorInLineWithCusto) {
  for (const int width : kWindowWidths) {
    SCOPED_TRACE(width);
    zunaro::ProductRegisterPage& screen = open(width);
    // Named but without a value: saving names the value as missing.
    zunaro::InputApp* name = screen.field(QStringLiteral("name"));
    ASSERT_NE(name, nullptr);
    name->editor()->setFocus();
    QTest::keyClicks(name->editor(), QStringLiteral("Pizza grande"));
    click(saveButton());
    ASSERT_TRUE(testing_support::waitUntil([&] { return !form().valueError().isEmpty(); }));
    QCoreApplication::processEvents();
    zunaro::InputApp* value = screen.field(QStringLiteral("value"));
    zunaro::InputApp* cost = screen.field(QStringLiteral("cost"));
    ASSERT_NE(value, nullptr);
    ASSERT_NE(cost, nullptr);
    ASSERT_TRUE(value->errorText() && value->errorText()->isVisible());
    const auto topIn = [&](QWidget* widget) { return widget->mapTo(page, QPoint()).y(); };
    // The labels over the two fields, and the fields, side by side at one height.
    QWidget* valueHead = value->parentWidget()->layout()->itemAt(0)->widget();
    QWidget* costHead = cost->parentWidget()->layout()->itemAt(0)->widget();
    auto* valueLabel = qobject_cast<QLabel*>(valueHead);
    auto* costLabel = costHead->findChild<QLabel*>();
    ASSERT_NE(valueLabel, nullptr);
    ASSERT_NE(costLabel, nullptr);
    EXPECT_EQ(valueLabel->text(), QStringLiteral("Valor"));
    EXPECT_EQ(costLabel->text(), QStringLiteral("Custo"));
    const auto textMiddle = [&](QLabel* label) {
      return label->mapTo(page, label->contentsRect().center()).y();
    };
    EXPECT_NEAR(textMiddle(valueLabel), textMiddle(costLabel), 1);
    EXPECT_EQ(topIn(value), topIn(cost));
    picture("value_error", width);
    window.reset();
  }
}

}  // namespace product_form_text_fit_test
