# The Debian package: `cpack -G DEB` in the build directory makes tidora_<version>_<arch>.deb.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tidora")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "tidora developers")
set(CPACK_PACKAGE_CONTACT "tidora developers <tidora@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: repair the garbage station before the devil's trap springs")
# The long description, wrapped as Debian control files expect.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "A small puzzle game in Japanese. The panel of the neighbourhood garbage\n"
  "station has twenty holes and the scatter devil has set a trap under one of\n"
  "them. Click the holes to repair them while the devil taunts you: mend\n"
  "nineteen and the station is fixed, hit the trap and the garbage flies all\n"
  "over the street.")
# Stripped as Debian ships programs: the install step also drops the .comment and .note sections.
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
# Without qt6-wayland a Wayland desktop still shows the game, through XWayland; without xdg-utils
# the HP button cannot open the browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils")
include(CPack)
