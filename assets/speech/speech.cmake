# Speech: every row of prompts.tsv (file, text) becomes one MP3 in ${ASSET_OUT}.
#   flite speaks the text with its "rms" voice, sox cleans and levels it, lame encodes it.
# captions.tsv (file, seconds spoken, text) gives the host the same texts as captions,
# with each MP3's length (make_captions.py).
# Each row's text is written to its own file in the build tree, rewritten only when the
# row changes, so editing one row regenerates only that row's MP3.
# The voice was chosen by intelligibility.py (Debian's offline recogniser on every prompt
# of each candidate voice; figures in assets/README.md): flite's rms was understood best.

find_program(FLITE flite REQUIRED)
find_program(SOX sox REQUIRED)
find_program(LAME lame REQUIRED)

set(QUAZZIMO_SPEECH_VOICE rms)
# A child's pace, about 128 words a minute of speech (flite's own is about 190). The few
# prompts the game follows with another sound sooner than that pace allows are quicker:
# pace.tsv gives their stretch (file, stretch, why).
set(QUAZZIMO_SPEECH_STRETCH 1.42)
# 44.1 kHz mono; cut rumble, trim the synthesiser's silence at both ends, even out loud and
# soft syllables, peak at -1.5 dBFS, then a short breath of silence before and after.
# Several prompts follow each other within 2 s, so none may carry a long silent tail.
set(QUAZZIMO_SPEECH_SOX_EFFECTS
    highpass 70 silence 1 0.01 0.2% reverse silence 1 0.01 0.2% reverse
    compand 0.01,0.2 6:-70,-70,-36,-24,0,-8 -4 -90 0.02 gain -n -1.5 pad 0.05 0.15)

set(speech_pace "${CMAKE_CURRENT_LIST_DIR}/pace.tsv")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${speech_pace}")
file(STRINGS "${speech_pace}" pace_rows ENCODING UTF-8)
list(POP_FRONT pace_rows) # the header line
foreach(row IN LISTS pace_rows)
  string(REPLACE "\t" ";" fields "${row}")
  list(GET fields 0 pace_file)
  list(GET fields 1 pace_stretch)
  set(speech_stretch_${pace_file} ${pace_stretch})
endforeach()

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

  set(stretch ${QUAZZIMO_SPEECH_STRETCH})
  if(DEFINED speech_stretch_${mp3_name})
    set(stretch ${speech_stretch_${mp3_name}})
  endif()
  # The text and the stretch: a change to either remakes this MP3 only.
  set(text_file "${speech_work}/${stem}.txt")
  file(CONFIGURE OUTPUT "${text_file}" CONTENT "${text}\n" @ONLY)
  set(voice_file "${speech_work}/${stem}.voice")
  file(CONFIGURE OUTPUT "${voice_file}" CONTENT "${QUAZZIMO_SPEECH_VOICE} ${stretch}\n" @ONLY)

  set(raw_wav "${speech_work}/${stem}.raw.wav")
  set(clean_wav "${speech_work}/${stem}.wav")
  set(mp3 "${ASSET_OUT}/${mp3_name}")
  add_custom_command(OUTPUT "${mp3}"
    COMMAND "${FLITE}" -voice ${QUAZZIMO_SPEECH_VOICE} --setf duration_stretch=${stretch}
            -f "${text_file}" -o "${raw_wav}"
    COMMAND "${SOX}" "${raw_wav}" -r 44100 -c 1 "${clean_wav}" ${QUAZZIMO_SPEECH_SOX_EFFECTS}
    COMMAND "${LAME}" --quiet --noreplaygain -m m -b 64 "${clean_wav}" "${mp3}"
    COMMAND "${CMAKE_COMMAND}" -E rm -f "${raw_wav}" "${clean_wav}"
    DEPENDS "${text_file}" "${voice_file}" "${CMAKE_CURRENT_LIST_FILE}"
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

# Not part of the build: how well each candidate voice is understood (the recogniser on every
# prompt; about ten minutes). `cmake --build build --target speech_intelligibility`.
add_custom_target(speech_intelligibility
  COMMAND "${Python3_EXECUTABLE}" -B "${CMAKE_CURRENT_LIST_DIR}/intelligibility.py"
  WORKING_DIRECTORY "${CMAKE_CURRENT_LIST_DIR}" USES_TERMINAL VERBATIM)
