# The install tree.
#
#   <prefix>/lib/qn-composite-rate/   every deliverable, side by side: they
#                                     load each other from the folder they
#                                     are in, and nothing in it is for other
#                                     programs to find on their own, so it is
#                                     a private folder of the package
#   <prefix>/bin/QNHUB091             a link to the program in that folder
#   <prefix>/include/qnsel091.h       the driver's public C header
#   <prefix>/lib/pkgconfig/qnsel091.pc, <prefix>/lib/cmake/qnsel091/
#                                     the driver for programs that build
#                                     against it
#   <prefix>/share/applications/, <prefix>/share/icons/
#                                     the desktop entry and its icon
#
# (lib/ is the system's library folder, lib/x86_64-linux-gnu/ on Debian
# when installing into /usr.)
include(GNUInstallDirs)

set(QN_INSTALL_FOLDER ${CMAKE_INSTALL_LIBDIR}/qn-composite-rate CACHE STRING
    "Folder of the installed deliverables, relative to the install prefix")

# qn_install_deliverable(TARGET [PACKAGE NAME]): installs one deliverable
# into the deliverables' folder.  A program also gets a link of its name in
# bin/ (it finds its folder, and so its libraries, through the link).  With
# PACKAGE, the library is exported as the imported target NAME::NAME for the
# CMake package NAME (written in packaging/).
function(qn_install_deliverable target)
  cmake_parse_arguments(D "" "PACKAGE" "" ${ARGN})
  get_target_property(type ${target} TYPE)
  # The install test checks the installed folder against this list.
  set_property(GLOBAL APPEND PROPERTY QN_INSTALLED_DELIVERABLES ${target})
  if(type STREQUAL "EXECUTABLE")
    install(TARGETS ${target} RUNTIME DESTINATION ${QN_INSTALL_FOLDER})
    get_target_property(name ${target} OUTPUT_NAME)
    if(NOT name)
      set(name ${target})
    endif()
    # A relative link, so the tree can be installed under any prefix.
    file(RELATIVE_PATH to_folder ${CMAKE_INSTALL_FULL_BINDIR}
         ${CMAKE_INSTALL_PREFIX}/${QN_INSTALL_FOLDER})
    set(link ${CMAKE_BINARY_DIR}/install-links/${name})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
    file(CREATE_LINK ${to_folder}/${name} ${link} SYMBOLIC)
    install(FILES ${link} DESTINATION ${CMAKE_INSTALL_BINDIR})
    set_property(GLOBAL APPEND PROPERTY QN_INSTALLED_PROGRAMS ${name})
  elseif(D_PACKAGE)
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${D_PACKAGE})
    target_include_directories(${target} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    install(TARGETS ${target} EXPORT ${D_PACKAGE}-targets LIBRARY DESTINATION ${QN_INSTALL_FOLDER})
  else()
    install(TARGETS ${target} LIBRARY DESTINATION ${QN_INSTALL_FOLDER})
  endif()
endfunction()
