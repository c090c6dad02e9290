# The game events of `--headless --autoplay 30 --seed 1 --trace`, pinned: the program plays the same
# 30 levels, event for event, as it did when the digest below was taken. Only the stored login stamps
# (the wall clock) differ from run to run; they are blanked before the digest. A change that means to
# alter the game's events takes a new digest (the test prints it) and says so; one that does not must
# leave it as it is. The blanked trace stays in WORK_DIR to compare with the same run of an earlier commit.
#   cmake -DPROGRAM=... -DWORK_DIR=... -P HeadlessEventsTest.cmake
foreach(var PROGRAM WORK_DIR)
  if(NOT ${var})
    message(FATAL_ERROR "${var} not given")
  endif()
endforeach()

set(expected "ffbb3a5f758d8ad0339379754516c769d39d3454a09a944c582beff855ce0388")

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/data)
execute_process(
  COMMAND ${PROGRAM} --headless --autoplay 30 --seed 1 --data-dir ${WORK_DIR}/data --trace ${WORK_DIR}/trace.jsonl
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the run failed (${code}):\n${out}\n${err}")
endif()
if(NOT out MATCHES "autoplay: played 30, won 30")
  message(FATAL_ERROR "the bot did not win the 30 levels:\n${out}")
endif()

file(READ ${WORK_DIR}/trace.jsonl events)
string(REGEX REPLACE "(\"key\":\"(first_)?login_time\"[^\n]*\"value\":\")-?[0-9]+\"" "\\1*\"" events "${events}")
file(WRITE ${WORK_DIR}/events.jsonl "${events}")
string(SHA256 digest "${events}")
file(REMOVE_RECURSE ${WORK_DIR}/data ${WORK_DIR}/trace.jsonl)
if(NOT digest STREQUAL expected)
  message(FATAL_ERROR "the game events of the run changed: digest ${digest}, pinned ${expected}\n"
                      "the events are in ${WORK_DIR}/events.jsonl")
endif()
message(STATUS "the same game events: ${digest}")
