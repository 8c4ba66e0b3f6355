#include "service/outside/outside_settings.h"

#include "zunaro/outside_services.h"
#include "zunaro/version.h"

namespace zunaro {
namespace {

QString outsideSettingOr(const char* variable, const char* fallback) {
  QString value = qEnvironmentVariable(variable).trimmed();
  if (value.isEmpty()) value = QString::fromUtf8(fallback);
  return value;
}

}  // namespace

QString OutsideSettings::viaCepOrigin() {
  QString origin = outsideSettingOr("ZUNARO_VIACEP_ORIGIN", deployment::kViaCepOrigin);
  while (origin.endsWith(QLatin1Char('/'))) origin.chop(1);
  return origin;
}

QString OutsideSettings::mapTileTemplate() {
  return outsideSettingOr("ZUNARO_MAP_TILE_URL", deployment::kMapTileUrl);
}

QByteArray OutsideSettings::userAgent() {
  return QByteArrayLiteral("ZunaroPedidos/") + QByteArray(version::kFullVersion) +
         QByteArrayLiteral(" (desktop; +https://zunaro.com.br)");
}

}  // namespace zunaro
