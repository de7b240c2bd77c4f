# The game's folders as layers: each folder under src/ is one library that may use only the
# folders listed here for it (and, through them, everything below). The build links exactly these,
# and cmake/CheckLayers.cmake refuses any #include that reaches a folder not below its own.
#
# To add a folder: give it a line here, with the folders it builds on (comma-separated). Nothing may list a folder
# that is above it: the graph has no cycle.
set(TALLOWFEN_LAYERS
  "core:engine"
  "data:core"
  "platform:core"
  "gameplay:data"
  "screens:gameplay,platform"
  "targets:screens"
  "camera:screens"
  "scene:targets,camera"
  "hud:scene"
  "menus:scene"
  "pvp:hud"
  "game:pvp,hud,menus"
  "app:game"
)

# Backends of the engine: the engine itself never includes them.
set(TALLOWFEN_ENGINE_BACKENDS headless sdl web)
# A backend built on another ("web:sdl": the browser's runs the window backend on WebGL 2).
set(TALLOWFEN_ENGINE_BACKEND_BASES "web:sdl")
# Libraries whose headers only the engine may include.
set(TALLOWFEN_ENGINE_ONLY_HEADERS "SDL" "SDL2/" "GL/" "epoxy/" "curl/" "sqlite3.h" "lzma.h" "vorbis/" "ogg/" "fontconfig/"
    "GLES3/" "emscripten")
