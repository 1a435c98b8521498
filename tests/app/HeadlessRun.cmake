# Runs kestrin-sim headless with an input file in a fresh working folder and
# checks that it exits 0, applied the input and wrote the start-up banner.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${SIM} --headless --dir ${WORK} --input ${INPUT} --frames 20
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 50)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kestrin-sim exited with ${status}: ${err}")
endif()
# When it ends it says how to run the script checker on a script of its
# game folder.
set(checkerLine "Script checker: cd ${WORK} && ${CHECKER} Kestrin/scripts/NAME.chai\n")
string(FIND "${err}" "${checkerLine}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the end of the run did not tell how to check a script:\n${err}")
endif()
if(NOT out MATCHES "--- frame 15 ---")
  message(FATAL_ERROR "the print command did not show frame 15:\n${out}")
endif()
file(STRINGS ${WORK}/Kestrin/log.txt log)
list(GET log 1 second)
if(NOT second STREQUAL "[Note] | Starting Kestrin (Build 0115 Version 0.1.6.1)")
  message(FATAL_ERROR "unexpected log:\n${log}")
endif()
# A second run in the same folder, with the same input: its log holds only
# its own lines.
list(LENGTH log firstRunLines)
execute_process(COMMAND ${SIM} --headless --dir ${WORK} --input ${INPUT} --frames 20
  RESULT_VARIABLE status OUTPUT_QUIET TIMEOUT 50)
file(STRINGS ${WORK}/Kestrin/log.txt log2)
list(LENGTH log2 secondRunLines)
if(NOT status EQUAL 0 OR NOT secondRunLines EQUAL firstRunLines)
  message(FATAL_ERROR "second run: status ${status}, log:\n${log2}")
endif()
execute_process(COMMAND ${SIM} --headless --frames nine RESULT_VARIABLE bad ERROR_QUIET)
if(NOT bad EQUAL 2)
  message(FATAL_ERROR "a bad command line gave ${bad}, not 2")
endif()
# With the editor closed the last screen still says so, and shows the end of
# the log.
execute_process(COMMAND ${SIM} --headless --dir ${WORK} --frames 5
  RESULT_VARIABLE status OUTPUT_VARIABLE closed TIMEOUT 50)
if(NOT status EQUAL 0 OR NOT closed MATCHES "editor: closed" OR NOT closed MATCHES "\nlog:\n  \\[")
  message(FATAL_ERROR "a run with the editor closed printed:\n${closed}")
endif()
# --help prints the usage on the standard output and exits 0.
execute_process(COMMAND ${SIM} --help RESULT_VARIABLE status OUTPUT_VARIABLE usage
  ERROR_VARIABLE err TIMEOUT 50)
if(NOT status EQUAL 0 OR NOT usage MATCHES "^usage: kestrin-sim" OR NOT err STREQUAL "")
  message(FATAL_ERROR "--help gave ${status}: ${usage}${err}")
endif()
# With the game folder it is given, --help tells how to run the script
# checker there.
execute_process(COMMAND ${SIM} --dir ${WORK} --help RESULT_VARIABLE status OUTPUT_VARIABLE usage
  TIMEOUT 50)
string(FIND "${usage}" "${checkerLine}" at)
if(NOT status EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "--help did not tell how to check a script:\n${usage}")
endif()
