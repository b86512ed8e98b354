# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a data tool into a scratch folder and checks that every file it makes
# is byte for byte the committed one.
#   -DCOMMAND="tool;arg;..." -DOUT_DIR=... -DCOMMITTED_DIR=... -DFILES="a;b;..."
#   and, for files kept elsewhere, -DELSEWHERE="made-name=committed-path;..."
file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}")
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the tool failed: ${result}")
endif()
set(differ "")
foreach(name ${FILES})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT_DIR}/${name}" "${COMMITTED_DIR}/${name}"
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differ ${name})
  endif()
endforeach()
foreach(pair ${ELSEWHERE})
  string(REPLACE "=" ";" fields "${pair}")
  list(GET fields 0 name)
  list(GET fields 1 committed)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT_DIR}/${name}" "${committed}" RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differ ${committed})
  endif()
endforeach()
if(differ)
  message(FATAL_ERROR "not what the sources make: ${differ}")
endif()
