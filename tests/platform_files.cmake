# The drive map, the print file and the working folder on POSIX, each against
# a temporary home directory.
qn_test(platform_files_test
  SOURCES drive_map_test.cc posix_record_file_test.cc posix_file_system_test.cc exit_signals_test.cc
  LIBS qn_platform_files)
