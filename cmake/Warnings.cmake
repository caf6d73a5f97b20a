option(QUARNEL_WERROR "Treat compiler warnings as errors" OFF)

include(Hardening)

# Applied per target so that third-party code and generated sources keep their own flags; every
# target of ours is hardened with the same call, so that the tests run the code as it ships.
function(quarnel_warnings target)
    quarnel_hardening(${target})
    if(MSVC)
        # Sources and literals are UTF-8, which MSVC reads in the system's code page unless
        # told (warning C4819 on other code pages); the C library functions the code uses with
        # care (getenv, fopen) would otherwise be warnings too.
        target_compile_options(${target} PRIVATE /W4 /utf-8)
        target_compile_definitions(${target} PRIVATE _CRT_SECURE_NO_WARNINGS)
        if(QUARNEL_WERROR)
            target_compile_options(${target} PRIVATE /WX)
        endif()
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                 -Wsign-conversion -Wold-style-cast)
        if(QUARNEL_WERROR)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    endif()
endfunction()
