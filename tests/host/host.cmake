# The command-line tests run the game program itself: build it with them.
if(TARGET host_tests AND TARGET quazzimo)
  add_dependencies(host_tests quazzimo)
endif()
# The PNG stream's tests write pictures of every colour type with libpng.
if(TARGET host_tests)
  find_package(PNG REQUIRED)
  target_link_libraries(host_tests PRIVATE PNG::PNG)
endif()
# The first window's tests again under a display of 1366 x 768 of their own, a common
# laptop screen (the test script's display is 1280 x 1024).
if(TARGET host_tests)
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    add_test(NAME FirstWindow.On1366x768
      COMMAND "${XVFB_RUN}" -a -s "-screen 0 1366x768x24" $<TARGET_FILE:host_tests>
              --gtest_filter=FirstWindow.*)
    set_tests_properties(FirstWindow.On1366x768 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endif()
endif()
