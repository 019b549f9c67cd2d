# kestovar_cached_folder(VAR SCRIPT WHAT): VAR is the cache folder that tools/SCRIPT fills once per
# machine (its --folder); configuring stops, naming the script to run, while it holds no finished
# build, and runs again when the script or its build changes.
function(kestovar_cached_folder var script what)
    execute_process(COMMAND ${CMAKE_SOURCE_DIR}/tools/${script} --folder
                    OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    if(NOT EXISTS ${folder}/done)
        message(FATAL_ERROR "No ${what} in ${folder}: run tools/${script}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${CMAKE_SOURCE_DIR}/tools/${script} ${folder}/done)
    set(${var} ${folder} PARENT_SCOPE)
endfunction()
