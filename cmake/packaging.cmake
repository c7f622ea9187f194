# SPDX-License-Identifier: GPL-3.0-or-later
# Installing as a desktop program (manual page, desktop entry, icons, software-centre entry,
# copyright and changelog) and the Debian package made by CPack (`make package`).

set(ZODIQUE_HOMEPAGE "https://zodique.invalid" CACHE STRING
    "Project home page for the software-centre entry (the screenshot is looked for below it)")
set(ZODIQUE_APPSTREAM_ID "invalid.zodique.zodique" CACHE STRING
    "Software-centre component ID, the reverse of the home page's domain")
set(ZODIQUE_MAINTAINER "ZODIQUE developers <maintainers@zodique.invalid>" CACHE STRING
    "Maintainer of the Debian package")

# Installed folders get 0755 whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(packaging_dir ${CMAKE_SOURCE_DIR}/packaging)
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packaging_out})

# The release date shown by the manual page and the software-centre entry.
set(ZODIQUE_RELEASE_DATE 2026-12-23)

# The manual page: packaging/zodique.1.in with the options of the program's option table (the
# one --help is printed from), put in by make_manual. Not made when cross-compiling.
find_program(GZIP gzip REQUIRED)
if(NOT CMAKE_CROSSCOMPILING)
  add_executable(zodique_make_manual ${packaging_dir}/make_manual.cpp)
  target_link_libraries(zodique_make_manual PRIVATE zq_frontend)
  configure_file(${packaging_dir}/zodique.1.in ${packaging_out}/zodique.1.in @ONLY)
  add_custom_command(
    OUTPUT ${packaging_out}/zodique.1.gz
    COMMAND zodique_make_manual ${packaging_out}/zodique.1.in ${packaging_out}/zodique.1
    COMMAND ${GZIP} -9nf ${packaging_out}/zodique.1
    DEPENDS zodique_make_manual ${packaging_out}/zodique.1.in
    COMMENT "Making the manual page zodique.1"
    VERBATIM)
  add_custom_target(zodique_manual ALL DEPENDS ${packaging_out}/zodique.1.gz)
  install(FILES ${packaging_out}/zodique.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

configure_file(${packaging_dir}/zodique.metainfo.xml.in
               ${packaging_out}/${ZODIQUE_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${packaging_dir}/changelog.in ${packaging_out}/changelog @ONLY)
add_custom_command(
  OUTPUT ${packaging_out}/changelog.gz
  COMMAND ${GZIP} -9nc ${packaging_out}/changelog > ${packaging_out}/changelog.gz
  DEPENDS ${packaging_out}/changelog
  VERBATIM)
add_custom_target(zodique_changelog ALL DEPENDS ${packaging_out}/changelog.gz)

install(FILES ${packaging_dir}/zodique.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_out}/${ZODIQUE_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_dir}/icons/zodique.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 256)
  install(FILES ${packaging_dir}/icons/zodique-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME zodique.png)
endforeach()
install(FILES ${packaging_dir}/copyright ${packaging_out}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package. Configure with -DCMAKE_INSTALL_PREFIX=/usr (the Makefile's `package`
# target does), so the program's fallback for its catalogues is /usr/share/zodique.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zodique)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZODIQUE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZODIQUE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The zone names and places the program reads (libdate-tz reads them too).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "tzdata")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive sky chart on an emulated CGA or EGA screen")
# The synopsis line comes from the summary; this is the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "ZODIQUE draws the sky for any place and time as a DOS program of the 1980s
did: about 2000 stars coloured by their spectra, the Messier objects, the
Sun, the Moon with its phase, the planets and up to ten asteroids, on a
faithful CGA or EGA screen with a keyboard menu on its bottom rows. It can
also print positions of the Sun, Moon and planets, or write a chart as a PNG
picture.")
include(CPack)
