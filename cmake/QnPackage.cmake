# The Debian package (cpack -G DEB in the build folder): the install tree
# under /usr.  Its Depends are worked out by dpkg-shlibdeps from the
# deliverables themselves (Qt 6 widgets, libcups, MPFR and what they need,
# with the versions this build requires); the Qt platform plugins, which Qt
# loads at run time and no deliverable names, are added by hand.
set(QN_PACKAGE_CONTACT "QN composite-rate pricer maintainers <root@localhost>" CACHE STRING
    "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qn-composite-rate)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QN_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Pricer of Medicare outpatient dialysis claims under the composite-rate system")
set(CPACK_PACKAGE_DESCRIPTION
    "The desktop program QNHUB091 prices one claim with a through-date from 1 April 2005 to\n\
31 December 2009, shows every figure that led to the payment and prints a report.  The\n\
pricing driver QNSEL091 (header qnsel091.h, pkg-config module and CMake package qnsel091)\n\
can be called from other programs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

find_program(QN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
else()
  # Without dpkg-dev the same libraries are named, without versions.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6widgets6, libqt6gui6, libqt6core6, qt6-qpa-plugins, libcups2, libmpfr6, libgmp10, libstdc++6, libgcc-s1, libc6")
endif()

include(CPack)
