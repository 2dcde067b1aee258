# Installed layout: the program keeps its own folder, with its picture and fallback sound beside it, and
# the desktop finds it through a launcher, a desktop entry, icons and AppStream metadata.
set(PROGRAM_FOLDER lib/orvandel-timer)
# The name the desktop knows the program by: desktop entry, metadata and icons.
set(APP_ID org.orvandel.timer)

install(TARGETS orvandel-timer RUNTIME DESTINATION ${PROGRAM_FOLDER})
install(TARGETS orvandel-timer-sound LIBRARY DESTINATION ${PROGRAM_FOLDER}/modules)
# The picture is read from the program's folder; being the same on every architecture, it lies under share/,
# with a link to it in the folder.
install(FILES resources/cls.bmp DESTINATION share/orvandel-timer)
install(CODE "file(CREATE_LINK ../../share/orvandel-timer/cls.bmp
                   \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${PROGRAM_FOLDER}/cls.bmp SYMBOLIC)")
install(FILES resources/alarm.wav DESTINATION ${PROGRAM_FOLDER}/sounds)

set(PROGRAM_FOLDER_FROM_BIN ../${PROGRAM_FOLDER})
configure_file(resources/linux/launcher.in ${CMAKE_BINARY_DIR}/install/bin/orvandel-timer @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/bin/orvandel-timer DESTINATION bin)

# The desktop entry starts the launcher, so that the program runs in its folder; by its absolute path,
# known only once the install prefix is.
install(CODE "
  set(LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/bin/orvandel-timer\")
  set(PROJECT_VERSION ${PROJECT_VERSION})
  set(APP_ID ${APP_ID})
  configure_file(${CMAKE_SOURCE_DIR}/resources/linux/desktop.in ${CMAKE_BINARY_DIR}/install/${APP_ID}.desktop @ONLY)
")
install(FILES ${CMAKE_BINARY_DIR}/install/${APP_ID}.desktop DESTINATION share/applications)

# AppStream takes screenshots by https address only: where docs/ of the repository is published, its two
# pictures become the software centre's screenshots; without an address the metadata has none.
set(ORVANDEL_SCREENSHOT_BASE_URL "" CACHE STRING "https address of the published docs/ folder, for the AppStream screenshots")
set(METAINFO_SCREENSHOTS "")
if(ORVANDEL_SCREENSHOT_BASE_URL)
  if(NOT ORVANDEL_SCREENSHOT_BASE_URL MATCHES "^https://")
    message(FATAL_ERROR "ORVANDEL_SCREENSHOT_BASE_URL must be an https address")
  endif()
  configure_file(resources/linux/screenshots.xml.in ${CMAKE_BINARY_DIR}/install/screenshots.xml @ONLY)
  file(READ ${CMAKE_BINARY_DIR}/install/screenshots.xml METAINFO_SCREENSHOTS)
endif()
configure_file(resources/linux/metainfo.xml.in ${CMAKE_BINARY_DIR}/install/${APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/${APP_ID}.metainfo.xml DESTINATION share/metainfo)

# Debian wants its documents compressed reproducibly: gzip -9n, no name or time stamp inside.
set(DOC_FOLDER share/doc/orvandel-timer)
function(install_gzipped source destination)
  get_filename_component(name ${source} NAME_WLE)
  set(plain ${CMAKE_BINARY_DIR}/install/${name})
  configure_file(${source} ${plain} @ONLY)
  execute_process(COMMAND gzip -9n -f ${plain} COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${plain}.gz DESTINATION ${destination} RENAME ${ARGN})
endfunction()
install_gzipped(resources/linux/changelog.in ${DOC_FOLDER} changelog.gz)
install_gzipped(resources/linux/orvandel-timer.1.in share/man/man1 orvandel-timer.1.gz)
install(FILES resources/linux/copyright DESTINATION ${DOC_FOLDER})

foreach(size 16 32 48)
  install(FILES resources/icons/orvandel-timer-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME ${APP_ID}.png)
endforeach()
install(FILES resources/icons/orvandel-timer.svg DESTINATION share/icons/hicolor/scalable/apps RENAME ${APP_ID}.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvandel-timer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_VENDOR Orvandel)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Countdown timer dressed as an error report dialog")
set(CPACK_PACKAGE_DESCRIPTION "A small desktop countdown timer with a Japanese user interface, whose
window looks like the dialog a desktop shows when a program has crashed. The
seconds left appear in the title bar as the name of the crashed program
(59.exe); at zero the chosen alarm sound plays and a notice says that time is
up.

The seconds and the alarm are set in a small settings dialog; the alarm is one
of fourteen event sounds of the freedesktop sound theme or a WAV file of the
program's folder or of the user's own sound folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orvandel <timer@orvandel.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps; these are what the program loads or reads at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, sound-theme-freedesktop, fonts-ipafont-gothic")
include(CPack)
