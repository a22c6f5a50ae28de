# Tests of the pricing driver: wage tables and their generator, look-ups,
# the driver with stand-in calculators, and the deliverable QNSEL091.so.
qn_test(driver_test SOURCES driver_test.cc LIBS qn_driver qn_public_header)
qn_test(wage_lookup_test SOURCES wage_lookup_test.cc LIBS qn_driver)
qn_test(wage_tables_test SOURCES wage_tables_test.cc LIBS qn_driver qn_wage_source)
target_compile_definitions(wage_tables_test PRIVATE
  QN_DATA_DIR="${PROJECT_SOURCE_DIR}/driver/data"
  QN_WAGE_TABLE_GEN="$<TARGET_FILE:wage_table_gen>")
add_dependencies(wage_tables_test wage_table_gen)
