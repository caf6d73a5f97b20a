# Installs the build tree under a fresh staging folder, the way a package build
# does, and checks the result: every expected file present and not empty, each
# hicolor PNG a PNG of the size its folder names, and the desktop entry and the
# metainfo file pointing at things that were installed.
#
# cmake -DBUILD_DIR=... -DSTAGE=... -DPREFIX=/usr -DEXPECTED=<list file>
#       -DDATADIR=share -DBINDIR=bin -DHAS_DIALOG_PROGRAM=ON|OFF -P CheckInstall.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var IN ITEMS BUILD_DIR STAGE PREFIX EXPECTED DATADIR BINDIR HAS_DIALOG_PROGRAM)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckInstall.cmake needs -D${var}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${STAGE}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${STAGE}"
            ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE log
    ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc}):\n${log}")
endif()

set(root "${STAGE}${PREFIX}")
set(faults "")

file(STRINGS "${EXPECTED}" expected)
foreach(item IN LISTS expected)
    set(path "${root}/${item}")
    if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
        list(APPEND faults "missing: ${item}")
        continue()
    endif()
    file(SIZE "${path}" size)
    if(size EQUAL 0)
        list(APPEND faults "empty: ${item}")
        continue()
    endif()
    if(item MATCHES "/hicolor/([0-9]+)x([0-9]+)/apps/[^/]+\\.png$")
        set(want_width ${CMAKE_MATCH_1})
        set(want_height ${CMAKE_MATCH_2})
        file(READ "${path}" signature LIMIT 8 HEX)
        if(NOT signature STREQUAL "89504e470d0a1a0a")
            list(APPEND faults "not a PNG: ${item}")
            continue()
        endif()
        # The IHDR chunk follows the signature: width and height, big-endian, at byte 16.
        file(READ "${path}" width_hex OFFSET 16 LIMIT 4 HEX)
        file(READ "${path}" height_hex OFFSET 20 LIMIT 4 HEX)
        math(EXPR width "0x${width_hex}")
        math(EXPR height "0x${height_hex}")
        if(NOT width EQUAL want_width OR NOT height EQUAL want_height)
            list(APPEND faults "${item} is ${width}x${height}")
        endif()
    endif()
endforeach()

set(desktop "${root}/${DATADIR}/applications/quarnel.desktop")
if(EXISTS "${desktop}")
    file(STRINGS "${desktop}" icon_line REGEX "^Icon=")
    string(REGEX REPLACE "^Icon=" "" icon "${icon_line}")
    if(NOT EXISTS "${root}/${DATADIR}/icons/hicolor/scalable/apps/${icon}.svg")
        list(APPEND faults "the desktop entry names icon '${icon}', which is not in the hicolor theme")
    endif()
    if(HAS_DIALOG_PROGRAM)
        file(STRINGS "${desktop}" exec_line REGEX "^Exec=")
        string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" program "${exec_line}")
        if(NOT EXISTS "${root}/${BINDIR}/${program}")
            list(APPEND faults "the desktop entry starts '${program}', which is not in ${BINDIR}")
        endif()
    endif()
endif()

file(GLOB metainfo_files "${root}/${DATADIR}/metainfo/*.metainfo.xml")
foreach(metainfo IN LISTS metainfo_files)
    file(READ "${metainfo}" text)
    get_filename_component(name "${metainfo}" NAME)
    string(REGEX MATCH "<id>([^<]+)</id>" id_tag "${text}")
    if(NOT id_tag OR NOT name STREQUAL "${CMAKE_MATCH_1}.metainfo.xml")
        list(APPEND faults "${name} is not named after the component id")
    endif()
    if(NOT text MATCHES "<launchable type=\"desktop-id\">([^<]+)</launchable>")
        list(APPEND faults "${name} names no desktop entry to launch")
    elseif(NOT EXISTS "${root}/${DATADIR}/applications/${CMAKE_MATCH_1}")
        list(APPEND faults "${name} launches ${CMAKE_MATCH_1}, which was not installed")
    endif()
endforeach()

if(faults)
    list(JOIN faults "\n  " report)
    message(FATAL_ERROR "The staged install under ${root} is not right:\n  ${report}")
endif()
