# The dialogs open the help page at a section of their own, so the page must
# carry each of those anchors, and the copy beside the dialog program must be
# the page itself. Every option that quarnel-gen's --help lists is in the page.
#
# cmake -DPAGE=<source page> [-DCOPY=<copy in the build tree>] [-DGEN=<quarnel-gen>]
#       -P CheckHelpPage.cmake
cmake_minimum_required(VERSION 3.25)

file(READ "${PAGE}" text)
set(faults "")
foreach(anchor IN ITEMS main-dialog languages modern-pages events-dialog colors-dialog about-box
                        quarnel-gen)
    string(REGEX MATCHALL "id=\"${anchor}\"" hits "${text}")
    list(LENGTH hits count)
    if(NOT count EQUAL 1)
        list(APPEND faults "anchor '${anchor}' appears ${count} times, not once")
    endif()
    if(NOT text MATCHES "href=\"#${anchor}\"")
        list(APPEND faults "no link to '${anchor}' in the page's own contents")
    endif()
endforeach()

if(DEFINED GEN)
    execute_process(COMMAND "${GEN}" --help RESULT_VARIABLE rc OUTPUT_VARIABLE usage)
    if(NOT rc EQUAL 0)
        list(APPEND faults "${GEN} --help failed (${rc})")
    endif()
    string(REGEX MATCHALL "\n  (-[a-zA-Z], )?--[a-z-]+" options "${usage}")
    list(LENGTH options option_count)
    if(option_count LESS 10)
        list(APPEND faults "only ${option_count} options found in ${GEN} --help")
    endif()
    foreach(option IN LISTS options)
        string(REGEX REPLACE "^\n  (-[a-zA-Z], )?" "" option "${option}")
        if(NOT text MATCHES "<code>${option}[ <]")
            list(APPEND faults "the option ${option} of quarnel-gen is not in the page")
        endif()
    endforeach()
endif()

if(DEFINED COPY)
    if(NOT EXISTS "${COPY}")
        list(APPEND faults "no copy of the page at ${COPY}")
    else()
        file(SHA256 "${PAGE}" page_hash)
        file(SHA256 "${COPY}" copy_hash)
        if(NOT page_hash STREQUAL copy_hash)
            list(APPEND faults "${COPY} differs from ${PAGE}")
        endif()
    endif()
endif()

if(faults)
    list(JOIN faults "\n  " report)
    message(FATAL_ERROR "Help page ${PAGE}:\n  ${report}")
endif()
