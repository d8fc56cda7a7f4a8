# The sanitizer build: address and undefined behaviour, stopping at the first report. Built
# with clang it also checks float-to-integer conversions that overflow (GCC's undefined-
# behaviour sanitizer has no such check).
if(QUAZZIMO_SANITIZE)
  set(quazzimo_sanitizers address,undefined)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    string(APPEND quazzimo_sanitizers ",float-cast-overflow")
  endif()
  add_compile_options(-fsanitize=${quazzimo_sanitizers} -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${quazzimo_sanitizers})
endif()
