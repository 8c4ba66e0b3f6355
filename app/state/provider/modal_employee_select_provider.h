#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/user.h"
#include "provider/paged_list_holder.h"

namespace zunaro {

class Api;
class Feedback;

// The employee picker's state: the company's users page by page and the
// chosen ids. "selectItem" hands over the tapped employee at once;
// "selectMultiItem" adds check boxes, a count and select-all; any other mode
// chooses by taps without those extras. Users are told apart by id alone:
// preselected ids count as chosen even before (or without) a loaded row.
class ModalEmployeeSelectProvider : public PagedListHolder<User> {
  Q_OBJECT

 public:
  using OnConfirm = std::function<void(const QList<User>&)>;

  // Starts loading page 1 at once.
  ModalEmployeeSelectProvider(Api* api, Feedback* feedback, OnConfirm onConfirm, QString mode,
                              QList<User> preselected, QObject* parent = nullptr);

  const QString& mode() const { return mode_; }
  bool isSingle() const { return mode_ == QLatin1String("selectItem"); }
  bool isMultiple() const { return mode_ == QLatin1String("selectMultiItem"); }
  const QList<User>& users() const { return users_; }
  const QList<User>& preselected() const { return preselected_; }

  bool isSelected(const User& user) const { return selection_.contains(user.id); }
  // A chosen employee is unmarked (in both modes); otherwise single choice
  // hands the employee over, and the other modes mark it.
  void toggleSelection(const User& user);
  void selectAll();
  void clearSelection();
  // The select-all button: clears when every loaded user is counted,
  // otherwise selects them all.
  void toggleAll();
  bool allSelected() const { return selectedCount() == users_.size(); }
  // Preselected ids without a loaded user count too.
  int selectedCount() const { return int(selection_.size()); }
  // The loaded users whose id is chosen, in list order.
  QList<User> getSelectedUsers() const;
  // Hands `forceSelect`, else the chosen loaded users, to the opener, then
  // asks the view to close (confirmed()). Once per picker.
  void confirm(std::optional<QList<User>> forceSelect = std::nullopt);

  // The picker closed: a page on its way is dropped, nothing more is handed
  // over.
  void dispose() override;

 Q_SIGNALS:
  // The opener got its list: the dialog closes.
  void confirmed();

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<User>>> fetchPage(int page);
  void failedPage(const ApiError* failure, bool firstPage);

  Api* api_{};
  OnConfirm onConfirm_;
  QString mode_;
  QList<User> preselected_;
  QList<User> users_;
  QSet<qint64> selection_;
  bool done_{false};
};

}  // namespace zunaro
