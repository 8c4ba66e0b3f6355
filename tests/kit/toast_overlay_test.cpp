// Toasts as the user sees them: a long message fits its card at the width it
// is shown at, a toast raised over a dialog goes away on time, and a toast
// never lies over the buttons of the rows under it.
#include "kit2_fixture.h"
#include "support/test_support.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/toast_overlay.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

using namespace zunaro;

namespace toast_overlay_test {

using testing_support::waitUntil;

QLabel* toastLabel(ToastOverlayBody* toast) {
  return toast ? toast->findChild<QLabel*>(QStringLiteral("toastText")) : nullptr;
}

// The lines the label needs for its text at the width it has.
int linesNeeded(QLabel* label) {
  const QRect room = label->contentsRect();
  const QFontMetrics metrics(label->font());
  const QRect needed =
      metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label->text());
  return (needed.height() + metrics.lineSpacing() / 2) / metrics.lineSpacing();
}

struct FitCase {
  const char* name;
  int windowWidth;
  QString message;
  int lines;  // what the card shows, at most five
};

TEST(ToastOverlay, AMessageOfUpToFiveLinesIsShownWhole) {
  const QString five = QStringLiteral(
      "Pedido 1042 enviado à cozinha\nMesa 7 fechada\nImpressora do balcão sem "
      "papel\nCaixa aberto por Ana\nEstoque de Coca-Cola baixo");
  const QString seven = five + QStringLiteral("\nSexta linha\nSétima linha");
  const QString paragraph = QStringLiteral(
      "Não foi possível salvar o produto porque o servidor recusou a imagem enviada: o "
      "arquivo é grande demais para o cardápio digital. Escolha uma foto menor e tente de novo.");
  const FitCase cases[] = {
      {"five lines, 1366", 1366, five, 5},
      {"five lines, 1100", 1100, five, 5},
      {"five lines, 800", 800, five, 5},
      {"seven lines cut to five, 1100", 1100, seven, 5},
      {"one line", 1100, QStringLiteral("Produto salvo"), 1},
      {"a wrapped paragraph, 800", 800, paragraph, 0},
      {"a wrapped paragraph, 1366", 1366, paragraph, 0},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit2::KitScope kit;
    QWidget& window = kit.window();
    window.resize(c.windowWidth, 700);
    ToastOverlay::showMessage(c.message, ToastOverlayTypeEnum::ok);
    ToastOverlayBody* toast = kit.scope.get<ToastOverlay>().current();
    ASSERT_NE(toast, nullptr);
    QCoreApplication::processEvents();
    QLabel* label = toastLabel(toast);
    ASSERT_NE(label, nullptr);
    const int lineSpacing = QFontMetrics(label->font()).lineSpacing();
    // The kit's toast text is 16 px: lines of about 19 px.
    EXPECT_GE(lineSpacing, 18);
    const int needed = linesNeeded(label);
    if (c.lines > 0) {
      EXPECT_EQ(needed, c.lines);
    }
    // Every line the text needs (five at most) has room in the label.
    EXPECT_GE(label->contentsRect().height(), std::min(needed, 5) * lineSpacing)
        << "label " << label->contentsRect().height() << " px for " << needed << " lines";
    // And the card holds the label and its bar.
    EXPECT_GE(toast->height(), label->height());
    EXPECT_LE(toast->geometry().right(), window.width());
  }
}

TEST(ToastOverlay, AToastRaisedOverADialogGoesAwayOnTime) {
  kit2::KitScope kit;
  QWidget& window = kit.window();
  KitDialogOptions options;
  options.objectName = QStringLiteral("someForm");
  options.minWidth = 300;
  QPointer<KitDialog> dialog = openKitDialog(
      &window, options, [](KitDialog*) { return new QLabel(QStringLiteral("Formulário")); });
  ASSERT_TRUE(waitUntil([&] { return dialog && dialog->isVisible(); }));
  ToastOptions toastOptions;
  toastOptions.duration = std::chrono::milliseconds(300);
  ToastOverlay::showMessage(QStringLiteral("Salvo"), toastOptions);
  QPointer<ToastOverlayBody> toast = kit.scope.get<ToastOverlay>().current();
  ASSERT_TRUE(toast);
  ASSERT_TRUE(waitUntil([&] { return toast && toast->isVisible(); }));
  // The user sees it over the dialog, not under its backdrop.
  EXPECT_EQ(toast->window(), dialog.data());
  ASSERT_TRUE(waitUntil([&] { return !toast || !toast->isVisible(); }, 3000));
  EXPECT_EQ(kit.scope.get<ToastOverlay>().current(), nullptr);
  EXPECT_TRUE(dialog->isVisible());
  dialog->reject();
}

TEST(ToastOverlay, AToastShowingWhenADialogOpensMovesOntoItAndGoesOnTime) {
  kit2::KitScope kit;
  QWidget& window = kit.window();
  window.setStyleSheet(QStringLiteral("background: #D0D0D0;"));
  ToastOptions toastOptions;
  toastOptions.duration = std::chrono::milliseconds(400);
  ToastOverlay::showMessage(QStringLiteral("Pedido enviado"), toastOptions);
  QPointer<ToastOverlayBody> toast = kit.scope.get<ToastOverlay>().current();
  ASSERT_TRUE(toast && toast->isVisible());
  const QRect toastArea(toast->mapTo(&window, QPoint()), toast->size());
  QPointer<KitDialog> dialog =
      openKitDialog(&window, {.objectName = QStringLiteral("someForm"), .minWidth = 200},
                    [](KitDialog*) { return new QLabel(QStringLiteral("Formulário")); });
  ASSERT_TRUE(waitUntil([&] { return dialog && dialog->isVisible(); }));
  // Seen over the dialog's backdrop, not under it.
  ASSERT_TRUE(waitUntil([&] { return toast && toast->window() == dialog.data(); }));
  EXPECT_TRUE(toast->isVisible());
  ASSERT_TRUE(waitUntil([&] { return !toast || !toast->isVisible(); }, 3000));
  // Gone from the picture too: where it was, the dimmed window as elsewhere.
  const QImage shown = dialog->grab().toImage();
  const QPoint where = toastArea.center();
  const QPoint elsewhere(where.x(), toastArea.bottom() + 40);
  EXPECT_EQ(shown.pixelColor(where), shown.pixelColor(elsewhere));
  dialog->reject();
}

// A list screen: rows with their buttons on the right, under a header.
QWidget* listScreen(QWidget* window, int rows, QList<QPushButton*>& buttons) {
  auto* screen = new QWidget(window);
  screen->setGeometry(window->rect());
  auto* column = new QVBoxLayout(screen);
  column->setContentsMargins(16, 80, 16, 16);
  column->setSpacing(8);
  for (int i = 0; i < rows; ++i) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Produto %1").arg(i + 1), screen), 1);
    for (const char* name : {"editar", "excluir"}) {
      auto* button = new QPushButton(QString::fromLatin1(name), screen);
      button->setFixedSize(40, 40);
      row->addWidget(button);
      buttons.append(button);
    }
    column->addLayout(row);
  }
  column->addStretch(1);
  screen->show();
  return screen;
}

struct RowsCase {
  const char* name;
  int windowWidth;
  int windowHeight;
  int rows;
};

TEST(ToastOverlay, AToastLeftByAClosedDialogKeepsOffTheRowButtonsUnderIt) {
  const RowsCase cases[] = {
      {"a few rows, 1366", 1366, 768, 3},
      {"a few rows, 800", 800, 600, 3},
      {"a full list, 1100", 1100, 700, 12},
  };
  for (const RowsCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit2::KitScope kit;
    QWidget& window = kit.window();
    window.resize(c.windowWidth, c.windowHeight);
    QList<QPushButton*> buttons;
    listScreen(&window, c.rows, buttons);
    QPointer<KitDialog> dialog =
        openKitDialog(&window, {.objectName = QStringLiteral("productForm"), .minWidth = 300},
                      [](KitDialog*) { return new QLabel(QStringLiteral("Formulário")); });
    ASSERT_TRUE(waitUntil([&] { return dialog && dialog->isVisible(); }));
    // The form saves: its toast, then the dialog closes onto the list.
    ToastOverlay::showMessage(QStringLiteral("Produto salvo com sucesso"),
                              ToastOverlayTypeEnum::ok);
    dialog->accept();
    ASSERT_TRUE(waitUntil([&] {
      ToastOverlayBody* toast = kit.scope.get<ToastOverlay>().current();
      return toast && toast->isVisible() && toast->window() == &window;
    }));
    ToastOverlayBody* toast = kit.scope.get<ToastOverlay>().current();
    const QRect toastArea(toast->mapTo(&window, QPoint()), toast->size());
    for (QPushButton* button : buttons) {
      const QRect area(button->mapTo(&window, QPoint()), button->size());
      EXPECT_FALSE(toastArea.intersects(area))
          << "toast " << toastArea.x() << "," << toastArea.y() << " " << toastArea.width() << "x"
          << toastArea.height() << " covers a button at " << area.x() << "," << area.y();
    }
    EXPECT_TRUE(window.rect().contains(toastArea));
  }
}

}  // namespace toast_overlay_test
