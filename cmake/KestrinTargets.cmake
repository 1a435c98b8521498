# Helpers shared by the test and benchmark folders.

# kestrin_add_gtest(NAME <name> SOURCES <files...> LIBS <targets...> [PER_TEST]
#                   [LABELS <labels...>])
# Without PER_TEST the whole executable is one CTest test (one process per
# file). With PER_TEST every GoogleTest case runs in its own process, for
# suites that touch the editor's process-wide state.
function(kestrin_add_gtest)
  cmake_parse_arguments(T "PER_TEST" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  if("kestrin" IN_LIST T_LIBS AND TARGET kestrin_test_native_check)
    # Tests of the editor: no native may go unanswered (tests/support/).
    target_link_libraries(${T_NAME} PRIVATE kestrin_test_native_check)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(labels)
  if(T_LABELS)
    set(labels LABELS "${T_LABELS}")
  endif()
  if(T_PER_TEST)
    include(GoogleTest)
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT ${T_TIMEOUT} ${labels} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} ${labels})
  endif()
endfunction()

# kestrin_add_benchmark(NAME <name> SOURCES <files...> LIBS <targets...>)
function(kestrin_add_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Adds every direct sub-folder of the current folder that has a CMakeLists.txt.
function(kestrin_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
