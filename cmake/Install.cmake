# Installed layout: the program keeps its own folder, with its picture and fallback sound beside it, and
# the desktop finds it through a launcher, a desktop entry, icons and AppStream metadata.
set(PROGRAM_FOLDER lib/orvandel-timer)
# The name the desktop knows the program by: desktop entry, metadata and icons.
set(APP_ID org.orvandel.timer)

install(TARGETS orvandel-timer RUNTIME DESTINATION ${PROGRAM_FOLDER})
install(FILES resources/cls.bmp DESTINATION ${PROGRAM_FOLDER})
install(FILES resources/alarm.wav DESTINATION ${PROGRAM_FOLDER}/sounds)

set(PROGRAM_FOLDER_FROM_BIN ../${PROGRAM_FOLDER})
configure_file(resources/linux/launcher.in ${CMAKE_BINARY_DIR}/install/bin/orvandel-timer @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/bin/orvandel-timer DESTINATION bin)

# The desktop entry names absolute paths, known only once the install prefix is.
install(CODE "
  set(PROGRAM_FOLDER \"\${CMAKE_INSTALL_PREFIX}/${PROGRAM_FOLDER}\")
  set(PROJECT_VERSION ${PROJECT_VERSION})
  set(APP_ID ${APP_ID})
  configure_file(${CMAKE_SOURCE_DIR}/resources/linux/desktop.in ${CMAKE_BINARY_DIR}/install/${APP_ID}.desktop @ONLY)
")
install(FILES ${CMAKE_BINARY_DIR}/install/${APP_ID}.desktop DESTINATION share/applications)

configure_file(resources/linux/metainfo.xml.in ${CMAKE_BINARY_DIR}/install/${APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/${APP_ID}.metainfo.xml DESTINATION share/metainfo)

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
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orvandel <timer@orvandel.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), qt6-qpa-plugins, libpulse0, libsndfile1, sound-theme-freedesktop, fonts-ipafont-gothic")
include(CPack)
