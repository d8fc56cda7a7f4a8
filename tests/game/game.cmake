# The splash's test asks the engine's picture cache which pictures are loaded, which only
# its private headers expose.
target_include_directories(game_tests PRIVATE "${PROJECT_SOURCE_DIR}/engine/src")
