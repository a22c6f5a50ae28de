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

# qn_copy_deliverables(TARGET DELIVERABLE...): copies of the deliverables
# beside the executable TARGET, refreshed whenever a deliverable is rebuilt,
# so a test or benchmark outside the deliverables' folder loads them from its
# own folder as the program does.  Copies, not links: the loader refuses a
# library reached through a link.  A library loads the libraries it needs
# from its own folder, so list those too (the driver with the calculators).
function(qn_copy_deliverables target)
  get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT folder)
    set(folder ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set(copies)
  foreach(deliverable IN LISTS ARGN)
    get_target_property(type ${deliverable} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set(copy ${folder}/${deliverable})
    else()
      set(copy ${folder}/${deliverable}.so)
    endif()
    add_custom_command(
      OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${CMAKE_COMMAND} -E rm -f ${copy}
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${deliverable}> ${copy}
      DEPENDS ${deliverable}
      VERBATIM)
    list(APPEND copies ${copy})
  endforeach()
  add_custom_target(${target}_deliverables DEPENDS ${copies})
  add_dependencies(${target} ${target}_deliverables)
endfunction()
