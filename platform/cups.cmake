# The print service on CUPS, and the query of the default destination that
# the form asks after a print; both talk to the scheduler through one
# connection helper.  Debian's libcups2-dev ships no pkg-config file, so the
# library is found with CMake's own FindCups.
find_package(Cups REQUIRED)
find_package(Threads REQUIRED)
add_library(qn_platform_cups_connection STATIC ${CMAKE_CURRENT_LIST_DIR}/cups_connection.cc)
target_include_directories(qn_platform_cups_connection PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qn_platform_cups_connection PUBLIC Cups::Cups)

add_library(qn_platform_cups STATIC ${CMAKE_CURRENT_LIST_DIR}/cups_print_service.cc)
target_include_directories(qn_platform_cups PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qn_platform_cups PUBLIC qn_platform_files qn_platform_cups_connection Threads::Threads)

add_library(qn_platform_printer_query STATIC ${CMAKE_CURRENT_LIST_DIR}/printer_query.cc)
target_link_libraries(qn_platform_printer_query PUBLIC qn_platform_cups_connection)
