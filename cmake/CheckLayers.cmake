# Fails when an #include line under src/ points against the layer order.
# Run: cmake -DSRC=<repo>/src -P cmake/CheckLayers.cmake (registered in CTest as "LayerOrder").
#
# The libraries: app may include ui and core, ui may include core, core includes neither.
# Inside core, a folder may include its own files, the top-level headers (Money.h,
# Failure.h, AppInfo.h) and folders earlier in this list, never a later one:
set(CORE_LAYERS platform text domain data printing settings repositories host auth services)
# Inside ui, the same rule over these folders:
set(UI_LAYERS widgets common frame screens)
# The UI reaches the core through its services and the pure folders, never through these:
set(CORE_BEHIND_THE_DOOR repositories data host)
# A folder under ui/screens includes nothing from another screen folder; this file, which
# registers every screen, is the one exception:
set(SCREENS_REGISTRY "ui/screens/Routes.cpp")

cmake_minimum_required(VERSION 3.20) # policies of a script run with -P

if(NOT SRC)
  message(FATAL_ERROR "pass -DSRC=<path to src>")
endif()

# The folder of `path` ("core/data/Database.h" -> "data") when `path` lies in a folder of
# its library, "" for a top-level file.
function(layer_of path out)
  string(REPLACE "/" ";" parts "${path}")
  list(LENGTH parts depth)
  if(depth GREATER 2)
    list(GET parts 1 folder)
    set(${out} "${folder}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The screen folder of `path` ("ui/screens/venda/TelaVenda.h" -> "venda"), "" otherwise.
function(screen_of path out)
  set(${out} "" PARENT_SCOPE)
  if(path MATCHES "^ui/screens/([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
set(violations "")
foreach(file IN LISTS files)
  string(REPLACE "/" ";" parts "${file}")
  list(GET parts 0 library)
  layer_of("${file}" from_layer)
  screen_of("${file}" from_screen)
  foreach(lib core ui)
    string(TOUPPER "${lib}_LAYERS" layers_var)
    if(library STREQUAL lib AND from_layer AND NOT from_layer IN_LIST ${layers_var})
      list(APPEND violations "${file}: folder ${lib}/${from_layer} is not in the layer list")
    endif()
  endforeach()

  file(STRINGS "${SRC}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" target "${line}")
    string(REPLACE "/" ";" target_parts "${target}")
    list(GET target_parts 0 target_library)
    if(NOT target_library MATCHES "^(app|ui|core)$")
      continue() # a file of the same folder, a generated header
    endif()
    if((library STREQUAL "core" AND NOT target_library STREQUAL "core")
       OR (library STREQUAL "ui" AND target_library STREQUAL "app"))
      list(APPEND violations "${file} -> ${target}: ${library} cannot include ${target_library}")
      continue()
    endif()
    layer_of("${target}" to_layer)
    if(library STREQUAL "ui" AND target_library STREQUAL "core" AND to_layer IN_LIST CORE_BEHIND_THE_DOOR)
      list(APPEND violations "${file} -> ${target}: the UI reaches core/${to_layer} only through core/services")
      continue()
    endif()
    if(NOT library STREQUAL target_library OR library STREQUAL "app" OR NOT to_layer)
      continue() # across libraries (checked above), or a top-level header
    endif()
    string(TOUPPER "${library}_LAYERS" layers_var)
    list(FIND ${layers_var} "${from_layer}" from_rank)
    list(FIND ${layers_var} "${to_layer}" to_rank)
    if(to_rank EQUAL -1)
      list(APPEND violations "${file} -> ${target}: folder ${library}/${to_layer} is not in the layer list")
    elseif(to_rank GREATER from_rank)
      if(NOT from_layer)
        set(from_layer "top level")
      endif()
      list(APPEND violations "${file} -> ${target}: ${from_layer} comes before ${to_layer}")
    else()
      screen_of("${target}" to_screen)
      if(from_screen AND to_screen AND NOT from_screen STREQUAL to_screen)
        list(APPEND violations "${file} -> ${target}: screens/${from_screen} cannot include screens/${to_screen}")
      elseif(file STREQUAL SCREENS_REGISTRY)
        # registers every screen
      elseif(NOT from_screen AND to_screen AND from_layer STREQUAL "screens")
        list(APPEND violations "${file} -> ${target}: only ${SCREENS_REGISTRY} reaches into a screen folder")
      endif()
    endif()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the layer order (core: ${CORE_LAYERS}; ui: ${UI_LAYERS}):\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files follow the layer order")
