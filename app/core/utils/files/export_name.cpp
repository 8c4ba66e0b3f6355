/*
 * Replaces separators and drops spaces in a copy of the name.
 */
#include "utils/files/export_name.h"

namespace zunaro {

QString suggestedExportName(const QString& name) {
  QString out = name;
  out.replace(u'/', u'_');
  out.replace(u':', u'_');
  out.remove(u' ');
  return out;
}

}  // namespace zunaro
