#pragma once

#include <QString>

#include <QCoroTask>

#include "provider/notifier_default.h"

class QWidget;

namespace zunaro {

// Opens a tile's picture enlarged: a dialog (radius 14, closed by a tap
// outside it) holding only the image viewer. It keeps no state of its own.
class ListPhotosProvider : public NotifierDefault {
  Q_OBJECT

 public:
  explicit ListPhotosProvider(Feedback* feedback = nullptr, QObject* parent = nullptr);

  // Completes when the viewer closes; a failure becomes an error toast.
  [[nodiscard]] QCoro::Task<void> showImage(QWidget* context, QString url);
};

}  // namespace zunaro
