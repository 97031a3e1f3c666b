# Installs the game where the Linux desktop looks for it and packs it as a Debian package:
#   cmake --install <build> --prefix <dir>    cpack --config <build>/CPackConfig.cmake
include(GNUInstallDirs)

set(TIDEWAR_APP_ID "io.github.tidewar.tidewar")
# The desktop entry's name, so that Wayland compositors find the window's icon.
target_compile_definitions(tidewar PRIVATE TIDEWAR_APP_ID="${TIDEWAR_APP_ID}")

# Debian keeps games in their own folder, and so does every prefix the game is installed to.
set(TIDEWAR_INSTALL_GAMESDIR games)
set(TIDEWAR_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/tidewar)
set(TIDEWAR_ICON_SIZES 16 22 24 32 48 64 128 256)

# The compiler's version notes serve no player; Debian strips them from every program it ships.
foreach(program tidewar tidewar_network)
    add_custom_command(TARGET ${program} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:${program}>
        VERBATIM)
endforeach()

# Manual pages and the Debian changelog go in compressed the way Debian wants them: gzip -9, no
# name or time stamp inside, so that two builds give the same bytes.
find_program(TIDEWAR_GZIP gzip REQUIRED)
function(tidewar_gzip source output)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${TIDEWAR_GZIP} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/${source} > ${output}
        DEPENDS ${source}
        VERBATIM)
endfunction()
set(TIDEWAR_MANUAL ${CMAKE_CURRENT_BINARY_DIR}/packaging/tidewar.6.gz)
set(TIDEWAR_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian.gz)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/packaging)
tidewar_gzip(packaging/tidewar.6 ${TIDEWAR_MANUAL})
tidewar_gzip(packaging/changelog.Debian ${TIDEWAR_CHANGELOG})
add_custom_target(tidewar_documents ALL DEPENDS ${TIDEWAR_MANUAL} ${TIDEWAR_CHANGELOG})

install(TARGETS tidewar RUNTIME DESTINATION ${TIDEWAR_INSTALL_GAMESDIR})
# The network play module is the program's own, in a folder of the game's among the games'
# libraries, where no library search looks. The program finds it there by its path from itself, so
# that any prefix works, or beside itself as built.
set(TIDEWAR_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/games/tidewar)
install(TARGETS tidewar_network LIBRARY DESTINATION ${TIDEWAR_INSTALL_MODULEDIR})
file(RELATIVE_PATH TIDEWAR_MODULES_FROM_GAME /${TIDEWAR_INSTALL_GAMESDIR} /${TIDEWAR_INSTALL_MODULEDIR})
target_compile_definitions(tidewar PRIVATE TIDEWAR_MODULE_DIR="${TIDEWAR_MODULES_FROM_GAME}")
# The menu entry names the program by its full path, which is known only at install time: not every
# session's PATH holds /usr/games, and a prefix of the player's own is on no PATH at all.
install(CODE "
    set(TIDEWAR_GAME_PATH \"\${CMAKE_INSTALL_PREFIX}/${TIDEWAR_INSTALL_GAMESDIR}/tidewar\")
    configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/packaging/${TIDEWAR_APP_ID}.desktop.in\"
                   \"${CMAKE_CURRENT_BINARY_DIR}/packaging/${TIDEWAR_APP_ID}.desktop\" @ONLY)
    file(INSTALL \"${CMAKE_CURRENT_BINARY_DIR}/packaging/${TIDEWAR_APP_ID}.desktop\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")")
install(FILES packaging/${TIDEWAR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${TIDEWAR_ICON_SIZES})
    install(FILES assets/icons/AppIcon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TIDEWAR_APP_ID}.png)
endforeach()
install(FILES assets/icons/AppIcon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TIDEWAR_APP_ID}.svg)
install(FILES ${TIDEWAR_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${TIDEWAR_CHANGELOG} DESTINATION ${TIDEWAR_DOCDIR})
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tidewar)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tidewar)
set(CPACK_PACKAGE_VENDOR "The Tidewar developers")
set(CPACK_PACKAGE_CONTACT "The Tidewar developers <tidewar@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sea battle against the computer or a friend")
# Debian shows each line as it stands, so the lines are kept under 80 characters; CPack puts the
# summary above them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tidewar is a desktop sea battle against the computer or a friend. Each
side hides a fleet of four straight ships, ten cells in all, on a grid of
eight by eight cells.

Place your fleet cell by cell on the left grid, then fire at the right grid,
where the computer has hidden its ships well spread. After each of your
shots the computer fires back after a short countdown, hunting around its
earlier hits. The scoreboards report every hit or splash, the score out of
ten and the shots fired; the first side to hit all ten enemy cells wins.

Or play a friend over the network: one hosts a game and gives the other its
invitation link, or the friend finds it by name on the local network through
Avahi. Both fleets are committed before the first shot and checked at the
end, so a friend's false answer is always found.

Played with the mouse; the four buttons work from the keyboard too. The game
has no settings and reads and writes no files.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tidewar.github.io/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from dpkg-shlibdeps; the fonts the windows are drawn in are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-comic-neue")
# Qt's Wayland plugin lets the game run on a Wayland desktop without XWayland; Avahi lists the games
# hosted on the local network.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, avahi-daemon")
include(CPack)
