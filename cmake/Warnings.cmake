# Warnings for every target of the project: -Wall -Wextra, kept clean.
function(quazzimo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
