# The dialogs open the help page at a section of their own, so the page must
# carry each of those anchors, and the copy beside the dialog program must be
# the page itself.
#
# cmake -DPAGE=<source page> [-DCOPY=<copy in the build tree>] -P CheckHelpPage.cmake
cmake_minimum_required(VERSION 3.25)

file(READ "${PAGE}" text)
set(faults "")
foreach(anchor IN ITEMS main-dialog page-options languages modern-pages events-dialog
                        colors-dialog about-box quarnel-gen)
    string(REGEX MATCHALL "id=\"${anchor}\"" hits "${text}")
    list(LENGTH hits count)
    if(NOT count EQUAL 1)
        list(APPEND faults "anchor '${anchor}' appears ${count} times, not once")
    endif()
    if(NOT text MATCHES "href=\"#${anchor}\"")
        list(APPEND faults "no link to '${anchor}' in the page's own contents")
    endif()
endforeach()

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
