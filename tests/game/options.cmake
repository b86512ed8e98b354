# SPDX-License-Identifier: GPL-3.0-or-later
# The command line's sound options, run against the game itself: each case
# is the arguments, the exit status and a text its standard error must hold.
#   -DGAME=path/to/grilou -DSCRATCH=folder
cmake_policy(SET CMP0007 NEW)  # keep the empty text of a case
file(MAKE_DIRECTORY "${SCRATCH}")
file(WRITE "${SCRATCH}/text.sf2" "not a SoundFont at all\n")
set(missing "${SCRATCH}/no-such-font.sf2")
set(cases
  "--soundfont|${missing}|2|no-such-font.sf2 : fichier introuvable"
  "--soundfont|${SCRATCH}/text.sf2|2|text.sf2 : pas une SoundFont"
  "--soundfont|${SCRATCH}|2|pas un fichier ordinaire"
  "--volume|101|2|--volume demande un nombre de 0 à 100"
  "--volume|-1|2|--volume demande un nombre de 0 à 100"
  "--volume|5x|2|--volume demande un nombre de 0 à 100"
  "--volume|0|--version|0|"
  "--volume|100|--version|0|"
  "--audio-driver|no-such-driver|2|n'est pas offert ici"
  "--audio-driver|file|2|n'est pas offert ici"
  "--audio-driver|sdl2|2|n'est pas offert ici"
)
set(failed "")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(LENGTH fields count)
  math(EXPR last "${count} - 1")
  math(EXPR before "${count} - 2")
  list(GET fields ${last} expected_text)
  list(GET fields ${before} expected_status)
  list(SUBLIST fields 0 ${before} arguments)
  execute_process(COMMAND "${GAME}" ${arguments} INPUT_FILE /dev/null
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  string(FIND "${errors}" "${expected_text}" found)
  if(NOT status EQUAL expected_status OR found EQUAL -1)
    list(APPEND failed "grilou ${arguments}: status ${status}, standard error: ${errors}")
  endif()
endforeach()
if(failed)
  string(REPLACE ";" "\n" failed "${failed}")
  message(FATAL_ERROR "${failed}")
endif()
