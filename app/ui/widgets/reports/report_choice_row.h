#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QButtonGroup;

#include "widgets/kit/kit_radio.h"

namespace zunaro {

// A row of the kit's chip radios that wraps onto more lines when narrow.
// Choosing one (a click, or the keyboard: Tab reaches the row at its chosen
// chip, the arrows move the choice in reading order, also across a wrap,
// Space chooses) calls `onChosen` with its index; the owner sets the chosen
// index back (setChosen) as its holder changes.
class ReportChoiceRow : public QWidget {
  Q_OBJECT

 public:
  ReportChoiceRow(const QStringList& labels, std::function<void(int index)> onChosen,
                  QWidget* parent = nullptr);

  // -1 leaves none chosen.
  void setChosen(int index);
  int chosen() const;
  const QList<KitRadio*>& options() const { return options_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Places the options for `width`; answers the height used.
  int arrange(int width, bool apply) const;
  int lineHeight() const;
  // One Tab stop for the row: the chosen chip, or the first when none is.
  void fixTabStop();

  QList<KitRadio*> options_;
  QButtonGroup* group_{};
  std::function<void(int)> onChosen_;
};

}  // namespace zunaro
