# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of the game's code under src/, from the ground up, and the check
# that its includes keep to them. Each line names a folder and the folders
# its files may include; a folder may always include itself. platform/ and
# main.cpp wire everything together and are not checked, but for what the
# browser host may include (below); a game folder never includes platform/.
set(GRILOU_LAYERS
  "host:"
  "console: host"
  "game: console host"
  "music: game host"
  "widgets: game console host"
  "stages: widgets music game console host"
  "village: stages widgets game console host"
  "battle: stages widgets music game console host"
  "pause: battle widgets game console host"
  "play: village battle pause stages widgets music game console host"
)

# The browser host (platform/web/) is compiled to WebAssembly, where there is
# neither a terminal nor SDL2 nor FluidSynth: of the other hosts it may use
# only their plain parts (the pixel code, the song loop, the recording, the
# files, the script driver).
set(GRILOU_WEB_FORBIDDEN
    "^(SDL.*|termios\\.h|fluidsynth.*|platform/terminal/.*|platform/window/Window(Host|Keys)\\.h|platform/audio/(FluidSynth|Audio|SoundFont).*|platform/launch/SoundSetup\\.h)$")

# The pixel code (platform/pixels/) draws the screen with no display for the
# window, the page and the script mode's shots: it may include only itself,
# the screen model and the host's interfaces (and the system's headers, but no
# SDL2), never a front end.
set(GRILOU_PIXELS_ALLOWED "^(platform/pixels|console|host)/")
set(GRILOU_PIXELS_FORBIDDEN_SYSTEM "^SDL")

# System headers for file or process I/O, which the game reaches only through
# host/Files.h (formatting text with <cstdio> is fine).
set(GRILOU_IO_HEADERS "^(fcntl\\.h|unistd\\.h|sys/.*|fstream|filesystem|dirent\\.h)$")

# Appends to faults_var a fault naming the folders of `layers` that lie on a
# cycle of `edges` ("from>to" pairs), if any do.
function(grilou_find_cycle what layers edges faults_var)
  set(faults ${${faults_var}})
  set(remaining "")
  foreach(line IN LISTS layers)
    string(REGEX REPLACE ":.*" "" folder "${line}")
    list(APPEND remaining ${folder})
  endforeach()
  # Away go the folders that depend on none left, then those none left
  # depends on: what stays lies on a cycle.
  foreach(side "^FOLDER>(.*)$" "^(.*)>FOLDER$")
    set(progress TRUE)
    while(progress AND remaining)
      set(progress FALSE)
      foreach(folder IN LISTS remaining)
        string(REPLACE "FOLDER" "${folder}" pattern "${side}")
        set(free TRUE)
        foreach(edge IN LISTS edges)
          if(edge MATCHES "${pattern}")
            set(other ${CMAKE_MATCH_1})
            if(other IN_LIST remaining AND NOT other STREQUAL folder)
              set(free FALSE)
            endif()
          endif()
        endforeach()
        if(free)
          list(REMOVE_ITEM remaining ${folder})
          set(progress TRUE)
        endif()
      endforeach()
    endwhile()
  endforeach()
  if(remaining)
    string(REPLACE ";" " " remaining "${remaining}")
    list(APPEND faults "${what} has a cycle among the folders: ${remaining}")
  endif()
  set(${faults_var} ${faults} PARENT_SCOPE)
endfunction()

# Checks every header and source under src_dir against `layers` (a list like
# GRILOU_LAYERS) and sets faults_var to one line per fault found.
function(grilou_check_layers src_dir layers faults_var)
  set(faults "")
  set(table_edges "")
  set(folders "")
  foreach(line IN LISTS layers)
    if(NOT line MATCHES "^([a-z]+):(.*)$")
      message(FATAL_ERROR "layer table: cannot read \"${line}\"")
    endif()
    set(folder ${CMAKE_MATCH_1})
    string(REGEX MATCHALL "[a-z]+" allowed "${CMAKE_MATCH_2}")
    set(_allowed_${folder} ${allowed})
    list(APPEND folders ${folder})
    foreach(target IN LISTS allowed)
      list(APPEND table_edges "${folder}>${target}")
    endforeach()
  endforeach()
  grilou_find_cycle("the layer table" "${layers}" "${table_edges}" faults)

  set(edges "")
  file(GLOB_RECURSE files RELATIVE ${src_dir} ${src_dir}/*.h ${src_dir}/*.cpp)
  list(SORT files)
  foreach(file IN LISTS files)
    if(NOT file MATCHES "^([^/]+)/")
      continue()
    endif()
    set(folder ${CMAKE_MATCH_1})
    if(folder STREQUAL "platform")
      if(file MATCHES "^platform/web/")
        file(STRINGS ${src_dir}/${file} includes REGEX "^[ \t]*#[ \t]*include")
        foreach(include IN LISTS includes)
          if(include MATCHES "include[ \t]*[\"<]([^\">]+)[\">]" AND CMAKE_MATCH_1 MATCHES "${GRILOU_WEB_FORBIDDEN}")
            list(APPEND faults "${file}: the browser host may not include ${CMAKE_MATCH_1}")
          endif()
        endforeach()
      elseif(file MATCHES "^platform/pixels/")
        file(STRINGS ${src_dir}/${file} includes REGEX "^[ \t]*#[ \t]*include")
        foreach(include IN LISTS includes)
          set(refused "")
          if(include MATCHES "include[ \t]*\"([^\"]+)\"")
            set(path ${CMAKE_MATCH_1})
            if(NOT path MATCHES "${GRILOU_PIXELS_ALLOWED}")
              set(refused ${path})
            endif()
          elseif(include MATCHES "include[ \t]*<([^>]+)>")
            set(path ${CMAKE_MATCH_1})
            if(path MATCHES "${GRILOU_PIXELS_FORBIDDEN_SYSTEM}")
              set(refused ${path})
            endif()
          endif()
          if(refused)
            list(APPEND faults "${file}: the pixel code may not include ${refused}")
          endif()
        endforeach()
      endif()
      continue()
    endif()
    if(NOT folder IN_LIST folders)
      list(APPEND faults "${file}: the folder ${folder}/ is not in the layer table")
      continue()
    endif()
    file(STRINGS ${src_dir}/${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(include IN LISTS includes)
      if(include MATCHES "include[ \t]*\"([^\"]+)\"")
        set(path ${CMAKE_MATCH_1})
        if(path MATCHES "^([^/]+)/")
          set(target ${CMAKE_MATCH_1})
        else()
          set(target ${folder})
        endif()
        if(target STREQUAL folder)
          continue()
        endif()
        list(APPEND edges "${folder}>${target}")
        if(target STREQUAL "platform")
          list(APPEND faults "${file}: includes the platform (${path})")
        elseif(NOT target IN_LIST _allowed_${folder})
          list(APPEND faults "${file}: ${folder}/ may not include ${target}/ (${path})")
        endif()
      elseif(include MATCHES "include[ \t]*<([^>]+)>")
        if(CMAKE_MATCH_1 MATCHES "${GRILOU_IO_HEADERS}")
          list(APPEND faults "${file}: includes <${CMAKE_MATCH_1}>, file or process I/O outside the host")
        endif()
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES edges)
  grilou_find_cycle("src/" "${layers}" "${edges}" faults)
  set(${faults_var} ${faults} PARENT_SCOPE)
endfunction()
