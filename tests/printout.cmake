# The claim printout, the message tables and the print sequence, run against
# doubles of the record file, the file system, the print service and the clock.
qn_test(printout_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/editing_pictures_test.cc
    ${CMAKE_CURRENT_LIST_DIR}/message_tables_test.cc
    ${CMAKE_CURRENT_LIST_DIR}/claim_printout_test.cc
    ${CMAKE_CURRENT_LIST_DIR}/print_sequence_test.cc
  LIBS qn_printout)

# The same sequence with the real print file and working folder in a
# temporary home folder.
qn_test(print_file_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/print_file_test.cc
  LIBS qn_printout qn_platform_files)
