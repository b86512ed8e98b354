# SPDX-License-Identifier: GPL-3.0-or-later
# Renders one song with FluidSynth and checks the sound it makes.
#   -DFLUIDSYNTH=... -DSOUNDFONT=... -DSONG=... -DWAV=... -DCHECK=... -DMIN=... -DMAX=... -DKIND=loops|once
file(REMOVE "${WAV}")
get_filename_component(folder "${WAV}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${FLUIDSYNTH}" -ni -q -F "${WAV}" -T wav -r 44100 "${SOUNDFONT}" "${SONG}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "fluidsynth failed: ${result}")
endif()
execute_process(COMMAND "${CHECK}" "${SONG}" ${MIN} ${MAX} ${KIND} "${WAV}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the rendered song does not sound right")
endif()
