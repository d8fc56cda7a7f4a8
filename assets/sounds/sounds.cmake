# Sound effects and the title music: every row of sounds.tsv (file, script, recipe,
# description) becomes one MP3 in ${ASSET_OUT}. The script (effects.py or music.py, both on
# the small synthesiser dsp.py) writes a WAV file, lame encodes it. A sound depends on its
# own script and dsp.py only, so changing the music does not remake the effects.

find_package(Python3 COMPONENTS Interpreter REQUIRED)
find_program(LAME lame REQUIRED)

set(sound_table "${CMAKE_CURRENT_LIST_DIR}/sounds.tsv")
set(sound_work "${CMAKE_CURRENT_BINARY_DIR}/sounds")
file(MAKE_DIRECTORY "${sound_work}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${sound_table}")

file(STRINGS "${sound_table}" sound_rows ENCODING UTF-8)
list(POP_FRONT sound_rows) # the header line
foreach(row IN LISTS sound_rows)
  string(REPLACE "\t" ";" fields "${row}")
  list(LENGTH fields field_count)
  if(NOT field_count EQUAL 4)
    message(FATAL_ERROR "sounds.tsv: a row without file, script, recipe and description: '${row}'")
  endif()
  list(GET fields 0 mp3_name)
  list(GET fields 1 script)
  list(GET fields 2 recipe)
  # File names may hold spaces ("drill in bottle.mp3"): every path stays quoted.
  string(REGEX REPLACE "\\.mp3$" ".wav" wav_name "${mp3_name}")
  set(wav "${sound_work}/${wav_name}")
  set(mp3 "${ASSET_OUT}/${mp3_name}")
  add_custom_command(OUTPUT "${mp3}"
    COMMAND "${Python3_EXECUTABLE}" -B "${CMAKE_CURRENT_LIST_DIR}/${script}" "${recipe}" "${wav}"
    COMMAND "${LAME}" --quiet --noreplaygain -m m -b 128 "${wav}" "${mp3}"
    COMMAND "${CMAKE_COMMAND}" -E rm -f "${wav}"
    DEPENDS "${CMAKE_CURRENT_LIST_DIR}/${script}" "${CMAKE_CURRENT_LIST_DIR}/dsp.py"
    COMMENT "sound ${mp3_name}" VERBATIM)
  list(APPEND QUAZZIMO_ASSET_OUTPUTS "${mp3}")
endforeach()
