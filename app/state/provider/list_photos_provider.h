#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>

#include "provider/notifier_default.h"

namespace zunaro {

// Opens a tile's picture enlarged in the viewer its screen gives (the kit's:
// a dialog, radius 14, closed by a tap outside it, holding only the image
// viewer). It keeps no state of its own.
class ListPhotosProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // Shows the picture at the address; completes when the viewer closes.
  using ImageViewer = std::function<QCoro::Task<void>(QString url)>;

  explicit ListPhotosProvider(ImageViewer viewer, Feedback* feedback = nullptr,
                              QObject* parent = nullptr);

  // Completes when the viewer closes; a failure becomes an error toast.
  [[nodiscard]] QCoro::Task<void> showImage(QString url);

 private:
  ImageViewer viewer_;
};

}  // namespace zunaro
