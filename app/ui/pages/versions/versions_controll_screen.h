#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "models/version.h"
#include "provider/versions_controll_screen_provider.h"
#include "widgets/kit/painted_row.h"
#include "widgets/kit/record_list_screen.h"

namespace zunaro {

class AppScope;
class KitIconButton;
class TopCard;

// One published version, painted on a raised card: title and description
// wrapped to the card's width, the chips (number, platform with its icon,
// mandatory or optional), "copiar", "alterar" and "excluir" on the right,
// and the id and creation time at the foot. The three buttons are the
// row's targets; the card's height follows its texts. A page of rows is only
// data and paint: no child widgets.
class VersionCardList : public PaintedRow {
  Q_OBJECT

 public:
  enum TargetIndex { copyTarget = 0, editTarget = 1, deleteTarget = 2 };

  // A chip as painted: its text after a white icon when named, on a rounded
  // fill.
  struct Chip {
    QString text;
    QColor fill;
    // The kit's icon name; empty for none.
    QString icon;
    QRect rect;
    // Where the icon is drawn; empty without one.
    QRect iconRect;
  };

  explicit VersionCardList(const Version& version, QWidget* parent = nullptr);
  ~VersionCardList() override;

  const Version& version() const { return version_; }
  // The platform's icon name; empty for a platform without one.
  static QString systemIcon(const QString& operatingSystem);
  // The number, the platform and mandatory or optional, in that order.
  QList<Chip> chips() const;
  Chip systemChip() const;
  Chip mandatoryChip() const;
  // Whether the platform chip shows an icon.
  bool hasSystemIcon() const { return !systemIcon(version_.operatingSystem).isEmpty(); }
  // The card's face, inside its shadow.
  QRect faceRect() const;
  // Where the button of `target` is drawn.
  QRect buttonRect(int target) const;

  // "copiar", "alterar" and "excluir", top to bottom.
  QList<Target> targets() const override;
  int heightForWidth(int width) const override;

 Q_SIGNALS:
  void copyRequested();
  void editRequested();
  void deleteRequested();

 protected:
  void paintRow(QPainter& painter, const State& state) override;
  double focusRadius(int target) const override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  struct Placed;
  // The card laid out at `width`, kept until the width changes.
  const Placed& placed(int width) const;

  Version version_;
  mutable std::unique_ptr<Placed> placed_;
};

// The staff's route "/versions": the published versions with their form,
// copy and delete, the running app's changelog and a note on how the server
// picks the latest version.
class VersionsControllScreen
    : public RecordListScreen<VersionsControllScreenProvider, VersionCardList> {
  Q_OBJECT

 public:
  explicit VersionsControllScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over; `openChangelog` is the top bar's
  // action.
  VersionsControllScreen(VersionsControllScreenProvider* provider, ToolbarDeps toolbar,
                         std::function<void()> openChangelog, QWidget* parent = nullptr);

  TopCard* topCard() const { return top_; }
  KitIconButton* changelogButton() const { return changelog_; }

 private:
  void build(ToolbarDeps toolbar, std::function<void()> openChangelog);
  QWidget* makeCard(int index);

  TopCard* top_{};
  KitIconButton* changelog_{};
};

// The versions screen's collaborators from the scope; the form opens over
// `context`.
VersionsDeps versionsDepsFrom(AppScope& scope, std::shared_ptr<QPointer<QWidget>> context);

}  // namespace zunaro
