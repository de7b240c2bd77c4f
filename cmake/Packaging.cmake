# Installing the game (cmake --install) and packaging it as .debs (cpack): the game with its
# assets, menu entry, icon, AppStream metainfo, man page, licence and changelog in the package
# "tallowfen"; the designer's and the publisher's tools (tallowfen-balance, tallowfen-config,
# tallowfen-configpack, tallowfen-prefabview) with theirs in "tallowfen-tools". Where each goes
# is settled by the install's prefix (cmake/InstallLayout.cmake).
include(GNUInstallDirs)

find_program(TALLOWFEN_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(TALLOWFEN_MAGICK_CONVERT convert REQUIRED)
find_program(TALLOWFEN_HELP2MAN help2man REQUIRED)
find_program(TALLOWFEN_GZIP gzip REQUIRED)

set(_packaging ${CMAKE_SOURCE_DIR}/packaging)
# Everything `cmake --install` and cpack take, so that one build target (scripts/play builds it)
# leaves nothing for them to miss.
add_custom_target(tallowfen_installable)
add_dependencies(tallowfen_installable tallowfen tallowfen_assets)
set(_packaging_out ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${_packaging_out})

# The window icon, drawn from the same SVG as the desktop icon: 64 x 64 RGBA pixels, row by row.
set(_icon_png ${_packaging_out}/tallowfen-64.png)
set(_icon_rgba ${TALLOWFEN_ASSETS_DIR}/icon/tallowfen-64.rgba)
add_custom_command(
  OUTPUT ${_icon_rgba}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_packaging_out} ${TALLOWFEN_ASSETS_DIR}/icon
  COMMAND ${TALLOWFEN_RSVG_CONVERT} -w 64 -h 64 ${_packaging}/tallowfen.svg -o ${_icon_png}
  COMMAND ${TALLOWFEN_MAGICK_CONVERT} ${_icon_png} -depth 8 RGBA:${_icon_rgba}
  DEPENDS ${_packaging}/tallowfen.svg
  COMMENT "Drawing the window icon"
  VERBATIM)
add_custom_target(tallowfen_icon DEPENDS ${_icon_rgba})
add_dependencies(tallowfen_assets tallowfen_icon)

# The man page of a program, from its own --help and --version (so it never drifts from them)
# with the sections --help has no room for (packaging/man/<program>.h2m: ENVIRONMENT, FILES, EXIT
# STATUS, SEE ALSO), compressed as Debian ships man pages. Part of `all`, so the install and cpack
# steps find it after any build that made the program.
function(_tallowfen_man_page program section summary component)
  set(_page ${_packaging_out}/${program}.${section})
  set(_include ${_packaging}/man/${program}.h2m)
  add_custom_command(
    OUTPUT ${_page}.gz
    COMMAND ${TALLOWFEN_HELP2MAN} --no-info --no-discard-stderr --section=${section} --name=${summary}
            --include=${_include} --output=${_page} $<TARGET_FILE:${program}>
    COMMAND ${TALLOWFEN_GZIP} -9nf ${_page}
    DEPENDS ${program} ${_include}
    COMMENT "Writing the man page of ${program}"
    VERBATIM)
  add_custom_target(${program}_man_page ALL DEPENDS ${_page}.gz)
  add_dependencies(tallowfen_installable ${program} ${program}_man_page)
  install(FILES ${_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
endfunction()

# A program, stripped on install (cmake/InstallLayout.cmake) and then, as Debian's own packages
# are, rid of the compiler's .comment and the .note sections, which the plain strip keeps.
find_program(TALLOWFEN_OBJCOPY NAMES ${CMAKE_OBJCOPY} objcopy REQUIRED)
function(_tallowfen_install_program target bindir component)
  install(TARGETS ${target} RUNTIME DESTINATION ${bindir} COMPONENT ${component})
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${TALLOWFEN_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${bindir}/$<TARGET_FILE_NAME:${target}>\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT ${component})
endfunction()

# The licence and the changelog, once per package, where Debian looks for them.
function(_tallowfen_package_docs package component)
  install(FILES ${_packaging}/copyright ${_packaging_out}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endfunction()
add_custom_command(
  OUTPUT ${_packaging_out}/changelog.gz
  COMMAND ${TALLOWFEN_GZIP} -9n -c ${_packaging}/changelog > ${_packaging_out}/changelog.gz
  DEPENDS ${_packaging}/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(tallowfen_changelog ALL DEPENDS ${_packaging_out}/changelog.gz)
add_dependencies(tallowfen_installable tallowfen_changelog)

# ---- the game
_tallowfen_man_page(tallowfen 6 "a 3D archery game" game)
_tallowfen_install_program(tallowfen ${TALLOWFEN_GAME_BINDIR} game)
# Notes beside the templates are for whoever edits them, not data the game reads.
install(DIRECTORY ${TALLOWFEN_ASSETS_DIR}/ DESTINATION ${TALLOWFEN_DATA_DIR} COMPONENT game PATTERN "*.md" EXCLUDE)
install(FILES ${_packaging}/tallowfen.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${_packaging}/tallowfen.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT game)
install(FILES ${_packaging}/com.brackwell.tallowfen.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)
_tallowfen_package_docs(tallowfen game)

# ---- the tools: tallowfen-balance is made once the whole tree is read, so these rules are too.
function(_tallowfen_install_tools)
  foreach(entry "tallowfen-balance:play the whole campaign with the built-in player and report its balance"
                "tallowfen-config:build and check tallowfen's configuration database"
                "tallowfen-configpack:pack tallowfen's configuration database for the update server"
                "tallowfen-prefabview:draw tallowfen's templates offscreen into a PNG")
    string(FIND "${entry}" ":" _colon)
    string(SUBSTRING "${entry}" 0 ${_colon} _program)
    math(EXPR _colon "${_colon} + 1")
    string(SUBSTRING "${entry}" ${_colon} -1 _summary)
    if(TARGET ${_program})
      _tallowfen_install_program(${_program} ${TALLOWFEN_TOOLS_BINDIR} tools)
      _tallowfen_man_page(${_program} 1 "${_summary}" tools)
    endif()
  endforeach()
  _tallowfen_package_docs(tallowfen-tools tools)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _tallowfen_install_tools)

# ---- the .debs
set(CPACK_PACKAGE_NAME tallowfen)
set(CPACK_PACKAGE_VENDOR "Brackwell")
set(CPACK_PACKAGE_CONTACT "Brackwell <games@brackwell.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game tools)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the programs link, as dpkg-shlibdeps finds them, and what they load besides.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME tallowfen)
set(CPACK_DEBIAN_GAME_FILE_NAME DEB-DEFAULT)
# GL comes through libepoxy, which opens libGL or libOpenGL when the window is made; the driver is
# whichever Mesa or a vendor installs. The fonts are found through fontconfig; only DejaVu Sans
# and its bold face are used (the oblique faces, in fonts-dejavu-extra, are not).
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "libgl1 | libopengl0, fonts-dejavu-core")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_GAME_DESCRIPTION "3D archery game: draw, breathe, release
Press to draw the bow, drag to aim while the aim drifts with the archer's
breath, and let go to shoot: the ring you hit scores 1 to 10, with a
bull's-eye inside the 10.

Four chapters of 30 levels on a world map, with tasks, stars, medals and
bonus levels of gift boxes; five-shot duels against a computer opponent; a
shop of bows, heroes, quiver upgrades, perfect-aim charges and arrow trails;
timed missions, a seven-day sign-in and a first-play tutorial. It plays in a
window with the mouse or a touch screen, and headless for scripted runs.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME tallowfen-tools)
set(CPACK_DEBIAN_TOOLS_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION devel)
# The balance report and the template viewer read the game's packaged assets.
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "tallowfen (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "designer and publisher tools for the tallowfen archery game
The programs that build, check and ship the configuration of tallowfen (3D
archery game) and look at its art.

tallowfen-config builds the configuration database from its SQL text and
checks a database against everything the game reads. tallowfen-configpack
packs a checked database for a configuration update, as the update server
hands it out. tallowfen-balance plays the whole campaign with the built-in
player and reports its difficulty curve and economy. tallowfen-prefabview
draws the game's templates offscreen into a PNG.")
include(CPack)
