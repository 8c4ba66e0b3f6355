add_library(zunaro_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(zunaro_warnings INTERFACE -Wall -Wextra)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # In a unity batch every source is an included file, so GCC reports a
  # coroutine frame holding Qt's logging helper (an anonymous-namespace type)
  # as if a header defined it.
  target_compile_options(zunaro_warnings INTERFACE -Wno-subobject-linkage)
endif()
