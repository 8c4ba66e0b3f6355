# Fails when a file of app/ writes a console line without a logging category
# (qDebug, qInfo, qWarning or qCritical instead of qCDebug(lc...) and its
# relatives). The categories live in app/core/utils/logging/log_categories.h.
# Run: cmake -DAPP_DIR=<app> -P CheckLogging.cmake (ctest runs it too).
file(GLOB_RECURSE files ${APP_DIR}/*.h ${APP_DIR}/*.cpp)
set(failures "")
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "(^|[^A-Za-z0-9_])q(Debug|Info|Warning|Critical)[ \t]*\\(")
  foreach(line ${lines})
    string(STRIP "${line}" shown)
    list(APPEND failures "${file}: ${shown}")
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Console lines without a logging category (use qCDebug(lc...) etc.):\n${text}")
endif()
message(STATUS "Logging: every console line has a category")
