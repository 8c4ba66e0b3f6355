#pragma once

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/audit_log.h"
#include "provider/audit_logs_tab_provider.h"
#include "widgets/kit/painted_row.h"

class QScrollArea;
class QVBoxLayout;

namespace zunaro {

class ListPages;
class LoadingMore;

// The actor's picture of an entry: `photo_thumb`, else `photo`, and only an
// http or https address; none for anything else (no actor, empty, other
// schemes).
std::optional<QUrl> auditLogAvatarUrl(const AuditLog& entry);

// Answers the picture for an avatar address when it has one at hand (the
// network image cache); none shows the person icon.
using AuditLogAvatarSource = std::function<std::optional<QPixmap>(const QUrl& url)>;

// One entry of a group card, painted as one light row: the rounded square
// with the entry's icon in its action colour on a 12 % tint of it, and
// beside it the title over the details, both wrapped to the row's width,
// which sets its height. Nothing on it acts: it takes no focus.
class AuditLogRow : public PaintedRow {
  Q_OBJECT

 public:
  explicit AuditLogRow(const AuditLog& entry, QWidget* parent = nullptr);

  // The texts as they show; the details one line each, empty for none.
  const QString& titleText() const { return title_; }
  const QString& detailsText() const { return details_; }

  QList<Target> targets() const override { return {}; }
  int heightForWidth(int width) const override;

 protected:
  void paintRow(QPainter& painter, const State& state) override;

 private:
  // Where the title and the details go at one width: measured once per
  // width, as the layout asks for the height again and again.
  struct Placed {
    int width{-1};
    QRect title;
    QRect details;
  };
  const Placed& placed(int width) const;

  std::optional<AuditLogEntityTypeEnum> entity_;
  std::optional<AuditLogActionEnum> action_;
  QString title_;
  QString details_;
  QFont titleFont_;
  QFont detailsFont_;
  mutable Placed placed_;
};

// The round picture of a footer: the actor's photo when the source has it,
// else a grey person icon.
class AuditLogAvatar : public QWidget {
  Q_OBJECT

 public:
  AuditLogAvatar(std::optional<QUrl> url, AuditLogAvatarSource source, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {28, 28}; }
  const std::optional<QUrl>& url() const { return url_; }
  // Whether the picture (not the person icon) was painted last.
  bool showsPicture() const { return showsPicture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QUrl> url_;
  AuditLogAvatarSource source_;
  bool showsPicture_{false};
};

// The audit log tab of the order view: a skeleton on the first load, the
// no-permission, empty and error pages, or one card per group of entries
// with the loading row or the retention note at the end. Pages beyond the
// first load as the list is scrolled to its end.
// Not on RecordListBody: a card is a run of entries that a later page may lengthen, not a record.
class AuditLogsTabWidget : public QWidget {
  Q_OBJECT

 public:
  enum class Shown { skeleton, forbidden, empty, error, list };

  explicit AuditLogsTabWidget(AuditLogsTabProvider* holder, QWidget* parent = nullptr);

  void setAvatarSource(AuditLogAvatarSource source);

  Shown shown() const { return shown_; }
  QScrollArea* list() const { return scroll_; }
  // The group cards now on screen, in order.
  QList<QWidget*> cards() const { return cards_; }
  // The note after the last page (null while not shown).
  QWidget* retentionNote() const;
  LoadingMore* loadingMore() const { return loadingMore_; }

 private:
  void refresh();
  void buildPages();
  void rebuildList();

  QPointer<AuditLogsTabProvider> holder_;
  AuditLogAvatarSource avatars_;
  QVBoxLayout* layout_{};
  Shown shown_{Shown::skeleton};
  ListPages* pages_{};
  QWidget* forbidden_{};
  QScrollArea* scroll_{};
  QWidget* column_{};
  QVBoxLayout* cardsLayout_{};
  QList<QWidget*> cards_;
  LoadingMore* loadingMore_{};
  QWidget* note_{};
  quint64 shownRevision_{~quint64(0)};
};

}  // namespace zunaro
