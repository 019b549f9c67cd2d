# Cairo for gaugehost.exe: the static MinGW build that tools/setup-cairo-mingw.sh makes once per
# machine from Debian's sources (win32 surfaces and fonts, PNG; pixman, libpng, zlib under it).
include(${CMAKE_CURRENT_LIST_DIR}/cached_folder.cmake)
kestovar_cached_folder(KESTOVAR_CAIRO_MINGW setup-cairo-mingw.sh "Windows Cairo")
add_library(kestovar_cairo INTERFACE)
target_include_directories(kestovar_cairo SYSTEM INTERFACE ${KESTOVAR_CAIRO_MINGW}/include/cairo
                           ${KESTOVAR_CAIRO_MINGW}/include/libpng16)
target_compile_definitions(kestovar_cairo INTERFACE CAIRO_WIN32_STATIC_BUILD)
# cairo's pkg-config file leaves out the GDI libraries its win32 parts call.
target_link_libraries(kestovar_cairo INTERFACE ${KESTOVAR_CAIRO_MINGW}/lib/libcairo.a
                      ${KESTOVAR_CAIRO_MINGW}/lib/libpixman-1.a ${KESTOVAR_CAIRO_MINGW}/lib/libpng16.a
                      z gdi32 msimg32)
# Their licences travel with gaugehost.exe (tools/package.sh).
set(KESTOVAR_CAIRO_MINGW_LICENCES ${KESTOVAR_CAIRO_MINGW}/licences)

# The faces the renderer asks for, which Windows lacks: beside gaugehost.exe and the tests, in a
# folder fonts (host/render/fonts.h), with their licences.
set(KESTOVAR_WINDOWS_FONTS
    /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
    /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
    /usr/share/fonts/truetype/dseg/DSEG7Classic-Regular.ttf
    /usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf
    /usr/share/fonts/truetype/dseg/DSEG14Classic-Regular.ttf
    /usr/share/fonts/truetype/dseg/DSEG14Classic-Bold.ttf)
set(KESTOVAR_WINDOWS_FONT_LICENCES /usr/share/doc/fonts-liberation/copyright
                                   /usr/share/doc/fonts-dseg/copyright)
foreach(folder ${CMAKE_BINARY_DIR}/fonts ${CMAKE_BINARY_DIR}/tests/fonts)
    file(COPY ${KESTOVAR_WINDOWS_FONTS} DESTINATION ${folder})
endforeach()
