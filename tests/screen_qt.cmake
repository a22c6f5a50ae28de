# The Qt screen layer: its pure parts, and the DSGRUN library driven as a
# user would on Qt's offscreen platform.
if(QN_BUILD_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

  qn_test(screen_qt_logic_test
    SOURCES screen_qt_figure_format_test.cc screen_qt_claim_fields_test.cc
            screen_qt_result_fields_test.cc screen_qt_display_probe_test.cc
            screen_qt_message_area_test.cc
    LIBS qn_screen_qt_logic)

  # Loads DSGRUN from its own folder, as the program does: a folder of its
  # own with a copy of the real one.
  add_executable(screen_qt_no_display_child screen_qt_no_display_child.cc)
  target_link_libraries(screen_qt_no_display_child PRIVATE qn_platform_loader qn_records)
  set_target_properties(screen_qt_no_display_child PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/no_display_child)
  qn_copy_deliverables(screen_qt_no_display_child DSGRUN)

  add_executable(screen_qt_test screen_qt_test.cc)
  target_link_libraries(screen_qt_test PRIVATE qn_platform_loader qn_records Qt6::Widgets Qt6::Test
                        GTest::gtest GTest::gtest_main)
  target_compile_definitions(screen_qt_test PRIVATE
    QN_BIN_DIR="$<TARGET_FILE_DIR:DSGRUN>"
    QN_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots"
    QN_NO_DISPLAY_CHILD="$<TARGET_FILE:screen_qt_no_display_child>")
  add_dependencies(screen_qt_test DSGRUN screen_qt_no_display_child)
  set(qn_screen_qt_env QT_QPA_PLATFORM=offscreen)
  if(QN_SANITIZE)
    list(APPEND qn_screen_qt_env
      LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/screen_qt_lsan.supp:print_suppressions=0)
  endif()
  # DSGRUN.so exports its entry and nothing else.
  add_test(NAME screen_qt_exports_only_DSGRUN
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:DSGRUN> -DENTRY=DSGRUN
            -P ${PROJECT_SOURCE_DIR}/calculators/check_exports.cmake)

  # One test process per test, each on Qt's offscreen platform.  The tests
  # are listed from the source so that the environment can carry more than
  # one variable.
  gtest_add_tests(TARGET screen_qt_test TEST_LIST qn_screen_qt_tests)
  set_tests_properties(${qn_screen_qt_tests} PROPERTIES TIMEOUT 120 ENVIRONMENT "${qn_screen_qt_env}")
endif()
