# `cmake --install` lays the game out as a desktop program: the executable, its data beside it under
# share/orvane, a menu entry and an icon. CPack turns the same layout into a Debian package.
install(TARGETS orvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY data/ DESTINATION ${ORVANE_INSTALL_DATA_DIR})
install(FILES packaging/orvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/orvane.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Orvane developers <orvane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D mining game for touch screens")
set(CPACK_PACKAGE_DESCRIPTION "Steer a miner through a mine of blocks, carry what they drop to the dump, \
spend it in workshops and shops, and defend a cannon against waves of enemies.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links come from dpkg-shlibdeps; these are what it opens at run time: the GL and EGL
# dispatchers libepoxy loads, Mesa's drivers (software rendering where there is no GPU) and the HUD's font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri, libegl-mesa0, fonts-dejavu-core")
# The debug information of RelWithDebInfo stays out of the package.
set(CPACK_STRIP_FILES ON)
include(CPack)
