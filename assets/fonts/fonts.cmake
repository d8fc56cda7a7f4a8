# Fonts: free Debian fonts under the file names the game asks for, each with its Debian
# copyright file (the SIL Open Font License) beside it in ${ASSET_OUT}.
#   calibrib.ttf  <- Carlito Bold   (fonts-crosextra-carlito), copied: a clear bold sans
#   ARLRDBD.TTF   <- Comfortaa Bold (fonts-comfortaa), its letters 1.18 times larger at every
#                    size (enlarge_font.py): a rounded bold sans, the quiz's texts as large
#                    as the answer bars allow for the bank's longest answer

# One row a font: asset name | file in the package | package | enlargement (1: a copy)
set(QUAZZIMO_FONTS
    "calibrib.ttf|Carlito-Bold.ttf|fonts-crosextra-carlito|1"
    "ARLRDBD.TTF|Comfortaa-Bold.ttf|fonts-comfortaa|1.18")
# fontTools comes as Debian's python3-fonttools, for Debian's own Python.
find_program(QUAZZIMO_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

foreach(row IN LISTS QUAZZIMO_FONTS)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 asset_name)
  list(GET fields 1 font_file)
  list(GET fields 2 package)
  list(GET fields 3 enlargement)
  string(MAKE_C_IDENTIFIER "QUAZZIMO_FONT_${font_file}" font_var)
  find_file(${font_var} "${font_file}" PATHS /usr/share/fonts/truetype PATH_SUFFIXES crosextra comfortaa
            NO_DEFAULT_PATH REQUIRED)
  set(licence_src "/usr/share/doc/${package}/copyright")
  if(NOT EXISTS "${licence_src}")
    message(FATAL_ERROR "fonts: ${licence_src} is missing; install ${package} (scripts/setup.sh)")
  endif()

  set(font_out "${ASSET_OUT}/${asset_name}")
  set(licence_out "${ASSET_OUT}/${asset_name}.LICENSE.txt")
  if(enlargement STREQUAL "1")
    add_custom_command(OUTPUT "${font_out}"
      COMMAND "${CMAKE_COMMAND}" -E copy "${${font_var}}" "${font_out}"
      DEPENDS "${${font_var}}"
      COMMENT "font ${asset_name} (${font_file} from ${package})" VERBATIM)
  else()
    set(enlarge "${CMAKE_CURRENT_LIST_DIR}/enlarge_font.py")
    add_custom_command(OUTPUT "${font_out}"
      COMMAND "${QUAZZIMO_SYSTEM_PYTHON3}" -B "${enlarge}" "${${font_var}}" "${font_out}" ${enlargement}
      DEPENDS "${${font_var}}" "${enlarge}"
      COMMENT "font ${asset_name} (${font_file} from ${package}, ${enlargement} times larger)" VERBATIM)
  endif()
  add_custom_command(OUTPUT "${licence_out}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${licence_src}" "${licence_out}"
    DEPENDS "${licence_src}"
    COMMENT "licence of ${asset_name} (${package})" VERBATIM)
  list(APPEND QUAZZIMO_ASSET_OUTPUTS "${font_out}" "${licence_out}")
endforeach()
