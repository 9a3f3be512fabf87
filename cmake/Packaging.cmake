# Install rules and the two Debian packages (bash scripts/package.sh):
#   moravel         the app, its content, a desktop entry and an icon
#   moravel-server  the server, the consent-term PDFs, the videos folder, the systemd units,
#                   /etc/moravel/server.conf and the "moravel" system user (postinst)
include(GNUInstallDirs)
set(MV_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS moravel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT app)
# The app looks for its content in BIN/../share/moravel/content.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/moravel/content
  COMPONENT app PATTERN "README.md" EXCLUDE)
install(FILES ${MV_PACKAGING}/app/moravel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT app)
install(FILES ${CMAKE_SOURCE_DIR}/content/pictures/icons/help_orbit.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME moravel.png COMPONENT app)

install(TARGETS moravel-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
# TCLE/ (written by the build) and the empty videos/ the school fills.
install(DIRECTORY ${CMAKE_BINARY_DIR}/server-static/ DESTINATION ${CMAKE_INSTALL_DATADIR}/moravel-server/static
  COMPONENT server)
install(FILES ${MV_PACKAGING}/server/moravel-server.service DESTINATION lib/systemd/system COMPONENT server)
# Several processes behind nginx on one PostgreSQL (deploy/README.md): the templated unit and
# its target beside the single service, and the nginx configuration as an example to copy.
install(FILES ${CMAKE_SOURCE_DIR}/deploy/systemd/moravel-server@.service
  ${CMAKE_SOURCE_DIR}/deploy/systemd/moravel-servers.target DESTINATION lib/systemd/system COMPONENT server)
install(FILES ${CMAKE_SOURCE_DIR}/deploy/nginx/moravel.conf
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/moravel-server/examples/nginx COMPONENT server)
install(FILES ${MV_PACKAGING}/server/server.conf DESTINATION /etc/moravel
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ COMPONENT server)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME moravel)
set(CPACK_PACKAGE_VENDOR "Moravel course team")
set(CPACK_PACKAGE_CONTACT "Moravel course team <moravel@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL app server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_APP_PACKAGE_NAME moravel)
set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4, libsdl2-mixer-2.0-0")
set(CPACK_COMPONENT_APP_DESCRIPTION "Interactive cell-biology course\n"
  " Explore the cell in 3D, read its modules, practise and take the assessments, in English,\n"
  " Portuguese and Spanish. Needs a Moravel course server for accounts and grades.")
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME moravel-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "passwd")
set(CPACK_COMPONENT_SERVER_DESCRIPTION "Course server of the Moravel cell-biology course\n"
  " Keeps accounts, classes, progress, grades, essays and peer reviews, and serves the\n"
  " professor area. Runs as the moravel-server service on SQLite in /var/lib/moravel.")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
  ${MV_PACKAGING}/server/postinst ${MV_PACKAGING}/server/prerm ${MV_PACKAGING}/server/postrm
  ${MV_PACKAGING}/server/conffiles)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
