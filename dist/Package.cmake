# `cpack -G DEB` in the build folder: one Debian package installing to /usr,
# its dependencies found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME boardsetup)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Set-up assistant and test panel for digital I/O cards")
set(CPACK_PACKAGE_DESCRIPTION "settings shows how to fit the jumpers of a Quarrow-A I/O card; relvane
watches the inputs and switches the outputs of an installed card. With the
card driver library libBrevant (simulated cards), its header and brevant-sim;
brevant-modbus serves the cards over Modbus TCP.")
set(CPACK_PACKAGE_CONTACT "boardsetup maintainers <boardsetup@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package's own library is found by the programs' run path; dpkg-shlibdeps
# is told where it lies in the package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_LIBDIR})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_GENERATOR DEB)
include(CPack)
