# The Qt form through the whole program: run_program with the form, the
# driver and the calculators of bin/, driven as a user would on Qt's
# offscreen platform.
if(QN_BUILD_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

  add_executable(form_program_test form_program_test.cc)
  target_link_libraries(form_program_test PRIVATE qn_frontend Qt6::Widgets Qt6::Test
                        GTest::gtest GTest::gtest_main)
  target_compile_definitions(form_program_test PRIVATE
    QN_BIN_DIR="$<TARGET_FILE_DIR:DSGRUN>"
    QN_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
  add_dependencies(form_program_test DSGRUN QNSEL091 QNRAT056 QNRAT062 QNRAT070 QNRAT071 QNRAT080
                   QNRAT091)

  # The form asks the print server after a print: never the system's here.
  set(qn_form_program_env QT_QPA_PLATFORM=offscreen CUPS_SERVER=${CMAKE_BINARY_DIR}/no-print-server/sock)
  if(QN_SANITIZE)
    list(APPEND qn_form_program_env
      LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/screen_qt_lsan.supp:print_suppressions=0)
  endif()
  # One process per test (the form's application lives as long as its
  # process), each on the offscreen platform.
  gtest_add_tests(TARGET form_program_test TEST_LIST qn_form_program_tests)
  set_tests_properties(${qn_form_program_tests} PROPERTIES TIMEOUT 120
                       ENVIRONMENT "${qn_form_program_env}")
endif()
