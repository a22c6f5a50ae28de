# The install and the Debian package: the tree that cmake --install writes
# into a scratch prefix, with a C program built against the driver both ways,
# and the package that cpack -G DEB builds.  Both read the build tree (and
# write its install manifest), so they run one at a time.
get_property(qn_installed GLOBAL PROPERTY QN_INSTALLED_DELIVERABLES)
get_property(qn_installed_programs GLOBAL PROPERTY QN_INSTALLED_PROGRAMS)
set(qn_installed_files)
foreach(target IN LISTS qn_installed)
  list(APPEND qn_installed_files $<TARGET_FILE_NAME:${target}>)
endforeach()
string(REPLACE ";" " " qn_installed_files "${qn_installed_files}")
string(REPLACE ";" " " qn_installed_programs "${qn_installed_programs}")
if(QN_SANITIZE)
  set(qn_install_sanitize_flags "-fsanitize=address,undefined")
endif()

add_test(NAME install_tree
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/install_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}
          ${QN_INSTALL_FOLDER} "${qn_installed_files}" "${qn_installed_programs}")
set_tests_properties(install_tree PROPERTIES TIMEOUT 300 RESOURCE_LOCK qn_build_tree_install
  ENVIRONMENT "CMAKE=${CMAKE_COMMAND};CC=${CMAKE_C_COMPILER};QN_GENERATOR=${CMAKE_GENERATOR};QN_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM};QN_SANITIZE_FLAGS=${qn_install_sanitize_flags}")

add_test(NAME debian_package
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/package_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION}
          ${QN_INSTALL_FOLDER} "${qn_installed_files}")
set_tests_properties(debian_package PROPERTIES TIMEOUT 300 RESOURCE_LOCK qn_build_tree_install
  SKIP_RETURN_CODE 77 ENVIRONMENT "CPACK=${CMAKE_CPACK_COMMAND}")
