# Installing the planner (`cmake --install build --prefix …`): the programs, the catalogue and the help
# document in <prefix>/share/duxo (the programs find them there from their own place), the desktop entry,
# the plan file type and the icons. `make package` builds the same as a Debian package.
install(TARGETS duxo duxo-plan duxo-catalogue RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${DUXO_BIN_DIR}/HMZ.VCD ${DUXO_BIN_DIR}/Hilfedokument.pdf DESTINATION ${CMAKE_INSTALL_DATADIR}/duxo)

set(DUXO_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/src/app/desktop)
install(FILES ${DUXO_DESKTOP_DIR}/duxo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DUXO_DESKTOP_DIR}/duxo-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME duxo.xml)
install(FILES ${DUXO_DESKTOP_DIR}/duxo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME duxo)
set(CPACK_PACKAGE_VENDOR "DUXO")
set(CPACK_PACKAGE_CONTACT "DUXO Küchenplaner <kuechenplaner@duxo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "DUXO Küchenplaner: 3D kitchen planner")
set(CPACK_PACKAGE_DESCRIPTION "Plan a kitchen of the DUXO ranges in a top-down plan and a lit 3D view, print it, and export it as PDF, CSV article list or glTF model.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the programs link come from dpkg-shlibdeps; Qt's plug-ins and the OpenGL driver are
# loaded at run time and must be named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins, libgl1-mesa-dri")
# The help document is a PDF.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "evince | pdf-viewer, qt6-translations-l10n")
include(CPack)
