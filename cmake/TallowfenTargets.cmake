# Helpers shared by the build files.

# A static library from every .cpp directly inside DIR (not its subfolders);
# an interface target while the folder has no sources yet.
function(tallowfen_library name dir)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(_sources)
    add_library(${name} STATIC ${_sources})
  else()
    add_library(${name} INTERFACE)
  endif()
endfunction()

# Links a library made by tallowfen_library, picking the scope its kind allows.
function(tallowfen_link name)
  get_target_property(_type ${name} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()
