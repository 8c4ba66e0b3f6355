/*
 * Empties the application's data folder after checking that the path really is that folder. `wipe`
 * relies on `isOwn` before it touches the disk, then deletes entry by entry and keeps the folder
 * itself.
 */
#include "utils/app_data_folder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "utils/logging/error_logger.h"
#include "utils/logging/log_categories.h"

namespace zunaro {
namespace app_data_folder {

bool isOwn(const QString& folder) {
  if (folder.trimmed().isEmpty()) return false;
  const QFileInfo info(folder);
  if (info.isSymLink()) return false;
  // Resolves ".." and trailing slashes first, so the comparisons below see the real segments.
  const QString clean = QDir::cleanPath(info.absoluteFilePath());
  if (clean == QDir::rootPath() || clean == QDir::cleanPath(QDir::homePath())) return false;
  const QStringList parts = clean.split(u'/', Qt::SkipEmptyParts);
  // "/Zunaro/zunaro_desktop" has only two segments and is refused. The check also keeps the index
  // below in range.
  if (parts.size() < 3) return false;
  return parts.at(parts.size() - 2) == QLatin1String("Zunaro") &&
         parts.last() == QLatin1String("zunaro_desktop");
}

bool wipe(const QString& folder, ErrorLogger& logger) {
  if (!isOwn(folder)) {
    logger.log(QStringLiteral("Falha ao apagar diretório AppData: pasta recusada: ") + folder,
               QStringLiteral("wipe_appdata_failed"));
    return false;
  }
  const QDir dir(folder);
  // A folder that does not exist has nothing to remove and counts as success.
  if (!dir.exists()) return true;
  // Hidden and system entries must be asked for, or they would stay behind unnoticed.
  const QFileInfoList entries =
      dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  // An unreadable folder lists as empty, just like an empty one; this check tells them apart.
  if (!QFileInfo(folder).isReadable()) {
    logger.log(QStringLiteral("Falha ao apagar diretório AppData: pasta ilegível: ") + folder,
               QStringLiteral("wipe_appdata_failed"));
    return false;
  }
  for (const QFileInfo& entry : entries) {
    bool removed = false;
    // A link is removed itself, never what it points to.
    if (entry.isDir() && !entry.isSymLink()) {
      removed = QDir(entry.absoluteFilePath()).removeRecursively();
    } else {
      removed = QFile::remove(entry.absoluteFilePath());
    }
    if (!removed) {
      qCWarning(lcAuth).noquote() << "[AuthProvider] Não foi possível apagar"
                                  << entry.absoluteFilePath();
    }
  }
  // True even when some entries resisted; those appear only in the warnings above.
  return true;
}

}  // namespace app_data_folder
}  // namespace zunaro
