# Fails when a C++ file of the project differs from what clang-format makes of it.
# Run as: cmake -DCLANG_FORMAT=<program> -DSOURCE_DIR=<project> -P CheckFormat.cmake
#
# Every folder of the tree is checked, so a new library or test folder is covered the day it
# lands. Left aside are what is not our source: hidden folders, build output (build*/, out/,
# which also hold generated code and downloaded tools) and the sample data of the tests, whose
# bytes are fixed by what they stand for.
set(extensions cpp cc cxx h hpp hxx)
set(data_folders tests/fixtures tests/fuzz/corpus)

file(GLOB top_level RELATIVE "${SOURCE_DIR}" LIST_DIRECTORIES true "${SOURCE_DIR}/*")
set(patterns)
foreach(entry IN LISTS top_level)
    if(entry MATCHES "^\\." OR entry MATCHES "^build" OR entry STREQUAL "out")
        continue()
    endif()
    foreach(extension IN LISTS extensions)
        if(IS_DIRECTORY "${SOURCE_DIR}/${entry}")
            list(APPEND patterns "${SOURCE_DIR}/${entry}/*.${extension}")
        elseif(entry MATCHES "\\.${extension}$")
            list(APPEND patterns "${SOURCE_DIR}/${entry}")
        endif()
    endforeach()
endforeach()

set(sources)
if(patterns)
    file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" ${patterns})
endif()
foreach(folder IN LISTS data_folders)
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
endforeach()
list(SORT sources)

if(NOT sources)
    message(FATAL_ERROR "No C++ files found under ${SOURCE_DIR}.")
endif()
execute_process(
    COMMAND "${CLANG_FORMAT}" --dry-run -Werror ${sources}
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Some files need clang-format -i (see above).")
endif()
