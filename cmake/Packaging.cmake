# Installing the game (cmake --install, GNU layout) and packaging it as a .deb (cpack -G DEB):
# the program and tools in bin/, the assets in share/tallowfen/ (the game finds them from its own
# place), the desktop entry, the icon, the AppStream metainfo and man pages made from --help.
include(GNUInstallDirs)

find_program(TALLOWFEN_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(TALLOWFEN_MAGICK_CONVERT convert REQUIRED)
find_program(TALLOWFEN_HELP2MAN help2man REQUIRED)

set(_packaging ${CMAKE_SOURCE_DIR}/packaging)

# The window icon, drawn from the same SVG as the desktop icon: 64 x 64 RGBA pixels, row by row.
set(_icon_png ${CMAKE_BINARY_DIR}/packaging/tallowfen-64.png)
set(_icon_rgba ${TALLOWFEN_ASSETS_DIR}/icon/tallowfen-64.rgba)
add_custom_command(
  OUTPUT ${_icon_rgba}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging ${TALLOWFEN_ASSETS_DIR}/icon
  COMMAND ${TALLOWFEN_RSVG_CONVERT} -w 64 -h 64 ${_packaging}/tallowfen.svg -o ${_icon_png}
  COMMAND ${TALLOWFEN_MAGICK_CONVERT} ${_icon_png} -depth 8 RGBA:${_icon_rgba}
  DEPENDS ${_packaging}/tallowfen.svg
  COMMENT "Drawing the window icon"
  VERBATIM)
add_custom_target(tallowfen_icon DEPENDS ${_icon_rgba})
add_dependencies(tallowfen_assets tallowfen_icon)

# Man pages from the programs' own --help, so they never drift from it.
set(_man_pages)
foreach(entry "tallowfen:6:a 3D archery game" "tallowfen-config:1:build and check tallowfen's configuration database"
              "tallowfen-configpack:1:pack tallowfen's configuration database for the update server")
  string(REPLACE ":" ";" _parts "${entry}")
  list(GET _parts 0 _program)
  list(GET _parts 1 _section)
  list(GET _parts 2 _summary)
  set(_page ${CMAKE_BINARY_DIR}/packaging/${_program}.${_section})
  add_custom_command(
    OUTPUT ${_page}
    COMMAND ${TALLOWFEN_HELP2MAN} --no-info --no-discard-stderr --section=${_section} --name=${_summary}
            --output=${_page} $<TARGET_FILE:${_program}>
    DEPENDS ${_program}
    COMMENT "Writing the man page of ${_program}"
    VERBATIM)
  list(APPEND _man_pages ${_page})
  install(FILES ${_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${_section})
endforeach()
add_custom_target(tallowfen_man_pages ALL DEPENDS ${_man_pages})

install(TARGETS tallowfen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TALLOWFEN_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tallowfen)
install(FILES ${_packaging}/tallowfen.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_packaging}/tallowfen.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_packaging}/com.brackwell.tallowfen.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME tallowfen)
set(CPACK_PACKAGE_VENDOR "Brackwell")
set(CPACK_PACKAGE_CONTACT "Brackwell <games@brackwell.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D archery game: draw, breathe, release")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The runtime libraries it links, as dpkg-shlibdeps finds them; the fonts and GL drivers it loads.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
