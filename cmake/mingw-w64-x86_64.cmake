# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads flavour of GCC).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_tidora_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_tidora_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_tidora_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_tidora_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${_tidora_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime, libgcc and winpthread go into each program: nothing to ship beside it but
# Windows' own libraries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Programs built here run on the build machine under Wine (tests, build-time helpers). Looked for
# afresh at every configure: Wine may be installed after the first one.
find_program(_tidora_wine NAMES wine wine64 NO_CACHE)
if(_tidora_wine)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${_tidora_wine})
endif()
