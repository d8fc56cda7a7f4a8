# Fuzz targets of the readers of outside text and files: the property-list reader, the
# settings file reader, the script line parser and the question bank over any property
# list. Each has its seed corpus in corpus/<target>/ (kept minimised
# and grown by scripts/fuzz.sh) and a dictionary in dict/<target>.dict. With QUAZZIMO_FUZZ
# (a clang build) each is a libFuzzer program that CTest runs for a bounded time (label
# "fuzz"); otherwise each is a plain program that replays its corpus, so the ordinary and
# sanitizer builds check every seed too.
set(QUAZZIMO_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs under CTest")
set(fuzz_dir "${CMAKE_CURRENT_LIST_DIR}")
set(fuzz_targets plist store script bank)
# The engine core (no backend), for the question bank's target.
file(GLOB fuzz_engine_core CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/engine/src/*.cpp")
set(fuzz_plist_sources "${PROJECT_SOURCE_DIR}/engine/src/plist.cpp"
  "${PROJECT_SOURCE_DIR}/engine/src/files.cpp" "${PROJECT_SOURCE_DIR}/engine/src/assets.cpp")
set(fuzz_store_sources "${PROJECT_SOURCE_DIR}/engine/src/store.cpp")
set(fuzz_script_sources "${PROJECT_SOURCE_DIR}/host/script.cpp")
set(fuzz_bank_sources ${fuzz_engine_core} "${PROJECT_SOURCE_DIR}/game/quiz/question_bank.cpp")

foreach(name IN LISTS fuzz_targets)
  set(target fuzz_${name})
  set(corpus "${fuzz_dir}/corpus/${name}")
  if(QUAZZIMO_FUZZ)
    add_executable(${target} "${fuzz_dir}/${name}_fuzz.cpp" ${fuzz_${name}_sources})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined,float-cast-overflow
                           -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined,float-cast-overflow)
    # New inputs go to a working corpus in the build; the repository's seeds stay as they are.
    set(work "${CMAKE_CURRENT_BINARY_DIR}/fuzz-corpus/${name}")
    file(MAKE_DIRECTORY "${work}")
    add_test(NAME ${target}
             COMMAND ${target} -max_total_time=${QUAZZIMO_FUZZ_SECONDS} -timeout=10
                     -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1
                     "-dict=${fuzz_dir}/dict/${name}.dict" "${work}" "${corpus}")
    set_tests_properties(${target} PROPERTIES LABELS fuzz)
  else()
    add_executable(${target} "${fuzz_dir}/${name}_fuzz.cpp" "${fuzz_dir}/replay_main.cpp"
                   ${fuzz_${name}_sources})
    add_test(NAME ${target}_corpus COMMAND ${target} "${corpus}")
  endif()
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/engine/include"
                             "${PROJECT_SOURCE_DIR}/engine/src" "${PROJECT_SOURCE_DIR}"
                             "${PROJECT_SOURCE_DIR}/game" "${PROJECT_SOURCE_DIR}/tests/support")
  quazzimo_warnings(${target})
endforeach()
target_link_libraries(fuzz_plist PRIVATE pugixml::pugixml)
foreach(target fuzz_bank)
  target_link_libraries(${target} PRIVATE pugixml::pugixml nlohmann_json::nlohmann_json)
endforeach()
