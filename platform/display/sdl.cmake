# The sdl backend: real windows and input over SDL2, built when SDL2 is
# there; without it the choice at start always gives headless.
find_package(SDL2 CONFIG QUIET)
if(NOT TARGET SDL2::SDL2)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(sdl2 QUIET IMPORTED_TARGET sdl2)
    if(TARGET PkgConfig::sdl2)
      add_library(SDL2::SDL2 ALIAS PkgConfig::sdl2)
    endif()
  endif()
endif()

if(TARGET SDL2::SDL2)
  target_sources(platform_display PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/sdl_backend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl_ending.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl_exposure.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl_pointer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl_selection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl_system_keys.cpp)
  target_link_libraries(platform_display PRIVATE SDL2::SDL2)

  if(QND_TESTS)
    # The program the screen test runs on a virtual X server.
    qnd_add_test_program(sdl_screen_probe ${CMAKE_CURRENT_LIST_DIR}/tests/sdl_screen_probe.cpp)
    target_link_libraries(sdl_screen_probe PRIVATE platform qnd_sdl_library_leaks GTest::gtest ${CMAKE_DL_LIBS})
    target_include_directories(sdl_screen_probe PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)

    # The program the focus tests drive with xdotool.
    qnd_add_test_program(sdl_focus_probe ${CMAKE_CURRENT_LIST_DIR}/tests/sdl_focus_probe.cpp)
    target_link_libraries(sdl_focus_probe PRIVATE platform qnd_sdl_library_leaks GTest::gtest ${CMAKE_DL_LIBS})
    target_include_directories(sdl_focus_probe PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)

    # The program the ending tests end by signals and by a lost display.
    qnd_add_test_program(sdl_ending_probe ${CMAKE_CURRENT_LIST_DIR}/tests/sdl_ending_probe.cpp)
    target_link_libraries(sdl_ending_probe PRIVATE platform ${CMAKE_DL_LIBS})

    # The program the message-wait test presses keys into and times.
    qnd_add_test_program(sdl_wait_probe ${CMAKE_CURRENT_LIST_DIR}/tests/sdl_wait_probe.cpp)
    target_link_libraries(sdl_wait_probe PRIVATE platform)

    qnd_add_test(platform_sdl_tests
      SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/tests/sdl_ending_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/sdl_events_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/sdl_focus_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/sdl_screen_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/system_key_push.cpp
      LIBS platform SDL2::SDL2 qnd_sdl_library_leaks ${CMAKE_DL_LIBS} DESKTOP)
    target_include_directories(platform_sdl_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
    target_compile_definitions(platform_sdl_tests PRIVATE QND_SDL_PROBE="$<TARGET_FILE:sdl_screen_probe>"
                                                          QND_FOCUS_PROBE="$<TARGET_FILE:sdl_focus_probe>"
                                                          QND_ENDING_PROBE="$<TARGET_FILE:sdl_ending_probe>"
                                                          QND_WAIT_PROBE="$<TARGET_FILE:sdl_wait_probe>")
    add_dependencies(platform_sdl_tests sdl_screen_probe sdl_focus_probe sdl_ending_probe sdl_wait_probe)

    # The other client of the display that the message-wait test presses
    # keys from.
    find_package(X11 QUIET)
    if(TARGET X11::Xtst)
      target_sources(platform_sdl_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests/sdl_wait_test.cpp)
      target_link_libraries(platform_sdl_tests PRIVATE X11::X11 X11::Xtst)
    endif()
  endif()
endif()
