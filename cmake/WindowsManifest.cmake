# The application manifest of the Windows builds (res/windows/quarnel.manifest), embedded in
# an executable through its resource script. Nothing happens on other systems.
if(WIN32)
    enable_language(RC)
endif()

function(quarnel_windows_manifest target)
    if(WIN32)
        target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/res/windows/quarnel.rc")
    endif()
endfunction()
