#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/faq.h"
#include "provider/record_list_provider.h"
#include "service/api/api_reply.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;

// What the FAQ form hands back: the stored entry, or none when the server
// stored it without answering it (the list then reloads).
using FaqOnSave = std::function<void(const std::optional<Faq>& saved)>;

struct FaqListDeps {
  Api* api{};
  Feedback* feedback{};
  // Whether the signed-in user is the maker's staff (add and edit).
  std::function<bool()> isStaff{};
  // Shows the form for `faq` (none: a new one); the form calls `onSave`,
  // the opener closes it after.
  std::function<void(const std::optional<Faq>& faq, FaqOnSave onSave)> openForm{};
  // Shows the answer dialog.
  std::function<void(const Faq& faq)> showFaq{};
};

// The FAQ screen's state: the entries matching the last search, page by
// page, and what the staff's form saved.
class FaqListScreenProvider : public RecordListProvider<Faq> {
  Q_DISABLE_COPY(FaqListScreenProvider)

 public:
  static constexpr int kPageSize = 45;

  explicit FaqListScreenProvider(FaqListDeps deps, bool startAtOnce = true,
                                 QObject* parent = nullptr);
  ~FaqListScreenProvider() override;

  QList<Faq> items() const { return rows(); }
  const QString& keyword() const { return keyword_; }
  bool isStaff() const { return deps_.isStaff && deps_.isStaff(); }

  // The list body of `page`: `keyword` null when empty.
  Json listBody(int page) const;

  [[nodiscard]] QCoro::Task<bool> loadItems();
  // The error view's button: the same page again.
  void retry();
  void reload() override { retry(); }
  // A search (or a cleared box): the text becomes the keyword, page 1.
  void search(const QString& text);

  // The form for a new entry (none) or for `faq`; staff only.
  void addFaq(const std::optional<Faq>& faq = std::nullopt);
  void showFaq(const Faq& faq);
  // A new entry at the end, an edited one in place (by id); none: page 1
  // again.
  void onSaved(const std::optional<Faq>& saved, std::optional<qint64> editedId);

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Faq>>> fetchPage(int page);
  void plainToast(const QString& text);

  FaqListDeps deps_;
  QString keyword_;
};

}  // namespace zunaro
