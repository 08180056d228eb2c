# What a Linux desktop expects around the programs: manual pages, a menu
# entry with its icons, AppStream data, the copyright file, and the Debian
# package CPack makes of it all (tools/package).

# The reverse-DNS name the menu entry, the AppStream component and the icons
# share, so that software centres tie the three together.
set(KORVELIN_APP_ID org.korvelin.Korvelin)

# Debian ships manual pages compressed and a changelog beside the copyright
# file; a plain `cmake --install` leaves the pages as they are.
option(KORVELIN_DEBIAN_PACKAGE "Lay out the installed files as the Debian package ships them" OFF)
set(KORVELIN_PACKAGE_MAINTAINER "The KORVELIN developers <developers@korvelin.invalid>"
    CACHE STRING "Maintainer of the Debian package, \"Name <address>\"")

# One page per program, every docs/man/NAME.1 there is.
file(GLOB KORVELIN_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.1)
if(KORVELIN_DEBIAN_PACKAGE)
  set(KORVELIN_GZIPPED_MAN_PAGES)
  foreach(page IN LISTS KORVELIN_MAN_PAGES)
    get_filename_component(name ${page} NAME)
    set(out ${CMAKE_BINARY_DIR}/man/${name}.gz)
    # -n: no name or time stamp in the header, so the bytes depend on the page only.
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${page} ${out}
      DEPENDS ${page} VERBATIM)
    list(APPEND KORVELIN_GZIPPED_MAN_PAGES ${out})
  endforeach()
  add_custom_target(korvelin_man_pages ALL DEPENDS ${KORVELIN_GZIPPED_MAN_PAGES})
  install(FILES ${KORVELIN_GZIPPED_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${KORVELIN_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# Beside the default catalogue and the help files: the two full catalogues
# for RECALL and the name index, all made by tools/make_catalogue.py.
install(FILES ${CMAKE_SOURCE_DIR}/data/STARS.DAT ${CMAKE_SOURCE_DIR}/data/DEEPSKY.DAT
              ${CMAKE_SOURCE_DIR}/data/NAMES.DAT
        DESTINATION ${CMAKE_INSTALL_DATADIR}/korvelin)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${KORVELIN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${KORVELIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icons are made from the title screen by tools/make-icons.
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/korvelin-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${KORVELIN_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(NOT KORVELIN_DEBIAN_PACKAGE)
  return()
endif()

# The changelog: one entry for the version being packaged, dated by the last
# commit (or SOURCE_DATE_EPOCH), so that a rebuild gives the same bytes. The
# package is built from its own source tree, with no Debian revision of its
# version: a native package, whose changelog is changelog.gz.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(KORVELIN_CHANGELOG_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE KORVELIN_CHANGELOG_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT KORVELIN_CHANGELOG_EPOCH)
    set(KORVELIN_CHANGELOG_EPOCH 0)
  endif()
endif()
execute_process(COMMAND date -u -R -d @${KORVELIN_CHANGELOG_EPOCH}
                OUTPUT_VARIABLE KORVELIN_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE)
file(WRITE ${CMAKE_BINARY_DIR}/changelog
"korvelin (${PROJECT_VERSION}) unstable; urgency=medium

  * Package of KORVELIN ${PROJECT_VERSION}, built with tools/package.

 -- ${KORVELIN_PACKAGE_MAINTAINER}  ${KORVELIN_CHANGELOG_DATE}
")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${CMAKE_BINARY_DIR}/changelog ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/changelog VERBATIM)
add_custom_target(korvelin_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The help files are read by the program's help viewer, not by people
# browsing /usr/share/doc; lintian takes the .DOC names for documentation.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME korvelin)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvelin)
set(CPACK_PACKAGE_VENDOR "The KORVELIN developers")
set(CPACK_PACKAGE_CONTACT "${KORVELIN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive astronomy tool on a 640x350 screen")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"KORVELIN is a single-user astronomy tool with full-screen menus driven by
the arrow and function keys, a 16-colour 640x350 screen and a catalogue of up
to 5000 sky objects kept in plain text files. It converts the catalogue to
azimuth and altitude for a date, time and site, plots it on a zoomable chart
and a round atlas of the sky, computes the Sun, the Moon and the planets,
precesses coordinates, searches for eclipses and prints listings and charts
for a dot-matrix printer.
.
The package holds the window program (korvelin), a headless scripted runner
that writes the screen to PNG files (korvelin-script), a renderer of the
printer output as PNG or PDF pages (korvelin-printout), a converter between
catalogue files and CSV object lists of other programs and spreadsheets
(korvelin-catalogue), the bundled catalogue of the bright stars and the
Messier objects, catalogues of the 5000 brightest stars and of 5000 NGC and
IC objects, a name index of the stars and deep-sky objects, and the help
files.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries come from the binaries; the screen font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS console-data)
set(CPACK_STRIP_FILES ON)
# Then, as Debian's own packaging does, the compiler's notes go too.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/StripNotes.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
