# Lays out the browser's page in WEB_DIR beside the linked brote.js and brote.wasm: the page, its loader
# with the files it fetches and their sizes, the service worker's file list, the manifest and its icons,
# the pictures the program leaves out, the sounds (packed as Ogg Vorbis by oggenc) and the music. Run by
# the web build (cmake -DSRC=... -DWEB_DIR=... -DPROGRAM_PICTURES=... -P web_page.cmake); web_finish.cmake
# follows.
set(PAGE ${SRC}/packaging/web)
set(SOUND_QUALITY 4)   # oggenc's scale (-1 to 10): the effects sound as their WAVs do at about a tenth the bytes

# What the page needs before the game can start, and the sounds and music that may come after.
set(GAME_FILES brote.js brote.wasm)
file(GLOB MUSIC RELATIVE ${SRC}/assets ${SRC}/assets/musica/*.ogg)
list(SORT MUSIC)
file(GLOB SOUND_WAVS ${SRC}/assets/sounds/*.wav)
list(SORT SOUND_WAVS)
# The pictures the program leaves out: all whose names PROGRAM_PICTURES (the menu's) does not match, as
# cmake/embed_assets.cmake leaves them out.
file(GLOB picture_paths ${SRC}/assets/images/*.png)
set(PICTURES "")
foreach(path ${picture_paths})
  get_filename_component(stem ${path} NAME_WE)
  if(NOT stem MATCHES "${PROGRAM_PICTURES}")
    list(APPEND PICTURES images/${stem}.png)
  endif()
endforeach()
list(SORT PICTURES)
# The page's words in every language (texts.js) and a manifest per language, from the text tables.
file(GLOB LANG_FILES ${SRC}/assets/lang/*.txt)
set(MANIFESTS "")
foreach(f ${LANG_FILES})
  get_filename_component(code ${f} NAME_WE)
  list(APPEND MANIFESTS manifest-${code}.webmanifest)
endforeach()
set(STATIC_FILES index.html loader.js controls.js controls.css texts.js ${MANIFESTS} brote-192.png brote-512.png)

file(REMOVE_RECURSE ${WEB_DIR}/musica ${WEB_DIR}/sounds ${WEB_DIR}/images)
file(REMOVE ${WEB_DIR}/brote.data)
file(GLOB old_packed ${WEB_DIR}/*.gz ${WEB_DIR}/*.br)
if(old_packed)
  file(REMOVE ${old_packed})
endif()
foreach(f index.html controls.js controls.css)
  file(COPY_FILE ${PAGE}/${f} ${WEB_DIR}/${f})
endforeach()
file(GLOB old_manifests ${WEB_DIR}/manifest*.webmanifest)
if(old_manifests)
  file(REMOVE ${old_manifests})
endif()
execute_process(COMMAND /usr/bin/python3 ${SRC}/cmake/embed_texts.py js ${SRC}/assets/lang ${WEB_DIR}/texts.js
  COMMAND_ERROR_IS_FATAL ANY)
foreach(m ${MANIFESTS})
  string(REGEX REPLACE "^manifest-(.*)\\.webmanifest$" "\\1" code ${m})
  execute_process(COMMAND /usr/bin/python3 ${SRC}/cmake/embed_texts.py fill ${SRC}/assets/lang ${code}
    ${PAGE}/manifest.webmanifest ${WEB_DIR}/${m} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
foreach(size 192 512)
  file(COPY_FILE ${SRC}/packaging/icons/brote-${size}.png ${WEB_DIR}/brote-${size}.png)
endforeach()
file(COPY_FILE ${SRC}/assets/licenses/gothic.ttf.LICENSE ${WEB_DIR}/gothic.ttf.LICENSE)
file(MAKE_DIRECTORY ${WEB_DIR}/musica ${WEB_DIR}/images)
foreach(f ${PICTURES})
  file(COPY_FILE ${SRC}/assets/${f} ${WEB_DIR}/${f})
endforeach()
foreach(f ${MUSIC})
  file(COPY_FILE ${SRC}/assets/${f} ${WEB_DIR}/${f})
endforeach()

# The sounds, a tenth of their WAV size as Ogg Vorbis; each file's stream numbered by its place, so a build
# makes the same bytes every time.
find_program(OGGENC oggenc)
if(NOT OGGENC)
  message(FATAL_ERROR "web build: oggenc (Debian's vorbis-tools) packs the sounds; scripts/install-deps.sh --web installs it")
endif()
file(MAKE_DIRECTORY ${WEB_DIR}/sounds)
set(SOUNDS "")
set(serial 1)
foreach(wav ${SOUND_WAVS})
  get_filename_component(stem ${wav} NAME_WE)
  execute_process(COMMAND ${OGGENC} -Q -q ${SOUND_QUALITY} -s ${serial} -o ${WEB_DIR}/sounds/${stem}.ogg ${wav}
                  COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND SOUNDS sounds/${stem}.ogg)
  math(EXPR serial "${serial} + 1")
endforeach()

# A JavaScript list of [name, bytes] pairs for the loader.
function(sized_list out dir)
  set(items "")
  foreach(f ${ARGN})
    file(SIZE ${dir}/${f} bytes)
    list(APPEND items "['${f}', ${bytes}]")
  endforeach()
  list(JOIN items ", " joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()
sized_list(WEB_GAME_FILES ${WEB_DIR} ${GAME_FILES})
sized_list(WEB_MUSIC_FILES ${WEB_DIR} ${PICTURES} ${SOUNDS} ${MUSIC})
configure_file(${PAGE}/loader.js ${WEB_DIR}/loader.js @ONLY)

# The service worker keeps every file the page uses; web_finish.cmake writes its version.
set(cached "")
foreach(f ${STATIC_FILES} ${GAME_FILES} ${PICTURES} ${SOUNDS} ${MUSIC})
  list(APPEND cached "'${f}'")
endforeach()
list(JOIN cached ", " WEB_CACHED_FILES)
set(WEB_VERSION "unstamped")
configure_file(${PAGE}/sw.js ${WEB_DIR}/sw.js @ONLY)
