# The library loader: a fixture library built into a folder of its own.
add_library(QNTEST01 SHARED loader_fixture/QNTEST01.cc)
target_link_libraries(QNTEST01 PRIVATE qn_platform_loader)
set_target_properties(QNTEST01 PROPERTIES PREFIX "" OUTPUT_NAME QNTEST01
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/loader_fixture)
qn_test(library_loader_test SOURCES library_loader_test.cc LIBS qn_platform_loader)
add_dependencies(library_loader_test QNTEST01)
target_compile_definitions(library_loader_test PRIVATE
  QN_LOADER_FIXTURE_DIR="${CMAKE_BINARY_DIR}/loader_fixture")
