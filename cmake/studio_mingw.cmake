# The studio's libraries for gaugehost.exe. cpp-httplib: Debian's version, which
# tools/setup-httplib-mingw.sh builds from the source package once per machine, over Winsock.
# nlohmann-json, header-only: Debian's headers (architecture all), copied out of /usr/include,
# which the cross compiler must not search.
include(${CMAKE_CURRENT_LIST_DIR}/cached_folder.cmake)
kestovar_cached_folder(KESTOVAR_HTTPLIB_MINGW setup-httplib-mingw.sh "cpp-httplib library")
file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/studio-include)
add_library(kestovar_studio_libraries INTERFACE)
target_include_directories(kestovar_studio_libraries SYSTEM INTERFACE
                           ${KESTOVAR_HTTPLIB_MINGW}/include ${CMAKE_BINARY_DIR}/studio-include)
target_link_libraries(kestovar_studio_libraries INTERFACE
                      ${KESTOVAR_HTTPLIB_MINGW}/lib/libcpp-httplib.a ws2_32)
