# The browser build, made with Debian's emscripten: its own SDL 1.2 written in JavaScript, no port libraries
# (those are downloaded at build time). The page, the program and the music land in build-web/web/.
# The text's glyphs come baked from a desktop build (BROTE_BAKED_GLYPHS, its generated/baked_glyphs.cpp).
set(BROTE_BAKED_GLYPHS "" CACHE FILEPATH "baked_glyphs.cpp made by a desktop build (brote-bake_glyphs)")
if(NOT EXISTS "${BROTE_BAKED_GLYPHS}")
  message(FATAL_ERROR "web build: set BROTE_BAKED_GLYPHS to a desktop build's generated/baked_glyphs.cpp (scripts/build-web.sh does)")
endif()
target_sources(brote_core PRIVATE ${BROTE_BAKED_GLYPHS})

set(WEB_DIR ${CMAKE_BINARY_DIR}/web)
file(GLOB WEB_MUSIC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/musica/*.ogg)
set_target_properties(brote PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${WEB_DIR}
  LINK_DEPENDS "${WEB_MUSIC}")
# ASYNCIFY lets the game's own loops wait and poll as they are; STB_IMAGE decodes the embedded PNGs;
# main runs when the page is clicked, and its end is the page's to show; the music is packed into
# brote.data and read from musica/. SDL's JavaScript calls the decoder and the allocator through Module.
target_link_options(brote PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sSTB_IMAGE=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=1 "-sEXPORTED_RUNTIME_METHODS=['callMain']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_stbi_load_from_memory','_stbi_image_free']"
  --preload-file ${CMAKE_SOURCE_DIR}/assets/musica@/musica)
add_custom_command(TARGET brote POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/web/index.html ${WEB_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/web/controls.js ${WEB_DIR}/controls.js
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/web/controls.css ${WEB_DIR}/controls.css
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/licenses/gothic.ttf.LICENSE ${WEB_DIR}/gothic.ttf.LICENSE
  VERBATIM)
