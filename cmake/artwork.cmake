# The modules' resources: the native artwork generator draws every bitmap of the manifest and
# writes the Windows resource script and the Linux resource table over them and the waves.
# It runs on the build machine, so it is configured on its own, without the target toolchain.
# The tool is the same for every preset, so the presets share one build of it
# (KESTOVAR_ARTWORK_TOOL_DIR, build/artwork-tool), one preset at a time.
include(ExternalProject)
set(KESTOVAR_ARTWORK_DIR ${CMAKE_BINARY_DIR}/artwork)
set(KESTOVAR_ARTWORK_TOOL_DIR ${CMAKE_BINARY_DIR}/artwork-tool
    CACHE PATH "Where the artwork tool is built; presets name one folder to share it")
set(KESTOVAR_ARTWORK_TOOL ${KESTOVAR_ARTWORK_TOOL_DIR}/kestovar_artwork)
find_program(KESTOVAR_FLOCK flock REQUIRED)
set(KESTOVAR_ARTWORK_LOCK ${KESTOVAR_FLOCK} ${KESTOVAR_ARTWORK_TOOL_DIR}.lock)
# The tool compiles through the same cache as the modules (CMakeLists.txt).
string(REPLACE ";" "|" KESTOVAR_ARTWORK_LAUNCHER "${CMAKE_CXX_COMPILER_LAUNCHER}")
ExternalProject_Add(kestovar_artwork_tool
    LIST_SEPARATOR |
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/bitmaps
    BINARY_DIR ${KESTOVAR_ARTWORK_TOOL_DIR}
    CONFIGURE_COMMAND ${KESTOVAR_ARTWORK_LOCK} ${CMAKE_COMMAND} -G Ninja -DCMAKE_BUILD_TYPE=Release
                      "-DCMAKE_CXX_COMPILER_LAUNCHER=${KESTOVAR_ARTWORK_LAUNCHER}"
                      -S <SOURCE_DIR> -B <BINARY_DIR>
    BUILD_COMMAND ${KESTOVAR_ARTWORK_LOCK} ${CMAKE_COMMAND} --build <BINARY_DIR>
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${KESTOVAR_ARTWORK_TOOL})

file(GLOB KESTOVAR_WAVES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/waves/*.wav)
add_custom_command(
    OUTPUT ${KESTOVAR_ARTWORK_DIR}/embedded_resources.cpp ${KESTOVAR_ARTWORK_DIR}/Kestovar.rc
           ${KESTOVAR_ARTWORK_DIR}/contact_sheet.png
    COMMAND ${KESTOVAR_ARTWORK_TOOL} ${KESTOVAR_ARTWORK_DIR} --version ${PROJECT_VERSION}
            ${KESTOVAR_WAVES}
    DEPENDS ${KESTOVAR_ARTWORK_TOOL} ${KESTOVAR_WAVES}
    COMMENT "Drawing the bitmaps"
    VERBATIM)
add_custom_target(kestovar_artwork DEPENDS ${KESTOVAR_ARTWORK_DIR}/contact_sheet.png)
