# The Qt screen layer: its pure parts, and the DSGRUN library driven as a
# user would on Qt's offscreen platform.
if(QN_BUILD_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  find_package(Cups REQUIRED)

  qn_test(screen_qt_logic_test
    SOURCES screen_qt_figure_format_test.cc screen_qt_claim_fields_test.cc
            screen_qt_result_fields_test.cc screen_qt_display_probe_test.cc
            screen_qt_message_area_test.cc screen_qt_entry_marks_test.cc
            screen_qt_readable_colours_test.cc screen_qt_print_feedback_test.cc
            screen_qt_wage_area_list_test.cc
    LIBS qn_screen_qt_logic qn_wage_area_list)

  # The default destination's name and state, against the private
  # schedulers of tests/platform_cups.cmake (the tests skip when they are
  # not running).
  add_executable(printer_query_test printer_query_test.cc)
  target_link_libraries(printer_query_test PRIVATE qn_platform_printer_query GTest::gtest GTest::gtest_main)
  gtest_discover_tests(printer_query_test DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED qn_cups_server
               ENVIRONMENT "QN_CUPS_TEST_DIR=${qn_cups_test_dir}")

  # Loads DSGRUN from its own folder, as the program does: a folder of its
  # own with a copy of the real one.
  add_executable(screen_qt_no_display_child screen_qt_no_display_child.cc)
  target_link_libraries(screen_qt_no_display_child PRIVATE qn_platform_loader qn_records)
  set_target_properties(screen_qt_no_display_child PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/no_display_child)
  qn_copy_deliverables(screen_qt_no_display_child DSGRUN)

  add_executable(screen_qt_test screen_qt_test.cc)
  target_link_libraries(screen_qt_test PRIVATE qn_platform_loader qn_records qn_screen_qt_logic
                        qn_wage_source Cups::Cups Qt6::Widgets Qt6::Test GTest::gtest GTest::gtest_main)
  target_compile_definitions(screen_qt_test PRIVATE
    QN_BIN_DIR="$<TARGET_FILE_DIR:DSGRUN>"
    QN_WAGE_DATA_DIR="${PROJECT_SOURCE_DIR}/driver/data"
    QN_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots"
    QN_NO_DISPLAY_CHILD="$<TARGET_FILE:screen_qt_no_display_child>")
  add_dependencies(screen_qt_test DSGRUN screen_qt_no_display_child)
  # The print feedback asks the print server: never the system's, only the
  # private ones of tests/platform_cups.cmake (a test names one) or none.
  # Qt's offscreen platform with one 1280 by 900 screen, a desktop's size.
  set(qn_offscreen_config ${CMAKE_CURRENT_BINARY_DIR}/offscreen-1280x900.json)
  file(WRITE ${qn_offscreen_config}
       "{\"screens\": [{\"name\": \"desktop\", \"x\": 0, \"y\": 0, \"width\": 1280, \"height\": 900, "
       "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
  set(qn_screen_qt_env QT_QPA_PLATFORM=offscreen:configfile=${qn_offscreen_config} CUPS_SERVER=${CMAKE_BINARY_DIR}/no-print-server/sock
      QN_CUPS_TEST_DIR=${qn_cups_test_dir})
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
  set_tests_properties(${qn_screen_qt_tests} PROPERTIES TIMEOUT 120 ENVIRONMENT "${qn_screen_qt_env}"
                       FIXTURES_REQUIRED qn_cups_server)

  # Qt tells assistive technology only while its accessibility is switched
  # on, which takes Qt's private platform headers: without them the test of
  # the announcements skips.
  get_target_property(qn_gui_private_dirs Qt6::GuiPrivate INTERFACE_INCLUDE_DIRECTORIES)
  foreach(dir IN LISTS qn_gui_private_dirs)
    if(EXISTS "${dir}/qpa/qplatformaccessibility.h")
      target_link_libraries(screen_qt_test PRIVATE Qt6::GuiPrivate)
      target_compile_definitions(screen_qt_test PRIVATE QN_CAN_SWITCH_ACCESSIBILITY=1)
      break()
    endif()
  endforeach()

  # The real program's form on a private X display, driven with the
  # keyboard through xdotool; skipped where the tools are missing.
  if(TARGET QNHUB091)
    add_test(NAME screen_qt_keyboard
      COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/screen_qt_keyboard_test.sh $<TARGET_FILE:QNHUB091>
              ${CMAKE_BINARY_DIR}/screenshots)
    set(qn_keyboard_env "")
    if(QN_SANITIZE)
      # Memory errors are caught as everywhere; leaks are not looked for in
      # this one: on X the form's application and its event thread live until
      # the process ends, and LeakSanitizer's stop-the-world then crashes now
      # and again ("Tracer caught signal 11").  The offscreen tests above
      # check the screen layer for leaks.
      set(qn_keyboard_env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1)
    endif()
    set_tests_properties(screen_qt_keyboard PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
                         ENVIRONMENT "${qn_keyboard_env}")
  endif()
endif()
