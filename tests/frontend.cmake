# Tests of the main program's logic (start-up, dialog loop, claim entry,
# results and explanation texts), the scripted screen layer they run the
# program against, and the scripted folder where the real program meets it.

qn_test(frontend_test
  SOURCES date_check_test.cc code_normalisation_test.cc claim_entry_test.cc
          explanation_texts_test.cc dialog_loop_test.cc
  LIBS qn_frontend)

# The scripted screen layer: DSGRUN.so in its own folder, never in bin/
# where the real form goes.  Script format: tests/scripted_dsgrun/scripted_dsgrun.cc.
set(QN_SCRIPTED_DIR ${CMAKE_BINARY_DIR}/scripted)
add_library(qn_scripted_dsgrun SHARED ${CMAKE_CURRENT_LIST_DIR}/scripted_dsgrun/scripted_dsgrun.cc)
set_target_properties(qn_scripted_dsgrun PROPERTIES
  PREFIX "" OUTPUT_NAME DSGRUN LIBRARY_OUTPUT_DIRECTORY ${QN_SCRIPTED_DIR})
target_link_libraries(qn_scripted_dsgrun PRIVATE qn_records)
target_link_options(qn_scripted_dsgrun PRIVATE -Wl,--no-undefined)

# The rest of the scripted folder: copies of the driver, the calculators and
# the program of bin/ (copies, because the program loads from the folder its
# own file is in, and a library is never loaded through a link).
set(qn_scripted_files)
foreach(lib IN ITEMS QNSEL091 LISTS QN_CALCULATORS)
  add_custom_command(
    OUTPUT ${QN_SCRIPTED_DIR}/${lib}.so
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QN_SCRIPTED_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${QN_SCRIPTED_DIR}/${lib}.so
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${lib}> ${QN_SCRIPTED_DIR}/${lib}.so
    DEPENDS ${lib}
    VERBATIM)
  list(APPEND qn_scripted_files ${QN_SCRIPTED_DIR}/${lib}.so)
endforeach()
add_custom_command(
  OUTPUT ${QN_SCRIPTED_DIR}/QNHUB091
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QN_SCRIPTED_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:QNHUB091> ${QN_SCRIPTED_DIR}/QNHUB091
  DEPENDS QNHUB091
  VERBATIM)
list(APPEND qn_scripted_files ${QN_SCRIPTED_DIR}/QNHUB091)
add_custom_target(qn_scripted_folder ALL DEPENDS ${qn_scripted_files})
add_dependencies(qn_scripted_folder qn_scripted_dsgrun)

qn_test(program_test SOURCES program_test.cc LIBS qn_frontend)
add_dependencies(program_test qn_scripted_folder)
target_compile_definitions(program_test PRIVATE QN_SCRIPTED_DIR="${QN_SCRIPTED_DIR}")
