# The hardening a distribution builds its packages with, the flags `dpkg-buildflags` gives
# with every hardening feature on: checked string and memory functions, a stack protector,
# format strings checked, and relocations resolved at start and then made read-only. The
# sanitizer builds turn it off: the checked functions would stand between the sanitizers and
# the memory they watch.
option(QUARNEL_HARDENING "Build with the hardening flags of distribution packages" ON)

function(quarnel_hardening target)
    if(NOT QUARNEL_HARDENING OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" OR WIN32 OR APPLE)
        return()
    endif()
    # The checked functions need the optimiser; a compiler that defines its own level first has
    # it replaced rather than redefined.
    target_compile_options(${target} PRIVATE
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
        -fstack-protector-strong -Wformat -Werror=format-security)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE LINKER:-z,relro LINKER:-z,now)
    endif()
endfunction()
