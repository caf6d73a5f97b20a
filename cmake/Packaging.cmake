# `make package` (the `package` target) builds a Debian package of the installed tree. Its
# runtime dependencies are computed from the programs' shared libraries by dpkg-shlibdeps,
# so that they follow whichever Qt the build found.
set(QUARNEL_PACKAGE_MAINTAINER "Pelmora <quarnel@pelmora.invalid>")

# A Debian package carries its copyright and a changelog, compressed as dpkg expects it.
set(quarnel_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/quarnel)
set(quarnel_changelog "${PROJECT_BINARY_DIR}/package/changelog")
configure_file("${PROJECT_SOURCE_DIR}/res/package/changelog.in" "${quarnel_changelog}" @ONLY)
find_program(QUARNEL_GZIP gzip REQUIRED)
add_custom_command(
    OUTPUT "${quarnel_changelog}.gz"
    COMMAND ${QUARNEL_GZIP} -9nkf "${quarnel_changelog}"
    DEPENDS "${quarnel_changelog}"
    COMMENT "Compressing the package's changelog"
    VERBATIM)
add_custom_target(quarnel_package_changelog ALL DEPENDS "${quarnel_changelog}.gz")
install(FILES "${PROJECT_SOURCE_DIR}/res/package/copyright" "${quarnel_changelog}.gz"
        DESTINATION ${quarnel_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarnel)
set(CPACK_PACKAGE_VENDOR Pelmora)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "month calendars as static HTML pages")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quarnel writes a range of months as static HTML pages that any browser\n"
    "can show and any web site can serve: one page per month linked to its\n"
    "neighbours, with an index of the months, or the whole range in one page.\n"
    ".\n"
    "The classic style writes plain pages in English or French; the modern\n"
    "style writes HTML5 in any language the system's locale data knows, with\n"
    "its own names, digits, first day of the week and writing direction, and\n"
    "ISO week numbers if asked. Events and public holidays from iCalendar\n"
    "files, recurring ones included, go into the day cells. A colour scheme\n"
    "and the list of event files are kept between runs.\n"
    ".\n"
    "The package holds the dialog program quarnel and the command-line\n"
    "generator quarnel-gen, which writes the same pages from a script.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories as a package installs them, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUARNEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries name Qt's GUI library but not the plugins through which it reaches the screen;
# without them the dialog program does not start. CPack adds the libraries' own after these.
if(QUARNEL_BUILD_GUI)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
endif()
# Qt's own translations, so that its standard dialogs speak the user's language as the
# program's texts do; the program works in English without them. The Noto fonts cover the
# scripts of the languages a PDF is drawn in (the Han forms and Hangul in their own package);
# without them a PDF is drawn in the fonts there are, and a script they lack is named.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-core, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
