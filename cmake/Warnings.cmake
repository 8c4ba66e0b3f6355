add_library(zunaro_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(zunaro_warnings INTERFACE -Wall -Wextra)
endif()
