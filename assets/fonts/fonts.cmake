# Fonts: free Debian fonts copied, unchanged, under the file names the game asks for, each
# with its Debian copyright file (the SIL Open Font License) beside it in ${ASSET_OUT}.
#   calibrib.ttf  <- Carlito Bold   (fonts-crosextra-carlito): a clear bold sans
#   ARLRDBD.TTF   <- Comfortaa Bold (fonts-comfortaa): a rounded bold sans

# One row a font: asset name | file in the package | package
set(QUAZZIMO_FONTS
    "calibrib.ttf|Carlito-Bold.ttf|fonts-crosextra-carlito"
    "ARLRDBD.TTF|Comfortaa-Bold.ttf|fonts-comfortaa")

foreach(row IN LISTS QUAZZIMO_FONTS)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 asset_name)
  list(GET fields 1 font_file)
  list(GET fields 2 package)
  string(MAKE_C_IDENTIFIER "QUAZZIMO_FONT_${font_file}" font_var)
  find_file(${font_var} "${font_file}" PATHS /usr/share/fonts/truetype PATH_SUFFIXES crosextra comfortaa
            NO_DEFAULT_PATH REQUIRED)
  set(licence_src "/usr/share/doc/${package}/copyright")
  if(NOT EXISTS "${licence_src}")
    message(FATAL_ERROR "fonts: ${licence_src} is missing; install ${package} (scripts/setup.sh)")
  endif()

  set(font_out "${ASSET_OUT}/${asset_name}")
  set(licence_out "${ASSET_OUT}/${asset_name}.LICENSE.txt")
  add_custom_command(OUTPUT "${font_out}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${${font_var}}" "${font_out}"
    DEPENDS "${${font_var}}"
    COMMENT "font ${asset_name} (${font_file} from ${package})" VERBATIM)
  add_custom_command(OUTPUT "${licence_out}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${licence_src}" "${licence_out}"
    DEPENDS "${licence_src}"
    COMMENT "licence of ${asset_name} (${package})" VERBATIM)
  list(APPEND QUAZZIMO_ASSET_OUTPUTS "${font_out}" "${licence_out}")
endforeach()
