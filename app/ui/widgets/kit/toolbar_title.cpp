#include "widgets/kit/toolbar_title.h"

#include "widgets/kit/kit_look.h"

#include <QLabel>

namespace zunaro::kit {
namespace {
constexpr const char* kFullTitle = "fullTitle";
}  // namespace

QLabel* toolbarTitle(const QString& text, QWidget* bar) {
  auto* title = new QLabel(text, bar);
  title->setObjectName(QStringLiteral("toolbarTitle"));
  title->setTextFormat(Qt::PlainText);
  title->setProperty(kFullTitle, text);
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
  const int width = qMax(0, bar->width() - 2 * side);
  title->setGeometry(side, 0, width, bar->height());
  // A centred label too narrow for its text loses both ends: shorten it at
  // the end with "…" instead. Before the bar has a width it keeps the whole
  // title.
  const QString full = toolbarTitleText(title);
  title->setText(width > 0 ? title->fontMetrics().elidedText(full, Qt::ElideRight, width) : full);
}

QString toolbarTitleText(const QLabel* title) {
  return title->property(kFullTitle).toString();
}

void setToolbarTitleText(QLabel* title, const QString& text) {
  title->setProperty(kFullTitle, text);
  title->setText(text);
}

}  // namespace zunaro::kit
