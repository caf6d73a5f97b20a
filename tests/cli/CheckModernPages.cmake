# Writes a small set of modern pages with quarnel-gen, together covering every option of the
# modern style (both file modes, links on and off, the weekday row on and off, week numbers,
# left-to-right and right-to-left languages, scripts with digits of their own, the index and
# a chosen name that its links must escape, day notes and holidays from the events fixtures, a
# busy year of four notes a day with holidays, year pages beside the month pages in both
# directions, several months on each printed sheet with notes as text and as marks, the
# months of every other calendar system and a second calendar's dates, year pages of a
# Persian year with notes and of a Hebrew leap year),
# and has the W3C Nu HTML checker judge them, style sheets included. Any error or warning fails. The years stay within 1000 to 3000, where
# the checker takes a datetime's year as meant: beyond them it warns that the year "may be
# mistyped", valid though the value is.
#
# cmake -DGEN=<quarnel-gen> -DJAVA=<java> -DVNU=<vnu.jar> -DFIXTURES=<tests/fixtures>
#       -DWORK=<folder> -P CheckModernPages.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
set(runs
    "per-month/my cal #1.htm|--style modern --week-numbers --feed --site-url https://example.org/club/ --from 1999-11 --to 2000-02"
    "rtl/cal.html|--style modern --no-links --no-weekdays --language ar-EG --from 2024-12 --to 2025-01"
    "one-file/all.html|--style modern --one-file --language ja --week-start sunday --from 2024-01 --to 2024-03"
    "one-file-rtl/all.html|--style modern --one-file --week-numbers --language fa --from 2024-03 --to 2024-04"
    "no-week-row/year.html|--style modern --no-weekdays --week-numbers --language de --from 2028-12 --to 2029-01"
    "saturday-first/year.html|--style modern --language pt-BR --week-start saturday --from 2099-11 --to 2100-02"
    "notes/all.html|--style modern --one-file --time-zone UTC --events @FIXTURES@/events/names.ics --events @FIXTURES@/events/tzid-midnight.ics --events @FIXTURES@/events/multi-day.ics --holidays @FIXTURES@/events/yearly-exdate.ics --from 2025-12 --to 2026-07"
    "busy/year.html|--style modern --one-file --week-numbers --language de --time-zone UTC --events @FIXTURES@/modern/busy-year.ics --holidays @FIXTURES@/modern/holidays-2026.ics --from 2026-01 --to 2026-12"
    "busy-per-month/year.html|--style modern --no-weekdays --language ar-EG --time-zone UTC --events @FIXTURES@/modern/busy-year.ics --holidays @FIXTURES@/modern/holidays-2026.ics --from 2026-04 --to 2026-05"
    "year-pages/cal.html|--style modern --year-pages --week-numbers --language de --time-zone UTC --events @FIXTURES@/modern/busy-year.ics --holidays @FIXTURES@/modern/holidays-2026.ics --from 2025-11 --to 2027-01"
    "year-pages-rtl/cal.html|--style modern --year-pages --no-weekdays --language fa --paper a3 --landscape --from 2026-01 --to 2026-12"
    "four-a-sheet/all.html|--style modern --one-file --months-per-sheet 4 --paper letter --time-zone UTC --events @FIXTURES@/modern/busy-year.ics --from 2026-01 --to 2026-12"
    "twelve-a-sheet/all.html|--style modern --one-file --months-per-sheet 12 --landscape --week-numbers --language ar-EG --time-zone UTC --events @FIXTURES@/modern/busy-year.ics --holidays @FIXTURES@/modern/holidays-2026.ics --from 2026-01 --to 2026-12"
    # A page of each other calendar, in a language that uses it, some with a second date.
    "cal-persian/cal.html|--style modern --calendar locale --language fa --week-numbers --second-calendar gregorian --from 1403-12 --to 1404-01"
    "cal-hebrew/cal.html|--style modern --one-file --calendar hebrew --language he --from 5784-06 --to 5784-07"
    "cal-islamic/cal.html|--style modern --one-file --calendar islamic --language ar --from 1445-09 --to 1445-09"
    "cal-islamic-civil/cal.html|--style modern --one-file --calendar islamic-civil --language ur --from 1445-09 --to 1445-09"
    "cal-umalqura/cal.html|--style modern --calendar islamic-umalqura --language ar-SA --second-calendar gregorian --from 1445-12 --to 1446-01"
    "cal-islamic-tbla/cal.html|--style modern --one-file --calendar islamic-tbla --language en --from 1445-01 --to 1445-01"
    "cal-islamic-rgsa/cal.html|--style modern --one-file --calendar islamic-rgsa --language ar-EG --from 1445-01 --to 1445-01"
    "cal-chinese/cal.html|--style modern --one-file --calendar chinese --language zh --second-calendar gregorian --from 4660-02 --to 4660-03"
    "cal-dangi/cal.html|--style modern --one-file --calendar dangi --language ko --from 4357-01 --to 4357-01"
    "cal-buddhist/cal.html|--style modern --one-file --calendar buddhist --language th --from 2024-04 --to 2024-04"
    "cal-japanese/cal.html|--style modern --calendar japanese --language ja --from 2019-04 --to 2019-05"
    "cal-roc/cal.html|--style modern --one-file --calendar roc --language zh-TW --from 2024-01 --to 2024-01"
    "cal-indian/cal.html|--style modern --one-file --calendar indian --language hi --from 1946-01 --to 1946-01"
    "cal-coptic/cal.html|--style modern --one-file --calendar coptic --language ar-EG --from 1740-12 --to 1741-01"
    "cal-ethiopic/cal.html|--style modern --one-file --calendar ethiopic --language am --from 2016-12 --to 2016-13"
    "cal-amete-alem/cal.html|--style modern --one-file --calendar ethiopic-amete-alem --language am --from 2016-01 --to 2016-01"
    "cal-iso8601/cal.html|--style modern --one-file --calendar iso8601 --language sv --from 2024-01 --to 2024-01"
    "year-pages-persian/cal.html|--style modern --year-pages --week-numbers --calendar persian --language fa --time-zone UTC --events @FIXTURES@/modern/busy-year.ics --holidays @FIXTURES@/modern/holidays-2026.ics --from 1404-10 --to 1405-02"
    "year-pages-hebrew/cal.html|--style modern --year-pages --calendar hebrew --language he --from 5784-01 --to 5784-13"
    "cal-second-hijri/cal.html|--style modern --second-calendar islamic-umalqura --language en --from 2024-03 --to 2024-04"
    "fragment/cal.html|--style modern --one-file --fragment --time-zone UTC --events @FIXTURES@/events/multi-day.ics --from 2025-12 --to 2026-01"
    "fragment-rtl/cal.html|--style modern --fragment --feed --language ar-EG --from 2026-04 --to 2026-05"
    "fragment-persian/cal.html|--style modern --fragment --feed --site-url https://example.org/club/ --calendar persian --language fa --second-calendar gregorian --time-zone UTC --events @FIXTURES@/events/multi-day.ics --from 1404-10 --to 1404-11")
set(pages "")
foreach(run IN LISTS runs)
    string(REPLACE "|" ";" parts "${run}")
    list(GET parts 0 output)
    list(GET parts 1 options)
    string(REPLACE "@FIXTURES@" "${FIXTURES}" options "${options}")
    separate_arguments(options UNIX_COMMAND "${options}")
    get_filename_component(folder "${WORK}/${output}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    execute_process(COMMAND "${GEN}" ${options} "${WORK}/${output}"
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "quarnel-gen ${options} ${output} failed (${status}): ${error}")
    endif()
    # The pages and style sheets; the feed's files are no HTML.
    file(GLOB written "${folder}/*.htm" "${folder}/*.html" "${folder}/*.css")
    if(options MATCHES "--fragment")
        # A fragment stands inside a site's own page, with its main, headings and the
        # fragment's style sheet.
        foreach(fragment IN LISTS written)
            if(fragment MATCHES "\\.css$")
                list(APPEND pages "${fragment}")
                continue()
            endif()
            get_filename_component(name "${fragment}" NAME)
            file(READ "${fragment}" body)
            file(WRITE "${folder}/site-${name}" "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
                "<meta charset=\"utf-8\">\n<title>Our club</title>\n"
                "<link rel=\"stylesheet\" href=\"cal.css\">\n</head>\n<body>\n<header><h1>Our club"
                "</h1></header>\n<main>\n<h1>Dates</h1>\n<p>What is on.</p>\n${body}</main>\n"
                "</body>\n</html>\n")
            list(APPEND pages "${folder}/site-${name}")
        endforeach()
    else()
        list(APPEND pages ${written})
    endif()
endforeach()
list(LENGTH pages count)
message(STATUS "checking ${count} pages")
execute_process(COMMAND "${JAVA}" -jar "${VNU}" --also-check-css --Werror ${pages}
    RESULT_VARIABLE status ERROR_VARIABLE report OUTPUT_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the Nu HTML checker found faults:\n${out}${report}")
endif()
