# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks the glyph file that
# lands with the game's data.
#   -DBUILD_DIR=... -DPREFIX=... -DDATA_DIR=share/grilou -DDOC_DIR=share/doc/grilou -DCHECK=fontcheck
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
execute_process(COMMAND "${CHECK}" "${PREFIX}/${DATA_DIR}/font/cp437-8x16.hex" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed glyphs are not complete")
endif()
# Their licence note goes with the documentation, not the data.
if(NOT EXISTS "${PREFIX}/${DOC_DIR}/font/README.md")
  message(FATAL_ERROR "the glyphs' licence note is not installed with the documentation")
endif()
file(GLOB_RECURSE notes_in_data "${PREFIX}/${DATA_DIR}/*.md")
if(notes_in_data)
  message(FATAL_ERROR "notes installed with the data: ${notes_in_data}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
