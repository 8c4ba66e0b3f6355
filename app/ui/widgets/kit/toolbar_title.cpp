#include "widgets/kit/toolbar_title.h"

#include "widgets/kit/kit_look.h"

#include <QLabel>

namespace zunaro::kit {

QLabel* toolbarTitle(const QString& text, QWidget* bar) {
  auto* title = new QLabel(text, bar);
  title->setObjectName(QStringLiteral("toolbarTitle"));
  title->setAlignment(Qt::AlignCenter);
  title->setFont(font(16, 500));
  title->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette pal = title->palette();
  pal.setColor(QPalette::WindowText, kSurface);
  title->setPalette(pal);
  return title;
}

void placeToolbarTitle(QLabel* title, int leftWidth, int rightWidth) {
  const QWidget* bar = title->parentWidget();
  const int side = qMax(leftWidth, rightWidth) + 8;
  title->setGeometry(side, 0, qMax(0, bar->width() - 2 * side), bar->height());
}

}  // namespace zunaro::kit
