# The Qt screen layer: the library DSGRUN, the screen set "RIDEREV".
if(QN_BUILD_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)

  # What the form shows and takes, without any display: field tables,
  # conversions, figure formats, the platform choice.
  add_library(qn_screen_qt_logic STATIC
    screen_qt/claim_fields.cc
    screen_qt/display_probe.cc
    screen_qt/figure_format.cc
    screen_qt/message_area.cc
    screen_qt/result_fields.cc)
  target_include_directories(qn_screen_qt_logic PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(qn_screen_qt_logic PUBLIC qn_records)

  qn_deliverable_library(DSGRUN
    screen_qt/claim_window.cc
    screen_qt/dialog_session.cc
    screen_qt/dsgrun.cc
    screen_qt/system_probes.cc)
  target_link_options(DSGRUN PRIVATE -Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/screen_qt/dsgrun.map)
  set_target_properties(DSGRUN PROPERTIES LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/screen_qt/dsgrun.map)
  target_link_libraries(DSGRUN PRIVATE qn_screen_qt_logic qn_records Qt6::Widgets ${CMAKE_DL_LIBS})
endif()
