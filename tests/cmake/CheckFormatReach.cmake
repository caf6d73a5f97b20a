# Proves which files the format check reaches: in a small scratch tree, a badly formatted file
# in a folder the check has never heard of must fail it and be named, while the same file in
# build output or test data must not.
#
# cmake -DCLANG_FORMAT=<program> -DSOURCE_DIR=<project> -DSCRATCH=<folder> -P CheckFormatReach.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var IN ITEMS CLANG_FORMAT SOURCE_DIR SCRATCH)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckFormatReach.cmake needs -D${var}=...")
    endif()
endforeach()

# Each case: a name, the file placed in the tree, and whether the check must fail.
set(cases
    "new library folder|run/Request.cpp|FAIL"
    "new test folder|tests/windows/Driver.cpp|FAIL"
    "nested folder|events/detail/Parser.h|FAIL"
    "file at the top|Top.hpp|FAIL"
    "build output|build/default/Generated.cpp|PASS"
    "other build folder|build-mingw/Generated.cpp|PASS"
    "out folder|out/Generated.cpp|PASS"
    "hidden folder|.cache/Generated.cpp|PASS"
    "golden pages|tests/fixtures/Sample.h|PASS"
    "fuzz corpus|tests/fuzz/corpus/run/Seed.cpp|PASS")

# A string, not a list: the logs it quotes hold semicolons.
set(faults "")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 file)
    list(GET fields 2 expected)

    set(tree "${SCRATCH}/tree")
    file(REMOVE_RECURSE "${tree}")
    file(COPY "${SOURCE_DIR}/.clang-format" DESTINATION "${tree}")
    # One file already in its final form, so the check has something to pass on.
    file(WRITE "${tree}/calendar/Tidy.h" "int tidy = 1;\n")
    file(WRITE "${tree}/${file}" "int  untidy=1;\n")

    execute_process(
        COMMAND ${CMAKE_COMMAND} -DCLANG_FORMAT=${CLANG_FORMAT} -DSOURCE_DIR=${tree}
                -P "${SOURCE_DIR}/cmake/CheckFormat.cmake"
        RESULT_VARIABLE rc
        OUTPUT_VARIABLE log
        ERROR_VARIABLE log)
    if(expected STREQUAL "FAIL")
        if(rc EQUAL 0)
            string(APPEND faults "${name}: ${file} was not checked\n")
        elseif(NOT log MATCHES "${file}")
            string(APPEND faults "${name}: the check failed without naming ${file}:\n${log}\n")
        endif()
    elseif(NOT rc EQUAL 0)
        string(APPEND faults "${name}: ${file} was checked although it is not our source:\n${log}\n")
    endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}/tree")

if(faults)
    message(FATAL_ERROR "${faults}")
endif()
