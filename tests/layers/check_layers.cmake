# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file under SRC (the game's src/ folder) breaks the layers.
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)
grilou_check_layers(${SRC} "${GRILOU_LAYERS}" faults)
if(faults)
  string(REPLACE ";" "\n  " faults "${faults}")
  message(FATAL_ERROR "The layers are broken:\n  ${faults}")
endif()
message(STATUS "Every include keeps to the layers")
