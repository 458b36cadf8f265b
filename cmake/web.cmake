# The browser build, made with Debian's emscripten: its own SDL 1.2 written in JavaScript, no port libraries
# (those are downloaded at build time). The page, the program and the music land in build-web/web/.
# The text's glyphs come baked from a desktop build (BROTE_BAKED_GLYPHS, its generated/baked_glyphs.cpp).
set(BROTE_BAKED_GLYPHS "" CACHE FILEPATH "baked_glyphs.cpp made by a desktop build (brote-bake_glyphs)")
if(NOT EXISTS "${BROTE_BAKED_GLYPHS}")
  message(FATAL_ERROR "web build: set BROTE_BAKED_GLYPHS to a desktop build's generated/baked_glyphs.cpp (scripts/build-web.sh does)")
endif()
target_sources(brote_core PRIVATE ${BROTE_BAKED_GLYPHS})
# Emscripten's built-in SDL 1.2 in JavaScript, asked for by name: emscripten 3.1.6 (Debian 12) put its
# headers on every compile's path, newer ones (3.1.69, Debian 13) only when the setting says so. The value 1
# is that built-in SDL, never a downloaded port.
target_compile_options(brote_core PUBLIC -sUSE_SDL=1)
target_link_options(brote_core PUBLIC -sUSE_SDL=1)

set(WEB_DIR ${CMAKE_BINARY_DIR}/web)
set_target_properties(brote PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${WEB_DIR})
# ASYNCIFY lets the game's own loops wait and poll as they are; STB_IMAGE decodes the embedded PNGs;
# main runs when the page is clicked, and its end is the page's to show. The page's loader (loader.js)
# fetches the program, and the sounds and music after it, which it writes into the file system (Module.FS)
# under sounds/ and musica/. SDL's JavaScript calls the decoder and the allocator through Module.
target_link_options(brote PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sSTB_IMAGE=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 "-sEXPORTED_RUNTIME_METHODS=['callMain','FS']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_stbi_load_from_memory','_stbi_image_free']")

# The page around the program: laid out once brote.js and brote.wasm are linked, then given its version
# and packed copies (cmake/web_page.cmake, cmake/web_finish.cmake).
file(GLOB WEB_MUSIC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/musica/*.ogg)
file(GLOB WEB_SOUNDS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/*.wav ${CMAKE_SOURCE_DIR}/assets/images/*.png)
file(GLOB WEB_PAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/web/* ${CMAKE_SOURCE_DIR}/assets/lang/*.txt
  ${CMAKE_SOURCE_DIR}/cmake/embed_texts.py)
add_custom_command(OUTPUT ${WEB_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR} -DWEB_DIR=${WEB_DIR} -DPROGRAM_PICTURES=${WEB_PROGRAM_PICTURES}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake
  COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${WEB_DIR} -DRELEASE=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/web_finish.cmake
  DEPENDS brote ${WEB_MUSIC} ${WEB_SOUNDS} ${WEB_PAGE_SOURCES} ${CMAKE_SOURCE_DIR}/packaging/icons/brote-192.png
    ${CMAKE_SOURCE_DIR}/packaging/icons/brote-512.png ${CMAKE_SOURCE_DIR}/assets/licenses/gothic.ttf.LICENSE
    ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake ${CMAKE_SOURCE_DIR}/cmake/web_finish.cmake
  COMMENT "Laying out the page, its version and its packed copies"
  VERBATIM)
add_custom_target(web_page ALL DEPENDS ${WEB_DIR}/sw.js)
