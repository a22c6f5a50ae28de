# The CUPS print service against private schedulers of its own (never the
# system's, never a real printer): a test fixture starts one with the
# capture queue as default destination, one without a default, one whose
# default queue refuses jobs and one for the fault tests alone, and stops
# them after the tests.  Without cupsd the fixture is not added and the tests
# that need a scheduler skip.
set(qn_cups_test_dir ${CMAKE_BINARY_DIR}/cups)
# A socket's name holds at most 107 bytes: a deep build folder gets a short
# folder of its own under /tmp instead.
string(LENGTH "${qn_cups_test_dir}/nodefault/sock" qn_cups_sock_length)
if(qn_cups_sock_length GREATER 100)
  string(MD5 qn_cups_hash "${CMAKE_BINARY_DIR}")
  string(SUBSTRING "${qn_cups_hash}" 0 12 qn_cups_hash)
  set(qn_cups_test_dir /tmp/qn-cups-${qn_cups_hash})
endif()
set(qn_cups_script ${PROJECT_SOURCE_DIR}/scripts/cups-test-server.sh)
find_program(QN_CUPSD cupsd PATHS /usr/sbin /sbin)
find_program(QN_CUPSREJECT cupsreject PATHS /usr/sbin /sbin)

add_executable(cups_print_service_test cups_print_service_test.cc)
target_link_libraries(cups_print_service_test PRIVATE qn_platform_cups GTest::gtest GTest::gtest_main)
gtest_discover_tests(cups_print_service_test DISCOVERY_TIMEOUT 60
  PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED qn_cups_server
             ENVIRONMENT "QN_CUPS_TEST_DIR=${qn_cups_test_dir}")

# A relay between libcups and a scheduler that cuts or trickles, and the
# print sequence under faults through it and the real file layer.
add_executable(cups_relay ${CMAKE_CURRENT_LIST_DIR}/cups_relay/cups_relay.cc)
set_target_properties(cups_relay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
add_executable(print_faults_test print_faults_test.cc)
target_link_libraries(print_faults_test PRIVATE qn_printout qn_platform_cups GTest::gtest GTest::gtest_main)
target_compile_definitions(print_faults_test PRIVATE QN_CUPS_RELAY="$<TARGET_FILE:cups_relay>")
add_dependencies(print_faults_test cups_relay)
gtest_discover_tests(print_faults_test DISCOVERY_TIMEOUT 60
  PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED qn_cups_server RESOURCE_LOCK qn_cups_faults
             ENVIRONMENT "QN_CUPS_TEST_DIR=${qn_cups_test_dir}")

if(QN_CUPSD AND QN_CUPSREJECT)
  set(qn_d ${qn_cups_test_dir})
  add_test(NAME cups_test_server_start
    COMMAND sh -c "'${qn_cups_script}' start '${qn_d}/default' && '${qn_cups_script}' start '${qn_d}/nodefault' --no-default && '${qn_cups_script}' start '${qn_d}/rejecting' && '${QN_CUPSREJECT}' -h '${qn_d}/rejecting/sock' capture && '${qn_cups_script}' start '${qn_d}/faults'")
  set_tests_properties(cups_test_server_start PROPERTIES FIXTURES_SETUP qn_cups_server TIMEOUT 60)
  add_test(NAME cups_test_server_stop
    COMMAND sh -c "for d in default nodefault rejecting faults; do '${qn_cups_script}' stop '${qn_d}/'$d; done")
  set_tests_properties(cups_test_server_stop PROPERTIES FIXTURES_CLEANUP qn_cups_server TIMEOUT 60)
endif()
