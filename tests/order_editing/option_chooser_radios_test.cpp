// The option chooser's one-choice groups, driven as a user would: the kit's
// radio in each row (no native radio left), picked by a click on it or on its
// row, or by Tab and Space with the focus kept across the rows' rebuild; the
// chosen mark in the brand's colour, following a change of the brand; the
// chooser pictured at the widths it gets on 800, 1100 and 1366 px windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

#include "kit/kit2_fixture.h"
#include "provider/order_item_options_select_provider.h"
#include "support/cut_texts.h"
#include "support/fake_feedback.h"
#include "support/pixel_colours.h"
#include "support/test_support.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_radio.h"
#include "widgets/products/order_item_options_select_widget.h"

namespace option_chooser_radios_test {
namespace {

using zunaro::KitRadio;
using zunaro::OptionGroupSelectionTypeEnum;
using zunaro::OrderItemOptionsSelectProvider;
using zunaro::ProductOption;
using zunaro::ProductOptionGroup;

constexpr QRgb kNavy = 0xFF1E487B;
constexpr QRgb kPurple = 0xFF6A1B9A;

ProductOption option(qint64 id, const char* name, double extra = 0) {
  ProductOption made;
  made.id = id;
  made.name = QString::fromUtf8(name);
  made.extraValue = extra;
  return made;
}

ProductOptionGroup group(qint64 id, const char* name, OptionGroupSelectionTypeEnum kind,
                         QList<ProductOption> options) {
  ProductOptionGroup made;
  made.id = id;
  made.name = QString::fromUtf8(name);
  made.selectionType = kind;
  made.isRequired = kind == OptionGroupSelectionTypeEnum::single;
  made.options = std::move(options);
  return made;
}

using testing_support::nearColour;

class OptionChooserRadios : public ::testing::Test {
 protected:
  void SetUp() override {
    kit.signIn(QStringLiteral("Maria Silva"), QStringLiteral("Cantina da Praça"),
               QStringLiteral("FF1E487B"));
    doneness =
        group(11, "Ponto da carne", OptionGroupSelectionTypeEnum::single,
              {option(4, "Mal passada"), option(5, "Ao ponto"), option(6, "Bem passada", 2)});
    sauces = group(12, "Molhos", OptionGroupSelectionTypeEnum::multiple,
                   {option(1, "Barbecue"), option(2, "Mostarda")});
    holder = new OrderItemOptionsSelectProvider(
        {doneness, sauces},
        [this](const QList<zunaro::OrderItemOption>& chosen) {
          result = chosen;
          ++confirms;
        },
        &feedback);
    widget = std::make_unique<zunaro::OrderItemOptionsSelectWidget>(holder);
    widget->resize(700, 760);
    widget->show();
    widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget.get()));
    seen = shownRadios();
  }

  void TearDown() override { widget.reset(); }

  // The row's radio as it is now (the rows are built again after a choice).
  KitRadio* radio(qint64 optionId) const {
    for (QWidget* row :
         widget->findChildren<QWidget*>(QStringLiteral("option_11_%1").arg(optionId))) {
      if (!row->isVisible()) continue;
      return row->findChild<KitRadio*>(QStringLiteral("radio"));
    }
    return nullptr;
  }

  // The option whose radio shows chosen; 0 when none does, -1 when more than one.
  qint64 shownChoice() const {
    qint64 shown = 0;
    for (const ProductOption& each : doneness.options) {
      KitRadio* mark = radio(each.id);
      if (mark == nullptr || !mark->isChecked()) continue;
      if (shown != 0) return -1;
      shown = each.id;
    }
    return shown;
  }

  // The radios on screen now.
  QList<QPointer<KitRadio>> shownRadios() const {
    QList<QPointer<KitRadio>> out;
    for (KitRadio* each : widget->findChildren<KitRadio*>()) {
      if (each->isVisible()) out.append(each);
    }
    return out;
  }

  // Lets the queued rebuild and the showing of the new rows run: the radios
  // seen before are gone from the screen, and the new ones show `chosen`.
  bool rebuiltWith(qint64 chosen) {
    const bool done = testing_support::waitUntil([&] {
      for (const QPointer<KitRadio>& old : seen) {
        if (old && old->isVisible()) return false;
      }
      return holder->isSelected(11, chosen) && shownChoice() == chosen &&
             radio(chosen) != nullptr && radio(chosen)->isVisible();
    });
    seen = shownRadios();
    return done;
  }

  static QWidget* focused() { return QApplication::focusWidget(); }

  static bool isRadioOf(QWidget* widget, qint64 optionId) {
    return widget != nullptr && qobject_cast<KitRadio*>(widget) != nullptr &&
           widget->parentWidget() != nullptr &&
           widget->parentWidget()->objectName() == QStringLiteral("option_11_%1").arg(optionId);
  }

  kit2::KitScope kit;
  testing_support::FakeFeedback feedback;
  ProductOptionGroup doneness;
  ProductOptionGroup sauces;
  OrderItemOptionsSelectProvider* holder{};
  std::unique_ptr<zunaro::OrderItemOptionsSelectWidget> widget;
  QList<zunaro::OrderItemOption> result;
  int confirms{0};
  QList<QPointer<KitRadio>> seen;
};

TEST_F(OptionChooserRadios, EveryOneChoiceRowHasTheKitRadioAndNoNativeOneIsLeft) {
  EXPECT_TRUE(widget->findChildren<QRadioButton*>().isEmpty());
  for (const ProductOption& each : doneness.options) {
    KitRadio* mark = radio(each.id);
    ASSERT_NE(mark, nullptr) << each.id;
    EXPECT_EQ(mark->look(), KitRadio::Look::mark);
    EXPECT_FALSE(mark->isChecked());
    // Named for a screen reader by its row's option.
    EXPECT_EQ(mark->accessibleName(), each.name);
  }
  // The many-choice group keeps its boxes, without radios.
  EXPECT_EQ(widget->findChildren<QCheckBox*>().size(), 2);
  EXPECT_EQ(widget->findChildren<KitRadio*>().size(), 3);
}

TEST_F(OptionChooserRadios, AClickOnTheRadioOrItsRowPicksThatOptionAlone) {
  QTest::mouseClick(radio(5), Qt::LeftButton, {}, radio(5)->rect().center());
  ASSERT_TRUE(rebuiltWith(5));
  EXPECT_FALSE(holder->isSelected(11, 4));
  // A tap on the row's name picks too.
  QLabel* name = nullptr;
  for (QLabel* label : radio(6)->parentWidget()->findChildren<QLabel*>()) {
    if (label->text() == QStringLiteral("Bem passada")) name = label;
  }
  ASSERT_NE(name, nullptr);
  QTest::mouseClick(name, Qt::LeftButton, {}, name->rect().center());
  ASSERT_TRUE(rebuiltWith(6));
  EXPECT_FALSE(holder->isSelected(11, 5));
  // Tapping the chosen one again keeps it.
  QTest::mouseClick(radio(6), Qt::LeftButton, {}, radio(6)->rect().center());
  ASSERT_TRUE(rebuiltWith(6));
  QTest::mouseClick(widget->findChild<QWidget*>(QStringLiteral("optionsConfirm")), Qt::LeftButton);
  ASSERT_EQ(confirms, 1);
  ASSERT_EQ(result.size(), 1);
  EXPECT_EQ(result[0].groupId.value_or(0), 11);
  EXPECT_EQ(result[0].optionId.value_or(0), 6);
  EXPECT_EQ(result[0].amount, 1);
  EXPECT_DOUBLE_EQ(result[0].extraValue, 2.0);
}

// As native radios go: Tab enters the group, Space chooses the radio with the
// focus, Down moves the focus and the choice on; the focus stays through the
// rows' rebuild, and Tab leaves the group for the next group's boxes, then
// the buttons.
TEST_F(OptionChooserRadios, TabEntersTheGroupSpaceAndDownChooseAndTheFocusStays) {
  // Tab from the start until the first radio, past no button.
  for (int presses = 0; presses < 6 && !isRadioOf(focused(), 4); ++presses) {
    QTest::keyClick(focused() ? focused() : widget.get(), Qt::Key_Tab);
    ASSERT_NE(focused(), nullptr);
    ASSERT_NE(focused()->objectName().toStdString(), "optionsCancel");
    ASSERT_NE(focused()->objectName().toStdString(), "optionsConfirm");
  }
  ASSERT_TRUE(isRadioOf(focused(), 4));
  EXPECT_TRUE(radio(4)->showsFocusRing());
  QTest::keyClick(focused(), Qt::Key_Space);
  ASSERT_TRUE(rebuiltWith(4));
  // The rebuilt row's radio has the focus back, its ring showing.
  ASSERT_TRUE(testing_support::waitUntil([&] { return isRadioOf(focused(), 4); }));
  EXPECT_EQ(focused(), radio(4));
  EXPECT_TRUE(radio(4)->showsFocusRing());
  QTest::keyClick(focused(), Qt::Key_Down);
  ASSERT_TRUE(rebuiltWith(5));
  EXPECT_FALSE(holder->isSelected(11, 4));
  ASSERT_TRUE(testing_support::waitUntil([&] { return isRadioOf(focused(), 5); }));
  // Out of the group: the next group's first box, then its second, then the
  // buttons.
  QTest::keyClick(focused(), Qt::Key_Tab);
  ASSERT_NE(focused(), nullptr);
  EXPECT_EQ(focused()->objectName().toStdString(), "check");
  EXPECT_EQ(focused()->parentWidget()->objectName().toStdString(), "option_12_1");
  QTest::keyClick(focused(), Qt::Key_Tab);
  EXPECT_EQ(focused()->parentWidget()->objectName().toStdString(), "option_12_2");
  QTest::keyClick(focused(), Qt::Key_Tab);
  EXPECT_EQ(focused()->objectName().toStdString(), "optionsCancel");
  // The choice made from the keyboard is what the order item gets.
  EXPECT_TRUE(holder->isSelected(11, 5));
  EXPECT_EQ(holder->distinctSelectedInGroup(11), 1);
}

TEST_F(OptionChooserRadios, TheChosenMarkIsInTheBrandColourAndFollowsItsChange) {
  holder->selectSingle(doneness, doneness.options[1]);
  ASSERT_TRUE(rebuiltWith(5));
  const auto centre = [this](qint64 id) {
    return testing_support::paintedAt(radio(id), radio(id)->markRect().center());
  };
  EXPECT_TRUE(nearColour(centre(5), QColor::fromRgba(kNavy))) << centre(5).name().toStdString();
  EXPECT_FALSE(nearColour(centre(4), QColor::fromRgba(kNavy), 60))
      << centre(4).name().toStdString();
  QPointer<KitRadio> before = radio(5);
  kit.signIn(QStringLiteral("Maria Silva"), QStringLiteral("Cantina da Praça"),
             QStringLiteral("FF6A1B9A"));
  // The same radio, not one built again, paints the new colour.
  EXPECT_EQ(radio(5), before.data());
  EXPECT_TRUE(nearColour(centre(5), QColor::fromRgba(kPurple))) << centre(5).name().toStdString();
}

// The chooser in its dialog's card (700 px where the window leaves room) on
// each window width: pictured, and no
// row's text cut while it has room.
TEST_F(OptionChooserRadios, PicturedAtTheThreeWindowWidths) {
  holder->selectSingle(doneness, doneness.options[1]);
  ASSERT_TRUE(rebuiltWith(5));
  for (const int windowWidth : {800, 1100, 1366}) {
    SCOPED_TRACE(windowWidth);
    const int cardWidth = std::min(700, windowWidth - 2 * zunaro::KitDialog::kWindowMargin);
    widget->resize(cardWidth, widget->sizeHint().height());
    QCoreApplication::processEvents();
    const QList<testing_support::CutText> cuts = testing_support::cutTextsWithRoom(widget.get());
    EXPECT_TRUE(cuts.isEmpty()) << testing_support::describe(cuts).toStdString();
    if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
      widget->grab().save(
          QStringLiteral("%1/radios97_option_chooser_%2.png").arg(out).arg(windowWidth));
    }
  }
}

}  // namespace
}  // namespace option_chooser_radios_test
