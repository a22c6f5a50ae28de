# The print service on CUPS.  Debian's libcups2-dev ships no pkg-config file,
# so the library is found with CMake's own FindCups.
find_package(Cups REQUIRED)
find_package(Threads REQUIRED)
add_library(qn_platform_cups STATIC ${CMAKE_CURRENT_LIST_DIR}/cups_print_service.cc)
target_include_directories(qn_platform_cups PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qn_platform_cups PUBLIC qn_platform_files Cups::Cups Threads::Threads)
