# The studio's libraries for gaugehost.exe, both header-only. cpp-httplib: the single header of
# Debian's version that tools/setup-httplib-mingw.sh takes from the source package once per
# machine, over Winsock. nlohmann-json: Debian's headers (architecture all), copied out of
# /usr/include, which the cross compiler must not search.
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/tools/setup-httplib-mingw.sh --folder
                OUTPUT_VARIABLE KESTOVAR_HTTPLIB_MINGW OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT EXISTS ${KESTOVAR_HTTPLIB_MINGW}/done)
    message(FATAL_ERROR "No cpp-httplib header in ${KESTOVAR_HTTPLIB_MINGW}: run tools/setup-httplib-mingw.sh")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/tools/setup-httplib-mingw.sh ${KESTOVAR_HTTPLIB_MINGW}/done)
file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/studio-include)
add_library(kestovar_studio_libraries INTERFACE)
target_include_directories(kestovar_studio_libraries SYSTEM INTERFACE
                           ${KESTOVAR_HTTPLIB_MINGW}/include ${CMAKE_BINARY_DIR}/studio-include)
target_link_libraries(kestovar_studio_libraries INTERFACE ws2_32)
