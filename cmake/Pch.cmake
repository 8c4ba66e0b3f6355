# Two precompiled headers, each built once and reused by every target of its
# kind (REUSE_FROM), instead of one ~190 MB copy per target: a core one (Qt
# Core/Gui, Boost.JSON, std) for the layers below the UI and the stand-in,
# and a UI one that adds QWidget, for the UI layer, the host and the tests.
# Only common headers, never whole-module ones like <QtWidgets>.
#
# A header is reused only when the flags match: every user compiles with
# -fPIC (executables too; their PIE default would make GCC refuse it) and
# with the build type's optimisation level.
set(ZUNARO_PCH_HEADERS
  <QObject> <QString> <QStringList> <QByteArray> <QList> <QHash>
  <QVariant> <QPointer> <QTimer> <QDateTime> <QDebug>
  <memory> <string> <vector> <functional> <optional> <utility>
  <boost/json/value.hpp> <boost/json/object.hpp> <boost/json/array.hpp>)

set(ZUNARO_PCH_STUB ${CMAKE_BINARY_DIR}/generated/pch_stub.cpp)
file(WRITE ${ZUNARO_PCH_STUB} "// Compiled only to build the shared precompiled header.\n")

add_library(zunaro_pch_core OBJECT ${ZUNARO_PCH_STUB})
target_link_libraries(zunaro_pch_core PUBLIC Qt6::Core Qt6::Gui Boost::json zunaro_warnings)
target_compile_definitions(zunaro_pch_core PUBLIC QT_NO_KEYWORDS)
target_precompile_headers(zunaro_pch_core PRIVATE ${ZUNARO_PCH_HEADERS})

add_library(zunaro_pch_ui OBJECT ${ZUNARO_PCH_STUB})
target_link_libraries(zunaro_pch_ui PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Boost::json zunaro_warnings)
target_compile_definitions(zunaro_pch_ui PUBLIC QT_NO_KEYWORDS)
target_precompile_headers(zunaro_pch_ui PRIVATE ${ZUNARO_PCH_HEADERS} <QWidget>)

# The tests' own: the UI headers, the widgets and JSON classes most tests
# use, and GoogleTest, compiled like the tests themselves (zunaro_test_code
# below), since a header is only reused at the same optimisation level. It
# takes about a fifth off a test batch. GoogleTest's header is compiled with
# the definitions the tests get from GTest::gtest, or the header would not be
# reused. QTest stays out: Qt's test target defines the test's own folder,
# which differs per test binary. (More widget headers in the UI layer's
# header gained nothing measurable: its batches spend their time optimising.)
add_library(zunaro_pch_test OBJECT ${ZUNARO_PCH_STUB})
target_link_libraries(zunaro_pch_test PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Boost::json zunaro_warnings)
target_compile_definitions(zunaro_pch_test PUBLIC QT_NO_KEYWORDS)
set(ZUNARO_PCH_TEST_HEADERS ${ZUNARO_PCH_HEADERS} <QWidget> <QApplication> <QLabel> <QLineEdit>
  <QPushButton> <QStackedWidget> <QScrollArea> <QJsonObject> <QJsonArray> <QJsonDocument> <QDir>
  <QFile> <QImage> <chrono>)
find_package(GTest QUIET)
if(TARGET GTest::gtest)
  target_link_libraries(zunaro_pch_test PUBLIC GTest::gtest)
  list(APPEND ZUNARO_PCH_TEST_HEADERS <gtest/gtest.h>)
endif()
target_precompile_headers(zunaro_pch_test PRIVATE ${ZUNARO_PCH_TEST_HEADERS})

# clang writes the headers' modification times into a precompiled header and
# refuses it when a header looks newer; without them a fresh clone reuses the
# compiler cache's objects.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  foreach(kind core ui test)
    target_compile_options(zunaro_pch_${kind} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endforeach()
endif()

# zunaro_use_pch(target core|ui|test): the target compiles with that shared header.
function(zunaro_use_pch target kind)
  target_precompile_headers(${target} REUSE_FROM zunaro_pch_${kind})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_compile_options(${target} PRIVATE -fPIC)
  endif()
endfunction()

# zunaro_test_code(target): test code is compiled without optimising and
# without debug information. It only drives the app, which keeps its -O2, and
# a test unit compiled this way takes a third of the time.
set(ZUNARO_TEST_CODE_FLAGS -O0 -g0)
target_compile_options(zunaro_pch_test PRIVATE ${ZUNARO_TEST_CODE_FLAGS})
function(zunaro_test_code target)
  target_compile_options(${target} PRIVATE ${ZUNARO_TEST_CODE_FLAGS})
endfunction()

# Unity builds: a batch of sources compiled as one file, so the heavy Qt and
# Boost headers are parsed once per batch. Helpers in anonymous namespaces
# must therefore have names that are unique within their target.
option(ZUNARO_UNITY_BUILD "Compile sources in batches (faster cold builds)" ON)
set(ZUNARO_UNITY_BATCH_SIZE 12 CACHE STRING "Sources per unity batch")
function(zunaro_unity target)
  if(ZUNARO_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${ZUNARO_UNITY_BATCH_SIZE})
  endif()
endfunction()
