# Cross build for 32-bit ARM Linux with Debian's arm-linux-gnueabihf compiler, against Debian's armhf SDL 1.2
# runtime (installed beside the host's through multiarch). The armhf -dev packages would replace the host's,
# so the headers come from the host (they are the same files) and the libraries are linked by their full .so.N paths.
# Use: cmake -S . -B build-arm -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armhf.cmake -DBROTE_TESTS=OFF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(BROTE_CROSS_TRIPLE arm-linux-gnueabihf)
set(CMAKE_C_COMPILER ${BROTE_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${BROTE_CROSS_TRIPLE}-g++)

# Only the cross compiler's own tree is searched for libraries and headers; programs come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${BROTE_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The shared libraries the SDL libraries need in turn lie in the multiarch folder.
set(BROTE_CROSS_LIBDIR /usr/lib/${BROTE_CROSS_TRIPLE})
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${BROTE_CROSS_LIBDIR}")

# A package of the armhf build gets the armhf architecture.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE armhf)

# The targets the host build gets from pkg-config, made by hand (the host's pkg-config names host libraries).
if(NOT TARGET PkgConfig::SDLLIBS)
  add_library(PkgConfig::SDLLIBS INTERFACE IMPORTED)
  set_target_properties(PkgConfig::SDLLIBS PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES /usr/include/SDL
    INTERFACE_COMPILE_DEFINITIONS "_GNU_SOURCE=1;_REENTRANT"
    INTERFACE_LINK_LIBRARIES "${BROTE_CROSS_LIBDIR}/libSDL_image-1.2.so.0;${BROTE_CROSS_LIBDIR}/libSDL_mixer-1.2.so.0;${BROTE_CROSS_LIBDIR}/libSDL_ttf-2.0.so.0;${BROTE_CROSS_LIBDIR}/libSDL-1.2.so.0;pthread")
  add_library(PkgConfig::PNGLIB INTERFACE IMPORTED)
  set_target_properties(PkgConfig::PNGLIB PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES /usr/include/libpng16
    INTERFACE_LINK_LIBRARIES ${BROTE_CROSS_LIBDIR}/libpng16.so.16)
endif()
