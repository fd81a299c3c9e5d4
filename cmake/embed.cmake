# Compiles a file into the program as constant data.
#
# Included, it defines embed_file(target input name), which adds to target a
# source, generated at build time from input, that defines
#   extern const unsigned char name[];
#   extern const size_t name_size;
# Run with cmake -DINPUT=.. -DOUTPUT=.. -DNAME=.. -P embed.cmake, it writes
# that source.

if(CMAKE_SCRIPT_MODE_FILE)
  foreach(var INPUT OUTPUT NAME)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "embed.cmake: ${var} is not set")
    endif()
  endforeach()
  file(READ "${INPUT}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Sixteen bytes a line; CMake's regular expressions have no {n}.
  string(REPEAT "0x..," 16 line)
  string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
  get_filename_component(source "${INPUT}" NAME)
  # The trailing zero is not counted in the size: it keeps the array legal
  # for an empty file and lets a text file be read as a C string.
  file(WRITE "${OUTPUT}"
"// Generated from ${source} by embed.cmake. Do not edit.
#include <cstddef>

extern const unsigned char ${NAME}[] = {
    ${bytes}0x00
};
extern const size_t ${NAME}_size = ${size};
")
  return()
endif()

set(MORVANE_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(embed_file target input name)
  get_filename_component(input ${input} ABSOLUTE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DNAME=${name}
            -P ${MORVANE_EMBED_SCRIPT}
    DEPENDS ${input} ${MORVANE_EMBED_SCRIPT}
    COMMENT "Embedding ${name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
