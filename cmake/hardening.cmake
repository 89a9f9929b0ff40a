# Hardening of the compiled code as Debian builds its packages: the flags dpkg-buildflags adds for
# DEB_BUILD_MAINT_OPTIONS=hardening=+all (fortified functions, stack protector, full RELRO, bind now).
option(TIDORA_HARDENING "Compile and link with the distribution's hardening flags (GCC or Clang on Linux)" ON)

# The flags that hardening=+all adds to dpkg-buildflags' answer for <kind> (CPPFLAGS, CXXFLAGS,
# LDFLAGS), found by asking with hardening on and off: optimisation, debug information and paths,
# which both answers share, are left to the build type.
function(_tidora_hardening_flags dpkg_buildflags kind out)
  foreach(_setting IN ITEMS +all -all)
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=${_setting}
              "${dpkg_buildflags}" --get ${kind}
      OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE _status)
    if(NOT _status EQUAL 0)
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
    separate_arguments(_flags_${_setting} UNIX_COMMAND "${_flags}")
  endforeach()
  set(_added ${_flags_+all})
  list(REMOVE_ITEM _added ${_flags_-all})
  set(${out} "${_added}" PARENT_SCOPE)
endfunction()

# A packager's flags (CXXFLAGS, CPPFLAGS, LDFLAGS in the environment of the first configure, as
# dpkg-buildpackage, makepkg or rpmbuild hand them in) carry the distribution's own choice of
# hardening: ours would repeat or contradict it (_FORTIFY_SOURCE at two levels), so they step aside.
set(_tidora_packager_flags "${CMAKE_CXX_FLAGS} $ENV{CPPFLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
string(STRIP "${_tidora_packager_flags}" _tidora_packager_flags)

if(TIDORA_HARDENING AND TIDORA_SANITIZE)
  # The sanitizers intercept the very functions _FORTIFY_SOURCE replaces with checked ones.
  message(STATUS "Hardening flags: not used in a sanitized build")
elseif(TIDORA_HARDENING AND _tidora_packager_flags)
  message(STATUS "Hardening flags: the packager's own (${_tidora_packager_flags})")
elseif(TIDORA_HARDENING AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  find_program(TIDORA_DPKG_BUILDFLAGS dpkg-buildflags)
  mark_as_advanced(TIDORA_DPKG_BUILDFLAGS)
  if(TIDORA_DPKG_BUILDFLAGS)
    _tidora_hardening_flags("${TIDORA_DPKG_BUILDFLAGS}" CPPFLAGS _tidora_cpp)
    _tidora_hardening_flags("${TIDORA_DPKG_BUILDFLAGS}" CXXFLAGS _tidora_cxx)
    _tidora_hardening_flags("${TIDORA_DPKG_BUILDFLAGS}" LDFLAGS _tidora_ld)
  else()
    # What Debian 12's dpkg-buildflags answers; the compiler makes position-independent executables.
    set(_tidora_cpp -D_FORTIFY_SOURCE=2)
    set(_tidora_cxx -fstack-protector-strong -Wformat -Werror=format-security)
    set(_tidora_ld -Wl,-z,relro -Wl,-z,now)
  endif()
  list(JOIN _tidora_cpp " " _tidora_shown)
  list(JOIN _tidora_cxx " " _tidora_shown_cxx)
  list(JOIN _tidora_ld " " _tidora_shown_ld)
  message(STATUS "Hardening flags: ${_tidora_shown} ${_tidora_shown_cxx} ${_tidora_shown_ld}")
  # Fortified functions need the optimiser: a Debug build would only get a warning from glibc.
  list(TRANSFORM _tidora_cpp REPLACE "^(-D_FORTIFY_SOURCE.*)$" "$<$<NOT:$<CONFIG:Debug>>:\\1>")
  add_compile_options(${_tidora_cpp} ${_tidora_cxx})
  add_link_options(${_tidora_ld})
endif()
