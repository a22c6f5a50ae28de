# Where the deliverables are built, and how a library becomes one.
#
# Every deliverable (the program, the driver, the calculators, the screen
# layer) is written into one folder, QN_BIN_DIR, and they load each other
# from there by name: the loader looks only in the folder of the module that
# loads.  Tests, benchmarks and build tools are kept out of that folder.

set(QN_BIN_DIR ${CMAKE_BINARY_DIR}/bin)

# A deliverable library: a shared module named exactly NAME.so, no "lib"
# prefix, in the deliverables' folder.
function(qn_deliverable_library name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
endfunction()

# qn_link_deliverables(TARGET LIBRARY...): links beside the executable
# TARGET to the deliverable libraries it loads from its own folder (as the
# program does), so a test or benchmark outside the deliverables' folder
# loads the real ones.  A library loaded through such a link finds its own
# folder from the link's target, so the libraries it loads in turn come from
# the deliverables' folder.
function(qn_link_deliverables target)
  foreach(library IN LISTS ARGN)
    add_dependencies(${target} ${library})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${library}>
              $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_NAME:${library}>
      VERBATIM)
  endforeach()
endfunction()
