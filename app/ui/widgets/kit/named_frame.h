#pragma once

#include <QString>

class QFrame;
class QWidget;

namespace zunaro::kit {

// A frame named `name` dressed by a style-sheet rule of its own, `look`
// ("background: …; border: …; border-radius: …"): the rule names the frame,
// so it reaches none of the widgets inside it.
QFrame* namedFrame(const QString& name, const QString& look, QWidget* parent = nullptr);

}  // namespace zunaro::kit
