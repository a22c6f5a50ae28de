# Tests of qnprice: the record splitter and the program itself, run as a
# user runs it (bin/qnprice with the calculators beside it), checked against
# the scripted form and against the driver.
qn_test(qnprice_splitter_test SOURCES qnprice_splitter_test.cc qnprice_csv_fields_test.cc
        qnprice_result_columns_test.cc LIBS qn_batch)

qn_test(qnprice_test SOURCES qnprice_test.cc LIBS qn_batch qn_frontend qn_driver)
add_dependencies(qnprice_test qnprice qn_scripted_folder)
find_package(nlohmann_json REQUIRED)
target_link_libraries(qnprice_test PRIVATE nlohmann_json::nlohmann_json)
target_link_libraries(qnprice_splitter_test PRIVATE nlohmann_json::nlohmann_json)
target_compile_definitions(qnprice_test PRIVATE
  QN_QNPRICE="$<TARGET_FILE:qnprice>"
  QN_BIN_DIR="$<TARGET_FILE_DIR:qnprice>"
  QN_SCRIPTED_DIR="${CMAKE_BINARY_DIR}/scripted")
