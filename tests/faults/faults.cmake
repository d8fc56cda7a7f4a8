# The fault tests run the game program itself: build it with them.
if(TARGET faults_tests AND TARGET quazzimo)
  add_dependencies(faults_tests quazzimo)
endif()
