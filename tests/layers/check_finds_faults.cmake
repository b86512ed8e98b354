# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the layer check on small made-up trees under SCRATCH: a tree that keeps
# to the layers passes, and each kind of fault is found and named.
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)

set(failures "")

# Writes the files given as "path|text" pairs into a fresh tree named `name`,
# checks it against `layers`, and records a failure unless the faults found
# match `expected` (an empty `expected` means none may be found).
function(expect_check name layers expected)
  set(tree ${SCRATCH}/${name})
  file(REMOVE_RECURSE ${tree})
  foreach(entry IN LISTS ARGN)
    string(REGEX REPLACE "\\|.*" "" path "${entry}")
    string(REGEX REPLACE "^[^|]*\\|" "" text "${entry}")
    file(WRITE ${tree}/${path} "${text}\n")
  endforeach()
  grilou_check_layers(${tree} "${layers}" faults)
  string(REPLACE ";" " / " found "${faults}")
  if(expected STREQUAL "")
    if(faults)
      set(failures ${failures} "${name}: expected no fault, found: ${found}" PARENT_SCOPE)
    endif()
  elseif(NOT found MATCHES "${expected}")
    set(failures ${failures} "${name}: expected a fault matching \"${expected}\", found: ${found}" PARENT_SCOPE)
  endif()
endfunction()

expect_check(clean "${GRILOU_LAYERS}" ""
  "host/Host.h|#include <string>"
  "console/Console.h|#include \"host/Host.h\""
  "play/Game.cpp|#include \"play/Game.h\"\n#include \"battle/Battle.h\"\n#include <cstdio>"
  "platform/files/PosixFiles.cpp|#include <fcntl.h>\n#include \"play/Game.h\""
  "main.cpp|#include \"platform/Session.h\""
  "platform/web/WebHost.cpp|#include \"platform/pixels/WindowFrame.h\"\n#include \"platform/audio/SongLoop.h\""
  "platform/pixels/PngFile.cpp|#include <png.h>\n#include \"platform/pixels/WindowFrame.h\"\n#include \"console/ScreenModel.h\"\n#include \"host/Files.h\"")
foreach(header SDL.h termios.h platform/terminal/TerminalHost.h platform/window/WindowHost.h
               platform/audio/FluidSynthDriver.h)
  string(MAKE_C_IDENTIFIER ${header} case)
  expect_check(web_${case} "${GRILOU_LAYERS}" "platform/web/WebHost.cpp: the browser host may not include ${header}"
    "platform/web/WebHost.cpp|#include <string>\n#include \"${header}\"")
endforeach()
foreach(header SDL.h platform/window/WindowOptions.h platform/terminal/Renderer.h play/Game.h)
  string(MAKE_C_IDENTIFIER ${header} case)
  expect_check(pixels_${case} "${GRILOU_LAYERS}" "platform/pixels/WindowFrame.cpp: the pixel code may not include ${header}"
    "platform/pixels/WindowFrame.cpp|#include <string>\n#include \"${header}\"")
endforeach()
expect_check(pixels_system_sdl "${GRILOU_LAYERS}" "platform/pixels/HexFont.h: the pixel code may not include SDL2/SDL.h"
  "platform/pixels/HexFont.h|#include <SDL2/SDL.h>")
expect_check(upward "${GRILOU_LAYERS}" "console/Console.cpp: console/ may not include play/"
  "console/Console.cpp|#include \"play/Game.h\"")
expect_check(across "${GRILOU_LAYERS}" "village/Inn.cpp: village/ may not include battle/"
  "village/Inn.cpp|#include \"battle/Battle.h\"")
expect_check(platform "${GRILOU_LAYERS}" "pause/SaveFiles.cpp: includes the platform"
  "pause/SaveFiles.cpp|#include \"platform/files/PosixFiles.h\"")
expect_check(unknown_folder "${GRILOU_LAYERS}" "extra/Thing.h: the folder extra/ is not in the layer table"
  "extra/Thing.h|#include <string>")
foreach(header fcntl.h unistd.h sys/stat.h fstream filesystem dirent.h)
  string(MAKE_C_IDENTIFIER ${header} case)
  expect_check(io_${case} "${GRILOU_LAYERS}" "stages/StageLoader.cpp: includes <${header}>"
    "stages/StageLoader.cpp|#include <string>\n  #  include <${header}>")
endforeach()
# c/ and d/ only hang on the cycle, so the fault leaves them out.
expect_check(cycle_in_tree "a: b d;b: a;c: a;d:" "src/ has a cycle among the folders: a b$"
  "a/A.h|#include \"b/B.h\"\n#include \"d/D.h\""
  "b/B.h|#include \"a/A.h\""
  "c/C.h|#include \"a/A.h\""
  "d/D.h|#include <string>")
expect_check(cycle_in_table "a: b;b: c;c: a" "the layer table has a cycle among the folders: a b c"
  "a/A.h|#include <string>")

if(failures)
  string(REPLACE ";" "\n  " failures "${failures}")
  message(FATAL_ERROR "The layer check missed:\n  ${failures}")
endif()
message(STATUS "The layer check finds every fault it is shown")
