# Tests of the pricing driver: wage tables and their generator, look-ups,
# the driver with stand-in calculators, and the deliverable QNSEL091.so.
qn_test(driver_test SOURCES driver_test.cc LIBS qn_driver qn_public_header)
# Some driver tests price through the real calculators of the build.
target_compile_definitions(driver_test PRIVATE QN_TEST_BIN_DIR="${QN_BIN_DIR}")
add_dependencies(driver_test ${QN_CALCULATORS})
qn_test(wage_lookup_test SOURCES wage_lookup_test.cc LIBS qn_driver qn_wage_source)
qn_test(wage_tables_test SOURCES wage_tables_test.cc LIBS qn_driver qn_wage_source)
target_compile_definitions(wage_tables_test PRIVATE
  QN_DATA_DIR="${PROJECT_SOURCE_DIR}/driver/data"
  QN_WAGE_TABLE_GEN="$<TARGET_FILE:wage_table_gen>")
add_dependencies(wage_tables_test wage_table_gen)

# The deliverable as its callers load it.
qn_test(driver_library_test SOURCES driver_library_test.cc LIBS qn_driver qn_public_header)
add_dependencies(driver_library_test QNSEL091)
target_compile_definitions(driver_library_test PRIVATE QN_BIN_DIR="$<TARGET_FILE_DIR:QNSEL091>")
add_dependencies(driver_library_test ${QN_CALCULATORS})

# The public header compiles as C and its entry links from C.
add_executable(public_header_test public_header_test.c)
target_link_libraries(public_header_test PRIVATE QNSEL091 qn_public_header)
add_test(NAME public_header_test COMMAND public_header_test)
