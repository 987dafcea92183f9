# tintpool_include_root(target [BASE dir] folder...): gives the target an
# include root of its own, a folder in the build tree that holds only the
# named source folders (paths relative to BASE, by default the calling
# CMakeLists.txt's folder), linked under the same paths.
# Includes keep their source-tree spelling ("game/CTintpool.h"), but a file
# sees only its own library's folders and those of the libraries it links, so
# an include of a floor above it fails to compile.
function(tintpool_include_root target)
  cmake_parse_arguments(ROOT "" "BASE" "" ${ARGN})
  if(NOT ROOT_BASE)
    set(ROOT_BASE ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(folder ${ROOT_UNPARSED_ARGUMENTS})
    set(source ${ROOT_BASE}/${folder})
    if(NOT IS_DIRECTORY ${source})
      message(FATAL_ERROR "tintpool_include_root(${target}): no folder ${source}")
    endif()
    set(link ${root}/${folder})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source} ${link} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
