# End-to-end printing: the real program, copied with the scripted screen
# layer, the driver and the calculators, prices and prints claims against
# private CUPS schedulers, run as a throwaway user whose home directory is a
# test folder (the program takes its working folder from the user database,
# never from the environment).  A fixture makes the user, the copy and the
# schedulers before the tests and removes them after; without root the tests
# skip, and without cupsd the printing ones skip.

# One folder per build tree, short enough for the schedulers' sockets and
# outside the build tree, so the throwaway user reaches it whatever the
# permissions of the tree.
string(MD5 qn_e2e_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${qn_e2e_hash}" 0 12 qn_e2e_hash)
set(qn_e2e_dir /tmp/qn-e2e-${qn_e2e_hash})
set(qn_e2e_user qn-e2e-${qn_e2e_hash})
set(qn_e2e_fixture ${CMAKE_CURRENT_LIST_DIR}/e2e/print-e2e-fixture.sh)
set(qn_e2e_cups_script ${PROJECT_SOURCE_DIR}/scripts/cups-test-server.sh)
find_program(QN_CUPSD cupsd PATHS /usr/sbin /sbin)
if(QN_CUPSD)
  set(qn_e2e_with_cups 1)
else()
  set(qn_e2e_with_cups 0)
endif()

add_executable(print_end_to_end_test print_end_to_end_test.cc)
target_link_libraries(print_end_to_end_test PRIVATE qn_records GTest::gtest GTest::gtest_main)
target_compile_definitions(print_end_to_end_test PRIVATE
  QN_E2E_DIR="${qn_e2e_dir}" QN_E2E_USER="${qn_e2e_user}"
  QN_E2E_CUPS_SCRIPT="${qn_e2e_cups_script}" QN_E2E_WITH_CUPS=${qn_e2e_with_cups})
add_dependencies(print_end_to_end_test qn_scripted_folder)
# The tests share the throwaway user's home directory: one at a time.
gtest_discover_tests(print_end_to_end_test DISCOVERY_TIMEOUT 60
  PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED qn_print_e2e RESOURCE_LOCK qn_print_e2e_home)

add_test(NAME print_e2e_setup
  COMMAND ${qn_e2e_fixture} setup ${qn_e2e_dir} ${qn_e2e_user} ${QN_SCRIPTED_DIR}
          ${qn_e2e_cups_script} ${qn_e2e_with_cups})
set_tests_properties(print_e2e_setup PROPERTIES FIXTURES_SETUP qn_print_e2e TIMEOUT 120)
add_test(NAME print_e2e_cleanup
  COMMAND ${qn_e2e_fixture} cleanup ${qn_e2e_dir} ${qn_e2e_user} ${qn_e2e_cups_script})
set_tests_properties(print_e2e_cleanup PROPERTIES FIXTURES_CLEANUP qn_print_e2e TIMEOUT 120)
