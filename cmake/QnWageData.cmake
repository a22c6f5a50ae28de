# The published wage data (driver/data/), which the build turns into the
# driver's tables and the form's list of wage areas.
set(QN_WAGE_DATA
    ${PROJECT_SOURCE_DIR}/driver/data/msa_composite_rates.tsv
    ${PROJECT_SOURCE_DIR}/driver/data/cbsa_wage_index.tsv)

# qn_generate_from_wage_data(TOOL OUTPUT_CC COMMENT): OUTPUT_CC written by the
# build step TOOL (see driver/wage_data_tool.h) from the wage data, again
# whenever the data or the tool change.
function(qn_generate_from_wage_data tool output comment)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${tool} ${QN_WAGE_DATA} ${output}
    DEPENDS ${tool} ${QN_WAGE_DATA}
    COMMENT "${comment}"
    VERBATIM)
endfunction()
