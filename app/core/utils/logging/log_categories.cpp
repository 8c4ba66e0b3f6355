/*
 * Defines the logging categories that the header declares; each needs exactly one definition in
 * the program, and its string is the name logging rules match.
 */
#include "utils/logging/log_categories.h"

namespace zunaro {

Q_LOGGING_CATEGORY(lcApi, "zunaro.api")
Q_LOGGING_CATEGORY(lcAuth, "zunaro.auth")
Q_LOGGING_CATEGORY(lcPrefs, "zunaro.prefs")
Q_LOGGING_CATEGORY(lcUi, "zunaro.ui")
Q_LOGGING_CATEGORY(lcUpdate, "zunaro.update")
Q_LOGGING_CATEGORY(lcStartup, "zunaro.startup")
Q_LOGGING_CATEGORY(lcRecords, "zunaro.records")
Q_LOGGING_CATEGORY(lcWs, "zunaro.ws")
Q_LOGGING_CATEGORY(lcPrint, "zunaro.print")
Q_LOGGING_CATEGORY(lcPhone, "zunaro.phone")

}  // namespace zunaro
