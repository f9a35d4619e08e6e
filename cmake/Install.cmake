# What `cmake --install` puts under the prefix, and the Debian package built
# from it by CPack (`make package`).
include(GNUInstallDirs)

set(PD_APP_ID de.velmora.Pelladromika)
install(TARGETS pelladromika pelladromika-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES dist/${PD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${PD_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES dist/${PD_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${PD_APP_ID}.xml)
install(FILES dist/${PD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES dist/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pelladromika)

# Manual pages and the changelog are installed compressed, without a time stamp
# in the gzip header so that the package builds byte-identically.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(pd_compressed)
foreach(source man/pelladromika.1 man/pelladromika-batch.1 changelog)
  get_filename_component(name ${source} NAME)
  set(output ${CMAKE_BINARY_DIR}/dist/${name}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
    COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_SOURCE_DIR}/dist/${source} > ${output}
    DEPENDS ${CMAKE_SOURCE_DIR}/dist/${source} VERBATIM)
  list(APPEND pd_compressed ${output})
endforeach()
add_custom_target(pd_compressed_docs ALL DEPENDS ${pd_compressed})
install(FILES ${CMAKE_BINARY_DIR}/dist/pelladromika.1.gz ${CMAKE_BINARY_DIR}/dist/pelladromika-batch.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/dist/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pelladromika)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelladromika)
set(CPACK_PACKAGE_VENDOR VELMORA)
set(CPACK_PACKAGE_CONTACT "VELMORA <support@velmora.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Eintrittskarten gestalten und nummeriert drucken")
# Lines of at most 80 characters; CPack indents them for the control file.
set(CPACK_PACKAGE_DESCRIPTION "Quorvantis-Pelladromika entwirft Eintrittskarten mit Figuren, Texten,
Bildern und einem Barcode und druckt sie als nummerierte Serien, mehrere auf
einem Bogen, mit Schneidelinien und Druckerkalibrierung. Platzhalter füllen
die Karten aus einer Veranstaltungsdatenbank.
Das Kommandozeilenprogramm pelladromika-batch führt dieselben Befehle ohne
Fenster aus.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the programs link (Qt with its X11 platform plugin, giflib,
# SANE) come from dpkg-shlibdeps; these are what they load at run time: the
# picture format plugins, Qt's German texts and the fonts of the default
# layout (libsane1 brings the scanner backends), the icon theme of the tool bars,
# Qt's SVG plugin for the program's own icons and Qt's SQLite driver of the print
# journal.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-image-formats-plugins, qt6-translations-l10n, fonts-liberation2, fontconfig, adwaita-icon-theme, libqt6svg6, libqt6sql6-sqlite")
# glabels-data holds the sheet definitions of the catalogue "Bogenkatalog".
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "sane-utils, qt6-wayland, glabels-data")
include(CPack)
