# The rate calculators: the shared sequence called directly, and the six
# deliverables loaded from the bin folder and called through their entries.
qn_test(calculators_test
  SOURCES edits_test.cc age_test.cc body_size_test.cc calculator_test.cc releases_test.cc
  LIBS qn_calculator_core qn_platform_loader)
target_compile_definitions(calculators_test PRIVATE QN_TEST_BIN_DIR="${QN_BIN_DIR}")
add_dependencies(calculators_test ${QN_CALCULATORS})

# Each calculator library exports its own entry and nothing else.
foreach(entry IN LISTS QN_CALCULATORS)
  add_test(NAME calculator_exports_only_${entry}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${entry}> -DENTRY=${entry}
            -P ${PROJECT_SOURCE_DIR}/calculators/check_exports.cmake)
endforeach()
