# The editor's layers, bottom to top. Every include goes down this list (or
# stays in its own layer); tools/check-layers.sh holds the same order and
# fails the build's tests when an include goes up.
#
#   kestrin_platform      platform/            hook and system declarations
#   kestrin_host          host/*.cpp           typed natives, Vector3 and handles, log,
#                                              prompts, key states, ray casts, screen text
#   kestrin_entities      entities/            the placed records and their scripts
#   kestrin_editor_state  editor_state/Editor.cpp    the editor's plain shared state (Editor.h,
#                                              EditorMode.h, WorldSettings.h and the records
#                                              Effect, Vehicle, DeletedObject) that ui reads
#   kestrin_ui            ui/                  menus and windows
#   kestrin_editor        editor/ (the rest)   the editor's behaviour
#   kestrin_files         files/               map and settings files
#   kestrin_menus         menus/               the concrete menus
#   kestrin_host_top      mainloop/            entry, script main, main loop, keyboard handler
#
# `kestrin` is the umbrella the tests, module/, windows/ and app/ link: one
# archive of all the layers' objects.
#
# Each layer compiles every .cpp of its folder (the glob is checked at every
# build, so a new file needs no edit here). A folder without sources yet is an
# INTERFACE target until its first file arrives.

# kestrin_add_layer(<target> SOURCES <globs...> [EXCLUDE <files...>] DEPS <targets...>)
function(kestrin_add_layer target)
  cmake_parse_arguments(L "" "" "SOURCES;EXCLUDE;DEPS" ${ARGN})
  set(globs "")
  foreach(g ${L_SOURCES})
    list(APPEND globs ${PROJECT_SOURCE_DIR}/${g})
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  foreach(x ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${x})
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

kestrin_add_layer(kestrin_host
  SOURCES host/*.cpp
  DEPS kestrin_platform Threads::Threads)
kestrin_add_layer(kestrin_entities
  SOURCES entities/*.cpp entities/library/*.cpp
  DEPS kestrin_host kestrin_catalogues chaiscript_engine)
kestrin_add_layer(kestrin_editor_state
  SOURCES editor_state/Editor.cpp editor_state/Effect.cpp editor_state/Vehicle.cpp editor_state/DeletedObject.cpp
  DEPS kestrin_entities)
kestrin_add_layer(kestrin_ui
  SOURCES ui/*.cpp
  DEPS kestrin_editor_state kestrin_catalogues)
kestrin_add_layer(kestrin_editor
  SOURCES editor/*.cpp
  EXCLUDE editor_state/Editor.cpp editor_state/Effect.cpp editor_state/Vehicle.cpp editor_state/DeletedObject.cpp
  DEPS kestrin_ui kestrin_editor_state kestrin_entities)
kestrin_add_layer(kestrin_files
  SOURCES files/*.cpp
  DEPS kestrin_editor tinyxml2::tinyxml2)
kestrin_add_layer(kestrin_menus
  SOURCES menus/*.cpp
  DEPS kestrin_files kestrin_editor kestrin_ui)
kestrin_add_layer(kestrin_host_top
  SOURCES mainloop/*.cpp
  DEPS kestrin_menus kestrin_files kestrin_editor kestrin_ui)

# The umbrella: one archive of every layer's objects, so that a program links
# the editor and then the platform's implementation (sim/ or the hook) in that
# order, and module/ can take it whole.
get_property(layer_archives GLOBAL PROPERTY KESTRIN_LAYER_ARCHIVES)
set(layer_objects "")
foreach(layer ${layer_archives})
  list(APPEND layer_objects $<TARGET_OBJECTS:${layer}>)
endforeach()
add_library(kestrin STATIC ${layer_objects})
add_dependencies(kestrin kestrin_host_top)
target_link_libraries(kestrin PUBLIC kestrin_platform kestrin_catalogues chaiscript_engine
  tinyxml2::tinyxml2 Threads::Threads)
