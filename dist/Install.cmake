# What an install adds to the game: the executable in Debian's folder for
# games, beside it (as the game looks for it) the data root with the pictures,
# the sounds and the HUD font, the desktop entry, the icons drawn by make-assets, the
# AppStream metainfo, the manual page and the copyright notice; and the Debian
# package CPack makes of that install (scripts/package). The install follows
# the prefix and DESTDIR as any CMake install does.

# The second line of VERSION is the day that version was released.
file(STRINGS ${CMAKE_SOURCE_DIR}/VERSION HULVANE_VERSION_LINES LIMIT_COUNT 2)
list(GET HULVANE_VERSION_LINES 1 HULVANE_RELEASE_DATE)
set(HULVANE_APP_ID org.hulvane.hulvane)
# The project's page, at the domain the app id (reversed) and the
# maintainer's address name: the metainfo's homepage, which AppStream's
# validator asks for, and the package's. A placeholder until the page is up.
set(HULVANE_HOMEPAGE https://hulvane.org/)
set(HULVANE_DIST_BUILD ${CMAKE_BINARY_DIR}/dist)

install(TARGETS hulvane RUNTIME DESTINATION ${HULVANE_INSTALL_GAMESDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/graphics DESTINATION ${HULVANE_INSTALL_DATAROOT}/data)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/sounds DESTINATION ${HULVANE_INSTALL_DATAROOT}/data)
install(FILES ${HULVANE_HUD_FONT} DESTINATION ${HULVANE_INSTALL_DATAROOT}/data/fonts)

install(FILES ${CMAKE_SOURCE_DIR}/dist/${HULVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/dist/icons/hulvane-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME hulvane.png)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/dist/${HULVANE_APP_ID}.metainfo.xml.in
  ${HULVANE_DIST_BUILD}/${HULVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${HULVANE_DIST_BUILD}/${HULVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page names the data root the install makes, and is compressed
# as the system's manual pages are (without a time stamp, so that the same
# sources give the same file).
cmake_path(ABSOLUTE_PATH HULVANE_INSTALL_DATAROOT BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
  OUTPUT_VARIABLE HULVANE_MAN_DATA_ROOT)
configure_file(${CMAKE_SOURCE_DIR}/dist/hulvane.6.in ${HULVANE_DIST_BUILD}/hulvane.6 @ONLY)
add_custom_command(OUTPUT ${HULVANE_DIST_BUILD}/hulvane.6.gz
  COMMAND gzip -9 -n -k -f hulvane.6
  WORKING_DIRECTORY ${HULVANE_DIST_BUILD}
  DEPENDS ${HULVANE_DIST_BUILD}/hulvane.6)
add_custom_target(hulvane_manual ALL DEPENDS ${HULVANE_DIST_BUILD}/hulvane.6.gz)
install(FILES ${HULVANE_DIST_BUILD}/hulvane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/dist/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/hulvane)

# The changelog a Debian package carries: this version's entry, dated with
# the release day.
set(HULVANE_MAINTAINER "Hulvane developers <developers@hulvane.org>")
execute_process(COMMAND date -u -R -d ${HULVANE_RELEASE_DATE} OUTPUT_VARIABLE HULVANE_RELEASE_TIME
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_SOURCE_DIR}/dist/changelog.in ${HULVANE_DIST_BUILD}/changelog @ONLY)
add_custom_command(OUTPUT ${HULVANE_DIST_BUILD}/changelog.gz
  COMMAND gzip -9 -n -k -f changelog
  WORKING_DIRECTORY ${HULVANE_DIST_BUILD}
  DEPENDS ${HULVANE_DIST_BUILD}/changelog)
add_custom_target(hulvane_changelog ALL DEPENDS ${HULVANE_DIST_BUILD}/changelog.gz)
install(FILES ${HULVANE_DIST_BUILD}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/hulvane)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hulvane)
set(CPACK_PACKAGE_VERSION ${HULVANE_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${HULVANE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_CONTACT ${HULVANE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person shooter among zombies on a field of trees")
set(CPACK_PACKAGE_DESCRIPTION "Hulvane is a small first-person shooter. You stand on a grass field among
spruces, seen through the game's own raycaster, and four zombies hunt you.
Every zombie you shoot scores 100 and comes back somewhere else; every strike
that lands costs 10 health.")
set(CPACK_STRIP_FILES ON)
include(CPack)

# Everything the install takes from the build: scripts/package builds this
# alone, with the install not depending on every target.
add_custom_target(hulvane_package_files)
add_dependencies(hulvane_package_files hulvane hulvane_data hulvane_manual hulvane_changelog)
