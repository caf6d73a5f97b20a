# Builds the Debian package of the build tree, unpacks it into a fresh root the way dpkg
# would lay it out, and checks what it holds and that its programs run from there.
#
# cmake -DBUILD_DIR=... -DWORK=<fresh folder> -DEXPECTED=<list file> -DVERSION=1.1
#       -DFIXTURES=<tests/fixtures> [-DHARDENED=ON] -P CheckPackage.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var IN ITEMS BUILD_DIR WORK EXPECTED VERSION FIXTURES)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckPackage.cmake needs -D${var}=...")
    endif()
endforeach()

function(run_or_fail what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${what} failed (${rc}):\n${out}${err}")
    endif()
    set(run_out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
run_or_fail("cpack" ${CMAKE_CPACK_COMMAND} -G DEB --config "${BUILD_DIR}/CPackConfig.cmake"
            -B "${WORK}/out")
file(GLOB packages "${WORK}/out/*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack left ${count} packages in ${WORK}/out: ${packages}")
endif()
# The lintian test reads the package from here.
file(COPY_FILE "${packages}" "${WORK}/quarnel.deb")

set(root "${WORK}/root")
run_or_fail("dpkg-deb -x" dpkg-deb -x "${packages}" "${root}")
set(faults "")

# Exactly the installed files, nothing left out and nothing the install does not name.
file(STRINGS "${EXPECTED}" expected)
list(TRANSFORM expected PREPEND "usr/")
file(GLOB_RECURSE unpacked LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
foreach(item IN LISTS expected)
    if(NOT item IN_LIST unpacked)
        list(APPEND faults "missing: /${item}")
    endif()
endforeach()
foreach(item IN LISTS unpacked)
    if(NOT item IN_LIST expected)
        list(APPEND faults "not an installed file: /${item}")
    endif()
endforeach()

# The dependencies come from the programs' libraries, so Qt Core is among them.
run_or_fail("dpkg-deb -f" dpkg-deb -f "${packages}" Depends Version)
if(NOT run_out MATCHES "libqt6core6")
    list(APPEND faults "the dependencies name no Qt Core library: ${run_out}")
endif()
# Qt's platform plugins are no library the programs link, so only the package can name them.
if("usr/bin/quarnel" IN_LIST expected AND NOT run_out MATCHES "(^|[ ,])qt6-qpa-plugins([ ,(]|\n)")
    list(APPEND faults "the dependencies do not name Qt's platform plugins: ${run_out}")
endif()
if(NOT run_out MATCHES "Version: ${VERSION}\n")
    list(APPEND faults "the package's version is not ${VERSION}: ${run_out}")
endif()

# Built hardened: relocations resolved at start and read-only after (RELRO and BIND_NOW), and
# the checked variants of the C library's functions and the stack protector linked in.
if(HARDENED)
    find_program(readelf readelf REQUIRED)
endif()
foreach(program IN ITEMS quarnel quarnel-gen)
    if(NOT HARDENED)
        break()
    endif()
    set(binary "${root}/usr/bin/${program}")
    if(NOT EXISTS "${binary}")
        continue()
    endif()
    run_or_fail("readelf" ${readelf} -W --dynamic --program-headers --dyn-syms "${binary}")
    foreach(mark IN ITEMS "GNU_RELRO" "BIND_NOW" "__stack_chk_fail" "__[a-z]+_chk@")
        if(NOT run_out MATCHES "${mark}")
            list(APPEND faults "/usr/bin/${program} is not hardened: no ${mark}")
        endif()
    endforeach()
endforeach()

# The unpacked generator, away from the user's own settings.
set(gen "${root}/usr/bin/quarnel-gen")
set(env ${CMAKE_COMMAND} -E env "HOME=${WORK}" "XDG_CONFIG_HOME=${WORK}/config" LANGUAGE=
    LANG=C.UTF-8)
run_or_fail("quarnel-gen --version" ${env} "${gen}" --version)
if(NOT run_out STREQUAL "quarnel-gen ${VERSION}\n")
    list(APPEND faults "quarnel-gen --version says '${run_out}'")
endif()
set(page "${WORK}/winter.html")
run_or_fail("quarnel-gen" ${env} LC_ALL=C.UTF-8 "${gen}" --one-file --from 1999-11 --to 2000-02
            "${page}")
if(NOT run_out STREQUAL "quarnel-gen: The calendar has been written to the file :\n${page}\n")
    list(APPEND faults "quarnel-gen says '${run_out}'")
endif()
file(SHA256 "${page}" written)
file(SHA256 "${FIXTURES}/one-file/november-1999-to-february-2000.html" wanted)
if(NOT written STREQUAL wanted)
    list(APPEND faults "the unpacked quarnel-gen wrote another page than the hand-written one")
endif()

# The translations travel inside the programs: a French user reads the same run in French,
# with the no-break space of French typography before the colon.
run_or_fail("quarnel-gen in French" ${env} LC_ALL=fr_FR.UTF-8 "${gen}" --one-file --from 1999-11
            --to 2000-02 "${page}")
if(NOT run_out STREQUAL "quarnel-gen: Le calendrier a été écrit dans le fichier :\n${page}\n")
    list(APPEND faults "quarnel-gen in French says '${run_out}'")
endif()

if(faults)
    list(JOIN faults "\n  " report)
    message(FATAL_ERROR "The package ${packages} is not right:\n  ${report}")
endif()
