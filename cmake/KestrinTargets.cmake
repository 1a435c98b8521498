# Helpers shared by the test and benchmark folders.

# kestrin_add_gtest(NAME <name> SOURCES <files...> LIBS <targets...> [PER_TEST]
#                   [EACH_FILE <prefix>] [TIMEOUT <s>] [LABELS <labels...>]
#                   [COST <n>])
# Without PER_TEST the whole executable is one CTest test (one process per
# file). With PER_TEST every GoogleTest case runs in its own process, for
# suites that touch the editor's process-wide state. With EACH_FILE every
# test_*.cpp of SOURCES is a CTest test of its own, <prefix><file name>: the
# files are compiled and linked once, into one program, which runs with
# --test_file=<file name> (tests/support/FileMain.cpp). LABELS go on every
# test of the executable ("threads": run under ThreadSanitizer by
# tools/sanitize.sh). COST puts the tests ahead of the others in a parallel
# CTest run (the longest start first, so that none is left running alone at
# the end): about the seconds a test takes, set on the few that take far
# longer than the rest. CTest uses it until it has timed the tests itself.
function(kestrin_add_gtest)
  cmake_parse_arguments(T "PER_TEST" "NAME;TIMEOUT;EACH_FILE;COST" "SOURCES;LIBS;LABELS" ${ARGN})
  if(DEFINED T_EACH_FILE)
    add_executable(${T_NAME} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/FileMain.cpp)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest Threads::Threads)
  else()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  endif()
  if(KESTRIN_UNITY_BUILD)
    # The test files, too, are compiled a batch at a time: GoogleTest's
    # macros and the headers the files share are read and instantiated once
    # a batch rather than once a file, which is most of a test file's time.
    # A file whose own helpers share a name with another file's of the same
    # program is compiled alone (KESTRIN_TESTS_COMPILED_ALONE).
    set_target_properties(${T_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    foreach(src ${T_SOURCES})
      get_filename_component(file ${src} NAME)
      if(file IN_LIST KESTRIN_TESTS_COMPILED_ALONE)
        set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
  if(TARGET kestrin_test_pch)
    # GoogleTest's headers are most of a test file's compile time: every test
    # program reuses one precompiled copy (tests/support/TestPch.h).
    target_precompile_headers(${T_NAME} REUSE_FROM kestrin_test_pch)
    # GCC 12 loses the system-header mark of precompiled headers and then
    # reports its known false bounds warnings inside std::string's operator+
    # and copies, which it keeps quiet for system headers.
    target_compile_options(${T_NAME} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
                                                -Wno-stringop-overread)
  endif()
  if(WIN32)
    # MinGW's GCC 12 reports the same known false overlap inside
    # std::string's operator+ in the optimised test programs.
    target_compile_options(${T_NAME} PRIVATE -Wno-restrict)
    # The library's own thread layer, as Kestrin.asi links it
    # (platform/win32/threads/).
    target_link_libraries(${T_NAME} PRIVATE kestrin_win32_threads)
    if(TARGET kestrin_test_start_mark)
      target_link_libraries(${T_NAME} PRIVATE kestrin_test_start_mark)
    endif()
  endif()
  if("kestrin" IN_LIST T_LIBS AND TARGET kestrin_test_native_check)
    # Tests of the editor: no native may go unanswered (tests/support/).
    target_link_libraries(${T_NAME} PRIVATE kestrin_test_native_check)
  endif()
  foreach(engine chaiscript_engine kestrin kestrin_app)
    if(engine IN_LIST T_LIBS AND TARGET kestrin_test_file_looks)
      target_link_libraries(${T_NAME} PRIVATE kestrin_test_file_looks)
      break()
    endif()
  endforeach()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(properties TIMEOUT ${T_TIMEOUT})
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  if(T_COST)
    list(APPEND properties COST ${T_COST})
  endif()
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    # Under Wine a program that crashes starts the debugger, which prints a
    # backtrace and lets the program exit with 0: the crash's first line
    # fails the test.
    list(APPEND properties FAIL_REGULAR_EXPRESSION "wine: Unhandled ")
  endif()
  if(T_PER_TEST)
    include(GoogleTest)
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
      PROPERTIES ${properties} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  elseif(DEFINED T_EACH_FILE)
    foreach(src ${T_SOURCES})
      get_filename_component(file ${src} NAME_WE)
      if(file MATCHES "^test_")
        add_test(NAME ${T_EACH_FILE}${file} COMMAND ${T_NAME} --test_file=${file})
        set_tests_properties(${T_EACH_FILE}${file} PROPERTIES ${properties})
      endif()
    endforeach()
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES ${properties})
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

# kestrin_runaway_timeout(TARGET <name> MATCH <regex> [SECONDS <n>])
# The cases of a PER_TEST executable whose names match <regex> run a script
# that never ends unless a budget ends it: they get a short CTest timeout
# (default 60 s, ample for the sanitizer builds), so a missing budget fails
# there rather than at the 300 s every test has. Call it after
# kestrin_add_gtest; the cases are known once the executable has been built,
# so the timeout is set by a file CTest reads after their list.
function(kestrin_runaway_timeout)
  cmake_parse_arguments(R "" "TARGET;MATCH;SECONDS" "" ${ARGN})
  if(NOT R_SECONDS)
    set(R_SECONDS 60)
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${R_TARGET}_runaway_timeout.cmake")
  file(WRITE "${script}"
    "foreach(case IN LISTS ${R_TARGET}_TESTS)\n"
    "  if(case MATCHES \"${R_MATCH}\")\n"
    "    set_tests_properties(\"\${case}\" PROPERTIES TIMEOUT ${R_SECONDS})\n"
    "  endif()\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
