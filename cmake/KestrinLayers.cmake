# The layers, bottom to top: one row per folder, <folder>=<layer>, followed
# by a colon and the layers it stands on (comma-separated; nothing after the
# colon: on none). A row without a colon stands on the layer of the row
# before it; a folder whose layer a row above has named joins that layer. A
# file may include the files of its own layer and of every layer its layer
# stands on, directly or through others, nothing else. A folder nested in
# another takes its own row's layer (platform/win32/ is not platform/).
#
# This list is the one statement of the order: the layer targets below take
# their sources from it and may link only layers below their own, and
# tools/check-layers.sh (the CTest test `layers`) reads these rows from this
# file and fails on an include that goes up, cannot be found, or sits in a
# folder with no row. Keep one row per line and the closing parenthesis on a
# line of its own.
set(KESTRIN_LAYER_ORDER
  chai=engine:                  # the script engine
  catalogues=catalogues:        # the game's model, effect and ped tables
  platform=platform:            # hook and system declarations
  sim=sim:platform              # the simulated game, stand-in for the hook
  host=host:platform            # typed natives, Vector3 and handles, log, prompts
  formats=formats:host,catalogues # the data files' formats, apart from the game
  entities=entities:host,engine,catalogues,formats # the placed records and their scripts
  editor_state=editor_state     # the editor's plain shared state and its lists' records
  ui=ui                         # menus and windows
  editor=editor                 # the editor's behaviour
  files=files                   # the data files applied to the game
  menus=menus                   # the concrete menus
  mainloop=mainloop             # entry, script main, main loop, keyboard handler
  module=module                 # the loadable Linux library
  platform/win32=hook:host,engine # the binding to the real hook and Windows
  windows=windows:mainloop,hook # Kestrin.asi
  app=app:mainloop,sim          # kestrin-sim: the editor on the simulated game
  checker=checker:entities      # the script checker: the engine with the library's stand-ins
  winhost=winhost:app           # the stand-in hook and its host program for Windows
  tests=checks:winhost,module,windows,checker
  bench=checks
  fuzz=checks
)

# kestrin_add_layer(<target> LAYER <layer> DEPS <targets...>)
# The target compiles every .cpp under the folders of <layer>'s rows (the glob
# is checked at every build, so a new file needs no edit here) and links
# DEPS, of which a layer target must belong to a row above. A layer without
# sources yet is an INTERFACE target until its first file arrives.
function(kestrin_add_layer target)
  cmake_parse_arguments(L "" "LAYER" "DEPS" ${ARGN})
  set(globs "")
  set(position "")
  set(index 0)
  foreach(row ${KESTRIN_LAYER_ORDER})
    string(REGEX REPLACE "^([^=]+)=([^:]+).*$" "\\1;\\2" parts "${row}")
    list(GET parts 0 folder)
    list(GET parts 1 layer)
    if(layer STREQUAL L_LAYER)
      list(APPEND globs ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
      if(position STREQUAL "")
        set(position ${index})
      endif()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  if(position STREQUAL "")
    message(FATAL_ERROR "${target}: no KESTRIN_LAYER_ORDER row names layer ${L_LAYER}")
  endif()
  set_property(GLOBAL PROPERTY KESTRIN_LAYER_POSITION_${target} ${position})
  set_property(GLOBAL PROPERTY KESTRIN_LAYER_DEPS_${target} ${L_DEPS})
  set_property(GLOBAL APPEND PROPERTY KESTRIN_LAYER_TARGETS ${target})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${globs})
  # A folder nested in one of the layer's folders with a row of its own is
  # another layer's.
  foreach(row ${KESTRIN_LAYER_ORDER})
    string(REGEX REPLACE "^([^=]+)=([^:]+).*$" "\\1;\\2" parts "${row}")
    list(GET parts 0 folder)
    list(GET parts 1 layer)
    if(NOT layer STREQUAL L_LAYER)
      foreach(source ${sources})
        string(FIND "${source}" "${PROJECT_SOURCE_DIR}/${folder}/" at)
        if(at EQUAL 0)
          list(REMOVE_ITEM sources ${source})
        endif()
      endforeach()
    endif()
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${L_DEPS})
    # The layers that are archives; module/ links each of them whole.
    set_property(GLOBAL APPEND PROPERTY KESTRIN_LAYER_ARCHIVES ${target})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${L_DEPS})
  endif()
endfunction()

kestrin_add_layer(kestrin_host LAYER host
  DEPS kestrin_platform Threads::Threads)
kestrin_add_layer(kestrin_formats LAYER formats
  DEPS kestrin_host kestrin_catalogues tinyxml2::tinyxml2)
kestrin_add_layer(kestrin_entities LAYER entities
  DEPS kestrin_formats kestrin_host kestrin_catalogues chaiscript_engine)
kestrin_add_layer(kestrin_editor_state LAYER editor_state
  DEPS kestrin_entities)
kestrin_add_layer(kestrin_ui LAYER ui
  DEPS kestrin_editor_state kestrin_catalogues)
kestrin_add_layer(kestrin_editor LAYER editor
  DEPS kestrin_ui kestrin_editor_state kestrin_entities)
kestrin_add_layer(kestrin_files LAYER files
  DEPS kestrin_editor kestrin_formats)
kestrin_add_layer(kestrin_menus LAYER menus
  DEPS kestrin_files kestrin_editor kestrin_ui)
kestrin_add_layer(kestrin_mainloop LAYER mainloop
  DEPS kestrin_menus kestrin_files kestrin_editor kestrin_ui)

# A layer target links only layer targets of rows above its own.
get_property(layer_targets GLOBAL PROPERTY KESTRIN_LAYER_TARGETS)
foreach(target ${layer_targets})
  get_property(position GLOBAL PROPERTY KESTRIN_LAYER_POSITION_${target})
  get_property(deps GLOBAL PROPERTY KESTRIN_LAYER_DEPS_${target})
  foreach(dep ${deps})
    if(dep IN_LIST layer_targets)
      get_property(dep_position GLOBAL PROPERTY KESTRIN_LAYER_POSITION_${dep})
      if(NOT dep_position LESS position)
        message(FATAL_ERROR "${target} links ${dep}, which is not below it in KESTRIN_LAYER_ORDER")
      endif()
    endif()
  endforeach()
endforeach()

# The umbrella: one archive of every layer's objects, so that a program links
# the editor and then the platform's implementation (sim/ or the hook) in that
# order, and module/ can take it whole.
get_property(layer_archives GLOBAL PROPERTY KESTRIN_LAYER_ARCHIVES)
set(layer_objects "")
foreach(layer ${layer_archives})
  list(APPEND layer_objects $<TARGET_OBJECTS:${layer}>)
endforeach()
add_library(kestrin STATIC ${layer_objects})
add_dependencies(kestrin kestrin_mainloop)
target_link_libraries(kestrin PUBLIC kestrin_platform kestrin_catalogues chaiscript_engine
  tinyxml2::tinyxml2 Threads::Threads)
