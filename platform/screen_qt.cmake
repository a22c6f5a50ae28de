# The Qt screen layer: the library DSGRUN, the screen set "RIDEREV".
if(QN_BUILD_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)

  # What the form shows and takes, without any display: field tables,
  # conversions and marks, figure formats, colours, the platform choice.
  add_library(qn_screen_qt_logic STATIC
    screen_qt/claim_fields.cc
    screen_qt/display_probe.cc
    screen_qt/entry_marks.cc
    screen_qt/figure_format.cc
    screen_qt/message_area.cc
    screen_qt/print_feedback.cc
    screen_qt/readable_colours.cc
    screen_qt/result_fields.cc)
  target_include_directories(qn_screen_qt_logic PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(qn_screen_qt_logic PUBLIC qn_records)

  # Build step: the help's list of wage areas, read from the published wage
  # data by the driver's own reader.  A build tool, not a deliverable: kept
  # out of bin/.
  add_library(qn_wage_area_list STATIC screen_qt/wage_area_list.cc)
  target_include_directories(qn_wage_area_list PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(qn_wage_area_list PUBLIC qn_wage_source)
  add_executable(wage_area_list_gen screen_qt/wage_area_list_gen.cc)
  target_link_libraries(wage_area_list_gen PRIVATE qn_wage_area_list)
  set_target_properties(wage_area_list_gen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set(qn_wage_areas_cc ${CMAKE_CURRENT_BINARY_DIR}/generated/wage_areas.cc)
  qn_generate_from_wage_data(wage_area_list_gen ${qn_wage_areas_cc}
                             "Generating the help's wage-area list from driver/data")

  qn_deliverable_library(DSGRUN
    screen_qt/calculations_page.cc
    screen_qt/claim_window.cc
    screen_qt/dialog_session.cc
    screen_qt/dsgrun.cc
    screen_qt/final_payment_page.cc
    screen_qt/form_colours.cc
    screen_qt/help_window.cc
    screen_qt/input_blocker.cc
    screen_qt/result_page.cc
    screen_qt/system_probes.cc
    ${qn_wage_areas_cc})
  target_link_options(DSGRUN PRIVATE -Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/screen_qt/dsgrun.map)
  set_target_properties(DSGRUN PROPERTIES LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/screen_qt/dsgrun.map)
  target_link_libraries(DSGRUN PRIVATE qn_screen_qt_logic qn_platform_printer_query qn_records Qt6::Widgets
                        ${CMAKE_DL_LIBS})
endif()
