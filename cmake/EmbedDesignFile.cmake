# Writes OUTPUT: the design INPUT as a byte array, registered as a resource named after the class
# of its root element (the first element of the document).
file(READ "${INPUT}" text)
string(REGEX MATCH "<([A-Za-z_][A-Za-z0-9_]*)[ \t\r\n/>]" root "${text}")
if(NOT root)
  # skip the XML declaration and comments by looking at elements only
  message(FATAL_ERROR "${INPUT}: no root element")
endif()
string(REGEX MATCHALL "<[A-Za-z_][A-Za-z0-9_]*" elements "${text}")
list(GET elements 0 first)
string(SUBSTRING "${first}" 1 -1 class)
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}" "// Generated from ${STEM}.xml: do not edit.\n#include \"platform/rtl/Resources.h\"\n"
  "namespace {\nconst unsigned char Data[] = {${bytes} 0x00};\n"
  "const TResourceRegistration Registration{\"${class}\", \"${STEM}.xml\", reinterpret_cast<const char*>(Data), sizeof(Data) - 1};\n}\n"
  "// Referenced by the module so that static linking keeps the design.\nextern const TResourceRegistration* const Design_${STEM} = &Registration;\n")
