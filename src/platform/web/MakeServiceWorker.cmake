# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSITE=DIR -DFILES="a;b" -DTEMPLATE=grilou-sw.js.in -DOUTPUT=grilou-sw.js -P MakeServiceWorker.cmake
# Writes the site's service worker: the files a first visit fetches (FILES,
# relative to SITE; "./" for the page itself, index.html) and a build id made
# from their contents, which names its cache, so that any change of the
# site's files makes a new worker with a cache of its own.
set(hashes "")
set(listed "")
foreach(file IN LISTS FILES)
  set(path "${SITE}/${file}")
  if(file STREQUAL "./")
    set(path "${SITE}/index.html")
  endif()
  file(SHA256 "${path}" hash)
  string(APPEND hashes "${file} ${hash}\n")
  if(listed)
    string(APPEND listed ", ")
  endif()
  string(APPEND listed "\"${file}\"")
endforeach()
string(SHA256 build_hash "${hashes}")
string(SUBSTRING "${build_hash}" 0 16 GRILOU_BUILD_ID)
set(GRILOU_FIRST_VISIT_JSON "[${listed}]")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
