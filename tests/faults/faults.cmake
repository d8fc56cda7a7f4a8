# The fault tests run the game program itself: build it with them.
if(TARGET faults_tests AND TARGET quazzimo)
  add_dependencies(faults_tests quazzimo)
endif()
# The privacy and asset tests reuse the soak's child at the controls.
target_include_directories(faults_tests PRIVATE "${CMAKE_CURRENT_LIST_DIR}/../soak")
# System calls on one file made to fail, preloaded into the game (fail_calls.c).
add_library(quazzimo_fail_calls MODULE "${CMAKE_CURRENT_LIST_DIR}/fail_calls.c")
target_link_libraries(quazzimo_fail_calls PRIVATE ${CMAKE_DL_LIBS})
# The preloaded library carries no sanitizer runtime of its own.
target_compile_options(quazzimo_fail_calls PRIVATE -fno-sanitize=all)
target_link_options(quazzimo_fail_calls PRIVATE -fno-sanitize=all)
if(TARGET faults_tests)
  add_dependencies(faults_tests quazzimo_fail_calls)
  target_compile_definitions(faults_tests PRIVATE
    QUAZZIMO_FAIL_CALLS_LIB="$<TARGET_FILE:quazzimo_fail_calls>")
endif()
