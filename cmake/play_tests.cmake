# End-to-end tests: the autoplayer that plays the game from the menu to the ending, and the soak:
# the game library built again with the address and undefined-behaviour sanitizers, played with random
# input. Any finding aborts the run, so the test fails.
#
# The sanitized copy of the library compiles every game file a second time, so it is left out of the
# default build: a one-line change rebuilds the game library once. brote-soak-san is built by the test
# `soak_san_build` when the whole suite runs (or by `cmake --build build --target brote-soak-san`), and
# the `soak` test waits for it. The plain brote-soak, in the default build, plays the same without the
# sanitizers (the command-line and signal tests run it).
set(SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_library(brote_core_san STATIC EXCLUDE_FROM_ALL ${CORE_SOURCES} ${GENERATED_SOURCES})
target_include_directories(brote_core_san PUBLIC ${CMAKE_SOURCE_DIR}/src ${GEN_DIR})
target_compile_options(brote_core_san PUBLIC ${SANITIZE_FLAGS})
target_link_options(brote_core_san PUBLIC ${SANITIZE_FLAGS})
target_link_libraries(brote_core_san PUBLIC PkgConfig::SDLLIBS PkgConfig::PNGLIB)
target_compile_definitions(brote_core_san PRIVATE BROTE_DATA_FROM_GAME="${BROTE_DATA_FROM_GAME}")
if(X11_FOUND)
  target_compile_definitions(brote_core_san PRIVATE BROTE_X11=1)
  target_link_libraries(brote_core_san PUBLIC X11::X11)
endif()
add_dependencies(brote_core_san generated_data)
add_executable(brote-soak-san EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/soak.cpp)
target_link_libraries(brote-soak-san PRIVATE brote_core_san)
if(BROTE_TESTS)
  include(ProcessorCount)
  ProcessorCount(cores)
  if(cores EQUAL 0)
    set(cores 1)
  endif()
  # The handheld's build (its own buttons, no options, no kept data) is made apart, with every tool, so a
  # desktop-only name used outside its guard is caught here rather than on the handheld.
  add_test(NAME handheld_build COMMAND sh -c "${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B handheld -DBROTE_HANDHELD=ON -DBROTE_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null && ${CMAKE_COMMAND} --build handheld --parallel ${cores}"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(handheld_build PROPERTIES TIMEOUT 2400)
  add_test(NAME soak_san_build COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target brote-soak-san --parallel ${cores})
  set_tests_properties(soak_san_build PROPERTIES TIMEOUT 2400 FIXTURES_SETUP soak_san)
  add_test(NAME soak COMMAND ${CMAKE_COMMAND} -E env $<TARGET_FILE:brote-soak-san> --frames 100000
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(soak PROPERTIES TIMEOUT 2400 FIXTURES_REQUIRED soak_san
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1")
  # The readers of the kept files (the best scores, the progress, the settings and the writer of its
  # changed lines) under fuzzing, so that their harnesses stay alive: built with the sanitizers (libFuzzer
  # with clang where it is installed, else the deterministic driver with g++) and run a bounded number of
  # inputs each, some seconds apiece.
  add_test(NAME fuzz_build COMMAND sh ${CMAKE_SOURCE_DIR}/tests/fuzz/run.sh build ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  set_tests_properties(fuzz_build PROPERTIES TIMEOUT 900 FIXTURES_SETUP fuzz)
  foreach(reader scores progress settings)
    add_test(NAME fuzz_${reader} COMMAND sh ${CMAKE_SOURCE_DIR}/tests/fuzz/run.sh run ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${reader} 100000)
    set_tests_properties(fuzz_${reader} PROPERTIES TIMEOUT 600 FIXTURES_REQUIRED fuzz
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1")
  endforeach()
endif()

# The autoplayer plays the whole game, from the menu to the ending, as a test.
if(BROTE_TESTS)
  add_test(NAME autoplay COMMAND brote-autoplay --shots ${CMAKE_BINARY_DIR}/screenshots/autoplay WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(autoplay PROPERTIES TIMEOUT 1200 FIXTURES_SETUP autoplay_shots
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  add_custom_command(TARGET brote-autoplay POST_BUILD COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/screenshots/autoplay)
  target_compile_definitions(brote_tests PRIVATE BROTE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # The whole game by the controls a player has alone: the buttons of the fake pad (its script empty: the
  # autoplayer feeds it as it plays), and SDL's key events of the keys in force; each sets an assist on the
  # options screen first and must find its game marked on the table.
  file(WRITE ${CMAKE_BINARY_DIR}/autoplay-pad/event0 "# fed by brote-autoplay --pad as it plays\n")
  add_test(NAME autoplay_pad COMMAND brote-autoplay --pad --shots ${CMAKE_BINARY_DIR}/screenshots/autoplay-pad
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  add_test(NAME autoplay_keys COMMAND brote-autoplay --keys WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(autoplay_pad PROPERTIES TIMEOUT 1200 ENVIRONMENT
    "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;LD_PRELOAD=$<TARGET_FILE:fake_pad>;SDL_JOYSTICK_DEVICE=${CMAKE_BINARY_DIR}/autoplay-pad/event0;SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/autoplay-pad")
  set_tests_properties(autoplay_keys PROPERTIES TIMEOUT 1200 ENVIRONMENT
    "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/autoplay-pad")
  add_custom_command(TARGET brote-autoplay POST_BUILD COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/screenshots/autoplay-pad)
endif()

# With the X test extension the autoplayer can also play through real key presses in a window (not the
# handheld's, which has no keys).
find_library(XTST_LIB Xtst)
find_library(X11_LIB X11)
find_path(XTST_INCLUDE X11/extensions/XTest.h)
if(XTST_LIB AND X11_LIB AND XTST_INCLUDE AND NOT BROTE_HANDHELD)
  target_compile_definitions(brote-autoplay PRIVATE BROTE_XTEST=1)
  target_link_libraries(brote-autoplay PRIVATE ${XTST_LIB} ${X11_LIB})
endif()

# The map check walks every level with the game's own moves and probes.
if(BROTE_TESTS)
  add_test(NAME mapcheck COMMAND brote-mapcheck WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(mapcheck PROPERTIES TIMEOUT 600 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
