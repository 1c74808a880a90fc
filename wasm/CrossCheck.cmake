# Runs the cross-check table natively and under Node and requires the two
# outputs to be identical.
#   cmake -D NATIVE=... -D WASM=... -D NODE=... -D WORK_DIR=... -P CrossCheck.cmake
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${NATIVE}" OUTPUT_FILE "${WORK_DIR}/native.txt" RESULT_VARIABLE native_status)
execute_process(COMMAND "${NODE}" "${WASM}" OUTPUT_FILE "${WORK_DIR}/wasm.txt" RESULT_VARIABLE wasm_status)
if(NOT native_status EQUAL 0 OR NOT wasm_status EQUAL 0)
  message(FATAL_ERROR "the table programs failed: native ${native_status}, WebAssembly ${wasm_status}")
endif()
file(STRINGS "${WORK_DIR}/native.txt" native_lines)
list(LENGTH native_lines rows)
if(rows LESS 1000)
  message(FATAL_ERROR "the native table has only ${rows} rows")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK_DIR}/native.txt" "${WORK_DIR}/wasm.txt"
  RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  execute_process(COMMAND diff "${WORK_DIR}/native.txt" "${WORK_DIR}/wasm.txt" OUTPUT_VARIABLE differences)
  string(SUBSTRING "${differences}" 0 4000 differences)
  message(FATAL_ERROR "native and WebAssembly tables differ:\n${differences}")
endif()
message("${rows} rows, identical")
