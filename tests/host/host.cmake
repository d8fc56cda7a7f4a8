# The command-line tests run the game program itself: build it with them.
if(TARGET host_tests AND TARGET quazzimo)
  add_dependencies(host_tests quazzimo)
endif()
