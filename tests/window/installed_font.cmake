# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks the glyph file that
# lands with the game's data.
#   -DBUILD_DIR=... -DPREFIX=... -DDATA_DIR=share/grilou -DCHECK=fontcheck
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
if(NOT EXISTS "${PREFIX}/${DATA_DIR}/font/README.md")
  message(FATAL_ERROR "the glyphs' licence note is not installed beside them")
endif()
file(REMOVE_RECURSE "${PREFIX}")
