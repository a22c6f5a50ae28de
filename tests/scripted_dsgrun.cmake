# The scripted screen layer itself (built in frontend.cmake), loaded from
# its folder as the program loads it.
qn_test(scripted_dsgrun_test SOURCES scripted_dsgrun_test.cc LIBS qn_platform_loader qn_records)
add_dependencies(scripted_dsgrun_test qn_scripted_dsgrun)
target_compile_definitions(scripted_dsgrun_test PRIVATE QN_SCRIPTED_DIR="${QN_SCRIPTED_DIR}")
