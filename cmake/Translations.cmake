# Qt Linguist collects the texts to translate from the sources of every target that shows the
# user a word, once all of them are defined; `cmake --build build/default --target
# update_translations` brings res/translations/*.ts up to date, the translator fills them in,
# and the build compiles them into the program (texts/CMakeLists.txt). Together the two halves
# are what qt_add_translations does for a single target.
set(quarnel_translated_sources "")
foreach(target IN ITEMS quarnel_texts quarnel_ui quarnel quarnel-gen)
    if(NOT TARGET ${target})
        continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}" NORMALIZE)
        if(source MATCHES "\\.(cpp|h|ui)$")
            list(APPEND quarnel_translated_sources "${source}")
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES quarnel_translated_sources)
list(SORT quarnel_translated_sources)

qt_add_lupdate(quarnel_texts
    TS_FILES ${QUARNEL_TS_FILES}
    SOURCES ${quarnel_translated_sources}
    OPTIONS -no-obsolete -locations none)

# The same list for the test that every text has its translation.
list(JOIN quarnel_translated_sources "\n" quarnel_translated_lines)
set(QUARNEL_TRANSLATED_SOURCES_LIST "${PROJECT_BINARY_DIR}/translated-sources.txt")
file(WRITE "${QUARNEL_TRANSLATED_SOURCES_LIST}" "${quarnel_translated_lines}\n")
