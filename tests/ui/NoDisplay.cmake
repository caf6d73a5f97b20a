# Runs the dialog program where no graphical display can be reached: it must say so in one
# line on standard error, name quarnel-gen, and end with status 2 instead of aborting in Qt.
foreach(variable IN ITEMS DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM)
    unset(ENV{${variable}})
endforeach()
if(DEFINED PLATFORM)
    set(ENV{QT_QPA_PLATFORM} "${PLATFORM}")
endif()
execute_process(COMMAND "${PROGRAM}" --anything
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(NOT status STREQUAL "2")
    message(FATAL_ERROR "expected exit status 2, got '${status}'\nstderr: ${err}")
endif()
if(NOT err MATCHES "^[^\n]*quarnel-gen[^\n]*\n$")
    message(FATAL_ERROR "expected one line naming quarnel-gen on stderr, got:\n${err}")
endif()
if(NOT out STREQUAL "")
    message(FATAL_ERROR "expected nothing on stdout, got:\n${out}")
endif()
