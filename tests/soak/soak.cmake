# The soak's memory test counts the engine's live actions and loaded pictures, which only
# its private headers expose.
target_include_directories(soak_tests PRIVATE "${PROJECT_SOURCE_DIR}/engine/src")
