# Installs the game as a desktop application (program, menu entry, icons, software-centre entry),
# describes its Debian package and registers the packaging tests.
include(GNUInstallDirs)

# One name ties together the menu entry, the software-centre entry, the icon and the name the
# program gives the desktop (QGuiApplication::setDesktopFileName).
set(TIDORA_APP_ID "org.example.tidora")
set(TIDORA_ICON_SIZES 32 48 128 256)

set(_tidora_packaging_src "${CMAKE_CURRENT_LIST_DIR}")
set(_tidora_packaging_out "${PROJECT_BINARY_DIR}/packaging")
set(_tidora_icon_svg "${PROJECT_SOURCE_DIR}/assets/icon.svg")

install(TARGETS tidora RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

if(UNIX AND NOT APPLE)
  # The PNG icons are drawn from the SVG at build time by a small Qt tool. When cross-compiling,
  # point TIDORA_RENDER_ICON at a copy of that tool built for the build machine.
  set(TIDORA_RENDER_ICON "" CACHE FILEPATH "Icon renderer to run instead of building one (for cross builds)")
  if(TIDORA_RENDER_ICON)
    set(_tidora_render_icon "${TIDORA_RENDER_ICON}")
    set(_tidora_render_icon_command "${TIDORA_RENDER_ICON}")
  else()
    add_executable(tidora_render_icon "${_tidora_packaging_src}/render_icon.cpp")
    target_link_libraries(tidora_render_icon PRIVATE Qt6::Gui Qt6::Svg)
    set(_tidora_render_icon tidora_render_icon)
    set(_tidora_render_icon_command "$<TARGET_FILE:tidora_render_icon>")
  endif()

  set(_tidora_pngs)
  foreach(_size IN LISTS TIDORA_ICON_SIZES)
    set(_png "${_tidora_packaging_out}/icons/${_size}x${_size}/${TIDORA_APP_ID}.png")
    add_custom_command(
      OUTPUT "${_png}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${_tidora_packaging_out}/icons/${_size}x${_size}"
      # A sanitizer build also instruments this tool; leaks inside Qt must not stop the build.
      COMMAND "${CMAKE_COMMAND}" -E env ASAN_OPTIONS=detect_leaks=0
              "${_tidora_render_icon_command}" "${_tidora_icon_svg}" ${_size} "${_png}"
      DEPENDS "${_tidora_icon_svg}" ${_tidora_render_icon}
      COMMENT "Drawing the ${_size}x${_size} application icon"
      VERBATIM)
    list(APPEND _tidora_pngs "${_png}")
    install(FILES "${_png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps")
  endforeach()
  add_custom_target(tidora_icons ALL DEPENDS ${_tidora_pngs})

  install(FILES "${_tidora_icon_svg}"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
    RENAME "${TIDORA_APP_ID}.svg")
  install(FILES "${_tidora_packaging_src}/${TIDORA_APP_ID}.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

  configure_file("${_tidora_packaging_src}/${TIDORA_APP_ID}.metainfo.xml.in"
    "${_tidora_packaging_out}/${TIDORA_APP_ID}.metainfo.xml" @ONLY)
  install(FILES "${_tidora_packaging_out}/${TIDORA_APP_ID}.metainfo.xml"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
endif()

# The Debian package: `cpack -G DEB` in the build directory.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tidora")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "tidora developers")
set(CPACK_PACKAGE_CONTACT "tidora developers <tidora@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "http://tidora.example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: repair the garbage station before the devil's trap springs")
# The long description, wrapped as Debian control files expect.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "A small puzzle game in Japanese. The panel of the neighbourhood garbage\n"
  "station has twenty holes and the scatter devil has set a trap under one of\n"
  "them. Click the holes to repair them while the devil taunts you: mend\n"
  "nineteen and the station is fixed, hit the trap and the garbage flies all\n"
  "over the street.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "tidora developers <tidora@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# Libraries come from dpkg-shlibdeps; the fonts standing in for the design faces, Qt's platform
# plugins and its svg image-format plugin (libqt6svg6: pictures at sizes not drawn at build time)
# are only found at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-reggae, qt6-qpa-plugins, libqt6svg6")
# Without it a Wayland desktop still shows the game, through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)

if(TIDORA_TESTS AND UNIX AND NOT APPLE)
  enable_testing()
  set(_tidora_packaging_tests "${PROJECT_SOURCE_DIR}/tests/packaging")
  string(JOIN " " _tidora_icon_size_words ${TIDORA_ICON_SIZES})
  add_test(NAME install_test
    COMMAND bash "${_tidora_packaging_tests}/install_test.sh"
            "${PROJECT_BINARY_DIR}" "${PROJECT_VERSION}" "${TIDORA_APP_ID}" "${_tidora_icon_size_words}")
  add_test(NAME deb_test
    COMMAND bash "${_tidora_packaging_tests}/deb_test.sh"
            "${PROJECT_BINARY_DIR}" "${PROJECT_VERSION}" "${TIDORA_APP_ID}" "${_tidora_icon_size_words}")
  add_test(NAME windows_resource_test
    COMMAND bash "${_tidora_packaging_tests}/windows_resource_test.sh"
            "${_tidora_packaging_src}/windows/tidora.rc" "${PROJECT_VERSION}")
  # Both install from the build tree (writing its install manifest) and CPack may rebuild it.
  set_tests_properties(install_test deb_test PROPERTIES RESOURCE_LOCK tidora_build_tree TIMEOUT 900)
  set_tests_properties(windows_resource_test PROPERTIES SKIP_RETURN_CODE 77)
  set_tests_properties(install_test deb_test windows_resource_test PROPERTIES LABELS packaging)
endif()
