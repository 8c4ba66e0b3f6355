# Every header of app/ compiles on its own: one generated source per header
# that includes only that header, compiled against the include roots and
# libraries of the header's layer, without the shared precompiled header
# (which would hide a missing include) and outside unity batches. An object
# library per layer, part of the normal build; nothing is linked. A header
# that names a type it does not include fails here, in its own source
# (build/app/header_check/<layer>/<path>.cpp), instead of in a far-away file
# whose includes happen to change.
# It is not part of the default build (cold, it is about 15 CPU-minutes,
# since every unit parses the Qt headers its header needs): the target
# `header_check` (scripts/header_check.sh) builds it, and CI runs it. With
# ccache only the headers that changed, or whose includes changed, compile
# again.
# ZUNARO_HEADER_CHECK_ONLY names a file listing the headers to check
# (layer/path, one a line; scripts/header_check.sh writes it with those whose
# text or includes changed since they last passed); empty checks them all.
# Included from app/CMakeLists.txt after the layers' targets exist.
option(ZUNARO_HEADER_CHECK "Define the header_check target" ON)
set(ZUNARO_HEADER_CHECK_ONLY "" CACHE FILEPATH "Check only the headers this file lists")
if(ZUNARO_HEADER_CHECK)
  add_custom_target(header_check)
  set(only "")
  if(ZUNARO_HEADER_CHECK_ONLY)
    file(STRINGS ${ZUNARO_HEADER_CHECK_ONLY} only)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZUNARO_HEADER_CHECK_ONLY})
  endif()
  foreach(layer ${ZUNARO_LAYERS})
    file(GLOB_RECURSE headers RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${layer} CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.h)
    if(ZUNARO_HEADER_CHECK_ONLY)
      set(listed "")
      foreach(header ${headers})
        if("${layer}/${header}" IN_LIST only)
          list(APPEND listed ${header})
        endif()
      endforeach()
      set(headers ${listed})
      if(NOT headers)
        continue()
      endif()
    endif()
    set(sources "")
    foreach(header ${headers})
      string(REGEX REPLACE "\\.h$" ".cpp" name ${header})
      set(source ${CMAKE_CURRENT_BINARY_DIR}/header_check/${layer}/${name})
      set(content "#include \"${header}\"\n")
      set(old "")
      if(EXISTS ${source})
        file(READ ${source} old)
      endif()
      # Written only when new, so a fresh configure rebuilds nothing.
      if(NOT old STREQUAL content)
        file(WRITE ${source} "${content}")
      endif()
      list(APPEND sources ${source})
    endforeach()
    add_library(header_check_${layer} OBJECT EXCLUDE_FROM_ALL ${sources})
    add_dependencies(header_check header_check_${layer})
    # The layer's include roots, definitions and libraries, and the platform
    # interfaces it may use (no objects are taken along: an object library
    # links nothing).
    target_link_libraries(header_check_${layer} PRIVATE app_${layer} platform)
    set_target_properties(header_check_${layer} PROPERTIES
      DISABLE_PRECOMPILE_HEADERS ON
      UNITY_BUILD OFF
      AUTOMOC OFF
      AUTOUIC OFF
      AUTORCC OFF)
    # Only whether it compiles matters: no optimising, no debug information.
    target_compile_options(header_check_${layer} PRIVATE -O0 -g0)
  endforeach()
endif()
