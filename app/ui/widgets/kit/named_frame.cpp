/*
 * Styles a new frame through a rule that selects it by name, so a later rename loses the look.
 */
#include "widgets/kit/named_frame.h"

#include <QFrame>

namespace zunaro::kit {

QFrame* namedFrame(const QString& name, const QString& look, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(name, look));
  return frame;
}

}  // namespace zunaro::kit
