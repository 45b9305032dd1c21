# cmake -DSOURCE_DIR=<src> -P layer_check.cmake
#
# Fails when a library under src/ reaches upward: an #include of a folder on a higher floor, or a
# target_link_libraries of a library defined in such a folder. A folder without a floor fails too, so
# that a new subsystem has to say where it stands. Folders on one floor may use each other.
#
# The floors, lowest first, as ARCHITECTURE.md draws them; folders on one floor are joined by colons.
set(floors
  "engine"
  "render:catalogue"
  "planner"
  "scene:controls"
  "plans:browse"
  "fittings"
  "views"
  "exports:history:interaction:printing:photo:checks"
  "ui"
  "app")

cmake_policy(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "layer_check: SOURCE_DIR is not set")
endif()

set(floor 0)
foreach(names IN LISTS floors)
  string(REPLACE ":" ";" names "${names}")
  foreach(name IN LISTS names)
    set(floor_of_${name} ${floor})
  endforeach()
  math(EXPR floor "${floor} + 1")
endforeach()

set(problems "")
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(subsystems "")
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${SOURCE_DIR}/${folder})
    list(APPEND subsystems ${folder})
    if(NOT DEFINED floor_of_${folder})
      string(APPEND problems "src/${folder}: a folder without a floor in cmake/layer_check.cmake\n")
    endif()
  endif()
endforeach()

# Which folder defines each library, to judge the links.
foreach(folder IN LISTS subsystems)
  file(GLOB_RECURSE lists ${SOURCE_DIR}/${folder}/CMakeLists.txt ${SOURCE_DIR}/${folder}/*.cmake)
  foreach(list_file IN LISTS lists)
    file(READ ${list_file} text)
    string(REGEX MATCHALL "add_library\\([A-Za-z0-9_]+" added "${text}")
    foreach(entry IN LISTS added)
      string(REPLACE "add_library(" "" library "${entry}")
      set(folder_of_${library} ${folder})
    endforeach()
  endforeach()
endforeach()

foreach(folder IN LISTS subsystems)
  if(NOT DEFINED floor_of_${folder})
    continue()
  endif()
  set(own ${floor_of_${folder}})

  # Includes of the library's own sources; its tests may reach anything they test through.
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/tests/")
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z_0-9]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([a-z_0-9]+)/.*" "\\1" target "${line}")
      if(DEFINED floor_of_${target} AND floor_of_${target} GREATER own)
        string(APPEND problems "src/${source}: includes ${target}/, a floor above ${folder}\n")
      endif()
    endforeach()
  endforeach()

  # Links of the libraries the folder defines.
  file(GLOB_RECURSE lists ${SOURCE_DIR}/${folder}/CMakeLists.txt)
  list(FILTER lists EXCLUDE REGEX "/tests/")
  foreach(list_file IN LISTS lists)
    file(READ ${list_file} text)
    string(REGEX REPLACE "#[^\n]*" "" text "${text}")
    string(REGEX MATCHALL "target_link_libraries\\([^)]*\\)" calls "${text}")
    foreach(call IN LISTS calls)
      string(REGEX REPLACE "[()\n\t ]+" ";" words "${call}")
      list(GET words 1 library)
      if(NOT DEFINED folder_of_${library})
        continue() # a test or a program: not a layer
      endif()
      foreach(word IN LISTS words)
        if(DEFINED folder_of_${word})
          set(target ${folder_of_${word}})
          if(DEFINED floor_of_${target} AND floor_of_${target} GREATER own)
            string(APPEND problems "${library} (src/${folder}) links ${word} of src/${target}, a floor above\n")
          endif()
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Dependencies that point upward:\n${problems}")
endif()
message(STATUS "layers: no dependency points upward")
