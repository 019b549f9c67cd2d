# DSOUND.dll's device-creation entry, imported by ordinal 1 as the module has always done: an
# import library of our own, made by dlltool from platform/win32/dsound_ordinal.def.
find_program(KESTOVAR_DLLTOOL NAMES i686-w64-mingw32-dlltool dlltool REQUIRED)
set(KESTOVAR_DSOUND_IMPLIB ${CMAKE_BINARY_DIR}/generated/libdsound_ordinal.a)
add_custom_command(
    OUTPUT ${KESTOVAR_DSOUND_IMPLIB}
    COMMAND ${KESTOVAR_DLLTOOL} --input-def ${CMAKE_SOURCE_DIR}/platform/win32/dsound_ordinal.def
            --dllname DSOUND.dll --output-lib ${KESTOVAR_DSOUND_IMPLIB}
    DEPENDS ${CMAKE_SOURCE_DIR}/platform/win32/dsound_ordinal.def
    COMMENT "Import library for DSOUND.dll by ordinal")
add_custom_target(kestovar_dsound_ordinal_lib DEPENDS ${KESTOVAR_DSOUND_IMPLIB})
add_library(kestovar_dsound_ordinal STATIC IMPORTED)
set_target_properties(kestovar_dsound_ordinal PROPERTIES IMPORTED_LOCATION ${KESTOVAR_DSOUND_IMPLIB})
add_dependencies(kestovar_dsound_ordinal kestovar_dsound_ordinal_lib)
