#include "widgets/kit/app_fonts.h"
#include "utils/logging/log_categories.h"

#include <QApplication>
#include <QDebug>
#include <QFont>
#include <QFontDatabase>
#include <QResource>

namespace zunaro {
namespace {

bool addShippedFiles() {
  static const char* const kFiles[] = {
      "Poppins-Regular.ttf", "Poppins-Medium.ttf",    "Poppins-SemiBold.ttf",
      "Poppins-Bold.ttf",    "Poppins-ExtraBold.ttf", "Poppins-Black.ttf",
  };
  bool all = true;
  for (const char* file : kFiles) {
    const QString path = QStringLiteral(":/assets/fonts/poppins/") + QLatin1String(file);
    // The files are stored uncompressed in the library's resources: the font
    // database reads them where they lie, without a copy or unpacking.
    const QResource resource(path);
    const bool inPlace =
        resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression;
    const int id = inPlace ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                                 reinterpret_cast<const char*>(resource.data()),
                                 static_cast<qsizetype>(resource.size())))
                           : QFontDatabase::addApplicationFont(path);
    if (id < 0) {
      qCWarning(lcUi).noquote() << "Fonte nao carregada:" << path;
      all = false;
    }
  }
  return all;
}

}  // namespace

bool AppFonts::install() {
  // The font database is the process's; adding the same files again would
  // only duplicate its entries.
  static const bool added = addShippedFiles();
  QFont font = QApplication::font();
  if (font.families().value(0) != family()) {
    // The system's family stays behind it for anything Poppins cannot draw.
    font.setFamilies({family(), font.family()});
    QApplication::setFont(font);
  }
  return added;
}

}  // namespace zunaro
