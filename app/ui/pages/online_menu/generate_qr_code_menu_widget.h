#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include "provider/generate_qr_code_menu_widget_provider.h"

namespace zunaro {

class UrlLauncherPlugin;

// The printable online-menu card: a top bar ("Cardápio digital", view,
// save, close) over a poster with the company's name, the menu title or the
// table's name, the QR code of the link and an instruction to scan it.
class GenerateQrCodeMenuWidget : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    QString link;
    std::optional<QString> tableName;
    QString companyName;
    QString slug;     // the saved file's name stem
    QString logoUrl;  // the company's logo thumbnail; empty: the no-photo tile
    QColor primary{QColor::fromRgba(0xFF1E487B)};
    UrlLauncherPlugin* launcher{};  // opens the link ("visualizar")
  };

  GenerateQrCodeMenuWidget(Options options, GenerateQrCodeMenuWidgetProvider* provider,
                           QWidget* parent = nullptr);

  const Options& options() const { return options_; }
  // The saved picture's name before fileStem: the slug, followed by the
  // table's name on a table's poster.
  static QString savedName(const Options& options);
  // The poster as the holder captures it.
  GenerateQrCodeMenuWidgetProvider::Capture posterCapture() const { return captureOf(poster_); }
  // The capture of any widget: ready once it and its window are shown with
  // a size; its picture rendered alone at its window's pixel ratio.
  static GenerateQrCodeMenuWidgetProvider::Capture captureOf(QWidget* widget);

 Q_SIGNALS:
  void closeRequested();

 private:
  Options options_;
  QPointer<GenerateQrCodeMenuWidgetProvider> provider_;
  QWidget* poster_{};
};

}  // namespace zunaro
