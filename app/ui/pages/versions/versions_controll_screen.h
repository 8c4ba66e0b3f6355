#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "models/version.h"
#include "provider/versions_controll_screen_provider.h"
#include "widgets/kit/record_list_screen.h"

class QLabel;

namespace zunaro {

class AppScope;
class ButtonApp;
class KitIconButton;
class TopCard;

// One published version: title and description, the chips (number,
// platform with its icon, mandatory or optional), "copiar", "alterar" and
// "excluir" on the right, and the id and creation time at the foot.
class VersionCardList : public QFrame {
  Q_OBJECT

 public:
  explicit VersionCardList(const Version& version, QWidget* parent = nullptr);

  const Version& version() const { return version_; }
  // The platform's icon name; empty for a platform without one.
  static QString systemIcon(const QString& operatingSystem);
  QLabel* systemChip() const { return system_; }
  QLabel* mandatoryChip() const { return mandatory_; }
  // Whether the platform chip shows an icon.
  bool hasSystemIcon() const { return hasIcon_; }
  ButtonApp* copyButton() const { return copy_; }
  ButtonApp* editButton() const { return edit_; }
  ButtonApp* deleteButton() const { return delete_; }

 Q_SIGNALS:
  void copyRequested();
  void editRequested();
  void deleteRequested();

 private:
  Version version_;
  QLabel* system_{};
  QLabel* mandatory_{};
  bool hasIcon_{false};
  ButtonApp* copy_{};
  ButtonApp* edit_{};
  ButtonApp* delete_{};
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
