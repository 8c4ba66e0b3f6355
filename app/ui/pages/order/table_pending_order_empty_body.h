#pragma once

#include <QWidget>

namespace zunaro {

// What the online orders tab shows when nothing is pending: a badge, a
// title, a short text and three rows on how online orders come in.
class TablePendingOrderEmptyBody : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 550;

  explicit TablePendingOrderEmptyBody(QWidget* parent = nullptr);
};

}  // namespace zunaro
