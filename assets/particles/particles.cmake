# Particle systems: the two particle files, copied as they are, and their textures, drawn
# from SVG sources here with rsvg-convert at the SVG's own size. FORMAT.md lists the keys.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

foreach(plist_name IN ITEMS white_star.plist shower25.plist)
  set(src "${CMAKE_CURRENT_LIST_DIR}/${plist_name}")
  set(out "${ASSET_OUT}/${plist_name}")
  add_custom_command(OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${src}" "${out}"
    DEPENDS "${src}"
    COMMENT "particles ${plist_name}" VERBATIM)
  list(APPEND QUAZZIMO_ASSET_OUTPUTS "${out}")
endforeach()

foreach(texture IN ITEMS particle_star particle_drop)
  set(src "${CMAKE_CURRENT_LIST_DIR}/${texture}.svg")
  set(out "${ASSET_OUT}/${texture}.png")
  add_custom_command(OUTPUT "${out}"
    COMMAND "${RSVG_CONVERT}" --format=png --output "${out}" "${src}"
    DEPENDS "${src}"
    COMMENT "particle texture ${texture}.png" VERBATIM)
  list(APPEND QUAZZIMO_ASSET_OUTPUTS "${out}")
endforeach()
