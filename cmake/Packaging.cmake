# Installs the game where the Linux desktop looks for it and packs it as a Debian package:
#   cmake --install <build> --prefix <dir>    cpack --config <build>/CPackConfig.cmake
include(GNUInstallDirs)

set(TIDEWAR_APP_ID "io.github.tidewar.Tidewar")
# The desktop entry's name, so that Wayland compositors find the window's icon.
target_compile_definitions(tidewar PRIVATE TIDEWAR_APP_ID="${TIDEWAR_APP_ID}")

add_executable(scale_icon packaging/ScaleIcon.cpp)
target_link_libraries(scale_icon PRIVATE Qt6::Gui tidewar_warnings)

set(TIDEWAR_ICON_48 ${CMAKE_CURRENT_BINARY_DIR}/packaging/48x48/${TIDEWAR_APP_ID}.png)
add_custom_command(
    OUTPUT ${TIDEWAR_ICON_48}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging/48x48
    COMMAND scale_icon ${CMAKE_CURRENT_SOURCE_DIR}/assets/AppIcon.png ${TIDEWAR_ICON_48} 48
    DEPENDS scale_icon assets/AppIcon.png
    COMMENT "Enlarging the application icon to 48x48"
    VERBATIM)
add_custom_target(tidewar_icons ALL DEPENDS ${TIDEWAR_ICON_48})

install(TARGETS tidewar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/${TIDEWAR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${TIDEWAR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES assets/AppIcon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME ${TIDEWAR_APP_ID}.png)
install(FILES ${TIDEWAR_ICON_48} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tidewar)
set(CPACK_PACKAGE_VENDOR "The Tidewar developers")
set(CPACK_PACKAGE_CONTACT "The Tidewar developers <tidewar@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sea battle against the computer")
set(CPACK_PACKAGE_DESCRIPTION "Each side hides four ships on an eight by eight grid. Place your \
fleet, then fire at the computer's grid while it fires back at yours, until one side has sunk the other.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tidewar.github.io/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from dpkg-shlibdeps; the fonts the windows are drawn in are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-comic-neue")
include(CPack)
