// Forms that tell the user what is wrong, walked in the assembled
// application as the owner in the default window: the product form shows
// every refused field at once and brings the first into view, the category
// form's icon hint and emoji pick, and "Meus dados" asking before a chosen
// photo is lost. Each checks what the stand-in received.
#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>

#include "pages/products/product_register_page.h"
#include "pages/users/profile_page_user_data_widget.h"
#include "pages/users/user_form_screen.h"
#include "provider/product_register_page_provider.h"
#include "provider/profile_page_user_data_widget_provider.h"
#include "row_actions.h"
#include "widgets/categories/category_register_widget.h"
#include "widgets/emoji/emoji_widget.h"
#include "widgets/kit/crop_image_dialog.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/my_tab_controller.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/searchable_dropdown.h"
#include "widgets/kit/searchable_dropdown_dialog.h"
#include "widgets/products/product_type_selector_widget.h"
#include "widgets/products/product_variations_list_widget.h"
#include "widgets/users/user_photo_button.h"

namespace form_errors_walk_test {

using testing_support::waitUntil;
using walk_test::clickAt;
using walk_test::WalkApp;

using walk_test::click;

// A click at the middle of `widget` as the pointer gives it: to the widget
// drawn there, whose parents get what it ignores.
void clickMiddle(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  const QPoint middle = widget->rect().center();
  QWidget* under = widget->childAt(middle);
  QWidget* target = under != nullptr ? under : widget;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(widget, middle));
}

// Types `text` key by key into the field's editor.
void typeInto(zunaro::InputApp* field, const QString& text) {
  ASSERT_NE(field, nullptr);
  QLineEdit* line = field->lineEdit();
  ASSERT_NE(line, nullptr);
  line->setFocus();
  QTest::keyClicks(line, text);
}

void clearField(zunaro::InputApp* field) {
  ASSERT_NE(field, nullptr);
  QLineEdit* line = field->lineEdit();
  line->setFocus();
  line->selectAll();
  QTest::keyClick(line, Qt::Key_Backspace);
}

QString errorUnder(zunaro::InputApp* field) {
  return field && field->errorText() && field->errorText()->isVisible() ? field->errorText()->text()
                                                                        : QString();
}

// Whether `widget` is wholly inside the visible part of `area`.
bool wholeInView(QScrollArea* area, QWidget* widget) {
  if (!area || !widget || !widget->isVisible()) return false;
  const QRect at(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
  return area->viewport()->rect().contains(at);
}

QString formPart(const standin::StandinRequest& request, const QByteArray& name) {
  for (const standin::StandinFormPart& part : request.formParts()) {
    if (part.name == name) return QString::fromUtf8(part.value);
  }
  return QStringLiteral("<absent>");
}

template <class T>
T* shownIn(const QString& dialogName) {
  for (QDialog* dialog : WalkApp::openDialogs()) {
    if (dialog->objectName() != dialogName) continue;
    if (auto* found = dialog->findChild<T*>()) return found;
  }
  return nullptr;
}

class FormErrorsWalk : public walk_test::OwnerWalk {
 protected:
  void openRoute(const char* route) {
    app().navigation().navigateTo(QString::fromLatin1(route), {});
    app().settle();
    ASSERT_EQ(app().navigation().currentRouteName(), QString::fromLatin1(route));
  }

  // The list's floating add button, pressed.
  void pressAdd() {
    auto* body = app().screen()->findChild<zunaro::RecordListBody*>();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(waitUntil([&] { return body->addButton() && body->addButton()->isVisible(); }));
    click(body->addButton());
  }

  zunaro::ProductRegisterPage* newProductForm() {
    openRoute("/products/list");
    pressAdd();
    zunaro::ProductRegisterPage* page = nullptr;
    waitUntil([&] {
      page = shownIn<zunaro::ProductRegisterPage>(QStringLiteral("productRegister"));
      return page != nullptr && page->isVisible();
    });
    return page;
  }
};

// An empty new product: one press of "salvar" shows the name's and the
// value's errors together; with the name typed, the value's error is
// brought into view; from the delivery tab, the product tab comes back with
// the name's error. Nothing is sent until both are filled.
TEST_F(FormErrorsWalk, TheProductFormShowsEveryRefusedFieldAndTheFirstInView) {
  zunaro::ProductRegisterPage* page = newProductForm();
  ASSERT_NE(page, nullptr);
  zunaro::InputApp* name = page->field(QStringLiteral("name"));
  zunaro::InputApp* value = page->field(QStringLiteral("value"));
  QScrollArea* tab = page->productTab();
  QAbstractButton* save = page->alertButtons()->confirmButton();
  const int created = app().server.requestCount(QStringLiteral("products/"));

  // The demo company controls stock: a new product needs one.
  zunaro::InputApp* stock = page->field(QStringLiteral("stock"));
  click(save);
  EXPECT_EQ(errorUnder(name), walk_test::tr("informe_um_nome_valido"));
  EXPECT_EQ(errorUnder(value), walk_test::tr("informe_um_valor_valido"));
  EXPECT_EQ(errorUnder(stock), walk_test::tr("informe_estoque"));
  EXPECT_TRUE(wholeInView(tab, name));

  typeInto(name, QStringLiteral("Suco de Uva"));
  tab->verticalScrollBar()->setValue(0);
  ASSERT_FALSE(wholeInView(tab, value)) << "the value field is already in view";
  click(save);
  EXPECT_EQ(errorUnder(name), QString());
  EXPECT_EQ(errorUnder(value), walk_test::tr("informe_um_valor_valido"));
  EXPECT_TRUE(waitUntil([&] { return wholeInView(tab, value); }, 2000));
  EXPECT_EQ(page->window()->focusWidget(), value->lineEdit());

  clearField(name);
  click(page->tab(QStringLiteral("delivery")));
  ASSERT_EQ(page->provider().selectedTab(), QStringLiteral("delivery"));
  click(save);
  EXPECT_EQ(page->provider().selectedTab(), QStringLiteral("product"));
  EXPECT_TRUE(waitUntil([&] { return wholeInView(tab, name); }, 2000));
  EXPECT_EQ(errorUnder(name), walk_test::tr("informe_um_nome_valido"));
  EXPECT_EQ(app().server.requestCount(QStringLiteral("products/")), created);

  typeInto(name, QStringLiteral("Suco de Uva"));
  typeInto(value, QStringLiteral("1250"));
  typeInto(stock, QStringLiteral("8"));
  click(save);
  ASSERT_TRUE(waitUntil(
      [&] { return app().server.requestCount(QStringLiteral("products/")) == created + 1; }));
  const standin::StandinRequest sent = app().server.requests(QStringLiteral("products/")).last();
  EXPECT_EQ(formPart(sent, "name"), QStringLiteral("Suco de Uva"));
  EXPECT_EQ(formPart(sent, "value"), QStringLiteral("12.50"));
  EXPECT_EQ(formPart(sent, "stock"), QStringLiteral("8"));
}

// Pixels drawn darker than the field's white.
int drawnPixels(const QImage& picture) {
  int count = 0;
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) {
      if (qGray(argb.pixel(x, y)) < 245) ++count;
    }
  }
  return count;
}

// Pixels of a clear colour (not grey): a colour emoji drawn as it is.
int colouredPixels(const QImage& picture) {
  int count = 0;
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb pixel = argb.pixel(x, y);
      const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
      const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
      if (qAlpha(pixel) > 0 && high - low > 48) ++count;
    }
  }
  return count;
}

// A new category: the empty icon field's hint shows in grey, not as an icon
// already chosen; a picked emoji closes the panel and the icon's error, and
// Enter then saves with that emoji.
TEST_F(FormErrorsWalk, TheCategoryIconHintLooksEmptyAndAPickedEmojiSavesOnEnter) {
  openRoute("/category/list");
  pressAdd();
  zunaro::CategoryRegisterWidget* form = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    form = shownIn<zunaro::CategoryRegisterWidget>(QStringLiteral("categoryRegister"));
    return form != nullptr && form->isVisible();
  }));
  zunaro::InputApp* icon = form->iconField();
  ASSERT_TRUE(icon->lineEdit()->text().isEmpty());
  const QImage empty = icon->lineEdit()->grab().toImage();
  EXPECT_GT(drawnPixels(empty), 20) << "no hint";
  EXPECT_EQ(colouredPixels(empty), 0);

  typeInto(form->nameField(), QStringLiteral("Massas"));
  click(form->saveButton());
  EXPECT_EQ(errorUnder(icon), walk_test::tr("informe_um_icone_valido"));
  const int created = app().server.requestCount(QStringLiteral("categories/"));

  click(form->emojiButton());
  zunaro::EmojiWidget* panel = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    panel = shownIn<zunaro::EmojiWidget>(QStringLiteral("emojiSheet"));
    return panel != nullptr && panel->isVisible();
  }));
  click(panel->categoryButtons().value(1));
  zunaro::EmojiGrid* grid = panel->grid();
  ASSERT_TRUE(waitUntil([&] { return !grid->emojis().isEmpty() && grid->isVisible(); }));
  const QString emoji = grid->emojis().first();
  clickAt(grid, grid->cellRect(0).center());
  EXPECT_TRUE(
      waitUntil([&] { return !shownIn<zunaro::EmojiWidget>(QStringLiteral("emojiSheet")); }));
  EXPECT_EQ(icon->lineEdit()->text(), emoji);
  EXPECT_EQ(errorUnder(icon), QString());

  // The keyboard is back in the form.
  QWidget* focused = nullptr;
  EXPECT_TRUE(waitUntil([&] {
    focused = QApplication::focusWidget();
    return focused != nullptr && form->isAncestorOf(focused);
  })) << (focused ? focused->metaObject()->className() : "nothing focused");
  ASSERT_NE(focused, nullptr);
  QTest::keyClick(focused, Qt::Key_Return);
  ASSERT_TRUE(waitUntil(
      [&] { return app().server.requestCount(QStringLiteral("categories/")) == created + 1; }));
  const standin::StandinRequest sent = app().server.requests(QStringLiteral("categories/")).last();
  EXPECT_EQ(sent.field(QStringLiteral("name")).toString(), QStringLiteral("Massas"));
  EXPECT_EQ(sent.field(QStringLiteral("icon")).toString(), emoji);
}

// "Meus dados" with a newly cropped photo: the back arrow asks before the
// photo is lost; "cancelar" stays with it, and once saved the arrow leaves
// without asking.
TEST_F(FormErrorsWalk, LeavingMeusDadosWithAChosenPhotoAsksFirst) {
  QImage picture(160, 120, QImage::Format_RGB32);
  picture.fill(QColor(40, 140, 90));
  const QString path = app().exportDir.filePath(QStringLiteral("perfil.png"));
  ASSERT_TRUE(picture.save(path, "PNG"));
  openRoute("/user/profile");
  auto* screen = qobject_cast<zunaro::UserFormScreen*>(
      app().navigation().currentPage() ? app().navigation().currentPage()->screen() : nullptr);
  ASSERT_NE(screen, nullptr);
  zunaro::ProfilePageUserDataWidget* form = screen->form();
  ASSERT_TRUE(waitUntil([&] { return form->currentPage() == form->form(); }, 8000));

  app().saves->openAnswer = path;
  click(form->photoButton());
  zunaro::CropImageDialog* crop = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (QDialog* dialog : WalkApp::openDialogs()) {
      if (auto* typed = qobject_cast<zunaro::CropImageDialog*>(dialog)) crop = typed;
    }
    return crop != nullptr;
  }));
  click(crop->buttons()->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return form->provider().photo().has_value(); }));
  app().saves->openAnswer.reset();
  app().settle();

  const QList<QDialog*> before = WalkApp::openDialogs();
  click(walk_test::namedWidget(app(), QStringLiteral("toolbarBack")));
  zunaro::AlertButtons* question = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (question = walk_test::questionPair(before)) != nullptr; }));
  EXPECT_TRUE(WalkApp::dialogText(qobject_cast<QDialog*>(question->window()))
                  .contains(walk_test::tr("sair_sem_salvar_alteracoes")));
  click(question->cancelButton());
  app().settle();
  EXPECT_EQ(app().navigation().currentRouteName(), QStringLiteral("/user/profile"));
  EXPECT_TRUE(form->provider().photo().has_value());

  const int saved = app().server.requestCount(QStringLiteral("users/update"));
  click(form->saveButton());
  ASSERT_TRUE(waitUntil(
      [&] { return app().server.requestCount(QStringLiteral("users/update")) == saved + 1; }));
  ASSERT_TRUE(waitUntil([&] { return !form->provider().isSaving(); }));
  const standin::StandinRequest sent = app().server.requests(QStringLiteral("users/update")).last();
  bool photoSent = false;
  for (const standin::StandinFormPart& part : sent.formParts()) {
    if (part.name == "photo") photoSent = part.value.startsWith("\xFF\xD8");
  }
  EXPECT_TRUE(photoSent);

  const QList<QDialog*> afterSave = WalkApp::openDialogs();
  click(walk_test::namedWidget(app(), QStringLiteral("toolbarBack")));
  EXPECT_TRUE(waitUntil(
      [&] { return app().navigation().currentRouteName() != QStringLiteral("/user/profile"); }));
  EXPECT_EQ(walk_test::questionPair(afterSave), nullptr);
}

// A new half-and-half product saved by clicks stays open on its variations
// tab: its empty page is whole in the default window and at 800 x 600 (its
// button in view, no scroll bar). Its texts and the floating add button are
// the list's own.
TEST_F(FormErrorsWalk, ASavedHalfAndHalfProductShowsItsEmptyVariationsPageWhole) {
  app().window.setMinimumSize(0, 0);
  for (const QSize size : {QSize(1100, 700), QSize(800, 600)}) {
    SCOPED_TRACE(size.width());
    app().window.resize(size);
    app().backToBoard();
    zunaro::ProductRegisterPage* page = newProductForm();
    ASSERT_NE(page, nullptr);
    typeInto(page->field(QStringLiteral("name")), QStringLiteral("Pizza Nova"));
    click(page->typeSelector()->card(zunaro::ProductTypeEnum::halfAndHalf));
    using Valuation = zunaro::SearchableDropdown<zunaro::HalfAndHalfValuation>;
    auto* valuation =
        static_cast<Valuation*>(page->findChild<QWidget*>(QStringLiteral("valuationDropdown")));
    ASSERT_NE(valuation, nullptr);
    clickMiddle(valuation->field());
    zunaro::SearchableDropdownDialog* picker = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (picker = valuation->dialog()) && picker->isVisible(); }));
    // The items in the form's order: sum, greatest, product price …
    QListWidget* items = picker->list();
    clickAt(items->viewport(), items->visualItemRect(items->item(1)).center());
    ASSERT_TRUE(waitUntil([&] { return page->provider().valuation().has_value(); }));
    typeInto(page->field(QStringLiteral("stock")), QStringLiteral("5"));
    for (const char* field : {"variationLimit", "variationMin"}) {
      clearField(page->field(QString::fromLatin1(field)));
      typeInto(page->field(QString::fromLatin1(field)), QStringLiteral("2"));
    }
    click(page->alertButtons()->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return page->provider().hasId(); }));
    const standin::StandinRequest sent = app().server.requests(QStringLiteral("products/")).last();
    EXPECT_EQ(formPart(sent, "half_and_half_product"), QStringLiteral("1"));
    click(page->tab(QStringLiteral("variations")));
    zunaro::ProductVariationsListWidget* list = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      list = page->variationsList();
      return list && list->state() == QStringLiteral("empty");
    }));
    app().settle();

    auto* empty = list->findChild<zunaro::EmptyPage*>(QStringLiteral("emptyVariations"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->messageLabel()->text(), walk_test::tr("nenhum_adicional_toque_adicionar"));
    QWidget* button = empty->button();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect());
    for (QScrollBar* bar : list->findChildren<QScrollBar*>()) {
      EXPECT_FALSE(bar->isVisible()) << bar->parentWidget()->objectName().toStdString();
    }
    // The button adds a variation as the floating one does.
    click(button);
    QDialog* sheet = nullptr;
    EXPECT_TRUE(waitUntil([&] {
      for (QDialog* dialog : WalkApp::openDialogs()) {
        if (dialog->objectName() == QStringLiteral("flavorSheet")) sheet = dialog;
      }
      return sheet != nullptr;
    }));
    app().closeDialogs();
  }
  app().window.resize(1100, 700);
}

}  // namespace form_errors_walk_test
