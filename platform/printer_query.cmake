# What the default print destination says about itself, for the form.
find_package(Cups REQUIRED)
add_library(qn_platform_printer_query STATIC ${CMAKE_CURRENT_LIST_DIR}/printer_query.cc)
target_include_directories(qn_platform_printer_query PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qn_platform_printer_query PUBLIC Cups::Cups)
