# SPDX-License-Identifier: MIT
# Writes a C++ source that holds a file's bytes as an array, so that the program carries
# the file itself. Run with -DINPUT=file -DOUTPUT=source -DNAME=identifier.
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    "
       bytes "${bytes}")
file(WRITE "${OUTPUT}.new"
     "// Generated from ${INPUT}; do not edit.\n"
     "#include <cstddef>\n\n"
     "namespace res {\n\n"
     "extern const unsigned char ${NAME}[];\n"
     "extern const std::size_t ${NAME}Size;\n\n"
     "const unsigned char ${NAME}[] = {\n    ${bytes}\n};\n"
     "const std::size_t ${NAME}Size = ${size};\n\n"
     "}  // namespace res\n")
# An unchanged source keeps its time, so that nothing is compiled again. (cmake -E rather
# than file(COPY_FILE), which CMake 3.18 lacks.)
execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${OUTPUT}.new" "${OUTPUT}"
                RESULT_VARIABLE copied)
if(NOT copied EQUAL 0)
    message(FATAL_ERROR "cannot write ${OUTPUT}")
endif()
file(REMOVE "${OUTPUT}.new")
