# The command-line tests run the game program itself: build it with them.
if(TARGET host_tests AND TARGET quazzimo)
  add_dependencies(host_tests quazzimo)
endif()
# The PNG stream's tests write pictures of every colour type with libpng.
if(TARGET host_tests)
  find_package(PNG REQUIRED)
  target_link_libraries(host_tests PRIVATE PNG::PNG)
endif()
