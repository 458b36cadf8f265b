# Copies the files that the game reads at run time (the font and the music) from SRC to DST.
file(MAKE_DIRECTORY ${DST}/musica)
file(COPY_FILE ${SRC}/gothic.ttf ${DST}/gothic.ttf ONLY_IF_DIFFERENT)
file(GLOB tracks ${SRC}/musica/*.ogg)
foreach(t ${tracks})
  get_filename_component(name ${t} NAME)
  file(COPY_FILE ${t} ${DST}/musica/${name} ONLY_IF_DIFFERENT)
endforeach()
