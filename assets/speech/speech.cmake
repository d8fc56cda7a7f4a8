# Speech: every row of prompts.tsv (file, text) becomes one MP3 in ${ASSET_OUT}.
#   espeak-ng speaks the text, sox cleans and levels it, lame encodes it.
# captions.tsv (file, seconds spoken, text) gives the host the same texts as captions,
# with each MP3's length (make_captions.py).
# Each row's text is written to its own file in the build tree, rewritten only when the
# row changes, so editing one row regenerates only that row's MP3.

find_program(ESPEAK_NG espeak-ng REQUIRED)
find_program(SOX sox REQUIRED)
find_program(LAME lame REQUIRED)

# A clear, friendly female voice at a calm speed; -g adds a short gap between words.
set(QUAZZIMO_SPEECH_VOICE en-us+f3)
set(QUAZZIMO_SPEECH_ARGS -s 140 -p 55 -g 2)
# 44.1 kHz mono; cut rumble, trim the synthesiser's silence at both ends, even out loud and
# soft syllables, peak at -1.5 dBFS, then a short breath of silence before and after.
# Several prompts follow each other within 2 s, so none may carry a long silent tail.
set(QUAZZIMO_SPEECH_SOX_EFFECTS
    highpass 70 silence 1 0.01 0.2% reverse silence 1 0.01 0.2% reverse
    compand 0.01,0.2 6:-70,-70,-36,-24,0,-8 -4 -90 0.02 gain -n -1.5 pad 0.05 0.15)

set(speech_table "${CMAKE_CURRENT_LIST_DIR}/prompts.tsv")
set(speech_work "${CMAKE_CURRENT_BINARY_DIR}/speech")
file(MAKE_DIRECTORY "${speech_work}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${speech_table}")

file(STRINGS "${speech_table}" speech_rows ENCODING UTF-8)
list(POP_FRONT speech_rows) # the header line
foreach(row IN LISTS speech_rows)
  string(FIND "${row}" "\t" tab)
  if(tab LESS 1)
    message(FATAL_ERROR "prompts.tsv: a row without a file and a text: '${row}'")
  endif()
  string(SUBSTRING "${row}" 0 ${tab} mp3_name)
  math(EXPR text_start "${tab} + 1")
  string(SUBSTRING "${row}" ${text_start} -1 text)
  string(REGEX REPLACE "\\.mp3$" "" stem "${mp3_name}")

  set(text_file "${speech_work}/${stem}.txt")
  file(CONFIGURE OUTPUT "${text_file}" CONTENT "${text}\n" @ONLY)

  set(raw_wav "${speech_work}/${stem}.raw.wav")
  set(clean_wav "${speech_work}/${stem}.wav")
  set(mp3 "${ASSET_OUT}/${mp3_name}")
  add_custom_command(OUTPUT "${mp3}"
    COMMAND "${ESPEAK_NG}" -v ${QUAZZIMO_SPEECH_VOICE} ${QUAZZIMO_SPEECH_ARGS}
            -f "${text_file}" -w "${raw_wav}"
    COMMAND "${SOX}" "${raw_wav}" -r 44100 -c 1 "${clean_wav}" ${QUAZZIMO_SPEECH_SOX_EFFECTS}
    COMMAND "${LAME}" --quiet --noreplaygain -m m -b 64 "${clean_wav}" "${mp3}"
    COMMAND "${CMAKE_COMMAND}" -E rm -f "${raw_wav}" "${clean_wav}"
    DEPENDS "${text_file}" "${CMAKE_CURRENT_LIST_FILE}"
    COMMENT "speech ${mp3_name}" VERBATIM)
  list(APPEND QUAZZIMO_ASSET_OUTPUTS "${mp3}")
  list(APPEND speech_mp3s "${mp3}")
endforeach()

find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(captions "${ASSET_OUT}/captions.tsv")
add_custom_command(OUTPUT "${captions}"
  COMMAND "${Python3_EXECUTABLE}" -B "${CMAKE_CURRENT_LIST_DIR}/make_captions.py" "${SOX}"
          "${speech_table}" "${ASSET_OUT}" "${captions}"
  DEPENDS ${speech_mp3s} "${speech_table}" "${CMAKE_CURRENT_LIST_DIR}/make_captions.py"
  COMMENT "speech captions.tsv" VERBATIM)
list(APPEND QUAZZIMO_ASSET_OUTPUTS "${captions}")
