# The fault tests run the game program itself: build it with them.
if(TARGET faults_tests AND TARGET quazzimo)
  add_dependencies(faults_tests quazzimo)
endif()
# The privacy and asset tests reuse the soak's child at the controls.
target_include_directories(faults_tests PRIVATE "${CMAKE_CURRENT_LIST_DIR}/../soak")
