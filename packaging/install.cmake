# Installs the game as a desktop application (program, home page, menu entry, icons, software-centre
# entry, manual pages, copyright and changelog) and registers the packaging tests. The Debian package
# is built from debian/ (scripts/package.sh), which installs through these rules.
include(GNUInstallDirs)

# One name ties together the menu entry, the software-centre entry, the icon and the name the
# program gives the desktop (QGuiApplication::setDesktopFileName).
set(TIDORA_APP_ID "org.example.tidora")
set(TIDORA_ICON_SIZES 32 48 128 256)

set(_tidora_packaging_src "${CMAKE_CURRENT_LIST_DIR}")
set(_tidora_packaging_out "${PROJECT_BINARY_DIR}/packaging")
set(_tidora_icon_svg "${PROJECT_SOURCE_DIR}/assets/icon.svg")

# Games go to their own folder of programs, as Debian's policy has it (/usr/games).
if(UNIX AND NOT APPLE)
  set(TIDORA_INSTALL_GAMESDIR "games" CACHE STRING "Where the program is installed, relative to the prefix")
else()
  set(TIDORA_INSTALL_GAMESDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING "Where the program is installed, relative to the prefix")
endif()
install(TARGETS tidora RUNTIME DESTINATION "${TIDORA_INSTALL_GAMESDIR}")
# Where the program lands, as install code reads it: an install may name another prefix than the
# one configured.
if(IS_ABSOLUTE "${TIDORA_INSTALL_GAMESDIR}")
  set(_tidora_installed_program "${TIDORA_INSTALL_GAMESDIR}/$<TARGET_FILE_NAME:tidora>")
else()
  set(_tidora_installed_program "\${CMAKE_INSTALL_PREFIX}/${TIDORA_INSTALL_GAMESDIR}/$<TARGET_FILE_NAME:tidora>")
endif()
# The home page: the program looks for it in ../share/tidora/home beside its own folder.
# Each language's page keeps its folder (home/en/index.html).
foreach(_tidora_page IN LISTS TIDORA_HOME_PAGE_FILES)
  file(RELATIVE_PATH _tidora_page_path "${PROJECT_BINARY_DIR}/home" "${_tidora_page}")
  get_filename_component(_tidora_page_folder "home/${_tidora_page_path}" DIRECTORY)
  install(FILES "${_tidora_page}" DESTINATION "${CMAKE_INSTALL_DATADIR}/tidora/${_tidora_page_folder}")
endforeach()

# A stripped install (cmake --install --strip, and so the package) also drops the sections that
# only name the compiler and its build notes.
if(UNIX AND NOT APPLE AND CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}${_tidora_installed_program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()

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
  include("${_tidora_packaging_src}/documents.cmake")

  # The menu entry names the program by its full path, so that it starts where the games folder
  # is not on PATH (root's, some launchers'); the path is known only when installing.
  set(_tidora_menu_entry "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${TIDORA_APP_ID}.desktop")
  install(CODE "
    set(TIDORA_PROGRAM \"${_tidora_installed_program}\")
    message(STATUS \"Installing: \$ENV{DESTDIR}${_tidora_menu_entry}\")
    configure_file(\"${_tidora_packaging_out}/${TIDORA_APP_ID}.desktop.in\"
                   \"\$ENV{DESTDIR}${_tidora_menu_entry}\" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"${_tidora_menu_entry}\")")

  # Where the game is published, for software centres: placeholders until the release sets them.
  set(TIDORA_HOMEPAGE_URL "https://tidora.example.org/" CACHE STRING "The game's published home page")
  set(TIDORA_BUGTRACKER_URL "https://tidora.example.org/issues" CACHE STRING "Where players report bugs")
  set(TIDORA_SCREENSHOTS_URL "https://tidora.example.org/docs/" CACHE STRING
    "The address under which the repository's docs/ folder (the screenshots) is served, ending in /")
  # The menu entry's and software-centre entry's name and summary in every language, written from
  # the catalogues (untranslated, the English catalogue's; tools/write_texts.cpp).
  configure_file("${_tidora_packaging_src}/${TIDORA_APP_ID}.metainfo.xml.in"
    "${_tidora_packaging_out}/${TIDORA_APP_ID}.metainfo.xml.in" @ONLY)
  add_custom_command(
    OUTPUT "${_tidora_packaging_out}/${TIDORA_APP_ID}.desktop.in" "${_tidora_packaging_out}/${TIDORA_APP_ID}.metainfo.xml"
    COMMAND tidora_write_texts desktop-entry "${_tidora_packaging_src}/${TIDORA_APP_ID}.desktop.in"
            "${_tidora_packaging_out}/${TIDORA_APP_ID}.desktop.in"
    COMMAND tidora_write_texts metainfo "${_tidora_packaging_out}/${TIDORA_APP_ID}.metainfo.xml.in"
            "${_tidora_packaging_out}/${TIDORA_APP_ID}.metainfo.xml"
    DEPENDS tidora_write_texts "${_tidora_packaging_src}/${TIDORA_APP_ID}.desktop.in"
            "${_tidora_packaging_out}/${TIDORA_APP_ID}.metainfo.xml.in"
    COMMENT "Writing the menu and software-centre entries in every language"
    VERBATIM)
  add_custom_target(tidora_store_entries ALL DEPENDS "${_tidora_packaging_out}/${TIDORA_APP_ID}.desktop.in"
    "${_tidora_packaging_out}/${TIDORA_APP_ID}.metainfo.xml")
  install(FILES "${_tidora_packaging_out}/${TIDORA_APP_ID}.metainfo.xml"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
endif()

if(TIDORA_TESTS AND UNIX AND NOT APPLE)
  enable_testing()
  set(_tidora_packaging_tests "${PROJECT_SOURCE_DIR}/tests/packaging")
  string(JOIN " " _tidora_icon_size_words ${TIDORA_ICON_SIZES})
  add_test(NAME install_test
    COMMAND bash "${_tidora_packaging_tests}/install_test.sh"
            "${PROJECT_BINARY_DIR}" "${PROJECT_VERSION}" "${TIDORA_APP_ID}" "${_tidora_icon_size_words}")
  add_test(NAME windows_resource_test
    COMMAND bash "${_tidora_packaging_tests}/windows_resource_test.sh"
            "${_tidora_packaging_src}/windows/tidora.rc" "${PROJECT_VERSION}")
  # It installs from the build tree, writing its install manifest. The Debian package is built and
  # checked from the source tree (tests/packaging/deb_test.sh, in the test command's packaging suite).
  set_tests_properties(install_test PROPERTIES RESOURCE_LOCK tidora_build_tree TIMEOUT 900)
  set_tests_properties(windows_resource_test PROPERTIES SKIP_RETURN_CODE 77)
  set_tests_properties(install_test windows_resource_test PROPERTIES LABELS packaging)
endif()
