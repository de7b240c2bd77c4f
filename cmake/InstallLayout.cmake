# Where `cmake --install` and cpack put the programs and the data, settled when the install runs,
# by its prefix:
#   under /usr (a distribution's package, and the .debs cpack makes): the game in games/, the
#     tools in bin/ and the data in share/games/tallowfen/, as Debian's policy for games asks;
#   under any other prefix (/usr/local, ~/.local, /opt/tallowfen): everything in bin/ and the
#     data in share/tallowfen/.
# The programs find the data from their own place either way (engine::Files::FindAssetsDir).
# Install rules name their folder as "\${TALLOWFEN_GAME_BINDIR}" and the like, so the variable is
# read from the install script, not at configure time.
#
# The installed programs are stripped (the debug info of the optimised build is most of their
# size) unless the build says -DTALLOWFEN_INSTALL_STRIP=OFF; `cmake --install --strip` strips in
# any case.
option(TALLOWFEN_INSTALL_STRIP "cmake --install strips the programs" ON)

set(TALLOWFEN_GAME_BINDIR "\${TALLOWFEN_GAME_BINDIR}")
set(TALLOWFEN_TOOLS_BINDIR "\${TALLOWFEN_TOOLS_BINDIR}")
set(TALLOWFEN_DATA_DIR "\${TALLOWFEN_DATA_DIR}")

install(CODE "
  if(CMAKE_INSTALL_PREFIX MATCHES \"(^|/)usr/?$\")
    set(TALLOWFEN_GAME_BINDIR games)
    set(TALLOWFEN_DATA_DIR share/games/tallowfen)
  else()
    set(TALLOWFEN_GAME_BINDIR bin)
    set(TALLOWFEN_DATA_DIR share/tallowfen)
  endif()
  set(TALLOWFEN_TOOLS_BINDIR bin)
" ALL_COMPONENTS)
if(TALLOWFEN_INSTALL_STRIP)
  # cmake --install hands the script CMAKE_INSTALL_DO_STRIP=0 when it is not given --strip.
  install(CODE "set(CMAKE_INSTALL_DO_STRIP 1)" ALL_COMPONENTS)
endif()
