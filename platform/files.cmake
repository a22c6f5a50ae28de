# The print file, the working folder and the mapping of drive C: onto the
# user's home directory, on POSIX.
add_library(qn_platform_files STATIC
  ${CMAKE_CURRENT_LIST_DIR}/below_home.cc
  ${CMAKE_CURRENT_LIST_DIR}/drive_map.cc
  ${CMAKE_CURRENT_LIST_DIR}/exit_signals.cc
  ${CMAKE_CURRENT_LIST_DIR}/posix_file_system.cc
  ${CMAKE_CURRENT_LIST_DIR}/posix_record_file.cc)
target_include_directories(qn_platform_files PUBLIC ${PROJECT_SOURCE_DIR})
