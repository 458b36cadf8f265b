# Cross build for the handheld itself: an ARM920T (ARMv4T) without a floating-point unit. Debian has no
# toolchain for that CPU, so this file expects one made for it (a GCC new enough for C++17) and an SDK folder
# with SDL 1.2, SDL_image, SDL_mixer, SDL_ttf and libpng built for the handheld. Not tried on the device.
# Use: cmake -S . -B build-gp2x -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-gp2x.cmake -DBROTE_HANDHELD=ON -DBROTE_TESTS=OFF
#      with GP2X_TOOLCHAIN, GP2X_PREFIX, GP2X_SYSROOT, GP2X_STATIC, GP2X_EXTRA_LIBS set as -D options or in the
#      environment (defaults below); then `cmake --build build-gp2x --target sdcard`.

# Settings, from -D, else from the environment, else the defaults; try_compile projects get them too.
foreach(setting_default
    "GP2X_TOOLCHAIN=/opt/gp2x"                       # the toolchain's root: bin/<prefix>-g++ lies under it
    "GP2X_PREFIX=arm-linux"                          # tool name prefix: <prefix>-gcc, <prefix>-g++, <prefix>-strip
    "GP2X_SYSROOT=/opt/gp2x/arm-linux"               # headers in usr/include or include, libraries in usr/lib or lib
    "GP2X_STATIC=ON"                                 # link everything in: the handheld's firmware lacks these libraries
    "GP2X_EXTRA_LIBS=freetype;vorbisidec;ogg;jpeg;z;pthread;m")   # what the static SDL libraries need in turn
  string(FIND "${setting_default}" "=" eq)
  string(SUBSTRING "${setting_default}" 0 ${eq} setting)
  math(EXPR eq "${eq} + 1")
  string(SUBSTRING "${setting_default}" ${eq} -1 default)
  if(NOT DEFINED ${setting})
    if(DEFINED ENV{${setting}})
      set(${setting} "$ENV{${setting}}")
    else()
      set(${setting} "${default}")
    endif()
  endif()
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ${setting})
endforeach()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER ${GP2X_TOOLCHAIN}/bin/${GP2X_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${GP2X_TOOLCHAIN}/bin/${GP2X_PREFIX}-g++)
set(CMAKE_STRIP ${GP2X_TOOLCHAIN}/bin/${GP2X_PREFIX}-strip CACHE FILEPATH "")

# ARMv4T code tuned for the ARM920T, floating point done in software.
set(GP2X_CPU_FLAGS "-march=armv4t -mtune=arm920t -mfloat-abi=soft")
set(CMAKE_C_FLAGS_INIT "${GP2X_CPU_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${GP2X_CPU_FLAGS}")
if(GP2X_STATIC)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()

set(CMAKE_FIND_ROOT_PATH ${GP2X_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The targets the desktop build gets from pkg-config, pointed at the SDK (the host's pkg-config knows only the host).
if(NOT TARGET PkgConfig::SDLLIBS)
  # Imported targets may only name folders that exist, and SDKs put their headers in one place or the other.
  set(GP2X_INCLUDE_DIRS)
  foreach(dir usr/include/SDL include/SDL usr/include/libpng16 usr/include include)
    if(IS_DIRECTORY ${GP2X_SYSROOT}/${dir})
      list(APPEND GP2X_INCLUDE_DIRS ${GP2X_SYSROOT}/${dir})
    endif()
  endforeach()
  set(GP2X_LIB_DIRS ${GP2X_SYSROOT}/usr/lib ${GP2X_SYSROOT}/lib)
  add_library(PkgConfig::SDLLIBS INTERFACE IMPORTED)
  set_target_properties(PkgConfig::SDLLIBS PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${GP2X_INCLUDE_DIRS}"
    INTERFACE_COMPILE_DEFINITIONS "_GNU_SOURCE=1;_REENTRANT"
    INTERFACE_LINK_DIRECTORIES "${GP2X_LIB_DIRS}"
    INTERFACE_LINK_LIBRARIES "SDL_image;SDL_mixer;SDL_ttf;SDL;png;${GP2X_EXTRA_LIBS}")
  add_library(PkgConfig::PNGLIB INTERFACE IMPORTED)
  set_target_properties(PkgConfig::PNGLIB PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${GP2X_INCLUDE_DIRS}"
    INTERFACE_LINK_DIRECTORIES "${GP2X_LIB_DIRS}"
    INTERFACE_LINK_LIBRARIES "png;z")
endif()
