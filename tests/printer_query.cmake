# The default destination's name and state, against the private schedulers
# of tests/platform_cups.cmake (the tests skip when they are not running).
add_executable(printer_query_test printer_query_test.cc)
target_link_libraries(printer_query_test PRIVATE qn_platform_printer_query GTest::gtest GTest::gtest_main)
gtest_discover_tests(printer_query_test DISCOVERY_TIMEOUT 60
  PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED qn_cups_server
             ENVIRONMENT "QN_CUPS_TEST_DIR=${qn_cups_test_dir}")
