# Fails unless the shared library LIBRARY defines exactly one dynamic symbol,
# ENTRY.  Run as: cmake -DNM=nm -DLIBRARY=path -DENTRY=name -P check_exports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REGEX REPLACE "[^\n]* ([^ \n]+)\n" "\\1;" names "${listing}")
if(NOT names STREQUAL "${ENTRY};")
  message(FATAL_ERROR "${LIBRARY} exports '${names}', expected only ${ENTRY}")
endif()
