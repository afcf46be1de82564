# Writes OUTPUT: the design INPUT as a byte array, registered as a resource named after the class
# of its root element. Only what may stand before the root is passed over (a byte-order mark, the
# XML declaration, processing instructions, comments, a document type and white space), so a class
# named inside a comment is never taken for the design's own.
cmake_minimum_required(VERSION 3.25)
file(READ "${INPUT}" bom LIMIT 3 HEX)
set(offset 0)
if(bom STREQUAL "efbbbf")
  set(offset 3)
endif()
file(READ "${INPUT}" rest OFFSET ${offset})
while(TRUE)
  string(REGEX REPLACE "^[ \t\r\n]+" "" rest "${rest}")
  if(rest MATCHES "^<!DOCTYPE[^[>]*(\\[[^]]*\\])?[ \t\r\n]*>")
    string(LENGTH "${CMAKE_MATCH_0}" skip)
  elseif(rest MATCHES "^(<\\?|<!--)")
    # a declaration or processing instruction ends at "?>", a comment at "-->"
    if(CMAKE_MATCH_1 STREQUAL "<?")
      set(close "?>")
    else()
      set(close "-->")
    endif()
    string(LENGTH "${CMAKE_MATCH_1}" open)
    string(SUBSTRING "${rest}" ${open} -1 body)
    string(FIND "${body}" "${close}" end)
    if(end EQUAL -1)
      message(FATAL_ERROR "${INPUT}: \"${CMAKE_MATCH_1}\" before the root element is not closed by \"${close}\"")
    endif()
    string(LENGTH "${close}" closeLength)
    math(EXPR skip "${open} + ${end} + ${closeLength}")
  else()
    break()
  endif()
  string(SUBSTRING "${rest}" ${skip} -1 rest)
endwhile()
if(NOT rest MATCHES "^<([A-Za-z_][A-Za-z0-9_]*)[ \t\r\n/>]")
  string(SUBSTRING "${rest}" 0 40 found)
  string(REGEX REPLACE "[\r\n].*" "" found "${found}")
  message(FATAL_ERROR "${INPUT}: no root element named after a class where the design starts: \"${found}\"")
endif()
set(class "${CMAKE_MATCH_1}")
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}" "// Generated from ${STEM}.xml: do not edit.\n#include \"platform/rtl/Resources.h\"\n"
  "namespace {\nconst unsigned char Data[] = {${bytes} 0x00};\n"
  "const TResourceRegistration Registration{\"${class}\", \"${STEM}.xml\", reinterpret_cast<const char*>(Data), sizeof(Data) - 1};\n}\n"
  "// Referenced by KEEP_DESIGN(${STEM}) in the form's module so that static linking keeps the design.\n"
  "extern const TResourceRegistration* const Design_${STEM} = &Registration;\n")
